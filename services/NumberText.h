// The program's one locale-free number reader and writer: a point is the
// decimal separator whatever the locale.
#pragma once

#include <string>
#include <string_view>

#include "platform/RegionalSettings.h"

namespace ruvo {

// The number at the start of the text after leading blanks (a sign, digits,
// a point and fraction, an exponent); reading stops at the first character
// that cannot continue the number. An empty or non-numeric text gives 0; a
// number beyond the range of a double gives infinity of its sign.
double LeadingNumber(std::string_view text);

// True when the whole text, apart from leading and trailing blanks, is one
// number with a point as separator; the number goes into value.
bool ParseWholeNumber(std::string_view text, double& value);

// The shortest text with a point that reads back as the same 32-bit float
// (0.97f gives "0.97", 2.0f gives "2").
std::string FormatSingle(float value);

// The number with up to seven significant digits and a point as decimal
// separator: 5 gives "5", 0.97 "0.97", 99.9 "99.9". Where that would take an
// exponent, the exponent form is the shortest one that reads back as the
// same value.
std::string FormatDecimalDot(float value);

// The regional reading of a number, as the settings readers and the
// diagnostics use it: true when the whole text, apart from leading and
// trailing blanks, is one number written the locale's way (a sign, digits with
// the locale's thousands separators, the locale's decimal separator and
// fraction, an exponent). Beyond the range of a double it gives infinity.
bool ParseLocaleNumber(std::string_view text, const NumberLocale& locale, double& value);

// The shortest text that reads back as the same double, with the locale's
// decimal separator and no grouping (0.97 gives "0,97" under a comma locale).
std::string FormatLocaleNumber(double value, const NumberLocale& locale);

}  // namespace ruvo

// The program's one locale-free number reader and writer: a point is the
// decimal separator whatever the locale.
#pragma once

#include <string>
#include <string_view>

namespace ruvo {

// The number at the start of the text after leading blanks (a sign, digits,
// a point and fraction, an exponent); reading stops at the first character
// that cannot continue the number. An empty or non-numeric text gives 0.
double LeadingNumber(std::string_view text);

// True when the whole text, apart from leading and trailing blanks, is one
// number with a point as separator; the number goes into value.
bool ParseWholeNumber(std::string_view text, double& value);

// The shortest text with a point that reads back as the same 32-bit float
// (0.97f gives "0.97", 2.0f gives "2").
std::string FormatSingle(float value);

}  // namespace ruvo

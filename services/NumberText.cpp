#include "services/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/AsciiText.h"
#include "platform/RegionalSettings.h"

namespace ruvo {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool StartsWithAt(std::string_view text, size_t pos, std::string_view part) {
  return !part.empty() && text.substr(pos, part.size()) == part;
}

// One number found in a text: where it ends and its value.
struct ScannedNumber {
  bool found = false;  // at least one digit of mantissa
  size_t end = 0;      // first character after the number
  double value = 0.0;
};

// Reads the number that starts at pos: a sign, digits (with thousands
// separators after the first digit when the locale has one), a decimal
// separator and fraction, and an exponent ("e" or "E", a sign, digits). An
// exponent without digits is not part of the number.
ScannedNumber ScanNumber(std::string_view text, size_t pos, std::string_view decimalSeparator,
                         std::string_view thousandsSeparator) {
  ScannedNumber result;
  std::string plain;  // the number rewritten for from_chars: [-]digits[.digits][e[-]digits]
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    negative = text[pos] == '-';
    ++pos;
  }
  // The decimal magnitude of the first significant digit, to tell an
  // overflow from an underflow when from_chars reports the range exceeded.
  int64_t magnitude = 0;
  bool significantSeen = false;
  bool anyDigit = false;
  while (pos < text.size()) {
    if (IsDigit(text[pos])) {
      anyDigit = true;
      if (text[pos] != '0') significantSeen = true;
      if (significantSeen) {
        plain += text[pos];
        ++magnitude;
      }
      ++pos;
    } else if (anyDigit && StartsWithAt(text, pos, thousandsSeparator) &&
               !StartsWithAt(text, pos, decimalSeparator)) {
      pos += thousandsSeparator.size();
    } else {
      break;
    }
  }
  if (plain.empty()) plain.push_back('0');
  if (StartsWithAt(text, pos, decimalSeparator)) {
    size_t fraction = pos + decimalSeparator.size();
    bool fractionDigit = false;
    std::string digits;
    while (fraction < text.size() && IsDigit(text[fraction])) {
      if (!significantSeen) {
        if (text[fraction] != '0')
          significantSeen = true;
        else
          --magnitude;
      }
      digits += text[fraction];
      fractionDigit = true;
      ++fraction;
    }
    if (anyDigit || fractionDigit) {
      pos = fraction;
      if (fractionDigit) plain += "." + digits;
      anyDigit = true;
    }
  }
  if (!anyDigit) return result;
  result.found = true;
  int64_t exponent = 0;
  if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
    size_t e = pos + 1;
    bool negativeExponent = false;
    if (e < text.size() && (text[e] == '+' || text[e] == '-')) {
      negativeExponent = text[e] == '-';
      ++e;
    }
    if (e < text.size() && IsDigit(text[e])) {
      std::string exponentDigits;
      while (e < text.size() && IsDigit(text[e])) {
        // Saturate: any exponent beyond a million over- or underflows alike.
        if (exponent < 1000000) exponent = exponent * 10 + (text[e] - '0');
        exponentDigits += text[e];
        ++e;
      }
      if (negativeExponent) exponent = -exponent;
      plain += negativeExponent ? "e-" : "e";
      plain += exponentDigits;
      pos = e;
    }
  }
  result.end = pos;
  double value = 0.0;
  const auto [ptr, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
  (void)ptr;
  if (error == std::errc::result_out_of_range) {
    value = (significantSeen && magnitude + exponent > 0) ? std::numeric_limits<double>::infinity()
                                                          : 0.0;
  }
  result.value = negative ? -value : value;
  return result;
}

size_t SkipBlanks(std::string_view text, size_t pos) {
  while (pos < text.size() && IsBlank(text[pos])) ++pos;
  return pos;
}

size_t TrimmedEnd(std::string_view text) {
  size_t end = text.size();
  while (end > 0 && IsBlank(text[end - 1])) --end;
  return end;
}

bool ParseWhole(std::string_view text, std::string_view decimalSeparator,
                std::string_view thousandsSeparator, double& value) {
  const size_t start = SkipBlanks(text, 0);
  const size_t end = TrimmedEnd(text);
  if (start >= end) return false;
  const ScannedNumber number =
      ScanNumber(text.substr(0, end), start, decimalSeparator, thousandsSeparator);
  if (!number.found || number.end != end) return false;
  value = number.value;
  return true;
}

}  // namespace

double LeadingNumber(std::string_view text) {
  const ScannedNumber number = ScanNumber(text, SkipBlanks(text, 0), ".", "");
  return number.found ? number.value : 0.0;
}

bool ParseWholeNumber(std::string_view text, double& value) {
  return ParseWhole(text, ".", "", value);
}

std::string FormatSingle(float value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string FormatDecimalDot(float value) {
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                              std::chars_format::general, 7);
  std::string text(buffer, result.ptr);
  if (text.find('e') != std::string::npos) text = FormatSingle(value);
  std::replace(text.begin(), text.end(), ',', '.');
  return text;
}

bool ParseLocaleNumber(std::string_view text, const NumberLocale& locale, double& value) {
  return ParseWhole(text, locale.decimalSeparator, locale.thousandsSeparator, value);
}

std::string FormatLocaleNumber(double value, const NumberLocale& locale) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string text;
  for (const char* p = buffer; p != result.ptr; ++p) {
    if (*p == '.')
      text += locale.decimalSeparator;
    else
      text += *p;
  }
  return text;
}

}  // namespace ruvo

/*
 * Checks reading and writing of numbers as text with tables of cases and round trips. The readers
 * differ in strictness: LeadingNumber takes what it can from the start and otherwise gives 0,
 * while ParseWholeNumber and ParseLocaleNumber report failure if anything but one number is there.
 * Several formatter checks read the text back with LeadingNumber, so they depend on it being
 * right.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "services/NumberText.h"

namespace ruvo {
namespace {

// An exponent counts only with digits after it: "2e+" gives 2, not an error. Reading stops at the
// first character that doesn't fit, so "0x10" is 0 and "1,5" is 1. A zero stays zero under a huge
// exponent, as in "0.000e999".
TEST(NumberText, LeadingNumberReadsTheNumberAtTheStart) {
  const struct {
    const char* text;
    double expected;
  } cases[] = {
      {"", 0.0},      {"   ", 0.0},     {"abc", 0.0},       {"12", 12.0},   {"  12  ", 12.0},
      {"\t7", 7.0},   {"-3.25", -3.25}, {"+4", 4.0},        {"0.97", 0.97}, {".5", 0.5},
      {"5.", 5.0},    {"12abc", 12.0},  {"1.5.6", 1.5},     {"1,5", 1.0},   {"2e3", 2000.0},
      {"2E-2", 0.02}, {"2e", 2.0},      {"2e+", 2.0},       {"2ex", 2.0},   {"-", 0.0},
      {".", 0.0},     {"-.5", -0.5},    {"1 2", 1.0},       {"x.5", 0.0},   {"007", 7.0},
      {"0x10", 0.0},  {"1e-400", 0.0},  {"0.000e999", 0.0},
  };
  for (const auto& c : cases) EXPECT_EQ(LeadingNumber(c.text), c.expected) << '"' << c.text << '"';
}

TEST(NumberText, LeadingNumberBeyondADoubleIsInfiniteOfItsSign) {
  EXPECT_EQ(LeadingNumber("1e400"), std::numeric_limits<double>::infinity());
  // The exponent has 20 digits, more than a 64-bit integer holds, and must not wrap round to a
  // small one.
  EXPECT_EQ(LeadingNumber("-1e99999999999999999999"), -std::numeric_limits<double>::infinity());
  EXPECT_EQ(LeadingNumber(std::string(400, '9')), std::numeric_limits<double>::infinity());
  EXPECT_EQ(LeadingNumber("0." + std::string(400, '0') + "1"), 0.0);
}

TEST(NumberText, ParseWholeNumberTakesOnlyATextThatIsOneNumber) {
  const struct {
    const char* text;
    bool numeric;
    double value;
  } cases[] = {
      {"12", true, 12},  {" 12 ", true, 12}, {"-2.5", true, -2.5}, {"1e3", true, 1000},
      {"5.", true, 5},   {".5", true, 0.5},  {"", false, 0},       {"  ", false, 0},
      {"12a", false, 0}, {"1,5", false, 0},  {"1 2", false, 0},    {"e5", false, 0},
      {"1e", false, 0},  {"-", false, 0},    {".", false, 0},      {"+-1", false, 0},
  };
  for (const auto& c : cases) {
    // No case expects -99, so a success that leaves the value unwritten fails below.
    double value = -99;
    EXPECT_EQ(ParseWholeNumber(c.text, value), c.numeric) << '"' << c.text << '"';
    if (c.numeric) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
}

TEST(NumberText, FormatSingleWritesTheShortestTextThatReadsBack) {
  EXPECT_EQ(FormatSingle(0.97f), "0.97");
  EXPECT_EQ(FormatSingle(2.0f), "2");
  EXPECT_EQ(FormatSingle(-0.125f), "-0.125");
  // Seven digits would not do: 2.844444 and 2.844445 each read back as a different float.
  EXPECT_EQ(FormatSingle(2.8444445f), "2.8444445");
  for (float v : {0.1f, 1.0f / 3.0f, 327.68f, 1e-7f, 3.4e38f}) {
    EXPECT_EQ(static_cast<float>(LeadingNumber(FormatSingle(v))), v) << v;
  }
}

TEST(NumberText, FormatDecimalDotWritesSevenDigitsWithAPointAndReadsBack) {
  EXPECT_EQ(FormatDecimalDot(5.0f), "5");
  EXPECT_EQ(FormatDecimalDot(0.97f), "0.97");
  EXPECT_EQ(FormatDecimalDot(99.9f), "99.9");
  EXPECT_EQ(FormatDecimalDot(1.2345678f), "1.234568");
  EXPECT_EQ(FormatDecimalDot(-0.25f), "-0.25");
  // Rounding to seven digits would lose these. 123456789.0f is stored as 123456792, and its
  // seven-digit rounding, 123456800, is another float, as neighbours are 8 apart at that size.
  for (const float tiny : {1e-8f, 3.3333333e-7f, 123456789.0f}) {
    const std::string text = FormatDecimalDot(tiny);
    EXPECT_EQ(static_cast<float>(LeadingNumber(text)), tiny) << text;
    EXPECT_EQ(text.find(','), std::string::npos);
  }
}

// Grouping separators are dropped without checking how many digits stand between them: "0,5" is 5
// in the English locale and "1.25" is 125 in the German one. One before the first digit is
// refused, as is a comma in the Swiss locale, where it is neither separator.
TEST(NumberText, LocaleNumbersFollowTheLocalesSeparators) {
  const NumberLocale english{".", ","};
  const NumberLocale german{",", "."};
  const NumberLocale swiss{".", "'"};
  const struct {
    const char* text;
    const NumberLocale* locale;
    bool numeric;
    double value;
  } cases[] = {
      {"1.25", &english, true, 1.25},     {"1,234.5", &english, true, 1234.5},
      {"0,5", &english, true, 5},         {" -3 ", &english, true, -3},
      {"1.25", &german, true, 125},       {"1,25", &german, true, 1.25},
      {"1.234,5", &german, true, 1234.5}, {"0,5", &swiss, false, 0},
      {"1'000.5", &swiss, true, 1000.5},  {",5", &english, false, 0},
      {"1e3", &german, true, 1000},       {"1,5e-1", &german, true, 0.15},
      {"abc", &english, false, 0},        {"", &english, false, 0},
      {"1.2.3", &english, false, 0},      {"3e", &english, false, 0},
  };
  for (const auto& c : cases) {
    double value = -99;
    EXPECT_EQ(ParseLocaleNumber(c.text, *c.locale, value), c.numeric) << '"' << c.text << '"';
    if (c.numeric) {
      EXPECT_DOUBLE_EQ(value, c.value) << c.text;
    }
  }
  EXPECT_EQ(FormatLocaleNumber(0.97, german), "0,97");
  EXPECT_EQ(FormatLocaleNumber(0.97, english), "0.97");
  EXPECT_EQ(FormatLocaleNumber(-12, german), "-12");
}

// U+202F takes three bytes in UTF-8, E2 80 AF. The refused text ends after the first two, so a
// match on part of a separator must not pass.
TEST(NumberText, MultiByteSeparatorsAreWholeSeparators) {
  const NumberLocale french{",", "\u202f"};
  double value = 0;
  EXPECT_TRUE(ParseLocaleNumber("1\u202f234,5", french, value));
  EXPECT_EQ(value, 1234.5);
  EXPECT_FALSE(ParseLocaleNumber("1\xe2\x80", french, value));
}

}  // namespace
}  // namespace ruvo

// The user's regional settings: which locale the environment names and how
// that locale writes numbers. Tests put a locale of their choice in place.
#pragma once

#include <optional>
#include <string>

namespace ruvo {

// How a locale writes a number: "." and "," for English, "," and "." for German.
struct NumberLocale {
  std::string decimalSeparator = ".";
  std::string thousandsSeparator = ",";
};

// The locale the environment names for numbers (LC_ALL, then LC_NUMERIC,
// then LANG), as "de_DE.UTF-8"; "C" when none is set.
std::string RegionalLocaleName();

// The number format of that locale (from Qt's locale data, so it holds
// whether or not the system has the locale installed), or the override.
NumberLocale RegionalNumberLocale();

// Puts a number format in place of the environment's (tests); nullopt
// returns to the environment's.
void OverrideRegionalNumberLocale(std::optional<NumberLocale> locale);

}  // namespace ruvo

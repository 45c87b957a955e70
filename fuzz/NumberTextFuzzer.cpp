// The number reader on any text (the whole input), under the locales that
// write numbers in the most different ways, and the writers' texts read
// back: a number written reads back as the same number.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "services/NumberText.h"

namespace {

using ruvo::NumberLocale;
using ruvo::fuzz::Require;

const NumberLocale kLocales[] = {
    {".", ","},             // English
    {",", "."},             // German
    {",", "\xe2\x80\xaf"},  // French: a narrow no-break space between thousands
    {".", "'"},             // Swiss
    {",", ""},              // no thousands separator
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const double leading = ruvo::LeadingNumber(text);
  double whole = 0;
  if (ruvo::ParseWholeNumber(text, whole)) {
    Require(whole == leading, "a whole number is also the leading number");
  }
  for (const NumberLocale& locale : kLocales) {
    double regional = 0;
    ruvo::ParseLocaleNumber(text, locale, regional);
  }

  // The first bytes as a float and as a double, written and read back.
  float single;
  if (size >= sizeof single) {
    std::memcpy(&single, data, sizeof single);
    if (std::isfinite(single)) {
      double back = 0;
      Require(ruvo::ParseWholeNumber(ruvo::FormatSingle(single), back) &&
                  static_cast<float>(back) == single,
              "FormatSingle reads back as the same float");
      Require(ruvo::ParseWholeNumber(ruvo::FormatDecimalDot(single), back),
              "FormatDecimalDot writes a number");
    }
  }
  double number;
  if (size >= sizeof number) {
    std::memcpy(&number, data, sizeof number);
    if (std::isfinite(number)) {
      for (const NumberLocale& locale : kLocales) {
        double back = 0;
        Require(ruvo::ParseLocaleNumber(ruvo::FormatLocaleNumber(number, locale), locale, back) &&
                    back == number,
                "FormatLocaleNumber reads back as the same number");
      }
    }
  }
  return 0;
}

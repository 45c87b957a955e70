/*
 * Screens the scale-factor variables before Qt reads them. DropUnusableScaleFactors looks up each
 * variable and passes its text to RefusedScaleFactors, which splits it into entries and tests them
 * until one fails. One bad entry costs the whole variable, good entries included.
 */
#include "host/ScaleFactors.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "services/NumberText.h"

namespace ruvo {
namespace {

constexpr const char* kScaleFactorVariables[] = {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS"};

bool UsableFactor(std::string_view text) {
  double factor = 0;
  return ParseWholeNumber(text, factor) && factor >= kLeastScaleFactor &&
         factor <= kGreatestScaleFactor;
}

std::string Refusal(std::string_view name, std::string_view value) {
  char range[48];
  std::snprintf(range, sizeof range, "%g to %g", kLeastScaleFactor, kGreatestScaleFactor);
  return "zarurovev: " + std::string(name) + "=\"" + std::string(value) +
         "\" is not used: a scale factor is a number from " + range + ".";
}

}  // namespace

std::optional<std::string> RefusedScaleFactors(std::string_view name, std::string_view value) {
  for (size_t start = 0; start < value.size();) {
    // Without another ";" find gives npos, the largest size_t, so min ends the entry at the end of
    // the text: "2;1.5" yields 0 to 1, then 2 to 5.
    const size_t end = std::min(value.find(';', start), value.size());
    std::string_view factor = value.substr(start, end - start);
    // A screen's name comes before its "="; an empty entry, which Qt skips,
    // is none.
    if (const size_t equals = factor.rfind('='); equals != std::string_view::npos) {
      // The last "=" counts, so "DP-1=2" leaves "2", and "DP-1=" leaves an empty entry, which
      // passes.
      factor.remove_prefix(equals + 1);
    }
    if (!factor.empty() && !UsableFactor(factor)) return Refusal(name, value);
    start = end + 1;
  }
  return std::nullopt;
}

void DropUnusableScaleFactors() {
  for (const char* name : kScaleFactorVariables) {
    const char* value = std::getenv(name);
    if (!value) continue;
    if (const std::optional<std::string> refusal = RefusedScaleFactors(name, value)) {
      std::fprintf(stderr, "%s\n", refusal->c_str());
      unsetenv(name);
    }
  }
}

}  // namespace ruvo

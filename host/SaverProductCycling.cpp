#include "host/SaverProductCycling.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/ProgramPaths.h"
#include "services/RunState.h"

namespace ruvo {
namespace {

// The family's savers in cycling order.
constexpr std::array<std::string_view, 6> kSiblingWords{"QUELLAN",   "BREVOND", "CALIPSE",
                                                        "FIREWORKS", "VELNORS", "MORVANE"};
// This program stands for the fireworks word.
constexpr size_t kOwnIndex = 3;

std::string NormalisedName(std::string_view name) {
  std::string result(name);
  for (char& c : result) {
    c = c == '_' ? ' ' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return result;
}

std::optional<size_t> SiblingIndex(const std::string& name) {
  if (name == NormalisedName(kProductTitle)) return kOwnIndex;
  for (size_t i = 0; i < kSiblingWords.size(); ++i) {
    const std::string word(kSiblingWords[i]);
    if (name == "RUVO " + word || name == "RUVO TALVEX " + word) return i;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> NextSiblingSaver(
    std::string_view productName, const std::string& programFolder,
    const std::function<bool(const std::string&)>& fileExists) {
  const auto own = SiblingIndex(NormalisedName(productName));
  if (!own) return std::nullopt;
  for (size_t j = *own + 1; j <= *own + kSiblingWords.size(); ++j) {
    const std::string word(kSiblingWords[j % kSiblingWords.size()]);
    // Every candidate, this program's own word last, counts only when its
    // file is there.
    if (!fileExists(JoinPath(programFolder, "Ruvo " + word + ".SCR"))) continue;
    // The value is the sibling's short file name, built from its word.
    std::string shortWord = word.substr(0, 2);
    shortWord.erase(std::remove(shortWord.begin(), shortWord.end(), ' '), shortWord.end());
    return JoinPath(programFolder, "Ruvo" + shortWord + "~1.SCR");
  }
  return std::nullopt;
}

}  // namespace ruvo

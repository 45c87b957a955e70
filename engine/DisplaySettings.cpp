/*
 * Carries the nine display values between the settings store, the template and the dialog's texts
 * in one fixed order. Reading starts from an array of defaults and replaces it key by key, so a
 * missing key leaves the other values alone. Writing splits the dialog's texts into one entry list
 * that serves both the store and the template. The offered render sizes sit in a process-wide
 * list, which has to be built before a stored size can be matched to an item.
 */
#include "engine/DisplaySettings.h"

#include "engine/PropertyCycling.h"
#include "services/NumberText.h"
#include "services/RunState.h"
#include "services/SettingsStore.h"
#include "services/ValueHelpers.h"
#include "templates/TemplateFile.h"

namespace ruvo {

namespace {

// Kept in rising order, because the last size that fits is taken as the largest one on offer.
constexpr std::array<Resolution, 4> kStandardSizes = {
    {{800, 600}, {1024, 768}, {1280, 1024}, {1600, 1200}}};

std::vector<Resolution>& ResListStorage() {
  static std::vector<Resolution> list;
  return list;
}

Resolution ScreenSize() { return {ScreenMetrics().ScreenWidthPx, ScreenMetrics().ScreenHeightPx}; }

// The read defaults in storing order.
std::array<int32_t, 9> Defaults() {
  const Resolution screen = ScreenSize();
  return {screen.width, screen.height, 0, 0, 0, 0, 0, 0, -2};
}

// Position alone ties the values together: this array, kDisplayKeys and the members of
// DisplayValues must change in step.
DisplayValues FromArray(const std::array<int32_t, 9>& v) {
  return {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]};
}

std::string TrimmedText(std::string_view text) { return std::string(TrimBlanks(text)); }

int32_t FirstItemOf(const Resolution& size) {
  const std::vector<Resolution>& list = ResList();
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i] == size) return static_cast<int32_t>(i);
  }
  return -1;
}

}  // namespace

std::vector<Resolution> ResolutionsForScreen(int32_t screenWidth, int32_t screenHeight) {
  std::vector<Resolution> list = {{640, 480}};
  for (const Resolution& size : kStandardSizes) {
    // Both sides must fit: on 1920 x 1080 the 1600 x 1200 entry fails by its height, so 1280 x
    // 1024 comes last until the screen size is added.
    if (screenWidth >= size.width && screenHeight >= size.height) list.push_back(size);
  }
  const Resolution& last = list.back();
  // A 1024 x 768 screen equals the last entry and is not added twice; a screen smaller than 640 x
  // 480 adds nothing either.
  if (!(last.width >= screenWidth && last.height >= screenHeight)) {
    list.push_back({screenWidth, screenHeight});
  }
  return list;
}

void BuildResolutionList() {
  ColorDepth() = 32;
  // The list is replaced as a whole: a reference from ResList stays valid, but iterators and
  // references to its elements do not.
  ResListStorage() =
      ResolutionsForScreen(ScreenMetrics().ScreenWidthPx, ScreenMetrics().ScreenHeightPx);
}

const std::vector<Resolution>& ResList() { return ResListStorage(); }

std::string ResolutionItemText(const Resolution& r) {
  return std::to_string(r.width) + " * " + std::to_string(r.height);
}

std::string VertOffsetItemText(int32_t item) { return std::to_string(item + kVertOffsetLowest); }

DisplayValues StoredDisplayValues() {
  std::array<int32_t, 9> values = Defaults();
  for (size_t i = 0; i < kDisplayKeys.size(); ++i) {
    values[i] = ReadSettingLong(kDisplaySection, kDisplayKeys[i], values[i]);
  }
  return FromArray(values);
}

DisplayValues TemplateDisplayValues() {
  std::array<int32_t, 9> values = Defaults();
  for (size_t i = 0; i < kDisplayKeys.size(); ++i) {
    const std::string text =
        ReadTemplateValue(kDisplaySection, kDisplayKeys[i], std::to_string(values[i]));
    RoundToLong(LeadingNumber(text), values[i]);
  }
  return FromArray(values);
}

DisplayValues FactoryDisplayValues() { return FromArray(Defaults()); }

void StoreFactoryDisplayValues() {
  const DisplayValues factory = FactoryDisplayValues();
  WriteSetting(kDisplaySection, "DX_WinWidth", factory.DX_WinWidth);
  WriteSetting(kDisplaySection, "DX_WinHeight", factory.DX_WinHeight);
  WriteSetting(kDisplaySection, "DX_FilterIndex", factory.DX_FilterIndex);
}

// On a 1920 x 1080 screen a stored 1280 x 720 matches no entry, so the current item stays; with no
// current item (-1) the result is item 4, the screen size.
int32_t ResolutionItemFor(const DisplayValues& values, int32_t currentItem) {
  int32_t item = FirstItemOf({values.DX_WinWidth, values.DX_WinHeight});
  if (item < 0) item = currentItem;
  if (item < 0) item = FirstItemOf(ScreenSize());
  return item;
}

std::vector<std::pair<std::string_view, std::string>> DisplayEntries(
    const DisplayControlTexts& controls) {
  std::vector<std::pair<std::string_view, std::string>> entries;
  const std::string_view resolution = controls.resolutionItem;
  // "1280 * 1024" splits into "1280 " and " 1024", which is why both halves are trimmed.
  const size_t star = resolution.find('*');
  if (star == std::string_view::npos) {
    entries.emplace_back("DX_WinHeight", TrimmedText(resolution));
  } else {
    entries.emplace_back("DX_WinWidth", TrimmedText(resolution.substr(0, star)));
    entries.emplace_back("DX_WinHeight", TrimmedText(resolution.substr(star + 1)));
  }
  entries.emplace_back("DX_FilterIndex", std::to_string(controls.filterIndex));
  entries.emplace_back("DX_FilterMaskR", controls.mask[0]);
  entries.emplace_back("DX_FilterMaskG", controls.mask[1]);
  entries.emplace_back("DX_FilterMaskB", controls.mask[2]);
  entries.emplace_back("DX_DesktopPercent", controls.desktop[0]);
  entries.emplace_back("DX_DesktopFrames", controls.desktop[1]);
  entries.emplace_back("DX_VertOffset", controls.vertOffsetItem);
  return entries;
}

void StoreDisplayTexts(const DisplayControlTexts& controls) {
  for (const auto& [key, text] : DisplayEntries(controls)) WriteSetting(kDisplaySection, key, text);
}

void WriteTemplateDisplayTexts(const DisplayControlTexts& controls) {
  for (const auto& [key, text] : DisplayEntries(controls)) {
    WriteTemplateEntry(kDisplaySection, key, text);
  }
}

}  // namespace ruvo

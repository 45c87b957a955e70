// Display settings: the render sizes offered for the full-screen show
// (ResList) and the nine display values of section "DirectX" (render size,
// colour filter and mask, desktop blend, vertical offset) as they move
// between the settings store, template files, the factory values and the
// display controls of the properties dialog. The values are moved as they
// are; their readers in the show bound them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ruvo {

struct Resolution {
  int32_t width = 0;
  int32_t height = 0;
  friend bool operator==(const Resolution&, const Resolution&) = default;
};

// 640 x 480 always; 800 x 600, 1024 x 768, 1280 x 1024 and 1600 x 1200 while
// the screen holds them; then the screen size itself unless the last entry
// already covers it.
std::vector<Resolution> ResolutionsForScreen(int32_t screenWidth, int32_t screenHeight);
// Sets ColorDepth to 32 and builds ResList for the primary screen
// (ScreenMetrics); called once at start-up.
void BuildResolutionList();
const std::vector<Resolution>& ResList();
// The text of a resolution item: "640 * 480".
std::string ResolutionItemText(const Resolution& r);

// The vertical offset list: 19 items "-9" .. "9", item index = offset + 9.
constexpr int32_t kVertOffsetItemCount = 19;
constexpr int32_t kVertOffsetLowest = -9;
std::string VertOffsetItemText(int32_t item);

// The nine display values in their storing order.
struct DisplayValues {
  int32_t DX_WinWidth = 0;
  int32_t DX_WinHeight = 0;
  int32_t DX_FilterIndex = 0;
  int32_t DX_FilterMaskR = 0;
  int32_t DX_FilterMaskG = 0;
  int32_t DX_FilterMaskB = 0;
  int32_t DX_DesktopPercent = 0;
  int32_t DX_DesktopFrames = 0;
  int32_t DX_VertOffset = -2;
};

inline constexpr std::string_view kDisplaySection = "DirectX";
// The keys in storing order (also the order of a template's [DirectX]).
inline constexpr std::array<std::string_view, 9> kDisplayKeys = {
    "DX_WinWidth",    "DX_WinHeight",      "DX_FilterIndex",   "DX_FilterMaskR", "DX_FilterMaskG",
    "DX_FilterMaskB", "DX_DesktopPercent", "DX_DesktopFrames", "DX_VertOffset"};

// The values from the settings store; a missing or non-numeric value gives
// its default (the screen size, 0, or -2 for the offset).
DisplayValues StoredDisplayValues();
// The values of the current template file's [DirectX] section: the leading
// number of each text, rounded halves to even; a missing key its default.
DisplayValues TemplateDisplayValues();
// The factory values: the screen size, filter 0, masks and desktop blend 0,
// offset -2.
DisplayValues FactoryDisplayValues();
// Stores the factory render size and filter index (the other five values
// reach the store only when the dialog is accepted).
void StoreFactoryDisplayValues();

// The resolution item the dialog shows for values: the first ResList entry
// equal to the stored size, else the current selection, else the first
// entry of the screen size; -1 when there is none.
int32_t ResolutionItemFor(const DisplayValues& values, int32_t currentItem);

// The display controls' texts as the dialog holds them.
struct DisplayControlTexts {
  std::string resolutionItem;  // text of the selected resolution item, "" for none
  int32_t filterIndex = -1;    // selected filter item, -1 for none
  std::array<std::string, 3> mask;
  std::array<std::string, 2> desktop;
  std::string vertOffsetItem;  // text of the selected offset item
};
// The nine (key, text) entries to store: the size from either side of the
// first "*" of the resolution text (without "*", no width and the whole
// text as the height), then the other controls' texts.
std::vector<std::pair<std::string_view, std::string>> DisplayEntries(
    const DisplayControlTexts& controls);
// Writes the entries into the settings store, or into the template being
// written, in the storing order.
void StoreDisplayTexts(const DisplayControlTexts& controls);
void WriteTemplateDisplayTexts(const DisplayControlTexts& controls);

}  // namespace ruvo

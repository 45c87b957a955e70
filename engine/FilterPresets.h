// Colour filter presets and the filter state that every presented frame,
// video frame and image capture applies: each pixel ANDed or XORed with a
// 24-bit mask. The same state carries the desktop-blend values of the
// full-screen show.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace ruvo {

constexpr int32_t kFilterNone = 0;
constexpr int32_t kFilterAnd = 1;
constexpr int32_t kFilterXor = 2;

struct FilterEffectState {
  int32_t mode = kFilterNone;  // kFilterNone, kFilterAnd or kFilterXor
  int32_t mask = 0;            // 0x00RRGGBB
  int32_t desktopPercent = 0;  // DX_DesktopPercent, used as stored
  int32_t desktopFrames = 0;   // DX_DesktopFrames, used as stored
};

// The process's one filter state.
FilterEffectState& FilterEffect();

struct FilterPreset {
  std::string_view name;
  int32_t mode;
  int32_t mask;
};

constexpr int32_t kFilterPresetCount = 16;
// Index = position in the dialog's filter list = DX_FilterIndex.
extern const std::array<FilterPreset, kFilterPresetCount> kFilterPresets;

// The dialog's three mask boxes txtFilterRGB(0..2): red, green, blue as text.
class FilterMaskBoxes {
 public:
  virtual ~FilterMaskBoxes() = default;
  virtual std::string MaskText(int box) const = 0;
  virtual void SetMaskText(int box, const std::string& text) = 0;
};

// Where SelectFilterEffect takes the mask from.
constexpr int16_t kFilterFromPreset = 0;    // the preset; written into the boxes
constexpr int16_t kFilterFromBoxes = 1;     // the dialog's boxes
constexpr int16_t kFilterFromSettings = 2;  // DirectX masks; also the desktop-blend values

// Makes preset index the current filter (an index outside 0..15 gives
// "Normal (Default)", no filter) with the mask from source, and returns the
// preset's name. boxes is needed for sources 0 and 1 and may be null otherwise.
std::string SelectFilterEffect(int32_t index, int16_t source, FilterMaskBoxes* boxes = nullptr);

}  // namespace ruvo

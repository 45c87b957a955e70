/*
 * Turns a filter index into the process's one filter state. The mode comes from the preset table
 * whatever the source, while the mask may be replaced by the dialog's boxes or the stored
 * settings. The frame presentation reads that state for every frame, so a selection shows from the
 * next frame on.
 */
#include "engine/FilterPresets.h"

#include <algorithm>

#include "services/NumberText.h"
#include "services/SettingsStore.h"
#include "services/ValueHelpers.h"

namespace ruvo {

// Stored filter indexes refer to positions here, so reordering the rows would change what saved
// settings select. ANDing with 0xE0 keeps three bits, 8 shades per colour, and 0xF0 keeps 16; XOR
// with 0xFF turns a value v into 255 - v.
const std::array<FilterPreset, kFilterPresetCount> kFilterPresets = {{
    {"Normal (Default)", kFilterNone, 0x000000},
    {"Fire Red", kFilterAnd, 0xFF0000},
    {"Alien Green", kFilterAnd, 0x00FF00},
    {"Pure Blue", kFilterAnd, 0x0000FF},
    {"Red & Green", kFilterAnd, 0xFFFF00},
    {"Green & Blue", kFilterAnd, 0x00FFFF},
    {"Contours / Few Shades", kFilterAnd, 0xE0E0E0},
    {"Contours / Many Shades", kFilterAnd, 0xF0F0F0},
    {"Film Negative", kFilterXor, 0xFFFFFF},
    {"Reverse All Red", kFilterXor, 0xFF0000},
    {"Reverse All Blue", kFilterXor, 0x0000FF},
    {"Reverse Dark Blue", kFilterXor, 0x00001F},
    {"Reverse Light Blue", kFilterXor, 0x0F0F0F},
    {"Reverse Bright Colors", kFilterXor, 0xF0F0F0},
    {"High Contrast Shells", kFilterXor, 0x1F0F07},
    {"Green Sea Paint", kFilterXor, 0x0F3F03},
}};

FilterEffectState& FilterEffect() {
  static FilterEffectState state;
  return state;
}

namespace {

// Each part must lie within 0..255, or it would spill into the next colour: 224, 224, 224 gives
// 0xE0E0E0.
int32_t MaskFromParts(const std::array<int32_t, 3>& rgb) {
  return rgb[0] * 65536 + rgb[1] * 256 + rgb[2];
}

// The leading number of a box's text as a whole number within 0..255.
int32_t MaskPartFromText(const std::string& text) {
  int32_t part = 0;
  // Clamped before rounding, so that a huge typed number still fits: "300" gives 255 and "-5"
  // gives 0.
  RoundToLong(std::clamp(LeadingNumber(text), 0.0, 255.0), part);
  return part;
}

constexpr std::array<std::string_view, 3> kMaskKeys = {"DX_FilterMaskR", "DX_FilterMaskG",
                                                       "DX_FilterMaskB"};

}  // namespace

std::string SelectFilterEffect(int32_t index, int16_t source, FilterMaskBoxes* boxes) {
  FilterPreset preset = kFilterPresets[0];
  if (index >= 0 && index < kFilterPresetCount) preset = kFilterPresets[index];
  FilterEffectState& state = FilterEffect();
  state.mode = preset.mode;
  state.mask = preset.mask;

  // The mask 0x1F0F07 fills the boxes with 31, 15 and 7. Without boxes, sources 0 and 1 both keep
  // the preset's mask.
  if (source == kFilterFromPreset && boxes) {
    boxes->SetMaskText(0, std::to_string((preset.mask & 0xFF0000) / 65536));
    boxes->SetMaskText(1, std::to_string((preset.mask & 0xFF00) / 256));
    boxes->SetMaskText(2, std::to_string(preset.mask & 0xFF));
  } else if (source == kFilterFromBoxes && boxes) {
    std::array<int32_t, 3> rgb{};
    for (int box = 0; box < 3; ++box) rgb[box] = MaskPartFromText(boxes->MaskText(box));
    state.mask = MaskFromParts(rgb);
  } else if (source == kFilterFromSettings) {
    std::array<int32_t, 3> rgb{};
    for (int part = 0; part < 3; ++part) {
      rgb[part] = ClampLong(ReadSettingLong("DirectX", kMaskKeys[part], 0), 0, 255);
    }
    state.mask = MaskFromParts(rgb);
    // The other two sources leave the desktop-blend values as they were.
    state.desktopPercent = ReadSettingLong("DirectX", "DX_DesktopPercent", 0);
    state.desktopFrames = ReadSettingLong("DirectX", "DX_DesktopFrames", 0);
  }
  return std::string(preset.name);
}

}  // namespace ruvo

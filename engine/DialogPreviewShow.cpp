#include "engine/DialogPreviewShow.h"

#include <array>
#include <string>

#include "engine/FilterPresets.h"
#include "engine/HueWheel.h"
#include "engine/HueWheelDrawing.h"
#include "engine/PropertyCycling.h"
#include "engine/ShowLoop.h"
#include "services/NumberText.h"
#include "services/ValueHelpers.h"

namespace ruvo {
namespace {

// Shells times sparks that the library can hold.
constexpr int32_t kParticleCapacity = 199999;
constexpr double kMagnitudeToLibrary = 0.001;

// The dialog takes the star size of scintillators from 1 up, where a show
// run of the stored settings lifts it to 100.
constexpr float kDialogScintMagnitLow = 1;

// The rounded leading number of a text box; false when the box is not there
// or its number is no 32-bit whole number.
bool BoxWhole(const PropertiesDialogView& dialog, std::string_view name, int index, int32_t& out) {
  const std::optional<std::string> text = dialog.ControlText(name, index);
  return text && RoundToLong(LeadingNumber(*text), out);
}

bool BoxSingle(const PropertiesDialogView& dialog, std::string_view name, int index, float& out) {
  const std::optional<std::string> text = dialog.ControlText(name, index);
  return text && ToSingle(LeadingNumber(*text), out);
}

// One burst value from the control that the property table names for it.
void ReadBurstValue(const PropertiesDialogView& dialog, const PropertyDescriptor& d,
                    FireworksPropertySet& set) {
  if (d.controlIndex < 0) {
    // A list's index or a check box's value.
    const std::optional<int32_t> value = dialog.ControlValue(d.control);
    if (!value || !d.whole) return;
    set.*d.whole =
        d.bounded ? ClampLong(*value, static_cast<int32_t>(d.low), static_cast<int32_t>(d.high))
                  : *value;
    return;
  }
  if (d.whole) {
    int32_t v = 0;
    if (BoxWhole(dialog, d.control, d.controlIndex, v)) {
      set.*d.whole = ClampLong(v, static_cast<int32_t>(d.low), static_cast<int32_t>(d.high));
    }
    return;
  }
  float v = 0;
  if (!BoxSingle(dialog, d.control, d.controlIndex, v)) return;
  const float low = d.key == "FireScintMagnit" ? kDialogScintMagnitLow : d.low;
  set.*d.real = ClampSingle(v, low, d.high);
}

}  // namespace

void ReadDialogShowValues(PropertiesDialogView& dialog, FireworksPropertySet& set) {
  for (const PropertyDescriptor& d : FireworksPropertyTable()) {
    if (d.key == "FireBlendMult" || d.flag) continue;
    ReadBurstValue(dialog, d, set);
  }

  int32_t whole = 0;
  if (BoxWhole(dialog, "txtBlendMult", -1, whole)) set.FireBlendMult = ClampLong(whole, 0, 100);
  FilterEffectState& filter = FilterEffect();
  if (BoxWhole(dialog, "txtDesktopBlend", 0, whole))
    filter.desktopPercent = ClampLong(whole, 0, 99);
  if (BoxWhole(dialog, "txtDesktopBlend", 1, whole))
    filter.desktopFrames = ClampLong(whole, 0, 999);
  // A greyed box (2) leaves cycling off.
  if (const std::optional<int32_t> cycling = dialog.ControlValue("chkCycleProps")) {
    set.FireCycleProps = *cycling == 1;
  }
  if (const std::optional<int32_t> preset = dialog.ControlValue("cboFilterEffect")) {
    SelectFilterEffect(*preset, kFilterFromBoxes, &dialog.MaskBoxes());
  }

  std::array<std::string, 9> colour;
  const std::array<int, 9> colourBoxes = {0, 1, 2, 3, 10, 11, 12, 13, 14};
  for (size_t i = 0; i < colourBoxes.size(); ++i) {
    const std::optional<std::string> text = dialog.ControlText("txtColorProps", colourBoxes[i]);
    if (!text) return;
    colour[i] = *text;
  }
  LoadColorConeFromTexts({colour[0], colour[1], colour[2], colour[3], colour[4], colour[5],
                          colour[6], colour[7], colour[8]});
}

FireworksPropertySet DialogShowCopy(const FireworksPropertySet& set) {
  FireworksPropertySet show = ConvertForShow(set);
  // The show run rounds these to whole numbers first; typed values go in as
  // they are.
  show.FireMultiMagnit = static_cast<float>(set.FireMultiMagnit * kMagnitudeToLibrary);
  show.FireScintMagnit = static_cast<float>(set.FireScintMagnit * kMagnitudeToLibrary);
  show.FireSparkMagnit = static_cast<float>(set.FireSparkMagnit * kMagnitudeToLibrary);
  show.FireDecayMSize = set.FireDecayMSize;
  if (show.FireWorks > 0) {
    show.FireSparks = MinLong(show.FireSparks, kParticleCapacity / show.FireWorks);
  }
  show.FireLaunchPixel = MinLong(show.FireLaunchPixel, show.FireSparks);
  return show;
}

void RunDialogPreview() {
  PropertiesDialogView* dialog = PropertiesDialogInstance();
  if (!dialog) return;
  FireworksPropertySet& set = FireworksProps();
  ReadDialogShowValues(*dialog, set);
  FireworksPropertySet show = DialogShowCopy(set);
  SplineKnots& knots = SplineKnotArrays();
  const auto knotCount = static_cast<size_t>(MaxLong(show.FireSplineKnot, 0)) + 1;
  knots.x.assign(knotCount, 0.0f);
  knots.y.assign(knotCount, 0.0f);
  knots.z.assign(knotCount, 0.0f);
  FireworksShowLoop(show, true, RedrawDialogHueWheel);
}

}  // namespace ruvo

// The control inventory of the properties dialog as data: every control with
// its name (element i of a control array is "name(i)"), kind, container,
// caption, designed rectangle in twips, maximum length, help topic, tool tip
// and state at design; the numeric fields with their ranges; and the items of
// the lists that the dialog fills itself.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ruvo {

enum class ControlKind : uint8_t {
  kFrame,  // a group box; its controls lie inside it
  kButton,
  kCheckBox,
  kLabel,
  kTextBox,
  kList,            // a drop-down list
  kSpinBar,         // the spin button of a text box
  kPicture,         // a picture box with a persistent image
  kImage,           // shows a picture
  kPreviewPicture,  // the render target of the dialog preview
  kBlock,           // a plain patch of the window's colour
  kLine,
};

enum ControlFlag : uint16_t {
  kHidden = 1 << 0,
  kDisabled = 1 << 1,
  kBold = 1 << 2,
  kUnderlined = 1 << 3,
  kTextLeftOfBox = 1 << 4,  // a check box whose text stands left of the box
  kBlack = 1 << 5,
  kDefaultButton = 1 << 6,
  kOpaque = 1 << 7,  // a label that hides what lies behind it (a frame's top line)
};

// Line colours.
enum class LineColour : uint8_t { kBlack, kBlue, kRed, kShadow, kLight };

struct ControlSpec {
  std::string name;
  ControlKind kind = ControlKind::kLabel;
  std::string container;  // the frame it lies in; "" for the client area
  std::string caption;
  // Twips, in the container; a line's two ends (x1, y1, x2, y2).
  int32_t left = 0, top = 0, width = 0, height = 0;
  int16_t maxLength = 0;  // text boxes; 0 for none
  int32_t topic = 0;      // help topic; 0 for none
  std::string toolTip;
  uint16_t flags = 0;
  LineColour lineColour = LineColour::kBlack;  // lines
  int16_t lineWidth = 1;
};

// A numeric text box of the dialog and its editing rule.
struct FieldSpec {
  int16_t index;  // index in its control array
  std::string_view caption;
  int16_t maxLength;
  int32_t topic;
  bool decimal;  // decimal number, else whole
  float low, high;
  bool underlined;  // a cycled property
};

// The txtFire boxes (burst properties) in index order.
std::span<const FieldSpec> BurstFields();
const FieldSpec* FindBurstField(int index);
// The txtColorProps boxes (hue cone and dynamics) in index order.
std::span<const FieldSpec> ColourFields();

// The burst boxes that have a spin button, with the binding of each: lowest,
// highest, most characters, step argument, and the Up/Down key step.
struct SpinFieldSpec {
  int16_t index;
  int16_t low, high, maxLength, step;
  int16_t arrowStep;
};
std::span<const SpinFieldSpec> BurstSpinFields();
// The hue-cone boxes 0..3 and their spin buttons spnHue(0..3).
std::span<const SpinFieldSpec> ColourSpinFields();
// The spin binding of box index; nullptr when it has no spin button.
const SpinFieldSpec* FindSpinField(std::span<const SpinFieldSpec> spins, int index);

// Every control in creation order (a container before its controls, a
// control before those drawn over it).
std::vector<ControlSpec> PropertiesControlInventory();

// The lists that the dialog's load fills.
extern const std::array<std::string_view, 10> kExtrasPageItems;
extern const std::array<std::string_view, 6> kCycledPropertyItems;
extern const std::array<std::string_view, 11> kBurstPatternItems;

// The designed client area.
constexpr int32_t kDesignedClientWidth = 9075;
constexpr int32_t kDesignedClientHeight = 8250;

}  // namespace ruvo

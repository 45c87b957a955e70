// What the show engine reads and sets of the properties dialog while it is
// open: its controls are the working copy of the show's settings, so the
// dialog preview reads its boxes, and the hue-wheel drawing paints into its
// wheel picture and places its wedge lines. The program's one properties
// dialog registers itself here for its lifetime.
#pragma once

#include <QRectF>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class QLabel;

namespace ruvo {

class FilterMaskBoxes;

// The two ends of a line control, in the dialog's units (twips).
struct LineEnds {
  double x1 = 0;
  double y1 = 0;
  double x2 = 0;
  double y2 = 0;
};

class PropertiesDialogView {
 public:
  virtual ~PropertiesDialogView() = default;

  // The text of a text box, element index of a control array or -1 for a
  // single control; nullopt when there is no such text box.
  virtual std::optional<std::string> ControlText(std::string_view name, int index = -1) const = 0;
  // A check box's value (0 off, 1 on, 2 greyed) or a list's selected index
  // (-1 for none); nullopt when there is no such control.
  virtual std::optional<int32_t> ControlValue(std::string_view name) const = 0;
  // The three colour-filter mask boxes txtFilterRGB(0..2).
  virtual FilterMaskBoxes& MaskBoxes() = 0;

  // The hidden picture the hue wheel is drawn in and the image that shows it.
  virtual QLabel& HueWheelPicture() = 0;
  virtual QLabel& HueWheelImage() = 0;
  // Left, top, width and height of the wheel image in the units of the
  // wedge lines' container.
  virtual QRectF HueWheelImageRect() const = 0;
  // The five wedge lines linWedge(0..4).
  virtual void PlaceWedgeLine(int line, const LineEnds& ends) = 0;
  virtual void ShowWedgeLine(int line, bool visible) = 0;
  // True while the wedge page is the selected hue page (its tab is bold).
  virtual bool WedgePageSelected() const = 0;
};

// The open properties dialog, nullptr while there is none.
PropertiesDialogView* PropertiesDialogInstance();
void SetPropertiesDialogInstance(PropertiesDialogView* dialog);

}  // namespace ruvo

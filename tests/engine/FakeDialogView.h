// A properties dialog reduced to what the show engine reads and sets of it:
// texts and values by control name, three mask boxes, the wheel picture and
// image, and the five wedge lines as plain records.
#pragma once

#include <QLabel>
#include <array>
#include <map>
#include <string>

#include "engine/FilterPresets.h"
#include "engine/PropertiesDialogView.h"

namespace ruvo::test {

class FakeDialogView : public PropertiesDialogView, public FilterMaskBoxes {
 public:
  // Registers itself as the program's dialog for as long as it lives. The destructor sets null and
  // does not bring back an earlier dialog, so only one should exist at a time.
  FakeDialogView() { SetPropertiesDialogInstance(this); }
  ~FakeDialogView() override { SetPropertiesDialogInstance(nullptr); }
  // A copy would clear the registration of the original when it is destroyed.
  FakeDialogView(const FakeDialogView&) = delete;
  FakeDialogView& operator=(const FakeDialogView&) = delete;

  // Index 7 of txtFire gives "txtFire(7)"; a negative index gives the bare name. Tests that erase
  // from the maps directly must use this form.
  static std::string Key(std::string_view name, int index) {
    std::string key(name);
    if (index < 0) return key;
    key += '(';
    key += std::to_string(index);
    key += ')';
    return key;
  }
  void SetText(std::string_view name, int index, std::string text) {
    texts[Key(name, index)] = std::move(text);
  }

  std::optional<std::string> ControlText(std::string_view name, int index) const override {
    // A missing key means that the control does not exist, which callers must be able to tell from
    // an empty text.
    const auto found = texts.find(Key(name, index));
    if (found == texts.end()) return std::nullopt;
    return found->second;
  }
  std::optional<int32_t> ControlValue(std::string_view name) const override {
    const auto found = values.find(std::string(name));
    if (found == values.end()) return std::nullopt;
    return found->second;
  }
  FilterMaskBoxes& MaskBoxes() override { return *this; }
  // Shares its storage with the txtFilterRGB texts, so both interfaces see the same boxes. This
  // one cannot report a missing box and returns an empty text.
  std::string MaskText(int box) const override {
    return ControlText("txtFilterRGB", box).value_or("");
  }
  void SetMaskText(int box, const std::string& text) override {
    SetText("txtFilterRGB", box, text);
  }

  QLabel& HueWheelPicture() override { return picture; }
  QLabel& HueWheelImage() override { return image; }
  QRectF HueWheelImageRect() const override { return imageRect; }
  void PlaceWedgeLine(int line, const LineEnds& ends) override {
    // Lines run from 0 to 4 and are not checked. The counter tells a line placed again at the same
    // ends from one left alone.
    lines[line] = ends;
    ++placed[line];
  }
  void ShowWedgeLine(int line, bool visible) override { shown[line] = visible; }
  bool WedgePageSelected() const override { return wedgePage; }

  std::map<std::string, std::string> texts;
  std::map<std::string, int32_t> values;
  QLabel picture;
  QLabel image;
  QRectF imageRect{3270, 180, 1650, 1650};
  std::array<LineEnds, 5> lines{};
  std::array<int, 5> placed{};
  std::array<bool, 5> shown{};
  bool wedgePage = false;
};

}  // namespace ruvo::test

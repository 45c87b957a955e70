// Helpers of the video window's tests: answering the modal dialogs that a
// recording opens, and a properties dialog whose controls hold nothing, so
// that a one-file recording runs on the engine's loaded property set.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTimer>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/FilterPresets.h"
#include "engine/PropertiesDialogView.h"
#include "tests/support/TestApplication.h"

namespace ruvo::test {

// Answers the next modal dialog named name (its object name, or its class
// name such as "QFileDialog"), once it is shown, with answer; keeps looking
// for it while the object lives.
class DialogAnswer {
 public:
  DialogAnswer(const char* name, std::function<void(QDialog&)> answer)
      : name_(name), answer_(std::move(answer)) {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!dialog || !dialog->isVisible()) return;
      if (dialog->objectName() != name_ && dialog->metaObject()->className() != name_) return;
      timer_.stop();
      answered = true;
      answer_(*dialog);
    });
    timer_.start(5);
  }
  bool answered = false;

 private:
  QString name_;
  std::function<void(QDialog&)> answer_;
  QTimer timer_;
};

class EmptyMaskBoxes : public FilterMaskBoxes {
 public:
  std::string MaskText(int) const override { return "255"; }
  void SetMaskText(int, const std::string&) override {}
};

// A properties dialog without readable boxes; lists and check boxes answer
// from values.
class BlankPropertiesDialog : public PropertiesDialogView {
 public:
  BlankPropertiesDialog() { SetPropertiesDialogInstance(this); }
  ~BlankPropertiesDialog() override { SetPropertiesDialogInstance(nullptr); }

  std::map<std::string, int32_t, std::less<>> values;

  std::optional<std::string> ControlText(std::string_view, int) const override {
    return std::nullopt;
  }
  std::optional<int32_t> ControlValue(std::string_view name) const override {
    const auto found = values.find(name);
    if (found == values.end()) return std::nullopt;
    return found->second;
  }
  FilterMaskBoxes& MaskBoxes() override { return masks_; }
  QLabel& HueWheelPicture() override { return picture_; }
  QLabel& HueWheelImage() override { return image_; }
  QRectF HueWheelImageRect() const override { return {0, 0, 100, 100}; }
  void PlaceWedgeLine(int, const LineEnds&) override {}
  void ShowWedgeLine(int, bool) override {}
  bool WedgePageSelected() const override { return false; }

 private:
  EmptyMaskBoxes masks_;
  QLabel picture_;
  QLabel image_;
};

}  // namespace ruvo::test

// A properties dialog loaded in a test's own settings folder on a 1024 x 768
// screen of 15 twips per pixel, with message boxes answered by the test.
#pragma once

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <memory>

#include "controls/DialogControls.h"
#include "dialogs/PropertiesDialog.h"
#include "engine/DisplaySettings.h"
#include "services/RunState.h"
#include "services/SettingsStore.h"
#include "tests/support/FakeMessageBox.h"
#include "tests/support/TempConfigHome.h"
#include "tests/support/TestApplication.h"

namespace ruvo::test {

// Runs act on the modal window that opens next, once it is shown.
inline void OnNextModalWindow(std::function<void(QWidget&)> act) {
  QTimer::singleShot(0, [act = std::move(act)] {
    if (QWidget* window = QApplication::activeModalWidget()) act(*window);
  });
}

class PropertiesDialogFixture : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { TestApplication(); }
  void SetUp() override {
    RecordScreenMetrics(96, 96, 1024, 768);
    BuildResolutionList();
    // The welcome window of a first opening is closed as soon as it shows.
    QObject::connect(&welcomeCloser_, &QTimer::timeout, [this] {
      auto* welcome = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!welcome || welcome->objectName() != "frmWelcome" || !welcome->isVisible()) return;
      ++welcomes_;
      welcome->reject();
    });
    welcomeCloser_.start(5);
  }

  // Marks the settings as used before, so that the dialog loads them.
  static void MarkSettingsStored() {
    WriteSetting("General", "ResetSettings", 1);
    WriteSetting("General", "AnimationType", 0);
  }

  // Settings used before, with theme cycling off: every field can be edited.
  PropertiesDialog& OpenForEditing() {
    MarkSettingsStored();
    WriteSetting("Advanced", "Adv_RaduCycle", 0);
    return Open();
  }

  PropertiesDialog& Open() {
    dialog_ = std::make_unique<PropertiesDialog>();
    dialog_->Load();
    return *dialog_;
  }
  PropertiesDialog& Dialog() { return *dialog_; }

  std::string Text(std::string_view name, int index = -1) { return dialog_->Text(name, index); }
  void Type(std::string_view name, int index, std::string_view text) {
    dialog_->SetText(name, index, text);
  }
  int32_t Value(std::string_view name) { return dialog_->ControlValue(name).value_or(-99); }
  void SetValue(std::string_view name, int32_t value) {
    if (QCheckBox* box = dialog_->CheckBox(name)) SetCheckValue(*box, value);
    if (QComboBox* list = dialog_->List(name)) SetListIndex(*list, value);
  }
  static std::string Stored(std::string_view section, std::string_view name) {
    return ReadSettingString(section, name, "<none>");
  }

  TempConfigHome home_;
  FakeMessageBox boxes_{MessageAnswer::Ok};
  QTimer welcomeCloser_;
  int welcomes_ = 0;
  std::unique_ptr<PropertiesDialog> dialog_;
};

}  // namespace ruvo::test

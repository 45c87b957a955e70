// Every window of the program, opened the way the program opens it: the
// properties dialog's menus and buttons for the windows it shows modally,
// the About window's credits button for the credits, the first run's
// welcome window, and the codec dialog of a recording.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "dialogs/PropertiesDialog.h"
#include "info/WelcomeWindow.h"
#include "video/CodecDialog.h"

namespace ruvo::test {

using WindowAction = std::function<void(QDialog&)>;

inline void CloseAsCancel(QDialog& window) { window.reject(); }

// Runs check on the modal window called `name` once open() has shown it,
// then closes it (as its Cancel does); open() returns when it has closed.
inline void WhileWindowOpen(const char* name, const std::function<void()>& open,
                            const WindowAction& check, const WindowAction& close = CloseAsCancel) {
  bool seen = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (!window || window->objectName() != name || !window->isVisible()) return;
    poll.stop();
    seen = true;
    check(*window);
    close(*window);
  });
  poll.start(5);
  open();
  EXPECT_TRUE(seen) << name << " did not open";
}

// A modal window of the program and how the user opens it from the
// properties dialog.
struct ProgramWindow {
  const char* name;
  std::function<void(PropertiesDialog&)> open;
  WindowAction close = CloseAsCancel;
};

// A menu item of the dialog chosen as the user chooses it, with the dialog
// the active window.
inline void Trigger(PropertiesDialog& dialog, const char* array, int index) {
  QApplication::setActiveWindow(&dialog);
  dialog.MenuItem(array, index)->trigger();
}

// The windows in the order in which the help book's pages take a topic
// number that two of them carry.
inline std::vector<ProgramWindow> ModalProgramWindows() {
  return {
      {"frmAdvanced", [](PropertiesDialog& d) { Trigger(d, "mnuEditArray", 4); }},
      {"frmSoundFX", [](PropertiesDialog& d) { Trigger(d, "mnuEditArray", 0); }},
      {"frmFileIO", [](PropertiesDialog& d) { Trigger(d, "mnuFileArray", 0); }},
      {"frmVideo",
       [](PropertiesDialog& d) {
         QApplication::setActiveWindow(&d);
         d.Button("cmdVideo")->click();
       }},
      {"dlgVideoCompression",
       [](PropertiesDialog& d) {
         VideoCompressionOptions options;
         ChooseVideoCompression(&d, options, VideoFrameShape{320, 240, 24});
       }},
      {"frmSystemDiag", [](PropertiesDialog& d) { Trigger(d, "mnuHelpArray", 3); }},
      {"frmAbout", [](PropertiesDialog& d) { Trigger(d, "mnuHelpArray", 11); }},
      {"frmCredits",
       [](PropertiesDialog& d) {
         WhileWindowOpen(
             "frmAbout", [&d] { Trigger(d, "mnuHelpArray", 11); },
             [](QDialog& about) { about.findChild<QPushButton*>("cmdCredits")->click(); });
       },
       // Once the credits have closed, the About window runs its animation
       // again inside the click; it is closed then too.
       [](QDialog& credits) {
         QWidget* about = credits.parentWidget();
         credits.reject();
         QTimer::singleShot(0, about, [about] { qobject_cast<QDialog*>(about)->reject(); });
       }},
      {"frmWelcome", [](PropertiesDialog&) { ShowWelcomeWindow(); }},
  };
}

}  // namespace ruvo::test

// The one QApplication of a widget test program, made on first use, with
// the program's design fonts and style. It is never destroyed: Qt's own globals may already be gone
// when static objects are torn down at exit, and destroying the application then crashes.
#pragma once

#include <QApplication>

#include "platform/DesignFonts.h"
#include "platform/DesignStyle.h"

namespace ruvo::test {

inline QApplication& TestApplication() {
  static int argc = 1;
  static char name[] = "ruvo_test";
  static char* argv[] = {name, nullptr};
  static QApplication* application = [] {
    auto* made = new QApplication(argc, argv);
    InstallDesignFonts();
    InstallDesignStyle();
    return made;
  }();
  return *application;
}

}  // namespace ruvo::test

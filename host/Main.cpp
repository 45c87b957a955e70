// zarurovev: the screen saver's executable. It takes the screen-saver
// switches ("/S", "/P <window id>", "/C", "/A <window id>", none, or a
// template file) and those of the desktop's screen-saver host ("--root",
// "--window-id <id>", XSCREENSAVER_WINDOW), and starts the road they choose.
#include <QApplication>
#include <cstdio>
#include <string>

#include "host/Startup.h"
#include "platform/DesignFonts.h"
#include "platform/DesignStyle.h"

int main(int argc, char** argv) {
  // Window ids on the command line are X11 ids, so the program runs on X11
  // (XWayland included) unless a platform is chosen explicitly.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
      std::fprintf(stderr, "zarurovev: no X display to show on (DISPLAY is not set).\n");
      return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
  }
  // The arguments are the saver's alone: Qt sees only the program's name.
  int qtArgc = 1;
  QApplication application(qtArgc, argv);
  ruvo::InstallDesignFonts();
  ruvo::InstallDesignStyle();
  std::string commandLine;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) commandLine += ' ';
    commandLine += argv[i];
  }
  return ruvo::Main(commandLine, ruvo::ProgramRoads());
}

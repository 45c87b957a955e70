// zarurovev: the screen saver's executable. It takes the screen-saver
// switches ("/S", "/P <window id>", "/C", "/A <window id>", none, or a
// template file), those of the desktop's screen-saver host ("--root",
// "--window-id <id>", XSCREENSAVER_WINDOW) and "--help" and "--version",
// and starts the road they choose.
#include <QApplication>
#include <cstdio>
#include <string>

#include "host/ProgramRoads.h"
#include "host/Startup.h"
#include "host/TerminalOptions.h"
#include "platform/DesignFonts.h"
#include "platform/DesignStyle.h"
#include "platform/X11Windows.h"

int main(int argc, char** argv) {
  std::string commandLine;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) commandLine += ' ';
    commandLine += argv[i];
  }
  // The usage and the version need no display.
  if (const auto status = ruvo::AnswerTerminalOption(commandLine)) return *status;
  // Window ids on the command line are X11 ids, so the program runs on X11
  // (XWayland included) unless a platform is chosen explicitly.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");
  ruvo::X11DisplayConnection display;
  if (qgetenv("QT_QPA_PLATFORM") == "xcb") {
    // Qt would abort with a page about reinstalling the application.
    const QByteArray name = qgetenv("DISPLAY");
    if (name.isEmpty()) {
      std::fprintf(stderr, "zarurovev: no X display to show on (DISPLAY is not set).\n");
      return 1;
    }
    display = ruvo::OpenX11Display(name.constData());
    if (!display) {
      std::fprintf(stderr, "zarurovev: the X display \"%s\" cannot be opened.\n", name.constData());
      return 1;
    }
  }
  // The arguments are the saver's alone: Qt sees only the program's name.
  int qtArgc = 1;
  QApplication application(qtArgc, argv);
  display.reset();  // Qt has its own connection now
  ruvo::InstallDesignFonts();
  ruvo::InstallDesignStyle();
  return ruvo::Main(commandLine, ruvo::ProgramRoads());
}

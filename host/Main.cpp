// zarurovev: the screen saver's executable. It takes the screen-saver
// switches ("/S", "/P <window id>", "/C", "/A <window id>", none, or a
// template file), those of the desktop's screen-saver host ("--root",
// "--window-id <id>", XSCREENSAVER_WINDOW) and "--help" and "--version",
// and starts the road they choose.
#include <unistd.h>

#include <QApplication>
#include <QByteArray>
#include <QString>
#include <cstdio>
#include <string>
#include <vector>

#include "host/ProgramRoads.h"
#include "host/ScaleFactors.h"
#include "host/Startup.h"
#include "host/TerminalOptions.h"
#include "platform/DesignFonts.h"
#include "platform/DesignStyle.h"
#include "platform/DesktopIdentity.h"
#include "platform/StandardDescriptors.h"
#include "platform/TerminationSignals.h"
#include "platform/X11Windows.h"
#include "platform/XlibRecordRelease.h"

namespace {

void SayTheDisplayCannotBeOpened(const char* name) {
  std::fprintf(stderr, "zarurovev: the X display \"%s\" cannot be opened.\n", name);
}

// What Qt says while it connects to the display is held back: when the
// display goes away between the program's own check and Qt's connection, Qt
// ends with a fatal page about reinstalling the application, and the user
// should read the program's one line instead. Once Qt has started, what it
// held back is said as usual.
struct HeldMessage {
  QtMsgType type;
  QByteArray category;
  QString text;
};
std::vector<HeldMessage> heldMessages;
QtMessageHandler usualHandler = nullptr;

void HoldQtStartMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg) {
    SayTheDisplayCannotBeOpened(qgetenv("DISPLAY").constData());
    _exit(1);
  }
  heldMessages.push_back({type, context.category, text});
}

void SayHeldQtStartMessages() {
  qInstallMessageHandler(usualHandler);
  for (const HeldMessage& held : heldMessages) {
    const QMessageLogContext context(nullptr, 0, nullptr, held.category.constData());
    usualHandler(held.type, context, held.text);
  }
  heldMessages.clear();
}

}  // namespace

int main(int argc, char** argv) {
  std::string commandLine;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) commandLine += ' ';
    commandLine += argv[i];
  }
  // The usage and the version need no display. They open nothing, so they
  // write to the standard descriptors as they were given, closed or not.
  if (const auto status = ruvo::AnswerTerminalOption(commandLine)) return *status;
  ruvo::OpenNullOnClosedStandardDescriptors();
  // Window ids on the command line are X11 ids: the program runs on Qt's X11
  // platform (under Wayland through XWayland's DISPLAY), whichever platform
  // the desktop asks of Qt programs.
  qputenv("QT_QPA_PLATFORM", "xcb");
  // Qt would abort with a page about reinstalling the application.
  const QByteArray name = qgetenv("DISPLAY");
  if (name.isEmpty()) {
    std::fprintf(stderr, "zarurovev: no X display to show on (DISPLAY is not set).\n");
    return 1;
  }
  ruvo::X11DisplayConnection display = ruvo::OpenX11Display(name.constData());
  if (!display) {
    SayTheDisplayCannotBeOpened(name.constData());
    return 1;
  }
  // Qt would take a scale factor of 0 or nan and give its screens no size.
  ruvo::DropUnusableScaleFactors();
  // The arguments are the saver's alone: Qt sees only the program's name.
  int qtArgc = 1;
  usualHandler = qInstallMessageHandler(HoldQtStartMessage);
  QApplication application(qtArgc, argv);
  SayHeldQtStartMessages();
  display.reset();  // Qt has its own connection now
  ruvo::InstallDesignFonts();
  ruvo::InstallDesignStyle();
  ruvo::InstallDesktopIdentity();
  ruvo::InstallXlibRecordRelease();
  const int status = ruvo::Main(commandLine, ruvo::ProgramRoads());
  // A show that a signal ended has tidied up; the signal ends the process.
  ruvo::EndByCaughtTerminationSignal();
  return status;
}

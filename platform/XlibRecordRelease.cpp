#include "platform/XlibRecordRelease.h"

#include <QEvent>
#include <QGuiApplication>

// After Qt's headers: the X library's macros (KeyPress, None, ...) would
// change their names.
#include <X11/Xlib.h>

namespace ruvo {
namespace {

class XlibRecordRelease : public QObject {
 public:
  XlibRecordRelease(QObject* parent, Display* display) : QObject(parent), display_(display) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Hide && watched->isWindowType()) XSync(display_, False);
    return false;
  }

 private:
  Display* display_;
};

}  // namespace

void InstallXlibRecordRelease() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (!x11 || !x11->display()) return;
  qGuiApp->installEventFilter(new XlibRecordRelease(qGuiApp, x11->display()));
}

}  // namespace ruvo

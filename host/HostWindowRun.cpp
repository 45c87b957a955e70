#include "host/HostWindowRun.h"

#include <cstdio>

#include "engine/FramePresentation.h"
#include "engine/FrameView.h"
#include "engine/PerfStats.h"
#include "engine/RenderSurfaceSetup.h"
#include "host/SaverRun.h"
#include "host/SaverWindow.h"
#include "platform/TerminationSignals.h"
#include "platform/X11DestroyWatch.h"
#include "platform/X11Windows.h"
#include "services/FramePacing.h"
#include "services/RunState.h"

namespace ruvo {

void SayWindowCannotBeDrawnIn(uint32_t window) {
  std::fprintf(stderr, "zarurovev: the window 0x%x cannot be drawn in.\n", window);
}

int RunInHostWindow(const HostWindowRequest& request) {
  // From here on the host's signals end the show instead of the process.
  const TerminationSignals terminationSignals(StopAnimationNow);
  const uint32_t host = request.root ? VirtualRootWindow() : request.window;
  const std::optional<WindowClientSize> size = HostWindowClientSize(host);
  if (!size) {
    std::fprintf(stderr, "zarurovev: there is no window 0x%x to draw in.\n", host);
    return 1;
  }
  StopFlag() = false;
  DisplayMode() = kDisplayModeFullScreen;
  SaverHostWindow() = host;

  // The show's own window lives inside the host's, lets input through to it
  // and never takes the focus.
  // The host's size is in device pixels, the view's in logical ones.
  FrameView view;
  view.setObjectName("frmHostWindow");
  view.setWindowTitle(kProductTitle);
  view.resize(HostCoveringSize(view, size->width, size->height));
  // A host that resizes its window gets the frame stretched over the new size.
  const X11DestroyWatch watch(host, StopAnimationNow, [&view](int width, int height) {
    view.resize(HostCoveringSize(view, width, height));
  });
  if (!EmbedInForeignWindow(&view, host,
                            Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus |
                                (request.root ? Qt::BypassWindowManagerHint : Qt::Widget))) {
    SayWindowCannotBeDrawnIn(host);
    return 1;
  }
  // On the root window the show is the desktop's background: below every
  // other window.
  if (request.root) view.lower();

  LoadDisplayProps(&view, false, 1.0f);
  LoadPropsInitDX();
  RunThemeShows();
  WriteSaverPerfLog();
  return 0;
}

}  // namespace ruvo

#include "engine/FramePresentation.h"

#include <QCursor>
#include <QGuiApplication>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

#include "engine/FilterPresets.h"
#include "engine/FrameView.h"
#include "engine/HueWheel.h"
#include "engine/ImageCapture.h"
#include "engine/LibraryBinding.h"
#include "engine/PerfStats.h"
#include "engine/PropertySet.h"
#include "engine/ScreenMessage.h"
#include "platform/ScreenPixels.h"
#include "platform/X11Windows.h"
#include "services/FramePacing.h"
#include "services/RenderSurface.h"
#include "services/RunState.h"
#include "services/SaverPlacement.h"
#include "services/ValueHelpers.h"

namespace ruvo {

namespace {

constexpr double kPi = 3.14159265358979;

// However slow the display, the closing frames take about this long at
// most: the steps that would come later are left out for the last one, so
// that the saver (and the host that waits for it) ends promptly after its
// ending key.
constexpr int64_t kFadeOutBudgetMs = 150;

// Kept for the life of the process: the desktop fade-in and the message
// start with the first full-screen frame and never restart.
struct PresentationState {
  // Wide: a fade over the largest stored frame count runs one frame past it.
  int64_t DeskFadeFrame = 0;
  bool FirstFramePassed = false;
  // Empty until the message is first plotted, so the hue starts from the setting as it stands
  // then.
  std::optional<double> MessagePlotHue;
  // Holds the start of the blend first and its end afterwards; the statistics are given the end.
  uint32_t BlendStartTick = 0;
  std::function<void()> videoHook;
  std::vector<FramePart> parts;  // reused every frame
};

PresentationState& State() {
  static PresentationState state;
  return state;
}

// Zero and negative distances are dropped. The sum is formed in 64 bits and stops at INT32_MAX
// instead of wrapping.
void AddTime(int32_t& sum, int64_t d) {
  if (d > 0) sum = static_cast<int32_t>(std::min<int64_t>(sum + d, INT32_MAX));
}

// A weight that is no number (a fade over -1 frames divides 0 by 0) gives
// no cross-fade, as when its statement fails.
int32_t ClampWeight(double k) {
  if (std::isnan(k)) return 0;
  // Clamped before the cast, since converting a double outside the 32-bit range is undefined.
  return static_cast<int32_t>(std::clamp(k, 0.0, 255.0));
}

// The desktop weight of this frame; 0 without desktop blending.
int32_t DesktopWeight(int32_t weight, PresentationState& state) {
  const FilterEffectState& filter = FilterEffect();
  const int32_t percent = filter.desktopPercent;
  const int32_t frames = filter.desktopFrames;
  if (DisplayMode() != kDisplayModeFullScreen || (percent <= 0 && frames <= 0)) return 0;
  // A weight from the caller, as in the fade-out, wins over the stored values and does not advance
  // the fade counter.
  if (weight >= 0) return ClampWeight(weight);
  // The stored percentage may be any 32-bit number: its products are reals.
  if (frames == 0) return ClampWeight(std::trunc(percent * 256.0 / 100));
  if (state.DeskFadeFrame <= frames) state.DeskFadeFrame += 1;
  return DesktopFadeWeight(state.DeskFadeFrame, percent, frames);
}

// The address from which the message's rows count: row Adv_FontTOff of the
// frame. The stored points all fall inside the frame, also when the top
// offset lies above it, so the address is formed without pointer arithmetic
// outside the buffer.
uint32_t* MessageOrigin(RenderSurface& surface) {
  // Counted in pixels and in 64 bits; an offset of -2 rows at a pitch of 800 gives -1600 pixels,
  // or -6400 bytes.
  const int64_t offset = static_cast<int64_t>(MessageSettings().Adv_FontTOff) * surface.RowPitch;
  const auto base = reinterpret_cast<uintptr_t>(surface.FrameBuf.data());
  // A negative offset becomes a large unsigned number, and the wrapping sum still lands below the
  // base address.
  return reinterpret_cast<uint32_t*>(base + static_cast<uintptr_t>(offset * 4));
}

void PlotScreenMessage(const RuvoLibraryFunctions& library, RenderSurface& surface,
                       PresentationState& state) {
  // The first full-screen frame only sets the flag; the message starts with the second.
  if (!state.FirstFramePassed) {
    state.FirstFramePassed = true;
    return;
  }
  // Must run before the points are read, because the count and coordinates used below are those it
  // leaves behind.
  UpdateScreenMessage();
  MessagePointList& points = MessagePoints();
  if (points.PointCount <= 0) return;
  const ScreenMessageSettings& message = MessageSettings();
  // The hue moves by a twenty-fifth of the setting per plotted frame: an increment of 25 turns it
  // by one degree.
  state.MessagePlotHue =
      state.MessagePlotHue.value_or(message.Adv_FontHueV) + message.Adv_FontHInc * 0.04;
  int32_t hue = 0;
  if (!RoundToLong(*state.MessagePlotHue, hue)) return;
  // The remainder keeps its sign: 725 becomes 5, but -30 stays -30.
  const auto colour = static_cast<uint32_t>(HueColorDegrees(hue % 360));
  library.PlotMessage(MessageOrigin(surface), surface.RowPitch, points.PointCount, colour,
                      points.PointX.data(), points.PointY.data());
}

void ShowOnTarget(RenderSurface& surface, const uint32_t* source, PresentationState& state,
                  FrameView& view, bool fullScreen) {
  const int32_t width = surface.Header.biWidth;
  const int32_t height = surface.RenderHeight;
  // Clearing keeps the vector's storage. The parts hold pointers into the surface's buffers, not
  // copies of the pixels.
  state.parts.clear();
  if (fullScreen && SaverHostWindow() != 0) {
    // The host's window: the frame, rendered at the window's size, covers it.
    state.parts.push_back({source, width, height, QRectF(view.rect())});
  } else if (fullScreen) {
    // Monitor rectangles are relative to the primary monitor's top-left
    // corner, which lies inside the saver window when monitors extend left
    // of or above the primary one.
    const QPoint origin = -SaverWindowPlacement().rect.topLeft();
    const ScreenMetricsRecord& metrics = ScreenMetrics();
    state.parts.push_back(
        {source, width, height,
         QRectF(origin.x(), origin.y(), metrics.ScreenWidthLogical, metrics.ScreenHeightLogical)});
    const MonitorListRecord& monitors = Monitors();
    if (monitors.MonitorCount > 0 && MultiMonitor() == 0) {
      // The extra monitors show the blurred frame, without filter or desktop.
      for (int32_t i = 0; i < monitors.MonitorCount; ++i) {
        // With a 1920-wide monitor to the left of the primary one, the origin is 1920: the primary
        // picture is placed at 1920 and this one at -1920 + 1920 = 0.
        state.parts.push_back(
            {surface.FrameBuf.data(), width, height,
             QRectF(origin.x() + monitors.MonitorLeft[i], origin.y() + monitors.MonitorTop[i],
                    monitors.MonitorWidth[i], monitors.MonitorHeight[i])});
      }
    }
  } else if (surface.StretchedOverTarget) {
    state.parts.push_back({source, width, height, QRectF(view.rect())});
  } else {
    // One frame pixel on each device pixel of the picture.
    const double ratio = view.devicePixelRatioF();
    // At a ratio of 1.5 a frame 1200 pixels wide covers 800 logical units.
    state.parts.push_back({source, width, height, QRectF(0, 0, width / ratio, height / ratio)});
  }
  view.ShowFrame(state.parts);
}

}  // namespace

// The taps are byte offsets of neighbouring rows, at four bytes per pixel. Offset 0 takes the rows
// before and after; a larger one reaches further to one side. Offset 5 gives taps of -1 and -4
// rows and takes 3 rows off the blend, so the blended area shrinks as the reach grows.
TrailTaps TrailTapsFor(int32_t vertOffset, int32_t rowPitch) {
  const int32_t v = std::clamp(vertOffset, -9, 9);
  const int32_t row = 4 * rowPitch;
  if (v >= 3) return {-row, row * (1 - v), v - 2, v - 2};
  if (v <= -3) return {row, -row * (v + 1), -2 - v, 0};
  switch (v) {
    case 1:
      return {-row, 0, 0, 0};
    case 2:
      return {-row, -row, 0, 0};
    case -1:
      return {row, 0, 0, 0};
    case -2:
      return {row, row, 0, 0};
    default:
      return {-row, row, 0, 0};
  }
}

int32_t DesktopFadeWeight(int64_t fadeFrame, int32_t percent, int32_t frames) {
  const double half = percent * 256.0 / 200;
  const double swing =
      std::trunc((127 - half) * std::sin(fadeFrame / (frames + 1.0) * kPi + kPi / 2));
  return ClampWeight(RoundHalfEven(swing + half + 127));
}

int32_t ShowBlendLevel() { return ClampLong(FireworksProps().FireBlendMult, 0, 100); }

// A multiplier of -1 means the show's own blend level, and a negative weight means the stored
// desktop blend. False means that no frame was shown.
bool BlendBlitNonDX(int32_t multiplier, int32_t weight) {
  RenderSurface& surface = Surface();
  PerfStats& perf = Perf();
  PresentationState& state = State();
  if (perf.LogThreshold > 0) {
    const uint32_t now = TickCount();
    if (perf.MathStartTick != 0) AddTime(perf.MathMs, TickDistance(now, perf.MathStartTick));
    state.BlendStartTick = now;
  }
  if (multiplier == -1) multiplier = ShowBlendLevel();
  const TrailTaps taps = TrailTapsFor(surface.VertOffset, surface.RowPitch);

  const RuvoLibraryFunctions* library = RuvoLibrary();
  const int32_t width = surface.RenderWidth;
  const int32_t height = surface.RenderHeight;
  const size_t pixels = static_cast<size_t>(width) * height;
  // Both buffers are measured in pixels here, before any pointer into them is formed.
  if (!library || width <= 0 || height <= 0 || surface.FrameBuf.size() < pixels ||
      surface.OutBuf.size() < pixels) {
    return false;
  }

  const bool fullScreen = DisplayMode() == kDisplayModeFullScreen;
  int32_t k = DesktopWeight(weight, state);
  // The snapshot is asked for only when it has a weight, but the fade counter has already moved on
  // by then.
  DesktopSnapshot* desktop = k > 0 ? DesktopSnapshotFor(width, height) : nullptr;
  // A missing or short desktop picture is never read past: no cross-fade.
  if (!desktop || desktop->work.size() < pixels * 3) k = 0;
  // The dimmed copy is reused while the weight stays the same. A new weight starts again from the
  // untouched bytes, because dimming the copy a second time would add to the first dimming.
  if (k > 0 && k != desktop->workWeight) {
    desktop->workWeight = k;
    std::memcpy(desktop->work.data(), desktop->bytes.data(), desktop->work.size());
    library->MultDesktopIntensity(desktop->work.data(), static_cast<int32_t>(desktop->work.size()),
                                  k);
  }

  const int32_t factor = multiplier + 720;
  const FilterEffectState& filter = FilterEffect();
  uint32_t* frame = surface.FrameBuf.data() + static_cast<size_t>(taps.firstRow) * width;
  const int32_t rows = height - taps.rowsSkipped;
  const auto mask = static_cast<uint32_t>(filter.mask);
  if (fullScreen && k > 0) {
    // Points at the last row in memory of the three-byte picture: for 800 x 600 that is 599 * 800
    // * 3 = 1437600 bytes in.
    const uint8_t* desktopTop = desktop->work.data() + static_cast<size_t>(height - 1) * width * 3;
    // The frame's share is the rest of the desktop's: a desktop weight of 55 leaves 200 for the
    // frame.
    library->BlendPixelDeskRGB32Mask(frame, desktopTop, surface.OutBuf.data(), width, rows, factor,
                                     255 - k, taps.tapA, taps.tapB, filter.mode, mask);
  } else if (filter.mode == kFilterNone) {
    // Without a filter the blend works on the frame buffer alone, so the output buffer holds
    // nothing of this frame.
    library->BlendPixelRGB32(frame, width, rows, factor, taps.tapA, taps.tapB);
  } else if (filter.mode == kFilterAnd || filter.mode == kFilterXor) {
    library->BlendPixel32Filter(frame, surface.OutBuf.data(), width, rows, factor, taps.tapA,
                                taps.tapB, filter.mode, mask);
  }

  // The points go into the frame buffer after the output buffer was filled, so a filtered or
  // cross-faded picture shown now lacks this frame's points.
  if (fullScreen) PlotScreenMessage(*library, surface, state);

  if (perf.LogThreshold > 0) {
    const uint32_t now = TickCount();
    AddTime(perf.BlendMs, TickDistance(now, state.BlendStartTick));
    state.BlendStartTick = now;
  }

  QWidget* target = surface.RenderTarget;
  FrameView* view = nullptr;
  // Full screen draws on the target's top-level window. A widget of another class gives null, and
  // the function then returns false although the trails have already been blended.
  if (target) view = qobject_cast<FrameView*>(fullScreen ? target->window() : target);
  if (!view) return false;
  // Has to agree with the library call chosen above, or a buffer that was not filled for this
  // frame would be shown.
  const bool useOutput = filter.mode != kFilterNone || (fullScreen && k > 0);
  ShowOnTarget(surface, useOutput ? surface.OutBuf.data() : surface.FrameBuf.data(), state, *view,
               fullScreen);

  // Runs once for each frame handed to the view, fade-out frames included, while the surface still
  // holds that frame.
  if (state.videoHook) state.videoHook();
  UpdatePerfStats(state.BlendStartTick);
  return true;
}

void zDX8_BlendBlit_Surface(int32_t multiplier, int32_t weight) {
  BlendBlitNonDX(multiplier, weight);
}

void FadeOutDisplay(int32_t steps, int32_t stepSize) {
  if (static_cast<int64_t>(steps) * stepSize > 90) {
    RoundToLong(90.0 / stepSize, steps);
  }
  const FilterEffectState& filter = FilterEffect();
  const int32_t percent = filter.desktopPercent;
  const bool toDesktop = percent != 0 || filter.desktopFrames != 0;
  const uint32_t start = TickCount();
  for (int32_t i = 1; i <= steps; ++i) {
    if (i < steps && TickDistance(TickCount(), start) >= kFadeOutBudgetMs) i = steps;
    if (toDesktop) {
      // The desktop picture comes back over the frame, wholly in the last step.
      int32_t k = 0;
      if (RoundToLong(255 - (100.0 - percent) * 2.55 * (steps - i) / steps, k)) {
        zDX8_BlendBlit_Surface(-1, k);
      }
    } else {
      // The trail blur dims harder with every step.
      zDX8_BlendBlit_Surface(90 - stepSize * i, -1);
    }
  }
}

void FitPreviewToParent(QWidget* picture) {
  if (!picture) return;
  picture->move(0, 0);
  // When the host window gives no size, the picture is moved to the corner but keeps its own size.
  if (const std::optional<WindowClientSize> host = HostWindowClientSize(PreviewParentHwnd())) {
    picture->resize(HostCoveringSize(*picture, host->width + 1, host->height + 1));
  }
}

// The limits apply to the host's size before the conversion to logical units: a host 5000 wide on
// a 3840-wide screen counts as 3840 at most. Without an X11 screen size only kMaxRenderSide limits
// it.
QSize HostCoveringSize(const QWidget& widget, int32_t hostWidth, int32_t hostHeight) {
  int32_t widest = kMaxRenderSide;
  int32_t highest = kMaxRenderSide;
  if (const std::optional<WindowClientSize> screen = X11ScreenSize()) {
    widest = std::min(widest, screen->width);
    highest = std::min(highest, screen->height);
  }
  const double ratio = widget.devicePixelRatioF();
  return QSize(LogicalPixelsFor(std::min(hostWidth, widest), ratio),
               LogicalPixelsFor(std::min(hostHeight, highest), ratio));
}

// Qt stacks override cursors, so each call needs its own RestoreCursor before the pointer shows
// again.
void HideCursor() {
  if (qGuiApp) QGuiApplication::setOverrideCursor(QCursor(Qt::BlankCursor));
}

void RestoreCursor() {
  if (qGuiApp) QGuiApplication::restoreOverrideCursor();
}

// Replaces the earlier hook, and an empty function turns it off. The hook is kept until then, so
// whatever it captures must live as long.
void SetVideoFrameHook(std::function<void()> hook) { State().videoHook = std::move(hook); }

}  // namespace ruvo

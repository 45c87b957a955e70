#include "video/VideoFrameWriter.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <algorithm>
#include <cstdio>

#include "engine/FilterPresets.h"
#include "engine/LibraryBinding.h"
#include "services/FramePacing.h"
#include "services/RenderSurface.h"
#include "services/RunState.h"
#include "services/ValueHelpers.h"
#include "video/BitmapHeader.h"
#include "video/VideoRecording.h"

namespace ruvo {

namespace {

std::string TwoDigits(int64_t v) {
  char text[24];
  std::snprintf(text, sizeof text, "%02lld", static_cast<long long>(v));
  return text;
}

// The video window when it is the program's active window: the window
// that has the activation, or, while the program is in the background (or
// the window system has not handed the activation back yet after a dialog
// closed), the modal window in front of the program.
QWidget* ActiveVideoWindow() {
  QWidget* active = QApplication::activeWindow();
  if (!active) active = QApplication::activeModalWidget();
  return active && active->objectName() == "frmVideo" ? active : nullptr;
}

}  // namespace

uint32_t& VideoEstimateStartTick() {
  static uint32_t tick = 0;
  return tick;
}

std::string FrameStatusText(int32_t n, int32_t fps, int32_t target, int64_t elapsedMs) {
  std::string text = "Frame: " + std::to_string(n) + "  Time (min:sec): ";
  if (fps > 0) {
    const int64_t minutes = n / fps / 60;
    const int64_t seconds = (n - minutes * 60 * fps) / fps;
    text += std::to_string(minutes) + " : " + TwoDigits(seconds);
  } else {
    text += "-- : --";  // no rate, no playing time
  }
  double estimate = 0;
  if (n > 0) estimate = RoundHalfEven(elapsedMs * 0.001 * (target - n) / n);
  const auto left = static_cast<int64_t>(std::clamp(estimate, 0.0, 1e12));
  text += "\nEst. Time Left: " + TwoDigits(left % 86400 / 3600) + ":" +
          TwoDigits(left % 3600 / 60) + ":" + TwoDigits(left % 60);
  return text;
}

void CaptureVideoFrame() {
  if (DisplayMode() != kDisplayModeDialog) return;
  QWidget* window = ActiveVideoWindow();
  if (!window) return;
  VideoRecordingState& state = VideoRecording();
  if (!state.file || !state.file->IsOpen()) return;

  // The render surface of a recording is the preview picture sized to the
  // video frame; any other surface would not fill the frame exactly.
  const RenderSurface& surface = Surface();
  clsBitmap& bitmap = VideoBitmap();
  const RuvoLibraryFunctions* library = RuvoLibrary();
  const int32_t width = surface.RenderWidth;
  const int32_t height = surface.RenderHeight;
  if (!library || !bitmap.PointerToBits() || width != bitmap.Width() || height != bitmap.Height() ||
      surface.FrameBuf.size() < static_cast<size_t>(surface.RowPitch) * height) {
    return;
  }
  const FilterEffectState& filter = FilterEffect();
  library->CopyRGBtoBMP(surface.FrameBuf.data(), bitmap.PointerToBits(), width, surface.RowPitch,
                        height, filter.mode, static_cast<uint32_t>(filter.mask), ColorDepth());
  if (!state.file->WriteFrame(bitmap.PointerToBits(), static_cast<size_t>(bitmap.SizeImage()))) {
    // The file cannot take more (the disk is full): the recording ends and
    // the controller reports it.
    StopFlag() = true;
    return;
  }
  const int32_t n = ++state.framesWritten;

  const uint32_t now = TickCount();
  uint32_t& start = VideoEstimateStartTick();
  if (start == 0) start = now;
  if (auto* status = window->findChild<QLabel*>("lblFrameStatus")) {
    status->setText(QString::fromStdString(
        FrameStatusText(n, state.framesPerSecond, state.targetFrameCount, now - start)));
    status->repaint();
  }
  if (n == state.targetFrameCount) StopFlag() = true;
}

}  // namespace ruvo

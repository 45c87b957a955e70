// Frames per second of the per-frame video writer: the conversion of a
// presented frame to the 24-bit bottom-up video frame, its compression and
// its write (to /dev/null, so the disk does not count), and the progress
// line, at 640 x 480 and 1920 x 1080, uncompressed and with Motion JPEG.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>

#include "engine/FilterPresets.h"
#include "engine/FrameView.h"
#include "engine/LibraryBinding.h"
#include "engine/RenderSurfaceSetup.h"
#include "services/RenderSurface.h"
#include "services/RunState.h"
#include "tests/support/TempConfigHome.h"
#include "video/AviWriter.h"
#include "video/BitmapHeader.h"
#include "video/VideoFrameWriter.h"
#include "video/VideoRecording.h"

namespace ruvo {
namespace {

// Sparks on black: a few lit pixels in every row, the rest dark, as a
// show's frame mostly is.
void FillShowLikeFrame(std::vector<uint32_t>& frame, int32_t width, int32_t height) {
  uint32_t x = 12345;
  for (int32_t i = 0; i < width * height; ++i) {
    x = x * 1103515245u + 12345u;
    frame[i] = (x >> 24) < 20 ? (x & 0xFFFFFF) : 0;
  }
}

void BM_VideoFrameWriter(benchmark::State& state, const char* handler, int32_t width,
                         int32_t height) {
  test::TempConfigHome home;
  if (!RuvoLibrary()) {
    state.SkipWithError("libRuvoM6.so cannot be loaded");
    return;
  }
  QDialog window;
  window.setObjectName("frmVideo");
  auto* status = new QLabel(&window);
  status->setObjectName("lblFrameStatus");
  status->setGeometry(0, 0, 300, 40);
  auto* picture = new FrameView(&window);
  picture->setGeometry(0, 40, width, height);
  window.setWindowModality(Qt::ApplicationModal);
  window.show();
  QApplication::setActiveWindow(&window);
  DisplayMode() = kDisplayModeDialog;
  LoadDisplayProps(picture, false, 1.0f);
  FillShowLikeFrame(Surface().FrameBuf, width, height);
  FilterEffect() = FilterEffectState{};

  clsBitmap& bitmap = VideoBitmap();
  bitmap.SetupImageProps(width, height);
  VideoRecordingState& recording = VideoRecording();
  recording.file = std::make_unique<AviWriter>();
  VideoCompressionOptions options;
  options.fccHandler = FourCC(handler);
  options.dwQuality = kDefaultCompressQuality;
  recording.workFile = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (!recording.file->Open(recording.workFile,
                            {bitmap.PointerToBitmapInfo(), bitmap.SizeBitmapInfo(), 30}, options)) {
    state.SkipWithError(recording.file->Error().c_str());
    ::close(recording.workFile);
    recording.workFile = -1;
    return;
  }
  recording.framesPerSecond = 30;
  recording.framesWritten = 0;
  recording.targetFrameCount = 1 << 30;
  VideoEstimateStartTick() = 0;

  for (auto _ : state) CaptureVideoFrame();

  if (recording.framesWritten != static_cast<int32_t>(state.iterations())) {
    state.SkipWithError(recording.file->Error().c_str());
  }
  recording.file->Abandon();
  recording.file.reset();
  ::close(recording.workFile);
  recording.workFile = -1;
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK_CAPTURE(BM_VideoFrameWriter, raw_640x480, "DIB ", 640, 480)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_VideoFrameWriter, raw_1920x1080, "DIB ", 1920, 1080)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_VideoFrameWriter, mjpeg_640x480, "MJPG", 640, 480)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_VideoFrameWriter, mjpeg_1920x1080, "MJPG", 1920, 1080)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace ruvo

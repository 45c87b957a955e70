/*
 * Turns the render surface into pictures for the clipboard, bitmap files and the wallpaper, and
 * holds one desktop picture with its snapshot for the cross-fade. The frame path copies FrameBuf
 * through the colour filter into an image, which SaveScreenCaptureBitmap puts on the clipboard
 * before it writes a file. The desktop path keeps the grabbed picture unscaled in one process-wide
 * record, so a snapshot of another size is derived from the original. DesktopSnapshotFor returns
 * nullptr until KeepDesktopPicture has stored a non-null picture.
 */
#include "engine/ImageCapture.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImageWriter>
#include <QScreen>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/FilterPresets.h"
#include "platform/DesktopWallpaper.h"
#include "platform/ProgramPaths.h"
#include "platform/SafeFile.h"
#include "platform/UserFolders.h"
#include "services/RenderSurface.h"
#include "services/RunState.h"
#include "services/SettingsStore.h"
#include "services/ValueHelpers.h"

namespace ruvo {

namespace {

struct DesktopCapture {
  QImage picture;  // the desktop as grabbed, at the screen's resolution
  DesktopSnapshot snapshot;
};

DesktopCapture& Desktop() {
  static DesktopCapture capture;
  return capture;
}

void BuildSnapshot(DesktopCapture& capture, int32_t width, int32_t height) {
  DesktopSnapshot& snapshot = capture.snapshot;
  snapshot.bytes = DesktopBytesFromImage(capture.picture, width, height);
  snapshot.byteCount = static_cast<int32_t>(snapshot.bytes.size());
  snapshot.work.assign(snapshot.bytes.size(), 0);
  // Zeroed work bytes and weight 0 are set together, so a weight left from an earlier picture
  // cannot pass for one applied to this one.
  snapshot.workWeight = 0;
  snapshot.width = width;
  snapshot.height = height;
}

// With mask 0x0000FFFF, the And mode turns 0x00FF8040 into 0x00008040; with 0x00FFFFFF, the Xor
// mode turns it into 0x00007FBF. A mode that is neither leaves the pixel as it is.
uint32_t Filtered(uint32_t pixel, const FilterEffectState& filter) {
  const auto mask = static_cast<uint32_t>(filter.mask);
  if (filter.mode == kFilterAnd) return pixel & mask;
  if (filter.mode == kFilterXor) return pixel ^ mask;
  return pixel;
}

// Says in one line on stderr that the capture file cannot be written, and
// why; the show goes on without it. False, for the save to return.
bool CaptureNotWritten(const std::string& path, const char* reason) {
  std::fprintf(stderr, "zarurovev: the capture file %s cannot be written: %s\n", path.c_str(),
               reason);
  return false;
}

void PutOnClipboard(const QImage& picture) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->clear();
  clipboard->setImage(picture);
}

}  // namespace

std::vector<uint8_t> DesktopBytesFromImage(const QImage& picture, int32_t width, int32_t height) {
  if (picture.isNull() || width <= 0 || height <= 0) return {};
  const QImage scaled =
      picture.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
          .convertToFormat(QImage::Format_RGB32);
  const size_t rowBytes = static_cast<size_t>(width) * 3;
  std::vector<uint8_t> bytes(rowBytes * height);
  for (int32_t row = 0; row < height; ++row) {
    // Bottom row first: picture row `row` is stored row height - 1 - row.
    const auto* source = reinterpret_cast<const uint32_t*>(scaled.constScanLine(row));
    uint8_t* target = bytes.data() + rowBytes * (height - 1 - row);
    for (int32_t x = 0; x < width; ++x) {
      // A Format_RGB32 pixel is the number 0xFFRRGGBB, so the low byte is blue and the top byte is
      // dropped.
      target[3 * x] = source[x] & 0xFF;
      target[3 * x + 1] = (source[x] >> 8) & 0xFF;
      target[3 * x + 2] = (source[x] >> 16) & 0xFF;
    }
  }
  return bytes;
}

// The pointer leads into the process-wide record: a call with another size refills the same
// snapshot and a new desktop picture replaces it, so pointers to its bytes must not be held across
// either.
DesktopSnapshot* DesktopSnapshotFor(int32_t width, int32_t height) {
  DesktopCapture& capture = Desktop();
  if (capture.picture.isNull()) return nullptr;
  if (capture.snapshot.width != width || capture.snapshot.height != height) {
    BuildSnapshot(capture, width, height);
  }
  return capture.snapshot.bytes.empty() ? nullptr : &capture.snapshot;
}

void CaptureDesktop(int32_t width, int32_t height) {
  QScreen* screen = QGuiApplication::primaryScreen();
  // Without a primary screen a null image is passed on, which still drops the picture of an
  // earlier run.
  KeepDesktopPicture(screen ? screen->grabWindow(0).toImage() : QImage(), width, height);
}

void KeepDesktopPicture(const QImage& picture, int32_t width, int32_t height) {
  DesktopCapture& capture = Desktop();
  capture = DesktopCapture{};
  capture.picture = picture;
  if (picture.isNull()) return;
  BuildSnapshot(capture, width, height);
}

QImage CaptureFrameImage() {
  const RenderSurface& surface = Surface();
  const int32_t width = surface.RenderWidth;
  const int32_t height = surface.RenderHeight;
  const int32_t pitch = surface.RowPitch;
  // The last row needs only width pixels, not a full pitch: 640 x 480 at pitch 700 asks for 700 x
  // 479 + 640 = 335940.
  if (width <= 0 || height <= 0 || pitch < width ||
      surface.FrameBuf.size() < static_cast<size_t>(pitch) * (height - 1) + width) {
    return {};
  }
  const FilterEffectState& filter = FilterEffect();
  QImage picture(width, height, QImage::Format_RGB32);
  for (int32_t y = 0; y < height; ++y) {
    const uint32_t* source = surface.FrameBuf.data() + static_cast<size_t>(y) * pitch;
    auto* target = reinterpret_cast<uint32_t*>(picture.scanLine(y));
    // The filter may clear or flip the top byte, so it is set to 0xFF afterwards, as Format_RGB32
    // expects.
    for (int32_t x = 0; x < width; ++x) target[x] = 0xFF000000u | Filtered(source[x], filter);
  }
  return picture;
}

bool CaptureImageToClipboard() {
  const QImage picture = CaptureFrameImage();
  if (picture.isNull()) return false;
  PutOnClipboard(picture);
  return true;
}

std::string CaptureFolder() { return UserPictureFolder(); }

std::string CaptureFileName(int64_t number) {
  return "Ruvo_Zarurovev_ScreenCapture_" + std::to_string(number) + ".bmp";
}

bool SaveBitmapFile(const QImage& picture, const std::string& path) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // The bitmap is built in memory first, so a failed conversion leaves the file at path untouched.
  if (!QImageWriter(&buffer, "bmp").write(picture)) {
    return CaptureNotWritten(path, "the picture cannot be made into a bitmap");
  }
  if (!MakeFolders(std::filesystem::path(path).parent_path().string(), 0777) ||
      !WriteFileReplacing(path, std::string_view(bytes.constData(), bytes.size()))) {
    return CaptureNotWritten(path, std::strerror(errno));
  }
  return true;
}

std::string SaveScreenCaptureBitmap(bool setWallpaper) {
  // The ring index moves on before the file is written, as it is stored.
  const int32_t index = ReadSettingLong("Advanced", "Adv_ImageBufferIndex", 0);
  // Files are numbered from 1 while the stored index starts at 0: with a ring of 100, index 99
  // writes file 100 and stores 0, so the next capture takes file 1 again. The sum is 64-bit
  // because the index may be the largest 32-bit number.
  const int64_t number = static_cast<int64_t>(index) + 1;
  // At least 1, since the remainder below divides by it.
  const int32_t ringSize = MaxLong(1, ReadSettingLong("Advanced", "Adv_ImageBufferMax", 100));
  WriteSetting("Advanced", "Adv_ImageBufferIndex", static_cast<int32_t>(number % ringSize));

  const QImage picture = CaptureFrameImage();
  if (picture.isNull()) return {};
  PutOnClipboard(picture);
  const std::string path = JoinPath(CaptureFolder(), CaptureFileName(number));
  if (!SaveBitmapFile(picture, path)) return {};
  if (setWallpaper) {
    // The wallpaper file holds the picture stretched to the screen.
    const ScreenMetricsRecord& metrics = ScreenMetrics();
    const QImage screenPicture = picture.scaled(metrics.ScreenWidthPx, metrics.ScreenHeightPx,
                                                Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // This replaces the frame-sized file just saved under the same path; if it fails, the
    // wallpaper is not changed and the path is still returned.
    if (!screenPicture.isNull() && SaveBitmapFile(screenPicture, path)) {
      SetDesktopWallpaper(screenPicture, QString::fromStdString(path));
    }
  }
  return path;
}

}  // namespace ruvo

// Image capture and desktop capture.
//
// Image capture turns the current frame, with the colour filter applied,
// into a picture: on the clipboard, in the next file of a numbered ring of
// bitmap files, and optionally as the desktop wallpaper. Desktop capture
// takes a picture of the desktop at the start of a full-screen run with
// desktop blending and keeps its pixels in memory for the cross-fade.
#pragma once

#include <QImage>
#include <cstdint>
#include <string>
#include <vector>

namespace ruvo {

// The desktop picture for the cross-fade: rows of exactly 3 x width bytes
// (blue, green, red), bottom row first, and a work copy of the same length
// that the presentation scales.
struct DesktopSnapshot {
  std::vector<uint8_t> bytes;
  std::vector<uint8_t> work;
  int32_t workWeight = 0;  // the desktop weight the work copy was last scaled with
  int32_t byteCount = 0;
  int32_t width = 0;
  int32_t height = 0;
};

// The snapshot of the run sized width x height, made from the captured
// desktop picture (scaled when the render size differs from the size it was
// taken at); nullptr when no desktop picture was taken.
DesktopSnapshot* DesktopSnapshotFor(int32_t width, int32_t height);

// A picture in the snapshot's byte layout, scaled to width x height.
std::vector<uint8_t> DesktopBytesFromImage(const QImage& picture, int32_t width, int32_t height);

// Takes the desktop picture for a run rendering at width x height (the
// render size the run really uses) and keeps it. Nothing is written to any
// folder.
void CaptureDesktop(int32_t width, int32_t height);
// Keeps picture as the desktop picture of a run rendering at width x height
// (a null picture: none).
void KeepDesktopPicture(const QImage& picture, int32_t width, int32_t height);

// The current frame (render size, colour filter applied) as an image; a null
// image when no render surface is set up.
QImage CaptureFrameImage();

// Puts the current frame on the clipboard; false when there was no frame.
bool CaptureImageToClipboard();

// Captures as above and saves the picture as the next file of the ring;
// with setWallpaper it is saved at the screen size and becomes the desktop
// wallpaper. Returns the file written, empty when none could be (stderr
// then says why).
std::string SaveScreenCaptureBitmap(bool setWallpaper);

// The folder capture files go to: "Ruvo Zarurovev" in the user's pictures
// folder, whatever folder the program runs from; made by the first capture
// that needs it.
std::string CaptureFolder();

// The name of capture file number n: "Ruvo_Zarurovev_ScreenCapture_<n>.bmp".
std::string CaptureFileName(int64_t number);

// Writes the picture as a bitmap file through a temporary file and a rename,
// so that an existing capture is never left half-written, making its folder
// when missing. When it cannot, one line on stderr names the file and says
// why, and the result is false.
bool SaveBitmapFile(const QImage& picture, const std::string& path);

}  // namespace ruvo

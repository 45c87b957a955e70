// A widget that shows frames of 32-bit 0x00RRGGBB pixels. The frame is
// painted straight from the caller's buffer (a QImage over it, no copy),
// scaled into destination rectangles of the widget; whatever no rectangle
// covers is black. Showing is synchronous: the frame is on screen when
// ShowFrame returns, so the buffer may change right after.
//
// Every picture that receives show frames is a FrameView: the preview
// pictures, and in the full-screen run the saver window itself (the frame
// is stretched over the screen and repeated on the extra monitors).
//
// Destinations are in the widget's logical pixels; a frame of the widget's
// size in device pixels fills it pixel for pixel on a screen of any device
// pixel ratio.
#pragma once

#include <QRectF>
#include <QSize>
#include <QWidget>
#include <cstdint>
#include <vector>

namespace ruvo {

struct FramePart {
  const uint32_t* pixels = nullptr;  // top row first, rows of width pixels
  int32_t width = 0;
  int32_t height = 0;
  QRectF destination;  // in the widget's coordinates; the frame is scaled to it
};

class FrameView : public QWidget {
  Q_OBJECT
 public:
  explicit FrameView(QWidget* parent = nullptr);

  // Paints the parts now (when the widget is visible) and keeps showing them
  // until the next call; the buffers must stay alive until then or until
  // ClearFrame.
  void ShowFrame(const std::vector<FramePart>& parts);
  // Forgets the frame; the widget shows black.
  void ClearFrame();

  const std::vector<FramePart>& Parts() const { return parts_; }

  // A size of the frames' own (a video frame), whatever the widget's: the
  // render surface takes it and the frames are scaled to the widget. Empty
  // (the default): frames take the widget's size in device pixels.
  void SetFrameSize(QSize size) { frameSize_ = size; }
  QSize FrameSize() const { return frameSize_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<FramePart> parts_;
  QSize frameSize_;
};

}  // namespace ruvo

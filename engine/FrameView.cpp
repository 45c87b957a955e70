#include "engine/FrameView.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <cmath>

namespace ruvo {

namespace {

// The logical pixels wholly inside a destination; those it covers in part
// (at a fractional device pixel ratio) are painted black first.
QRect WholePixelsOf(const QRectF& r) {
  const int left = static_cast<int>(std::ceil(r.left()));
  const int top = static_cast<int>(std::ceil(r.top()));
  const int right = static_cast<int>(std::floor(r.right()));
  const int bottom = static_cast<int>(std::floor(r.bottom()));
  return QRect(left, top, std::max(0, right - left), std::max(0, bottom - top));
}

}  // namespace

FrameView::FrameView(QWidget* parent) : QWidget(parent) {
  // Every pixel is painted by paintEvent, so Qt need not clear it first.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void FrameView::ShowFrame(const std::vector<FramePart>& parts) {
  parts_ = parts;
  if (isVisible()) repaint();
}

void FrameView::ClearFrame() {
  parts_.clear();
  if (isVisible()) repaint();
}

void FrameView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  // Nearest-neighbour stretching, as a plain copy of the frame's pixels.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  QRegion uncovered = event->region();
  for (const FramePart& part : parts_) {
    if (part.pixels && part.width > 0 && part.height > 0) {
      uncovered -= WholePixelsOf(part.destination);
    }
  }
  for (const QRect& rect : uncovered) painter.fillRect(rect, Qt::black);
  for (const FramePart& part : parts_) {
    if (!part.pixels || part.width <= 0 || part.height <= 0) continue;
    // A read-only image over the caller's buffer: no copy is made here.
    const QImage frame(reinterpret_cast<const uchar*>(part.pixels), part.width, part.height,
                       part.width * 4, QImage::Format_RGB32);
    painter.drawImage(part.destination, frame);
  }
}

}  // namespace ruvo

#include "engine/FrameView.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

namespace ruvo {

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
    if (!part.pixels || part.width <= 0 || part.height <= 0) continue;
    // A read-only image over the caller's buffer: no copy is made here.
    const QImage frame(reinterpret_cast<const uchar*>(part.pixels), part.width, part.height,
                       part.width * 4, QImage::Format_RGB32);
    painter.drawImage(part.destination, frame);
    uncovered -= part.destination;
  }
  for (const QRect& rect : uncovered) painter.fillRect(rect, Qt::black);
}

}  // namespace ruvo

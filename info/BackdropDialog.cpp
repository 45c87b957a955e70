/*
 * Draws the gradient and colour frame once into an image of the window's size and copies that
 * image at each paint event; until PaintBackdrop has run, the window shows plain black.
 */
#include "info/BackdropDialog.h"

#include <QPainter>

#include "controls/GradientBackdrop.h"

namespace ruvo {

void BackdropDialog::PaintBackdrop() {
  QImage picture(size(), QImage::Format_RGB32);
  picture.fill(Qt::black);
  PaintGradientBackground(picture, kBackdropOuterColor, kBackdropInnerColor, kBackdropSteps,
                          kBackdropStyle, kBackdropCentreX, kBackdropCentreY);
  DrawColorBorder(picture);
  backdrop_ = picture;
  update();
}

void BackdropDialog::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (backdrop_.isNull()) {
    painter.fillRect(rect(), Qt::black);
  } else {
    painter.drawImage(0, 0, backdrop_);
  }
}

}  // namespace ruvo

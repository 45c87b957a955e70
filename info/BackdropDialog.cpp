#include "info/BackdropDialog.h"

#include <QMetaObject>
#include <QPainter>

#include "dialogs/GradientBackdrop.h"

namespace ruvo {

BackdropDialog::BackdropDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setWindowTitle(QString());
}

void BackdropDialog::PaintBackdrop() {
  QImage picture(size(), QImage::Format_RGB32);
  picture.fill(Qt::black);
  PaintGradientBackground(picture, kBackdropOuterColor, kBackdropInnerColor, kBackdropSteps,
                          kBackdropStyle, kBackdropCentreX, kBackdropCentreY);
  DrawColorBorder(picture);
  backdrop_ = picture;
  update();
}

void BackdropDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (activated_) return;
  activated_ = true;
  // Runs once the modal loop is running; a window closed before that never
  // starts its activation.
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (isVisible()) FirstActivation();
      },
      Qt::QueuedConnection);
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

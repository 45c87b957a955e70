#include "info/FirstActivationDialog.h"

#include <QMetaObject>

namespace ruvo {

FirstActivationDialog::FirstActivationDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setWindowTitle(QString());
}

void FirstActivationDialog::showEvent(QShowEvent* event) {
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

}  // namespace ruvo

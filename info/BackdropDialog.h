// The base of the About and welcome windows: its persistent picture is the
// colour backdrop (gradient discs and the colour frame), painted when asked
// and shown behind the transparent labels.
#pragma once

#include <QImage>

#include "info/FirstActivationDialog.h"

namespace ruvo {

class BackdropDialog : public FirstActivationDialog {
  Q_OBJECT
 public:
  using FirstActivationDialog::FirstActivationDialog;

  // The window's persistent picture (empty until the backdrop is painted).
  const QImage& Backdrop() const { return backdrop_; }

 protected:
  // Paints the gradient and the colour frame anew over the window's size.
  void PaintBackdrop();

  void paintEvent(QPaintEvent* event) override;

 private:
  QImage backdrop_;
};

}  // namespace ruvo

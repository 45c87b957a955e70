// The base of the About and welcome windows: a borderless modal window whose
// persistent picture is the colour backdrop (gradient discs and the colour
// frame), painted once when asked and shown behind the transparent labels.
// The window's first activation, once its modal loop runs, calls
// FirstActivation; later showings do not.
#pragma once

#include <QDialog>
#include <QImage>

namespace ruvo {

class BackdropDialog : public QDialog {
  Q_OBJECT
 public:
  explicit BackdropDialog(QWidget* parent = nullptr);

  // The window's persistent picture (empty until the backdrop is painted).
  const QImage& Backdrop() const { return backdrop_; }

 protected:
  // Paints the gradient and the colour frame anew over the window's size.
  void PaintBackdrop();
  // Runs inside the window's modal loop, the first time it is shown.
  virtual void FirstActivation() = 0;

  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage backdrop_;
  bool activated_ = false;
};

}  // namespace ruvo

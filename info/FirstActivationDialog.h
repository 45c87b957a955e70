// The base of the About, credits and welcome windows: a modal window without
// title bar or close box whose first activation, once its modal loop runs,
// calls FirstActivation. Their animations and backdrops start there and run
// inside the loop; later showings of the window start nothing.
#pragma once

#include <QDialog>

namespace ruvo {

class FirstActivationDialog : public QDialog {
  Q_OBJECT
 public:
  explicit FirstActivationDialog(QWidget* parent = nullptr);

 protected:
  // Runs inside the window's modal loop, the first time it is shown.
  virtual void FirstActivation() = 0;

  void showEvent(QShowEvent* event) override;

 private:
  bool activated_ = false;
};

}  // namespace ruvo

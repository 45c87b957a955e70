// frmWelcome: greets the user the first time the properties dialog opens,
// with the product's name and version and a page on what it does and
// offers, in shadowed lettering over the colour backdrop. OK hides the
// window, which ends its modal showing; the caller then releases it.
#pragma once

#include <QLabel>
#include <QPushButton>

#include "info/BackdropDialog.h"

namespace ruvo {

class WelcomeWindow : public BackdropDialog {
  Q_OBJECT
 public:
  explicit WelcomeWindow(QWidget* parent = nullptr);

  // The window's load: centres it, fills the texts, places the button under
  // the last text line and fits the window's height to it.
  void Load();

  QLabel* lblProduct(int index) const { return lblProduct_[index]; }
  QLabel* lblSmall(int index) const { return lblSmall_[index]; }
  QPushButton* cmdDismiss() const { return cmdDismiss_; }

  // OK, Enter, Esc and any other close: hides the window.
  void cmdDismiss_Click();

 public slots:
  void reject() override;

 protected:
  void FirstActivation() override;

 private:
  QLabel* lblProduct_[2];
  QLabel* lblSmall_[2];
  QPushButton* cmdDismiss_;
};

// The heading and the page of text of the welcome window.
QString WelcomeHeading();
QString WelcomeText();

// Shows the welcome window modally with no owner; returns once it has been
// closed, and releases it.
void ShowWelcomeWindow();

}  // namespace ruvo

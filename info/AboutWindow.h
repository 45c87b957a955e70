// frmAbout: the product's name, maker, version and build, the support mail,
// home page and FAQ addresses as links, a small print and the copyright
// notice over the colour backdrop, beside a small picture that runs the
// fireworks show live, show after show. The "©" button opens the credits
// window, "Email a Friend..." prepares a recommendation mail and OK closes
// the window. Double-clicking the copyright or the small print opens the
// prompts of the performance log and the frame-rate display.
//
// The live picture is a loop inside the window's first activation that ends
// on the stop flag; every way of closing the window sets it.
#pragma once

#include <QLabel>
#include <QPushButton>
#include <map>
#include <string>

#include "engine/FrameView.h"
#include "info/BackdropDialog.h"
#include "info/CreditsWindow.h"

namespace ruvo {

class AboutWindow : public BackdropDialog {
  Q_OBJECT
 public:
  explicit AboutWindow(QWidget* parent = nullptr);

  // Keeps a copy of the credit lines for the credits window. Called before
  // the window is shown.
  void FormLet(const CreditLines& credits);

  // The window's load: texts, colours and stacking of the label pairs.
  void Load();

  FrameView* picRADU() const { return picRADU_; }
  QPushButton* cmdCredits() const { return cmdCredits_; }
  QPushButton* cmdTellFriend() const { return cmdTellFriend_; }
  QPushButton* cmdDismiss() const { return cmdDismiss_; }
  // Element index of a label array ("lblProduct", "lblEmail", ...).
  QLabel* Label(const std::string& array, int index) const;

  // The credits window while it is open, else nullptr.
  CreditsWindow* OpenCredits() const { return credits_; }

  // OK, Enter and Esc: sets the stop flag and closes the window.
  void cmdDismiss_Click();
  void cmdCredits_Click();
  void cmdTellFriend_Click();

 public slots:
  void reject() override;

 protected:
  void FirstActivation() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLabel* AddLabel(const char* array, int index, int32_t left, int32_t top, int32_t width,
                   int32_t height, const QFont& font);
  void RowBox(QLabel* front, QLabel* shadow, int32_t widthTwips);
  void RunAboutAnimation();
  void OpenCreditsWindow();
  void LabelClick(const std::string& array, int index);
  void LabelDoubleClick(const std::string& array);

  FrameView* picRADU_;
  QPushButton* cmdCredits_;
  QPushButton* cmdTellFriend_;
  QPushButton* cmdDismiss_;
  struct LabelId {
    std::string array;
    int index;
  };
  std::map<std::string, QLabel*> labels_;  // by object name
  std::map<const QObject*, LabelId> labelIds_;
  CreditLines creditLines_;
  CreditsWindow* credits_ = nullptr;
  bool releaseEndsDoubleClick_ = false;
};

// Builds the credit lines, shows a new About window modally and releases it
// once it has closed.
void ShowAboutBox();

// The 18 credit lines the About window hands to the credits window.
CreditLines BuildCreditLines();

// The recommendation mail the "Email a Friend..." button opens.
QString RecommendationMailLink();

}  // namespace ruvo

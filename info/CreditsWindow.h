// frmCredits: the product's title block and credit lines as a roll that
// scrolls up without end through a panel in the middle of the window, over
// a field of stars that the rendering library flies towards the viewer. The
// left and right mouse buttons on the star field shorten and lengthen the
// stars' trails; OK closes the window.
//
// The About window opens it: FormLet, Load, sizing, the render surface set
// up on picField, then exec(). The animation runs inside the window's first
// activation and ends on the stop flag, which every way of closing sets.
#pragma once

#include <QPushButton>
#include <QRect>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <vector>

#include "engine/FrameView.h"
#include "info/FirstActivationDialog.h"
#include "info/ProductIdentity.h"

namespace ruvo {

// The credit lines of the roll: a line that starts with a blank is a detail
// line, any other line a heading.
using CreditLines = QStringList;

// One star of the field, as the library reads and writes it.
struct CreditStar {
  float x = 0;   // -1..1 across the field at depth 1
  float y = 0;   // -1..1
  float z = 0;   // depth: 1 far, towards 0 near
  float dx = 0;  // drift per frame
  float dy = 0;
  float reserved[3] = {0, 0, 0};
};
static_assert(sizeof(CreditStar) == 8 * sizeof(float));

class CreditsRoll;

class CreditsWindow : public FirstActivationDialog {
  Q_OBJECT
 public:
  explicit CreditsWindow(QWidget* parent = nullptr);
  ~CreditsWindow() override;

  // The number of stars, the depth each star covers per frame, the pixels
  // the roll moves up per frame and the credit lines (copied); bounded when
  // the animation starts. Called before Load.
  void FormLet(int32_t stars, float speed, float scrollStep, const CreditLines& credits);

  // The window's load: prints the title block and the credit lines.
  void Load();

  // Moves and sizes the window (in pixels) and lays it out for that size at
  // once, also while it is hidden.
  void SetPlacement(const QRect& geometry);

  FrameView* picField() const { return picField_; }
  QWidget* picFrame() const { return picFrame_; }
  QWidget* picCredits() const;
  QPushButton* cmdDismiss() const { return cmdDismiss_; }

  // The roll's top inside the panel and the next print position.
  float RollTop() const { return rollTop_; }
  float PrintPosition() const { return printPosition_; }
  // The credit lines the window prints (the caller's and its own).
  const CreditLines& Credits() const { return credits_; }

  // The animation's state while it runs (empty before and after).
  const std::vector<CreditStar>& Stars() const { return stars_; }
  const std::vector<int32_t>& StarColours() const { return starColours_; }
  float HuePosition() const { return huePosition_; }
  float DriftAngle() const { return driftAngle_; }

  // OK, Enter and Esc: sets the stop flag and closes the window.
  void cmdDismiss_Click();

 protected:
  void FirstActivation() override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 public slots:
  void reject() override;

 private:
  void BuildCredits();
  void LayoutCreditsFrame();
  void LayoutWindow();
  void AddCreditLine(const QString& text, double points);
  void RunCreditsAnimation();
  void picField_MouseDown(Qt::MouseButton button);

  FrameView* picField_;
  QWidget* picFrame_;
  CreditsRoll* roll_;
  QPushButton* cmdDismiss_;

  int32_t starCount_ = 0;
  float starSpeed_ = 0;
  float scrollStep_ = 0;
  CreditLines credits_;

  float printPosition_ = 10;
  float rollTop_ = 0;

  std::vector<CreditStar> stars_;
  std::vector<int32_t> starColours_;
  float huePosition_ = 0;
  float driftAngle_ = 0;
};

}  // namespace ruvo

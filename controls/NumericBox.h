// The validation contract of the dialogs' numeric text boxes, wired onto a
// QLineEdit by BindNumericBox:
//  1. entering the box selects its whole text, so typing replaces the value;
//  2. Up and Down (boxes with an arrow step) set the text to the value plus
//     or minus the step, bounded only in the direction of the step, as a
//     whole number; the key itself goes on to the box;
//  3. typed characters pass the box's key filter (digits, decimal or any);
//     Enter, Escape and Tab always reach the dialog's buttons;
//  4. leaving the box clamps its text (ClampTextValue) and then raises
//     LeaveChecked, where the window recomputes what depends on the value;
//  5. with a spin button, the bar writes its value into the box, and the
//     box's text moves the bar when it is a whole number the bar can hold.
// A box left because its window lost the activation is not checked: the
// user has not left it.
#pragma once

#include <QObject>
#include <cstdint>

class QLineEdit;

namespace ruvo {

class SpinButton;

enum class KeyFilter { Digits, Decimal, Any };

struct NumericBoxRule {
  KeyFilter keys = KeyFilter::Digits;
  int32_t clampKind = -1;  // ClampTextValue kind on leaving; -1 for none
  float low = 0;
  float high = 0;
  int16_t arrowStep = 0;  // 0: the arrow keys leave the box alone
  int16_t arrowFloor = 0;
  int16_t arrowCap = 0;
};

class NumericBox : public QObject {
  Q_OBJECT
 public:
  NumericBox(QLineEdit& box, const NumericBoxRule& rule, SpinButton* spin);

  QLineEdit& Box() const { return box_; }
  const NumericBoxRule& Rule() const { return rule_; }
  // A box whose range follows another control changes its rule.
  void SetRule(const NumericBoxRule& rule) { rule_ = rule; }
  // Runs the leave check (step 4) now.
  void RunLeaveCheck();
  // The binding of a box, or nullptr when it has none.
  static NumericBox* Of(const QWidget* box);

 signals:
  void LeaveChecked();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void StepByArrow(int direction);

  QLineEdit& box_;
  NumericBoxRule rule_;
  SpinButton* spin_;
  bool leavePending_ = false;

  friend void MoveFocusRunningLeaveCheck(QWidget& target);
};

// Wires the contract onto the box; the binding lives as long as the box.
NumericBox& BindNumericBox(QLineEdit& box, const NumericBoxRule& rule, SpinButton* spin = nullptr);

// Moves the focus to target (an OK button) so that the box being edited runs
// its leave check first. The check also runs when the window is not active
// and Qt delivers no focus events, so a value typed last is never stored
// unchecked.
void MoveFocusRunningLeaveCheck(QWidget& target);

}  // namespace ruvo

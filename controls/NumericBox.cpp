#include "controls/NumericBox.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

#include "controls/ControlHelpers.h"
#include "controls/SpinButton.h"
#include "services/NumberText.h"
#include "services/ValueHelpers.h"

namespace ruvo {
namespace {

// Keys that the dialog's default, cancel and focus handling take; they never
// reach a key filter.
bool IsDialogKey(int key) {
  return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape ||
         key == Qt::Key_Tab || key == Qt::Key_Backtab;
}

}  // namespace

NumericBox::NumericBox(QLineEdit& box, const NumericBoxRule& rule, SpinButton* spin)
    : QObject(&box), box_(box), rule_(rule), spin_(spin) {
  box.installEventFilter(this);
  connect(&box, &QLineEdit::textChanged, this, [this](const QString& text) {
    leavePending_ = true;
    if (!spin_) return;
    // Only a text that is one whole number within the bar's range moves it.
    double number = 0;
    int32_t value = 0;
    if (ParseWholeNumber(text.toStdString(), number) && RoundToLong(number, value)) {
      spin_->SetValue(value);
    }
  });
  if (spin_) {
    connect(spin_, &SpinButton::Changed, this,
            [this](int32_t value) { box_.setText(QString::number(value)); });
  }
}

NumericBox* NumericBox::Of(const QWidget* box) {
  return box ? box->findChild<NumericBox*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

void NumericBox::RunLeaveCheck() {
  leavePending_ = false;
  ClampTextValue(box_, rule_.clampKind, rule_.low, rule_.high);
  emit LeaveChecked();
}

void NumericBox::StepByArrow(int direction) {
  const double stepped = LeadingNumber(box_.text().toStdString()) + direction * rule_.arrowStep;
  // The stepped value is a 16-bit whole number; beyond that nothing happens.
  const double whole = RoundHalfEven(stepped);
  if (!(whole >= INT16_MIN && whole <= INT16_MAX)) return;
  const auto value = static_cast<int16_t>(whole);
  const int16_t bounded =
      direction > 0 ? MinInt(rule_.arrowCap, value) : MaxInt(rule_.arrowFloor, value);
  box_.setText(QString::number(bounded));
}

bool NumericBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &box_) return false;
  switch (event->type()) {
    case QEvent::FocusIn: {
      leavePending_ = true;
      const auto reason = static_cast<QFocusEvent*>(event)->reason();
      if (reason == Qt::MouseFocusReason) {
        // The click that gave the focus places the caret after this event;
        // select once it has.
        QTimer::singleShot(0, &box_, [box = QPointer<QLineEdit>(&box_)] {
          if (box && box->hasFocus()) SelectActiveText();
        });
      } else {
        SelectActiveText();
      }
      return false;
    }
    case QEvent::FocusOut: {
      // A box that loses the focus because it is being destroyed is no text
      // box any more by then; there is nothing left to check.
      if (!qobject_cast<QLineEdit*>(watched)) return false;
      const auto reason = static_cast<QFocusEvent*>(event)->reason();
      if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
        RunLeaveCheck();
      }
      return false;
    }
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      if (rule_.arrowStep > 0 && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
        StepByArrow(key->key() == Qt::Key_Up ? 1 : -1);
        return false;
      }
      if (rule_.keys == KeyFilter::Any || IsDialogKey(key->key())) return false;
      // What the filter lets through; a character it turned into another
      // (a decimal comma into the point) is typed as that one.
      QString passed;
      bool turned = false;
      for (const QChar c : key->text()) {
        int32_t code = c.unicode();
        // Control characters (Backspace, clipboard shortcuts, Delete) are
        // editing commands, not typed characters.
        if (code < 32 || code == 127) continue;
        if (rule_.keys == KeyFilter::Digits) {
          DigitKeyFilter(code);
        } else {
          DecimalKeyFilter(box_, code);
        }
        if (code == 0) return true;
        turned = turned || code != c.unicode();
        passed += QChar(static_cast<char16_t>(code));
      }
      if (!turned) return false;
      box_.insert(passed);
      return true;
    }
    default:
      return false;
  }
}

NumericBox& BindNumericBox(QLineEdit& box, const NumericBoxRule& rule, SpinButton* spin) {
  return *new NumericBox(box, rule, spin);
}

void MoveFocusRunningLeaveCheck(QWidget& target) {
  QWidget* previous = target.window()->focusWidget();
  target.setFocus(Qt::OtherFocusReason);
  if (previous == &target) return;
  // An active window has run the check through the focus change already.
  if (NumericBox* binding = NumericBox::Of(previous); binding && binding->leavePending_) {
    binding->RunLeaveCheck();
  }
}

}  // namespace ruvo

#include "controls/DialogControls.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QSignalBlocker>
#include <QValidator>

#include "controls/Twips.h"

namespace ruvo {
namespace {

// Refuses an edit of the user's (typing, typing over a selection, pasting,
// dropping) that makes the text longer than the limit, unless the text was
// longer already and the edit does not lengthen it. Qt validates the
// program's own writes (setText) too, but those start a fresh undo history,
// so that a box without one holds text the program wrote: it is kept whole.
// The text before an edit is followed here, since Qt hands over the edited
// text with the box already showing it.
class TypedLengthValidator : public QValidator {
 public:
  TypedLengthValidator(QLineEdit& box, int limit)
      : QValidator(&box), box_(box), limit_(limit), before_(box.text()) {
    connect(&box, &QLineEdit::textChanged, this, [this] { before_ = box_.text(); });
  }
  State validate(QString& input, int&) const override {
    if (!box_.isUndoAvailable()) return Acceptable;
    return input.size() > limit_ && input.size() > before_.size() ? Invalid : Acceptable;
  }
  int Limit() const { return limit_; }

 private:
  QLineEdit& box_;
  int limit_;
  QString before_;
};

// Tells a choice of the item a list already shows from a choice that
// changes the selection, which the change signal has handled already. It is
// armed when the user opens the drop-down or presses a mouse button on the
// list box, and disarmed by any change of the selection.
class SameItemChoice : public QObject {
 public:
  SameItemChoice(QWidget& list, QWidget& watched, std::function<void()> click)
      : QObject(&list), click_(std::move(click)) {
    watched.installEventFilter(this);
  }
  void Changed() {
    armed_ = false;
    click_();
  }
  void Chosen() {
    if (!armed_) return;
    armed_ = false;
    click_();
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show || event->type() == QEvent::MouseButtonPress) armed_ = true;
    return false;
  }

 private:
  std::function<void()> click_;
  bool armed_ = false;
};

}  // namespace

void OnListClick(QComboBox& list, std::function<void()> click) {
  auto* choice = new SameItemChoice(list, *list.view()->window(), std::move(click));
  QObject::connect(&list, &QComboBox::currentIndexChanged, choice, [choice] { choice->Changed(); });
  QObject::connect(&list, &QComboBox::activated, choice, [choice] { choice->Chosen(); });
}

void OnListClick(QListWidget& list, std::function<void()> click) {
  auto* choice = new SameItemChoice(list, *list.viewport(), std::move(click));
  QObject::connect(&list, &QListWidget::currentRowChanged, choice, [choice] { choice->Changed(); });
  QObject::connect(&list, &QListWidget::itemClicked, choice, [choice] { choice->Chosen(); });
}

int32_t CheckValue(const QCheckBox& box) {
  switch (box.checkState()) {
    case Qt::Checked:
      return 1;
    case Qt::PartiallyChecked:
      return 2;
    default:
      return 0;
  }
}

bool SetCheckValue(QCheckBox& box, int32_t value) {
  switch (value) {
    case 0:
      box.setCheckState(Qt::Unchecked);
      box.setTristate(false);
      return true;
    case 1:
      box.setCheckState(Qt::Checked);
      box.setTristate(false);
      return true;
    case 2:
      // Greyed only by the program: the user's click takes it on or off.
      box.setTristate(true);
      box.setCheckState(Qt::PartiallyChecked);
      return true;
    default:
      return false;
  }
}

bool SetListIndex(QComboBox& list, int64_t index) {
  if (index < -1 || index >= list.count()) return false;
  list.setCurrentIndex(static_cast<int>(index));
  return true;
}

void AddListItem(QComboBox& list, const QString& item) {
  const QSignalBlocker quiet(&list);
  const int selected = list.currentIndex();
  list.addItem(item);
  list.setCurrentIndex(selected);
}

void LimitTypedLength(QLineEdit& box, int maxLength) {
  delete box.validator();
  box.setValidator(new TypedLengthValidator(box, maxLength));
}

int TypedLengthLimit(const QLineEdit& box) {
  if (const auto* v = dynamic_cast<const TypedLengthValidator*>(box.validator())) return v->Limit();
  return box.maxLength();
}

void ImageControl::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawPixmap(0, 0, pixmap());
}

LineControl::LineControl(QWidget& container, QColor colour, int width)
    : QWidget(&container), colour_(colour), width_(width) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setGeometry(container.rect());
  container.installEventFilter(this);
}

void LineControl::SetEnds(double x1, double y1, double x2, double y2) {
  x1_ = x1;
  y1_ = y1;
  x2_ = x2;
  y2_ = y2;
  update();
}

bool LineControl::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parent() && event->type() == QEvent::Resize) {
    setGeometry(parentWidget()->rect());
    raise();
  }
  return false;
}

void LineControl::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(colour_, width_));
  const double px = TwipsPerPixelX();
  const double py = TwipsPerPixelY();
  painter.drawLine(QPointF(x1_ / px, y1_ / py), QPointF(x2_ / px, y2_ / py));
}

}  // namespace ruvo

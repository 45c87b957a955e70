// Control conventions of the properties dialog that Qt does not give as
// such: check boxes hold 0 (off), 1 (on) or 2 (greyed); lists hold their
// selected index, -1 for none, and refuse any other; a text box's maximum
// length limits what the user types, not what the program writes into it;
// an image shows its picture whether enabled or not; a line control is a
// line between two points of its container.
#pragma once

#include <QLabel>
#include <QWidget>
#include <cstdint>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;

namespace ruvo {

int32_t CheckValue(const QCheckBox& box);
// False, and the box unchanged, for a value other than 0, 1 or 2.
bool SetCheckValue(QCheckBox& box, int32_t value);

// False, and the selection unchanged, for an index outside -1 .. count - 1.
bool SetListIndex(QComboBox& list, int64_t index);
// Adds an item without selecting anything: a list filled by the program
// keeps its selection (none at first) and raises no selection change.
void AddListItem(QComboBox& list, const QString& item);

// A list's Click: runs once for every change of the selection, by the user
// or by the program, and also when the user chooses the item the list
// already shows (from the drop-down, or by clicking the item of a list box).
void OnListClick(QComboBox& list, std::function<void()> click);
void OnListClick(QListWidget& list, std::function<void()> click);

// The user can type at most maxLength characters into the box; text that
// the program writes is kept whole.
void LimitTypedLength(QLineEdit& box, int maxLength);
int TypedLengthLimit(const QLineEdit& box);

// An image control: shows its picture as it is, also while it is disabled
// (a label would grey it).
class ImageControl : public QLabel {
  Q_OBJECT
 public:
  using QLabel::QLabel;

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// A line from (X1, Y1) to (X2, Y2) in twips of its container, drawn over the
// container's other controls; it takes no input.
class LineControl : public QWidget {
  Q_OBJECT
 public:
  LineControl(QWidget& container, QColor colour, int width);

  void SetEnds(double x1, double y1, double x2, double y2);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QColor colour_;
  int width_;
  double x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
};

}  // namespace ruvo

// A small vertical scroll bar that serves a text box as its spin button. Its
// Min is the value at the top arrow and its Max the value at the bottom
// arrow, either of them may be the larger: bound with Min above Max, the
// upper arrow raises the number. One arrow click moves the value by
// SmallChange. Changed fires whenever the value changes, by the user or by
// SetValue, and never for a value it already has.
#pragma once

#include <QScrollBar>
#include <cstdint>

namespace ruvo {

class SpinButton : public QScrollBar {
  Q_OBJECT
 public:
  explicit SpinButton(QWidget* parent = nullptr);

  int32_t Min() const { return min_; }
  int32_t Max() const { return max_; }
  void SetMin(int32_t value);
  void SetMax(int32_t value);
  int32_t SmallChange() const { return singleStep(); }
  void SetSmallChange(int32_t step) { setSingleStep(step); }

  int32_t Value() const;
  // False, and the value unchanged, for a value outside Min..Max.
  bool SetValue(int32_t value);

 signals:
  void Changed(int32_t value);

 private:
  // Qt's range runs from the top arrow down; with Min above Max it holds the
  // values negated.
  int32_t Sign() const { return min_ <= max_ ? 1 : -1; }
  void ApplyRange(int32_t current);

  int32_t min_ = 0;
  int32_t max_ = 32767;
};

}  // namespace ruvo

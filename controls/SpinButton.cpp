#include "controls/SpinButton.h"

#include <algorithm>

namespace ruvo {

SpinButton::SpinButton(QWidget* parent) : QScrollBar(Qt::Vertical, parent) {
  setFocusPolicy(Qt::NoFocus);
  setSingleStep(1);
  ApplyRange(0);
  connect(this, &QScrollBar::valueChanged, this, [this] { emit Changed(Value()); });
}

void SpinButton::SetMin(int32_t value) {
  const int32_t current = Value();
  min_ = value;
  ApplyRange(current);
}

void SpinButton::SetMax(int32_t value) {
  const int32_t current = Value();
  max_ = value;
  ApplyRange(current);
}

void SpinButton::ApplyRange(int32_t current) {
  // The value keeps its place when the new range still holds it; otherwise
  // it moves to the nearer end, as a scroll bar does.
  const int32_t kept = std::clamp(current, std::min(min_, max_), std::max(min_, max_));
  const QSignalBlocker quiet(this);
  setRange(Sign() * min_, Sign() * max_);
  setPageStep(0);
  QScrollBar::setValue(Sign() * kept);
}

int32_t SpinButton::Value() const { return Sign() * value(); }

bool SpinButton::SetValue(int32_t value) {
  if (value < std::min(min_, max_) || value > std::max(min_, max_)) return false;
  QScrollBar::setValue(Sign() * value);
  return true;
}

}  // namespace ruvo

/*
 * Builds transparent labels and arranges them in pairs that look like lettering with a drop
 * shadow. SetLabelPair copies the front label's text, colours both labels and then calls
 * StackShadow, which positions the shadow from the front label, so the front must already be in
 * its final place.
 */
#include "info/ShadowedLabels.h"

#include <QPalette>

#include "controls/ControlHelpers.h"

namespace ruvo {

QLabel* MakeArrayLabel(QWidget* parent, const char* array, int index, const QRect& geometry,
                       const QFont& font) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromStdString(ControlName(array, index)));
  label->setTextFormat(Qt::PlainText);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setAutoFillBackground(false);
  label->setFont(font);
  label->setGeometry(geometry);
  return label;
}

void SetTextColour(QLabel* label, const QColor& colour) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
}

void StackShadow(QLabel* front, QLabel* shadow, int dx, int dy) {
  // Raising puts the front label above its siblings, whatever the creation order.
  front->raise();
  shadow->move(front->x() + dx, front->y() + dy);
}

void SetLabelPair(QLabel* front, QLabel* shadow, const QString& text, const QColor& frontColour,
                  const QColor& shadowColour, int dx, int dy) {
  front->setText(text);
  shadow->setText(front->text());
  SetTextColour(front, frontColour);
  SetTextColour(shadow, shadowColour);
  StackShadow(front, shadow, dx, dy);
}

QFont DesignFont(const char* family, double points, bool bold) {
  QFont font{QString::fromLatin1(family)};
  // The floating-point setter keeps fractional sizes such as 9.75.
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

}  // namespace ruvo

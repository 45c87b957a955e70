// The shadowed lettering of the About and welcome windows: every text is a
// pair of transparent labels of one control array, the front label (the
// lower index) over its shadow, which shows the same text in a darker colour
// a pixel or two to the right and down.
#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QRect>
#include <QString>

namespace ruvo {

// A transparent plain-text label named "<array>(<index>)" at a rectangle in pixels.
QLabel* MakeArrayLabel(QWidget* parent, const char* array, int index, const QRect& geometry,
                       const QFont& font);

void SetTextColour(QLabel* label, const QColor& colour);

// The pair rule: the text on both labels, their colours, the front label in
// front of every other label, the shadow moved to the front's corner plus
// (dx, dy) pixels.
void SetLabelPair(QLabel* front, QLabel* shadow, const QString& text, const QColor& frontColour,
                  const QColor& shadowColour, int dx = 1, int dy = 1);

// The last two steps of the pair rule alone.
void StackShadow(QLabel* front, QLabel* shadow, int dx, int dy);

// A font of the designs: family, size in points, bold.
QFont DesignFont(const char* family, double points, bool bold);

}  // namespace ruvo

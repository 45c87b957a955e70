// The text of message and input boxes, broken into lines that keep the box
// at most about half as wide as its screen and never wider than 500 pixels
// (the width up to which Qt's message box keeps the lines it is given): at
// blanks, and within a word longer than a line (a mail or web address, a
// path) where the line is full. Nothing is cut off and no character is lost.
#pragma once

#include <QString>

class QFont;
class QLabel;
class QWidget;

namespace ruvo {

// The lines of text, each at most width pixels wide in font, joined by line
// feeds; the text's own line breaks are kept, blanks at a break are dropped.
QString BreakIntoLines(const QString& text, const QFont& font, int width);

// Shows text in label, the text of box (set up with its icon and buttons),
// broken into lines so that the box stays within the width above.
void FitTextIntoBox(QWidget& box, QLabel& label, const QString& text);

}  // namespace ruvo

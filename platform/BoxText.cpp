#include "platform/BoxText.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QStringList>
#include <QTextLayout>
#include <QWidget>
#include <algorithm>

namespace ruvo {
namespace {

// Wider lines are hard to read; Qt's message box wraps them again itself.
constexpr int kWidestBox = 500;

// The width a box may take on its screen.
int BoxWidthLimit(const QWidget& box) {
  const QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen();
  const int half = screen ? screen->availableGeometry().width() / 2 : kWidestBox;
  return std::min(half, kWidestBox);
}

// One paragraph broken at blanks, or anywhere in a word wider than a line.
void BreakParagraph(const QString& paragraph, const QFont& font, int width, QStringList& lines) {
  QTextLayout layout(paragraph, font);
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  layout.setTextOption(option);
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    QString text = paragraph.mid(line.textStart(), line.textLength());
    // The blanks at a break end the line and are not shown.
    while (text.endsWith(' ') && line.textStart() + line.textLength() < paragraph.size()) {
      text.chop(1);
    }
    lines << text;
  }
  layout.endLayout();
}

}  // namespace

QString BreakIntoLines(const QString& text, const QFont& font, int width) {
  QStringList lines;
  for (const QString& paragraph : text.split('\n')) {
    if (paragraph.isEmpty()) {
      lines << paragraph;
    } else {
      BreakParagraph(paragraph, font, std::max(width, 1), lines);
    }
  }
  return lines.join('\n');
}

void FitTextIntoBox(QWidget& box, QLabel& label, const QString& text) {
  // What the box needs beside the text (its margins and icon) when the text
  // is the widest part of it.
  label.setWordWrap(false);
  label.setText(text);
  const int around = std::max(box.minimumSizeHint().width() - label.minimumSizeHint().width(), 0);
  label.setText(BreakIntoLines(text, label.font(), BoxWidthLimit(box) - around));
}

}  // namespace ruvo

// Breaking a box's text into lines: every line fits the width, no character
// but the blanks at a break is lost, a word is broken only when it is wider
// than a whole line, and the text's own line breaks stay.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QRegularExpression>
#include <QStringList>

#include "platform/BoxText.h"
#include "tests/support/TestApplication.h"

namespace ruvo {
namespace {

const QRegularExpression kBlanks("\\s+");

QString WithoutBlanks(QString text) { return text.remove(kBlanks); }

TEST(BoxText, EveryLineFitsAndNothingButTheBlanksAtABreakIsLost) {
  test::TestApplication();
  const QFont font = QApplication::font();
  const QFontMetrics metrics(font);
  const QString mail = "mailto:support@example.org?Subject=PC%20System%20Diagnostics%20(Ruvo)" +
                       QString("&Body=%1").arg(QString(300, 'x'));
  struct Case {
    const char* what;
    QString text;
    int width;
  };
  const Case cases[] = {
      {"a short line stays as it is", "Help is not available.", 400},
      {"sentences wrap at blanks",
       "The settings file cannot be written: the disk is full. Free some space on it, "
       "then try again; nothing you typed is lost.",
       200},
      {"one word longer than a line", mail, 300},
      {"a long word after other words", "URL:  " + mail + " and after it", 250},
      {"the text's own breaks stay", "First line.\n\nThird line, a little longer than the rest.",
       120},
      {"a line narrower than one letter", "abc", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString broken = BreakIntoLines(c.text, font, c.width);
    const QStringList lines = broken.split('\n');
    for (const QString& line : lines) {
      // A single letter is a line of its own, however narrow the line.
      if (line.size() > 1) {
        EXPECT_LE(metrics.horizontalAdvance(line), c.width) << line.toStdString();
      }
    }
    EXPECT_EQ(WithoutBlanks(broken), WithoutBlanks(c.text));
    EXPECT_GE(lines.size(), c.text.split('\n').size());
    // A word that fits a line is never broken.
    const QStringList shown = broken.split(kBlanks, Qt::SkipEmptyParts);
    for (const QString& word : c.text.split(kBlanks, Qt::SkipEmptyParts)) {
      if (metrics.horizontalAdvance(word) <= c.width) {
        EXPECT_TRUE(shown.contains(word)) << word.toStdString();
      }
    }
  }
  EXPECT_EQ(BreakIntoLines("Help is not available.", font, 400), "Help is not available.");
  EXPECT_EQ(BreakIntoLines("First line.\n\nThird line.", font, 400), "First line.\n\nThird line.");
}

}  // namespace
}  // namespace ruvo

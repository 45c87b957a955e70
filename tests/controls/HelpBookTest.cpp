// The help book as it is copied beside the program: every topic of the
// table is a heading with text in its page, and every link of the book
// leads to a page and a place that are there.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <map>
#include <set>

#include "controls/HelpTopics.h"

namespace ruvo {
namespace {

const QDir kBook(QStringLiteral(RUVO_HELP_BOOK_DIR));

QString PageText(const QString& page) {
  QFile file(kBook.filePath(page));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

QString WithoutTags(QString html) {
  return html.remove(QRegularExpression(QStringLiteral("<[^>]*>"))).simplified();
}

// Every id of the page.
std::set<QString> Anchors(const QString& html) {
  std::set<QString> ids;
  static const QRegularExpression id(QStringLiteral("\\sid=\"([^\"]+)\""));
  for (const auto& match : id.globalMatch(html)) ids.insert(match.captured(1));
  return ids;
}

std::vector<QString> Pages() {
  std::vector<QString> pages;
  for (const QString& name : kBook.entryList({QStringLiteral("*.html")}, QDir::Files)) {
    pages.push_back(name);
  }
  return pages;
}

TEST(HelpBookTest, EveryTopicOfTheTableIsAHeadingWithTextInItsPage) {
  std::map<QString, QString> pages;
  for (const HelpTopic& topic : HelpTopics()) {
    const QString page = QString::fromUtf8(topic.page.data(), topic.page.size());
    if (!pages.count(page)) pages[page] = PageText(page);
    const QString& html = pages[page];
    ASSERT_FALSE(html.isEmpty()) << page.toStdString() << " is missing";
    // The heading, then what follows it up to the next heading.
    const QRegularExpression heading(
        QStringLiteral("<h([23]) id=\"%1\">(.*?)</h\\1>(.*?)(?=<h[1-6]|</body>)")
            .arg(QString::fromStdString(HelpTopicAnchor(topic.id))),
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = heading.match(html);
    ASSERT_TRUE(match.hasMatch()) << "no heading for topic " << topic.id << " in "
                                  << page.toStdString();
    EXPECT_FALSE(WithoutTags(match.captured(2)).isEmpty()) << "topic " << topic.id;
    EXPECT_GE(WithoutTags(match.captured(3)).size(), 20) << "topic " << topic.id << " has no text";
  }
}

TEST(HelpBookTest, EveryLinkLeadsToAPageAndAPlaceOfTheBook) {
  std::map<QString, std::set<QString>> anchors;
  for (const QString& page : Pages()) anchors[page] = Anchors(PageText(page));
  ASSERT_TRUE(anchors.count(QString::fromUtf8(kHelpContentsPage.data())));
  ASSERT_TRUE(anchors.count(QString::fromUtf8(kHelpIndexPage.data())));

  static const QRegularExpression reference(QStringLiteral("(?:href|src)=\"([^\"]*)\""));
  for (const QString& page : Pages()) {
    const QString html = PageText(page);
    EXPECT_FALSE(html.contains(QStringLiteral("<script"), Qt::CaseInsensitive))
        << page.toStdString();
    for (const auto& match : reference.globalMatch(html)) {
      const QString link = match.captured(1);
      const std::string where = page.toStdString() + ": " + link.toStdString();
      // Links between pages are relative, to files of the book's own folder.
      ASSERT_FALSE(link.contains(':') || link.startsWith('/') || link.contains('/')) << where;
      const qsizetype hash = link.indexOf('#');
      const QString file = hash < 0 ? link : link.left(hash);
      const QString target = file.isEmpty() ? page : file;
      if (!target.endsWith(QStringLiteral(".html"))) {
        EXPECT_TRUE(kBook.exists(target)) << where;
        continue;
      }
      ASSERT_TRUE(anchors.count(target)) << where << ": no such page";
      if (hash >= 0) {
        EXPECT_TRUE(anchors[target].count(link.mid(hash + 1))) << where;
      }
    }
  }
}

// What the book tells an installed user: where to read how to add the
// program to its hosts (the manual page: an install has no README), and
// what the windows really do.
TEST(HelpBookTest, PagesSayWhatTheInstalledProgramDoes) {
  const struct {
    const char* page;
    std::vector<const char*> says;
    std::vector<const char*> neverSays;
  } cases[] = {
      {"linux.html", {"man zarurovev", "XScreenSaver", "xsecurelock"}, {}},
      {"getting-started.html", {"man zarurovev", "XScreenSaver", "xsecurelock"}, {}},
      {"sound.html",
       {"Cancelling the chooser leaves the file name as it was."},
       {"Cancelling the chooser clears"}},
  };
  for (const auto& c : cases) {
    const QString text = WithoutTags(PageText(QString::fromLatin1(c.page)));
    ASSERT_FALSE(text.isEmpty()) << c.page;
    for (const char* words : c.says) {
      EXPECT_TRUE(text.contains(QString::fromUtf8(words))) << c.page << " does not say " << words;
    }
    for (const char* words : c.neverSays) {
      EXPECT_FALSE(text.contains(QString::fromUtf8(words))) << c.page << " says " << words;
    }
  }
  for (const QString& page : Pages()) {
    EXPECT_FALSE(PageText(page).contains(QStringLiteral("README"), Qt::CaseInsensitive))
        << page.toStdString() << " sends the reader to a README";
  }
}

}  // namespace
}  // namespace ruvo

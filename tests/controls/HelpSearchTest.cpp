// Searching the help book: the places found, their order and links, and a
// book folder with what a user's machine may hold in it (a FIFO, a folder,
// a huge or binary file where a page should be) with words that look like
// markup or an address.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QTextBlock>
#include <QTextDocument>
#include <filesystem>

#include "controls/HelpSearch.h"
#include "tests/support/TempFiles.h"
#include "tests/support/TestApplication.h"

namespace ruvo {
namespace {

namespace fs = std::filesystem;

class HelpSearchTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test::TestApplication(); }
  void SetUp() override {
    Page("good.html",
         "<html><head><title>Good page</title></head><body><h1>Good page</h1>"
         "<h2 id=\"one\">First topic</h2><p>Alpha &lt;b&gt; beta. A second sentence, "
         "then alpha again.</p><h3>No id here</h3><p>An alpha under a heading without an id.</p>"
         "<h2 id=\"two\">Second topic</h2><p>Nothing to find.</p></body></html>");
    Page("untitled.html", "<p>ALPHA in a page without a title or a heading.</p>");
    Page("topic-index.html", "<p>alpha in the index, which only repeats headings</p>");
    // What a page must not be: a FIFO, a folder, binary data, a huge file.
    ASSERT_EQ(mkfifo((book_.path() / "fifo.html").c_str(), 0600), 0);
    fs::create_directory(book_.path() / "folder.html");
    Page("binary.html", std::string("\0\xff\xfe alpha \0\x01", 12));
    const fs::path huge = book_.path() / "huge.html";
    Page("huge.html", "<p>alpha</p>");
    fs::resize_file(huge, 64 << 20);
  }
  void Page(const char* name, const std::string& html) {
    test::WriteWhole(book_.path() / name, html);
  }
  QString Folder() const { return QString::fromStdString(book_.path().string()); }

  test::TempFolder book_;
};

TEST_F(HelpSearchTest, EveryLineThatHoldsTheWordsIsFoundUnderItsTopic) {
  const std::vector<HelpSearchHit> hits = SearchHelpBook(Folder(), "  alpha ");
  struct Expected {
    const char* page;
    const char* title;
    const char* heading;
    const char* anchor;
    const char* line;
  };
  // The page with the most lines first; the binary page's text holds the
  // word too, the index, the FIFO, the folder and the huge file are not read.
  const Expected expected[] = {
      {"good.html", "Good page", "First topic", "one", "Alpha <b> beta."},
      {"good.html", "Good page", "No id here", "one", "An alpha under a heading without an id."},
      {"binary.html", "binary.html", "", "", nullptr},
      {"untitled.html", "untitled.html", "", "", "ALPHA in a page without a title or a heading."},
  };
  ASSERT_EQ(hits.size(), std::size(expected));
  for (std::size_t i = 0; i < hits.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(hits[i].page, expected[i].page);
    EXPECT_EQ(hits[i].pageTitle, expected[i].title);
    EXPECT_EQ(hits[i].heading, expected[i].heading);
    EXPECT_EQ(hits[i].anchor, expected[i].anchor);
    if (expected[i].line) {
      EXPECT_EQ(hits[i].line, expected[i].line);
    }
    EXPECT_EQ(hits[i].line.mid(hits[i].at, 5).toLower(), "alpha");
  }
  // The block number is the line's place in the page as a browser reads it.
  QTextDocument good;
  good.setHtml(QString::fromStdString(test::ReadWhole(book_.path() / "good.html")));
  EXPECT_TRUE(good.findBlockByNumber(hits[1].block).text().startsWith("An alpha"));

  EXPECT_TRUE(SearchHelpBook(Folder(), "   ").empty());
  EXPECT_TRUE(SearchHelpBook(Folder(), "alpha beta").empty()) << "the words as they are typed";
}

TEST_F(HelpSearchTest, TheResultsPageLinksEachLineAndShowsTheWordsAsText) {
  QTextDocument results;
  results.setHtml(HelpSearchPage(Folder(), "<b>"));
  const QString text = results.toPlainText();
  EXPECT_TRUE(text.contains("Search for “<b>”")) << text.toStdString();
  EXPECT_TRUE(text.contains("1 place in 1 page holds “<b>”.")) << text.toStdString();
  EXPECT_TRUE(text.contains("Alpha <b> beta.")) << text.toStdString();
  std::vector<QUrl> links;
  for (QTextBlock block = results.begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QString href = it.fragment().charFormat().anchorHref();
      if (!href.isEmpty() && (links.empty() || links.back() != QUrl(href)))
        links.emplace_back(href);
    }
  }
  // The contents and the index, the page, the topic, the line.
  ASSERT_EQ(links.size(), 5u);
  const QUrl line = links.back();
  EXPECT_EQ(line.toLocalFile(), QDir(Folder()).absoluteFilePath("good.html"));
  EXPECT_EQ(line.fragment(), "one");
  EXPECT_EQ(HelpHitBlock(line), SearchHelpBook(Folder(), "<b>")[0].block);
  EXPECT_EQ(links[3].fragment(), "one");
  EXPECT_FALSE(HelpHitBlock(links[3]));

  results.setHtml(HelpSearchPage(Folder(), "no such words"));
  EXPECT_TRUE(results.toPlainText().contains("No page of this book holds “no such words”."));
}

TEST_F(HelpSearchTest, ALongLineIsShortenedRoundTheWordsAndAHugeListIsCut) {
  QString long_line;
  for (int i = 0; i < 60; ++i) long_line += "words without an end of sentence ";
  long_line += "needle";
  for (int i = 0; i < 60; ++i) long_line += " and more words after it";
  QString many;
  for (int i = 0; i < 150; ++i) many += "<p>needle " + QString::number(i) + ".</p>";
  Page("long.html", "<p>" + long_line.toStdString() + "</p>" + many.toStdString());
  const std::vector<HelpSearchHit> hits = SearchHelpBook(Folder(), "needle");
  ASSERT_EQ(hits.size(), 151u);
  const HelpSearchHit& first = hits[0];
  EXPECT_LE(first.line.size(), 250);
  EXPECT_TRUE(first.line.startsWith("… ")) << first.line.toStdString();
  EXPECT_TRUE(first.line.endsWith(" …")) << first.line.toStdString();
  EXPECT_EQ(first.line.mid(first.at, 6), "needle");

  QTextDocument results;
  results.setHtml(HelpSearchPage(Folder(), "needle"));
  EXPECT_TRUE(results.toPlainText().contains("51 more places are not listed"))
      << results.toPlainText().right(200).toStdString();
}

TEST(HelpSearchUrl, TheWordsComeBackFromTheResultsAddress) {
  for (const QString& words : {QString("compressor"), QString("  two   words "),
                               QString("a#b?c%20d/e:f"), QString("Größe ́ ✓"), QString(5000, 'w')}) {
    const QUrl url = HelpSearchUrl(words);
    ASSERT_TRUE(HelpSearchWords(url)) << words.toStdString();
    EXPECT_EQ(*HelpSearchWords(url), words.simplified());
  }
  EXPECT_FALSE(HelpSearchWords(QUrl("file:///tmp/video.html")));
  EXPECT_FALSE(HelpHitBlock(QUrl("file:///tmp/video.html?line=-3#codec")));
  EXPECT_FALSE(HelpHitBlock(QUrl("file:///tmp/video.html?line=x")));
}

}  // namespace
}  // namespace ruvo

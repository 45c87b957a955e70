// Searching the whole help book: every place of every page where the words
// stand, found in the text the help window shows (the pages read as the
// window reads them, heading by heading), and the results page that lists
// them with links to those places. The index page is not searched: it only
// repeats the headings of the other pages.
#pragma once

#include <QString>
#include <QUrl>
#include <optional>
#include <vector>

namespace ruvo {

// One place of the book that holds the words: a line (a paragraph, list item
// or heading as the window shows it) under a topic heading of a page.
struct HelpSearchHit {
  QString page;       // the page's file name, "video.html"
  QString pageTitle;  // its title, "Video Creation"
  QString heading;    // the heading the line stands under; empty above the first
  QString anchor;     // that heading's anchor (or the nearest one above); empty: the page's top
  int block = 0;      // the line's place in the page: its block number in the shown page
  QString line;       // the sentence of the line that holds the words
  qsizetype at = 0;   // where the words begin in line
};

// Every line of the book's pages in folder that holds words (letter case and
// runs of blanks aside), the pages with the most lines first, each page's
// lines in their order; nothing for blank words.
std::vector<HelpSearchHit> SearchHelpBook(const QString& folder, const QString& words);

// The address of the results page for words, and the words of such an
// address (nullopt for any other address).
QUrl HelpSearchUrl(const QString& words);
std::optional<QString> HelpSearchWords(const QUrl& url);

// The results page (HTML) of a search for words in the book in folder: per
// page its title, per topic its heading, per line the sentence with the
// words; each a link to its place. A search that finds nothing says so.
QString HelpSearchPage(const QString& folder, const QString& words);

// The block number that a link of the results page leads to; nullopt for a
// link that names none.
std::optional<int> HelpHitBlock(const QUrl& link);

}  // namespace ruvo

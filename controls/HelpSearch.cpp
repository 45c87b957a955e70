/*
 * Finds words in the book's HTML pages and builds the results page from the hits. A page is loaded
 * into a QTextDocument and walked block by block; a matching block becomes a hit with its heading,
 * anchor, block number and sentence. Hits leave the search grouped by page, and the page builder
 * relies on that when it compares neighbours to open and close headings and lists. The block
 * number travels in a link's query, the searched words in the address of the results page. Nothing
 * is kept between calls, so a search reads the pages anew.
 */
#include "controls/HelpSearch.h"

#include <QDir>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QUrlQuery>
#include <algorithm>
#include <cstdint>

#include "controls/ControlHelpers.h"
#include "controls/HelpTopics.h"
#include "platform/FileReading.h"

namespace ruvo {
namespace {

constexpr const char* kSearchScheme = "help-search";
// PlaceUrl writes this key and HelpHitBlock reads it back.
constexpr const char* kLineQuery = "line";
// The results page lists this many lines at most.
constexpr std::size_t kListedHits = 100;
// A sentence longer than this many characters is shortened round the words.
constexpr qsizetype kLongestLine = 240;
constexpr qsizetype kContextBefore = 80;

// A block's text as the window shows it, with blanks, line breaks and
// non-breaking spaces as single blanks.
QString ShownText(const QTextBlock& block) { return block.text().simplified(); }

// The first anchor of a block (a heading's id); empty when it has none.
QString AnchorOf(const QTextBlock& block) {
  // Anchor names sit in the character format of a fragment, so the first fragment that carries
  // some decides.
  for (auto it = block.begin(); !it.atEnd(); ++it) {
    const QStringList names = it.fragment().charFormat().anchorNames();
    if (!names.isEmpty()) return names.first();
  }
  return {};
}

// The sentence of text that holds the words at [at, at + length), shortened
// at blanks round them when it is long; at becomes their place in it.
QString SentenceAround(const QString& text, qsizetype& at, qsizetype length) {
  QTextBoundaryFinder sentences(QTextBoundaryFinder::Sentence, text);
  sentences.setPosition(at);
  // The end is measured from the end of the words, so words that run across a sentence boundary
  // bring both sentences along.
  qsizetype start = sentences.isAtBoundary() ? at : sentences.toPreviousBoundary();
  sentences.setPosition(at + length);
  qsizetype end = sentences.isAtBoundary() ? at + length : sentences.toNextBoundary();
  start = std::max<qsizetype>(start, 0);
  if (end < 0) end = text.size();
  QString before, after;
  if (end - start > kLongestLine) {
    // Some words before them, the rest of the room after them.
    if (at - start > kContextBefore) {
      // The cut falls after a blank, so no word is split: with the words at 200 the search starts
      // at 120, and a blank at 124 makes start 125. With no blank before the words, the text
      // starts at the words themselves.
      const qsizetype blank = text.indexOf(' ', at - kContextBefore);
      start = blank >= 0 && blank < at ? blank + 1 : at;
      before = QStringLiteral("… ");
    }
    const qsizetype room = std::max(kLongestLine - (at - start), at + length - start);
    if (end - start > room) {
      const qsizetype blank = text.lastIndexOf(' ', start + room);
      // A blank inside or before the words is no place to cut; the text then ends right behind
      // them.
      end = blank > at + length ? blank : at + length;
      after = QStringLiteral(" …");
    }
  }
  QString shown = text.mid(start, end - start);
  while (shown.endsWith(' ')) shown.chop(1);
  // Counts the leading ellipsis and its blank: words at 200 with start 125 end up at 200 - 125 + 2
  // = 77.
  at = at - start + before.size();
  return before + shown + after;
}

// The places of one page that hold words.
std::vector<HelpSearchHit> SearchPage(const QString& folder, const QString& page,
                                      const QString& words) {
  const FileRead read =
      ReadRegularFile(QDir(folder).filePath(page).toStdString(), kLargestHelpBookFile);
  // A page that cannot be read adds no hits; the search goes on with the others.
  if (read.status != FileRead::Status::Read) return {};
  QTextDocument document;
  document.setHtml(QString::fromUtf8(read.bytes.data(), static_cast<qsizetype>(read.bytes.size())));
  QString title = document.metaInformation(QTextDocument::DocumentTitle).simplified();
  if (title.isEmpty()) title = page;

  std::vector<HelpSearchHit> hits;
  QString heading, anchor;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    const QString text = ShownText(block);
    if (block.blockFormat().headingLevel() > 0) {
      // Set before the block is searched, so words in a heading are listed under that same
      // heading.
      heading = text;
      if (const QString own = AnchorOf(block); !own.isEmpty()) anchor = own;
    }
    // Only the first occurrence counts, so a block gives one hit however often it holds the words.
    qsizetype at = text.indexOf(words, 0, Qt::CaseInsensitive);
    if (at < 0) continue;
    // This call also moves at from its place in the block to its place in line.
    const QString line = SentenceAround(text, at, words.size());
    hits.push_back({page, title, heading, anchor, block.blockNumber(), line, at});
  }
  return hits;
}

QUrl PageUrl(const QString& folder, const QString& page) {
  return QUrl::fromLocalFile(QDir(folder).absoluteFilePath(page));
}

// The link to a topic (line < 0) or to a line under it.
QUrl PlaceUrl(const QString& folder, const HelpSearchHit& hit, int line) {
  QUrl url = PageUrl(folder, hit.page);
  // Block 0 is a valid line, hence the test against negative numbers. Block 12 under the anchor
  // topic200 gives "?line=12#topic200" behind the page's path.
  if (line >= 0) url.setQuery(QUrlQuery{{kLineQuery, QString::number(line)}});
  if (!hit.anchor.isEmpty()) url.setFragment(hit.anchor);
  return url;
}

// html goes in as it is, so callers escape their text first. Both values are filled in by one arg
// call; with chained calls a "%20" in the address would be taken for a place marker.
QString Link(const QUrl& url, const QString& html) {
  return QStringLiteral("<a href=\"%1\">%2</a>")
      .arg(url.toString(QUrl::FullyEncoded).toHtmlEscaped(), html);
}

QString Quoted(const QString& words) {
  return QStringLiteral("“") + words.toHtmlEscaped() + QStringLiteral("”");
}

QString Counted(std::size_t count, const char* one, const char* many) {
  return QString::number(count) + ' ' + QString::fromUtf8(count == 1 ? one : many);
}

// Cuts the line before escaping it, because at and length count plain characters and "&" grows to
// "&amp;". length must be the size of the simplified words that were searched for.
QString LineHtml(const HelpSearchHit& hit, qsizetype length) {
  return hit.line.left(hit.at).toHtmlEscaped() + "<b>" +
         hit.line.mid(hit.at, length).toHtmlEscaped() + "</b>" +
         hit.line.mid(hit.at + length).toHtmlEscaped();
}

}  // namespace

std::vector<HelpSearchHit> SearchHelpBook(const QString& folder, const QString& words) {
  const QString needle = words.simplified();
  // An empty needle would match at the start of every block.
  if (needle.isEmpty()) return {};
  std::vector<std::vector<HelpSearchHit>> pages;
  for (const QString& page : QDir(folder).entryList({QStringLiteral("*.html")}, QDir::Files)) {
    if (page == ToQString(kHelpIndexPage)) continue;
    std::vector<HelpSearchHit> hits = SearchPage(folder, page, needle);
    if (!hits.empty()) pages.push_back(std::move(hits));
  }
  // Pages with equal counts go by title, and equal titles keep the folder listing's order. front()
  // is valid because pages without hits were left out above.
  std::stable_sort(pages.begin(), pages.end(), [](const auto& a, const auto& b) {
    return a.size() != b.size() ? a.size() > b.size() : a.front().pageTitle < b.front().pageTitle;
  });
  std::vector<HelpSearchHit> hits;
  for (auto& page : pages) std::move(page.begin(), page.end(), std::back_inserter(hits));
  return hits;
}

QUrl HelpSearchUrl(const QString& words) {
  QUrl url;
  url.setScheme(kSearchScheme);
  // setPath takes the words as plain text by default, so a "%" or "?" in them stays part of the
  // path; HelpSearchWords decodes them again.
  url.setPath(words.simplified());
  return url;
}

std::optional<QString> HelpSearchWords(const QUrl& url) {
  if (url.scheme() != kSearchScheme) return std::nullopt;
  return url.path(QUrl::FullyDecoded);
}

std::optional<int> HelpHitBlock(const QUrl& link) {
  bool ok = false;
  const int line = QUrlQuery(link).queryItemValue(kLineQuery).toInt(&ok);
  // A missing or non-numeric value leaves ok false.
  return ok && line >= 0 ? std::optional<int>(line) : std::nullopt;
}

QString HelpSearchPage(const QString& folder, const QString& words) {
  const QString needle = words.simplified();
  const std::vector<HelpSearchHit> hits = SearchHelpBook(folder, needle);
  QString html =
      QStringLiteral(
          "<html><head><title>Search</title>"
          "<link rel=\"stylesheet\" type=\"text/css\" href=\"%1\"></head><body>"
          "<p class=\"nav\">%2 | %3</p><h1>Search for %4</h1>")
          .arg(PageUrl(folder, QStringLiteral("help.css")).toString().toHtmlEscaped(),
               Link(PageUrl(folder, ToQString(kHelpContentsPage)), "Contents"),
               Link(PageUrl(folder, ToQString(kHelpIndexPage)), "Index"), Quoted(needle));
  if (hits.empty()) {
    return html + QStringLiteral(
                      "<p>No page of this book holds %1.</p>"
                      "<p class=\"tip\">The search finds the words as they are typed (letter "
                      "case aside) in every page. Check the spelling, or try fewer or shorter "
                      "words.</p></body></html>")
                      .arg(Quoted(needle));
  }
  std::size_t pageCount = 0;
  for (std::size_t i = 0; i < hits.size(); ++i) {
    // A page is counted where its name differs from the hit before; this covers the unlisted hits
    // too.
    pageCount += i == 0 || hits[i].page != hits[i - 1].page ? 1 : 0;
  }
  html += QStringLiteral("<p>%1 in %2 %3 %4.</p>")
              .arg(Counted(hits.size(), "place", "places"), Counted(pageCount, "page", "pages"),
                   hits.size() == 1 ? "holds" : "hold", Quoted(needle));
  const std::size_t listed = std::min(hits.size(), kListedHits);
  for (std::size_t i = 0; i < listed; ++i) {
    const HelpSearchHit& hit = hits[i];
    const bool newPage = i == 0 || hit.page != hits[i - 1].page;
    // The anchor is compared as well, since two topics of a page may have the same heading text.
    const bool newTopic =
        newPage || hit.heading != hits[i - 1].heading || hit.anchor != hits[i - 1].anchor;
    if (i > 0 && newTopic) html += "</ul>";
    if (newPage) {
      html += "<h2>" + Link(PageUrl(folder, hit.page), hit.pageTitle.toHtmlEscaped()) + "</h2>";
    }
    if (newTopic) {
      // Lines above the first heading, or under one that repeats the page title, follow the title
      // directly.
      if (!hit.heading.isEmpty() && hit.heading != hit.pageTitle) {
        html += "<h3>" + Link(PlaceUrl(folder, hit, -1), hit.heading.toHtmlEscaped()) + "</h3>";
      }
      html += "<ul>";
    }
    html += "<li>" + Link(PlaceUrl(folder, hit, hit.block), LineHtml(hit, needle.size())) + "</li>";
  }
  // There is at least one hit here, so a list is open.
  html += "</ul>";
  // With 130 hits, 100 are listed and the note says "30 more places are"; with 101 it says "1 more
  // place is".
  if (listed < hits.size()) {
    const std::size_t more = hits.size() - listed;
    html += QStringLiteral("<p>%1 more %2 not listed: more words find fewer places.</p>")
                .arg(QString::number(more), more == 1 ? "place is" : "places are");
  }
  return html + "</body></html>";
}

}  // namespace ruvo

#include "controls/HelpWindow.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <cstdint>
#include <cstdio>
#include <optional>

#include "controls/HelpAndLinks.h"
#include "controls/HelpSearch.h"
#include "controls/HelpTopics.h"
#include "controls/WindowPlacement.h"
#include "platform/FileReading.h"
#include "services/RunState.h"

namespace ruvo {
namespace {

QPointer<HelpWindow>& Instance() {
  static QPointer<HelpWindow> window;
  return window;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption) {
  auto* button = new QPushButton(QString::fromUtf8(caption), parent);
  button->setObjectName(QLatin1String(name));
  button->setAutoDefault(false);
  return button;
}

// The book's pages, and the results page of a search in them. A page, and
// the style sheet and pictures that a page names, are read only when they are
// regular files of a book's size, so that a FIFO or a device in their place
// never makes the window wait.
class BookBrowser : public QTextBrowser {
 public:
  BookBrowser(const QString& bookFolder, QWidget* parent)
      : QTextBrowser(parent), bookFolder_(bookFolder) {}

 protected:
  QVariant loadResource(int type, const QUrl& name) override {
    if (const std::optional<QString> words = HelpSearchWords(name)) {
      return HelpSearchPage(bookFolder_, *words);
    }
    // A name of a page stands beside that page; of the results page, in the book.
    const QUrl base =
        source().isLocalFile() ? source() : QUrl::fromLocalFile(bookFolder_ + QLatin1Char('/'));
    const QUrl url = name.isRelative() ? base.resolved(name) : name;
    if (!url.isLocalFile()) return QTextBrowser::loadResource(type, name);
    const std::string path = url.toLocalFile().toStdString();
    const FileRead read = ReadRegularFile(path, kLargestHelpBookFile);
    if (read.status == FileRead::Status::Refused) {
      std::fprintf(stderr, "zarurovev: the help file %s cannot be read: %s\n", path.c_str(),
                   read.reason.c_str());
    }
    // Empty, not null: for a null answer the document would open the file
    // itself.
    if (read.status != FileRead::Status::Read) return QByteArray();
    return QByteArray::fromStdString(read.bytes);
  }

 private:
  QString bookFolder_;
};

// The find box's colour while the words are not on the page, as a browser's
// find bar shows it.
constexpr QRgb kNotFoundColour = qRgb(255, 208, 208);
constexpr QRgb kNotFoundTextColour = qRgb(160, 0, 0);
constexpr const char* kNotFoundText = "Not on this page";

// The window's size where the screen has room for it.
constexpr QSize kDesignSize(720, 600);

// The window that a help request comes from: the modal window open, or else
// the active one.
const QWidget* AskingWindow() {
  if (const QWidget* modal = QApplication::activeModalWidget()) return modal;
  return QApplication::activeWindow();
}

}  // namespace

HelpWindow::HelpWindow(const QString& bookFolder) : bookFolder_(bookFolder) {
  setObjectName("frmHelp");
  setWindowTitle(QString(kProductTitle) + " Help");
  setAttribute(Qt::WA_DeleteOnClose);

  cmdContents_ = MakeButton(this, "cmdContents", "&Contents");
  cmdIndex_ = MakeButton(this, "cmdIndex", "&Index");
  cmdBack_ = MakeButton(this, "cmdBack", "< &Back");
  cmdForward_ = MakeButton(this, "cmdForward", "&Forward >");
  txtFind_ = new QLineEdit(this);
  txtFind_->setObjectName("txtFind");
  txtFind_->setPlaceholderText("Find; Enter searches the book");
  txtFind_->setToolTip(
      "Typing finds the words in this page (F3: the next place, Shift+F3: the one before); "
      "Enter lists every place of the book that holds them.");
  txtFind_->setClearButtonEnabled(true);
  findPalette_ = txtFind_->palette();
  lblFind_ = new QLabel(this);
  lblFind_->setObjectName("lblFind");
  lblFind_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  lblFind_->setMinimumWidth(lblFind_->fontMetrics().horizontalAdvance(kNotFoundText));
  lblFind_->setBuddy(txtFind_);
  QPalette warning = lblFind_->palette();
  warning.setColor(QPalette::WindowText, QColor(kNotFoundTextColour));
  lblFind_->setPalette(warning);
  cmdSearch_ = MakeButton(this, "cmdSearch", "&Search Book");
  cmdSearch_->setToolTip("Lists every place of the book that holds the words of the find box.");
  txtTopic_ = new BookBrowser(bookFolder, this);
  txtTopic_->setObjectName("txtTopic");
  // Links are followed here, and only within the book.
  txtTopic_->setOpenLinks(false);
  txtTopic_->setSearchPaths({bookFolder});

  auto* bar = new QHBoxLayout;
  for (QPushButton* button : {cmdContents_, cmdIndex_, cmdBack_, cmdForward_}) {
    bar->addWidget(button);
  }
  bar->addStretch();
  bar->addWidget(lblFind_);
  bar->addWidget(txtFind_, 1);
  bar->addWidget(cmdSearch_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(bar);
  layout->addWidget(txtTopic_, 1);
  resize(kDesignSize);

  cmdBack_->setEnabled(false);
  cmdForward_->setEnabled(false);
  connect(cmdContents_, &QPushButton::clicked, this,
          [this] { ShowPage(QString::fromUtf8(kHelpContentsPage.data()), {}); });
  connect(cmdIndex_, &QPushButton::clicked, this,
          [this] { ShowPage(QString::fromUtf8(kHelpIndexPage.data()), {}); });
  connect(cmdBack_, &QPushButton::clicked, txtTopic_, &QTextBrowser::backward);
  connect(cmdForward_, &QPushButton::clicked, txtTopic_, &QTextBrowser::forward);
  connect(txtTopic_, &QTextBrowser::backwardAvailable, cmdBack_, &QPushButton::setEnabled);
  connect(txtTopic_, &QTextBrowser::forwardAvailable, cmdForward_, &QPushButton::setEnabled);
  connect(txtTopic_, &QTextBrowser::anchorClicked, this, &HelpWindow::OpenLink);
  // A new page may hold the words: the box no longer says they are missing.
  connect(txtTopic_, &QTextBrowser::sourceChanged, this, [this] { ShowFound(true); });
  // Typing finds from the top of the page, F3 the next place, Shift+F3 the
  // one before; Enter and Search search the whole book.
  connect(txtFind_, &QLineEdit::textEdited, this, [this] { Find(false, true); });
  connect(txtFind_, &QLineEdit::returnPressed, this, &HelpWindow::SearchBook);
  connect(cmdSearch_, &QPushButton::clicked, this, &HelpWindow::SearchBook);
  connect(new QShortcut(QKeySequence::Find, this), &QShortcut::activated, this,
          &HelpWindow::FocusFindBox);
  connect(new QShortcut(QKeySequence::FindNext, this), &QShortcut::activated, this,
          [this] { Find(false); });
  connect(new QShortcut(QKeySequence::FindPrevious, this), &QShortcut::activated, this,
          [this] { Find(true); });
  // Esc closes this window only; a window below it stays open.
  connect(new QShortcut(QKeySequence::Cancel, this), &QShortcut::activated, this, &QWidget::close);
  // F1 here opens the book's page on this window.
  InstallHelpKey(*this, HelpPlace{std::string(kHelpContentsPage), "help-window"});
}

QUrl HelpWindow::PageUrl(const QString& page) const {
  return QUrl::fromLocalFile(QDir(bookFolder_).absoluteFilePath(page));
}

void HelpWindow::ShowPage(const QString& page, const QString& anchor) {
  QUrl url = PageUrl(page);
  if (!anchor.isEmpty()) url.setFragment(anchor);
  txtTopic_->setSource(url);
  // Also when the page and place were already shown and scrolled away from.
  if (anchor.isEmpty()) {
    txtTopic_->moveCursor(QTextCursor::Start);
  } else {
    txtTopic_->scrollToAnchor(anchor);
  }
  show();
  if (isMinimized()) showNormal();
  raise();
  activateWindow();
  txtTopic_->setFocus(Qt::OtherFocusReason);
}

void HelpWindow::OpenLink(const QUrl& link) {
  // A relative link and a link to a page of the book stay in the book;
  // anything else (another folder, a web or mail address) is not followed.
  const QUrl target = txtTopic_->source().resolved(link);
  if (!target.isLocalFile()) return;
  const QFileInfo file(target.toLocalFile());
  if (file.absoluteDir() != QDir(bookFolder_) || !file.isFile()) return;
  // A line of a results page: its page at its topic, the words selected.
  const std::optional<QString> words = HelpSearchWords(txtTopic_->source());
  const std::optional<int> line = HelpHitBlock(target);
  QUrl page = target;
  page.setQuery(QString());
  txtTopic_->setSource(page);
  if (!page.fragment().isEmpty()) txtTopic_->scrollToAnchor(page.fragment());
  if (words && line) SelectInLine(*words, *line);
}

void HelpWindow::SelectInLine(const QString& words, int line) {
  const QTextBlock block = txtTopic_->document()->findBlockByNumber(line);
  if (!block.isValid()) return;
  const QTextCursor found = txtTopic_->document()->find(words, block.position());
  if (found.isNull() || found.selectionStart() >= block.position() + block.length()) return;
  txtTopic_->setTextCursor(found);
  txtTopic_->ensureCursorVisible();
  // F3 then finds the next place of the words in the page.
  txtFind_->setText(words);
}

void HelpWindow::FocusFindBox() {
  txtFind_->setFocus(Qt::OtherFocusReason);
  txtFind_->selectAll();
}

void HelpWindow::Find(bool backward, bool fromTop) {
  const QString text = txtFind_->text();
  if (fromTop) txtTopic_->moveCursor(QTextCursor::Start);
  if (text.isEmpty()) return ShowFound(true);
  const QTextDocument::FindFlags flags =
      backward ? QTextDocument::FindBackward : QTextDocument::FindFlags();
  if (txtTopic_->find(text, flags)) return ShowFound(true);
  // Not found on the way: once more from the other end of the page.
  txtTopic_->moveCursor(backward ? QTextCursor::End : QTextCursor::Start);
  ShowFound(txtTopic_->find(text, flags));
}

void HelpWindow::ShowFound(bool found) {
  QPalette palette = findPalette_;
  if (!found) {
    palette.setColor(QPalette::Base, QColor(kNotFoundColour));
    palette.setColor(QPalette::Text, Qt::black);
  }
  txtFind_->setPalette(palette);
  lblFind_->setText(found ? QString() : QString(kNotFoundText));
}

void HelpWindow::SearchBook() {
  const QString words = txtFind_->text().simplified();
  if (words.isEmpty()) return;
  txtTopic_->setSource(HelpSearchUrl(words));
  // Tab then goes from link to link of the results, Enter opens one.
  txtTopic_->setFocus(Qt::OtherFocusReason);
}

bool HelpWindow::event(QEvent* event) {
  if (event->type() == QEvent::WindowBlocked) {
    // A modal window opened: the help window belongs to it from now on, so
    // that it stays usable (and in front of it) while that window is open.
    QTimer::singleShot(0, this, [this] {
      if (windowHandle() && QGuiApplication::modalWindow()) {
        windowHandle()->setTransientParent(QGuiApplication::modalWindow());
      }
    });
  }
  return QWidget::event(event);
}

HelpWindow& OpenHelpWindow(const QString& bookFolder, const QString& page, const QString& anchor) {
  // A window that was closed is on its way out (it deletes itself when the
  // events are next handled); one for another book is of no use.
  if (Instance() && (!Instance()->isVisible() || Instance()->BookFolder() != bookFolder)) {
    delete Instance();
  }
  if (!Instance()) Instance() = new HelpWindow(bookFolder);
  HelpWindow& window = *Instance();
  // Opening, it comes beside the window that asked, within that screen;
  // once open, it stays where the user has put it.
  if (!window.isVisible()) OpenBeside(window, AskingWindow(), kDesignSize);
  if (QWindow* modal = QGuiApplication::modalWindow()) {
    window.winId();
    window.windowHandle()->setTransientParent(modal);
  }
  window.ShowPage(page, anchor);
  return window;
}

void CloseHelpWindow() {
  if (Instance()) Instance()->close();
}

}  // namespace ruvo

#include "controls/HelpWindow.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include "controls/HelpTopics.h"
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
  txtFind_->setPlaceholderText("Find in this page");
  txtFind_->setClearButtonEnabled(true);
  txtTopic_ = new QTextBrowser(this);
  txtTopic_->setObjectName("txtTopic");
  // Links are followed here, and only within the book.
  txtTopic_->setOpenLinks(false);
  txtTopic_->setSearchPaths({bookFolder});

  auto* bar = new QHBoxLayout;
  for (QPushButton* button : {cmdContents_, cmdIndex_, cmdBack_, cmdForward_}) {
    bar->addWidget(button);
  }
  bar->addStretch();
  bar->addWidget(txtFind_, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(bar);
  layout->addWidget(txtTopic_, 1);
  resize(720, 600);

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
  // Typing finds from the top of the page; Enter finds the next place,
  // Shift+Enter the one before.
  connect(txtFind_, &QLineEdit::textEdited, this, [this] {
    txtTopic_->moveCursor(QTextCursor::Start);
    Find(false);
  });
  connect(txtFind_, &QLineEdit::returnPressed, this,
          [this] { Find((QGuiApplication::keyboardModifiers() & Qt::ShiftModifier) != 0); });
  auto* findKey = new QShortcut(QKeySequence::Find, this);
  connect(findKey, &QShortcut::activated, this, &HelpWindow::FocusFindBox);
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
}

void HelpWindow::OpenLink(const QUrl& link) {
  // A relative link and a link to a page of the book stay in the book;
  // anything else (another folder, a web or mail address) is not followed.
  const QUrl target = txtTopic_->source().resolved(link);
  if (!target.isLocalFile()) return;
  const QFileInfo file(target.toLocalFile());
  if (file.absoluteDir() != QDir(bookFolder_) || !file.isFile()) return;
  txtTopic_->setSource(target);
  if (!target.fragment().isEmpty()) txtTopic_->scrollToAnchor(target.fragment());
}

void HelpWindow::FocusFindBox() {
  txtFind_->setFocus(Qt::OtherFocusReason);
  txtFind_->selectAll();
}

void HelpWindow::Find(bool backward) {
  const QString text = txtFind_->text();
  if (text.isEmpty()) return;
  const QTextDocument::FindFlags flags =
      backward ? QTextDocument::FindBackward : QTextDocument::FindFlags();
  if (txtTopic_->find(text, flags)) return;
  // Not found on the way: once more from the other end of the page.
  txtTopic_->moveCursor(backward ? QTextCursor::End : QTextCursor::Start);
  txtTopic_->find(text, flags);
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
  if (Instance() && Instance()->BookFolder() != bookFolder) delete Instance();
  if (!Instance()) Instance() = new HelpWindow(bookFolder);
  HelpWindow& window = *Instance();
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

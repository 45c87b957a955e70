// The help window "Ruvo Zarurovev Help" (frmHelp): the help book shown in a
// text browser with Contents and Index buttons, Back and Forward, a find box
// and a Search button. Typing in the find box finds in the page shown (F3 and
// Shift+F3 go on; the box says so when the words are not on the page); Enter
// or Search lists every place of the whole book that holds the words, in a
// results page with links to those places. The focus is in the page when the
// window opens or comes to the front, so that the keys scroll it at once; Esc
// closes it. One window serves every help request of the program and stays
// open beside the windows that asked; it is never modal, and a modal window
// that opens while it is shown does not block it. It reads only the book's
// own local pages: no browser is started and nothing goes over the network.
#pragma once

#include <QUrl>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QTextBrowser;

namespace ruvo {

class HelpWindow : public QWidget {
  Q_OBJECT
 public:
  // bookFolder: the folder of the book's pages.
  explicit HelpWindow(const QString& bookFolder);

  // Shows page (a page of the book, at anchor when there is one), brings the
  // window to the front and puts the focus in the page.
  void ShowPage(const QString& page, const QString& anchor);
  // Puts the focus in the find box with its text selected.
  void FocusFindBox();
  const QString& BookFolder() const { return bookFolder_; }

 protected:
  bool event(QEvent* event) override;

 private:
  QUrl PageUrl(const QString& page) const;
  void OpenLink(const QUrl& link);
  // Finds the find box's words in the page shown, from the place found last
  // (from the top when fromTop), and says in the box whether they are there.
  void Find(bool backward, bool fromTop = false);
  void ShowFound(bool found);
  // Shows the places of the whole book that hold the find box's words.
  void SearchBook();
  // Selects words in the block of the page shown whose number is line.
  void SelectInLine(const QString& words, int line);

  QString bookFolder_;
  QTextBrowser* txtTopic_;
  QPushButton* cmdContents_;
  QPushButton* cmdIndex_;
  QPushButton* cmdBack_;
  QPushButton* cmdForward_;
  QLineEdit* txtFind_;
  QLabel* lblFind_;
  QPushButton* cmdSearch_;
  QPalette findPalette_;
};

// The one help window: made on first use, shown at page and anchor.
HelpWindow& OpenHelpWindow(const QString& bookFolder, const QString& page, const QString& anchor);
// Closes the help window and lets it go, should it be open.
void CloseHelpWindow();

}  // namespace ruvo

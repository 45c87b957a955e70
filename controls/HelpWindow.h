// The help window "Ruvo Zarurovev Help" (frmHelp): the help book shown in a
// text browser with Contents and Index buttons, Back and Forward, and a find
// box. One window serves every help request of the program and stays open
// beside the windows that asked; it is never modal, and a modal window that
// opens while it is shown does not block it. It reads only the book's own
// local pages: no browser is started and nothing goes over the network.
#pragma once

#include <QUrl>
#include <QWidget>

class QLineEdit;
class QPushButton;
class QTextBrowser;

namespace ruvo {

class HelpWindow : public QWidget {
  Q_OBJECT
 public:
  // bookFolder: the folder of the book's pages.
  explicit HelpWindow(const QString& bookFolder);

  // Shows page (a page of the book, at its fragment's anchor when it has
  // one) and brings the window to the front.
  void ShowPage(const QString& page, const QString& anchor);
  // Puts the focus in the find box with its text selected.
  void FocusFindBox();
  const QString& BookFolder() const { return bookFolder_; }

 protected:
  bool event(QEvent* event) override;

 private:
  QUrl PageUrl(const QString& page) const;
  void OpenLink(const QUrl& link);
  void Find(bool backward);

  QString bookFolder_;
  QTextBrowser* txtTopic_;
  QPushButton* cmdContents_;
  QPushButton* cmdIndex_;
  QPushButton* cmdBack_;
  QPushButton* cmdForward_;
  QLineEdit* txtFind_;
};

// The one help window: made on first use, shown at page and anchor.
HelpWindow& OpenHelpWindow(const QString& bookFolder, const QString& page, const QString& anchor);
// Closes the help window and lets it go, should it be open.
void CloseHelpWindow();

}  // namespace ruvo

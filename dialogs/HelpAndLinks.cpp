/*
 * Turns a help context id into the address of a local page and opens it, with a message when that
 * fails; OpenLink() opens other addresses after checking their scheme. Both end in OpenUrl(),
 * which uses the opener set for tests when there is one and the desktop's otherwise. The ids are
 * kept as a dynamic property of the controls, which the F1 shortcut reads.
 */
#include "dialogs/HelpAndLinks.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

#include "host/RunState.h"
#include "platform/MessageBox.h"

namespace ruvo {
namespace {

constexpr const char* kHelpProperty = "HelpContextID";

// Returned by reference, so that the setter and OpenUrl() share one opener.
std::function<bool(const QUrl&)>& UrlOpener() {
  static std::function<bool(const QUrl&)> opener;
  return opener;
}

bool OpenUrl(const QUrl& url) {
  return UrlOpener() ? UrlOpener()(url) : QDesktopServices::openUrl(url);
}

}  // namespace

void SetUrlOpenerForTesting(std::function<bool(const QUrl&)> opener) {
  UrlOpener() = std::move(opener);
}

QUrl LocalHelpPage(int32_t contextId) {
  const QFileInfo helpFile(QString::fromStdString(HelpFilePath()));
  if (helpFile.fileName().isEmpty()) return {};
  // "Ruvo_Gen.hlp" and id 500 lead to "Ruvo_Gen.html#topic500" in the same folder.
  const QFileInfo page(helpFile.dir(), helpFile.completeBaseName() + ".html");
  if (!page.isFile()) return {};
  QUrl url = QUrl::fromLocalFile(page.absoluteFilePath());
  url.setFragment(QString("topic%1").arg(contextId));
  return url;
}

void ShowHelpContext(int32_t contextId) {
  const QUrl page = LocalHelpPage(contextId);
  if (!page.isEmpty() && OpenUrl(page)) return;
  ShowMessageBox(kProductTitle,
                 "Help is not available.\r\n\r\nThe help file " +
                     QFileInfo(QString::fromStdString(HelpFilePath())).fileName().toStdString() +
                     " is not installed with this program.",
                 MessageIcon::Information);
}

void SetHelpContextId(QObject& control, int32_t contextId) {
  control.setProperty(kHelpProperty, contextId);
}

// A control without the property gives an invalid QVariant, whose toInt() is 0.
int32_t HelpContextId(const QObject& control) { return control.property(kHelpProperty).toInt(); }

void InstallHelpKey(QWidget& window, int32_t windowContextId) {
  if (windowContextId != 0) SetHelpContextId(window, windowContextId);
  auto* shortcut = new QShortcut(QKeySequence(Qt::Key_F1), &window);
  shortcut->setContext(Qt::WindowShortcut);
  QObject::connect(shortcut, &QShortcut::activated, &window, [&window, windowContextId] {
    // Climbs from the focused control through its parents and stops at the first nonzero id.
    for (const QWidget* w = window.focusWidget(); w && w != &window; w = w->parentWidget()) {
      if (const int32_t id = HelpContextId(*w); id != 0) {
        ShowHelpContext(id);
        return;
      }
    }
    ShowHelpContext(windowContextId);
  });
}

bool OpenLink(std::string_view url) {
  const QUrl link(QString::fromUtf8(url.data(), static_cast<qsizetype>(url.size())),
                  QUrl::StrictMode);
  const QString scheme = link.scheme().toLower();
  if (!link.isValid() || (scheme != "http" && scheme != "https" && scheme != "mailto")) {
    return false;
  }
  return OpenUrl(link);
}

}  // namespace ruvo

#include "controls/HelpAndLinks.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QWhatsThis>
#include <QWidget>
#include <optional>

#include "controls/ControlHelpers.h"
#include "controls/HelpTopics.h"
#include "controls/HelpWindow.h"
#include "platform/MessageBox.h"
#include "services/RunState.h"

namespace ruvo {
namespace {

constexpr const char* kHelpProperty = "HelpContextID";
// A window without a topic number of its own carries its place instead.
constexpr const char* kHelpPageProperty = "HelpPage";
constexpr const char* kHelpAnchorProperty = "HelpAnchor";

std::function<bool(const QUrl&)>& UrlOpener() {
  static std::function<bool(const QUrl&)> opener;
  return opener;
}

bool OpenUrl(const QUrl& url) {
  return UrlOpener() ? UrlOpener()(url) : QDesktopServices::openUrl(url);
}

// The page and anchor of a topic number; the contents for a number that no
// window carries.
HelpPlace TopicPlace(int32_t contextId) {
  if (const HelpTopic* topic = FindHelpTopic(contextId)) {
    return {std::string(topic->page), HelpTopicAnchor(contextId)};
  }
  return {std::string(kHelpContentsPage), {}};
}

// Opens the place in the help window; nullptr (and the user told why) when
// the book is not there.
HelpWindow* OpenPlace(const HelpPlace& place) {
  const QFileInfo entry(QString::fromStdString(HelpFilePath()));
  const QString folder = entry.absolutePath();
  const QFileInfo page(QDir(folder), ToQString(place.page));
  if (HelpFilePath().empty() || !page.isFile()) {
    // The page it looked for, when there is a book to look in.
    std::string where;
    if (!HelpFilePath().empty()) where.append(" ").append(page.filePath().toStdString());
    ShowMessageBox(kProductTitle,
                   "Help is not available.\r\n\r\nThe help book" + where +
                       " is not installed with this program.",
                   MessageIcon::Information);
    return nullptr;
  }
  return &OpenHelpWindow(folder, ToQString(place.page), QString::fromStdString(place.anchor));
}

// The place that an object carries: its topic, or a window's own place.
std::optional<HelpPlace> CarriedPlace(const QObject& object) {
  if (const int32_t id = HelpContextId(object); id != 0) return TopicPlace(id);
  const QVariant page = object.property(kHelpPageProperty);
  if (!page.isValid()) return std::nullopt;
  return HelpPlace{page.toString().toStdString(),
                   object.property(kHelpAnchorProperty).toString().toStdString()};
}

// The place of the nearest of widget and the widgets round it (up to its
// window and the window that owns that one) that carries one.
std::optional<HelpPlace> PlaceFrom(const QWidget* widget) {
  for (; widget; widget = widget->parentWidget()) {
    if (auto place = CarriedPlace(*widget)) return place;
  }
  return std::nullopt;
}

// The place F1 opens in a menu: its highlighted item's, else the menu's
// window's.
std::optional<HelpPlace> MenuPlace(const QMenu& menu) {
  if (const QAction* item = menu.activeAction()) {
    if (auto place = CarriedPlace(*item)) return place;
  }
  return PlaceFrom(&menu);
}

// Routes F1 and What's This of every window that has help to its place.
class HelpRequests : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    switch (event->type()) {
      case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier) return false;
        const auto* menu = qobject_cast<QMenu*>(widget);
        const std::optional<HelpPlace> place = menu ? MenuPlace(*menu) : PlaceFrom(widget);
        if (!place) return false;
        // The menus close as they do when one of their items is chosen.
        while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        OpenPlace(*place);
        return true;
      }
      case QEvent::QueryWhatsThis:
        if (!PlaceFrom(widget)) return false;
        event->accept();
        return true;
      case QEvent::WhatsThis: {
        const std::optional<HelpPlace> place = PlaceFrom(widget);
        if (!place) return false;
        QWhatsThis::leaveWhatsThisMode();
        OpenPlace(*place);
        event->accept();
        return true;
      }
      default:
        return false;
    }
  }
};

void InstallHelpRequests() {
  static HelpRequests* requests = nullptr;
  if (requests) return;
  requests = new HelpRequests(qApp);
  qApp->installEventFilter(requests);
}

}  // namespace

void SetUrlOpenerForTesting(std::function<bool(const QUrl&)> opener) {
  UrlOpener() = std::move(opener);
}

void ShowHelpContext(int32_t contextId) { OpenPlace(TopicPlace(contextId)); }

void ShowHelpContents() { OpenPlace({std::string(kHelpContentsPage), {}}); }

void ShowHelpFinder() {
  if (HelpWindow* window = OpenPlace({std::string(kHelpIndexPage), {}})) window->FocusFindBox();
}

void QuitHelp() { CloseHelpWindow(); }

void SetHelpContextId(QObject& control, int32_t contextId) {
  control.setProperty(kHelpProperty, contextId);
}

int32_t HelpContextId(const QObject& control) { return control.property(kHelpProperty).toInt(); }

void InstallHelpKey(QWidget& window, int32_t windowContextId) {
  SetHelpContextId(window, windowContextId);
  InstallHelpRequests();
}

void InstallHelpKey(QWidget& window, const HelpPlace& windowPlace) {
  window.setProperty(kHelpPageProperty, ToQString(windowPlace.page));
  window.setProperty(kHelpAnchorProperty, QString::fromStdString(windowPlace.anchor));
  InstallHelpRequests();
}

bool OpenLink(std::string_view url) {
  const QUrl link(ToQString(url), QUrl::StrictMode);
  const QString scheme = link.scheme().toLower();
  if (!link.isValid() || (scheme != "http" && scheme != "https" && scheme != "mailto")) {
    return false;
  }
  return OpenUrl(link);
}

}  // namespace ruvo

// Help requests and links. Help opens the program's help book (the folder
// of HelpFilePath(), its entry page) in the help window: a topic number at
// its topic, the contents, or the index with the find box ready. F1 and What's
// This find the topic of the control, menu item or window they point at.
// Links open in the desktop's browser or mail program, and only for http,
// https and mailto addresses.
#pragma once

#include <QUrl>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class QObject;
class QWidget;

namespace ruvo {

// A place in the help book: a page and an anchor in it (empty: its top).
struct HelpPlace {
  std::string page;
  std::string anchor;
};
// Opens the help at a context id (HELP_CONTEXT); a number that no window
// carries opens the contents.
void ShowHelpContext(int32_t contextId);
// The contents page (HELP_INDEX).
void ShowHelpContents();
// The index page with the focus in the find box (HELP_FINDER).
void ShowHelpFinder();
// Closes the help window, should it be open (HELP_QUIT).
void QuitHelp();

// The help topic of a control, menu item or window; 0 when it has none.
void SetHelpContextId(QObject& control, int32_t contextId);
int32_t HelpContextId(const QObject& control);
// Help in the window: F1 and What's This open the topic of the focused (or
// pointed-at) control, of the highlighted menu item, of the nearest frame
// round it that has one, or else the window's own topic, which the window
// then carries. A window without a topic number of its own carries its place
// in the book instead.
void InstallHelpKey(QWidget& window, int32_t windowContextId);
void InstallHelpKey(QWidget& window, const HelpPlace& windowPlace);

// Opens an http, https or mailto link; false (and nothing opened) for any
// other kind of address or when the desktop cannot open it.
bool OpenLink(std::string_view url);

// Puts an opener in place of the desktop's (tests); empty brings it back.
void SetUrlOpenerForTesting(std::function<bool(const QUrl&)> opener);

}  // namespace ruvo

// Help topics and links. The Windows help file "Ruvo_Gen.hlp" has no viewer
// on Linux: a help request opens the local help page beside it (the same
// name with ".html", at the topic's anchor "topic<id>") when one is
// installed, and otherwise tells the user that help is not available. Links
// open in the desktop's browser or mail program, and only for http, https
// and mailto addresses.
#pragma once

#include <QUrl>
#include <cstdint>
#include <functional>
#include <string_view>

class QObject;
class QWidget;

namespace ruvo {

// Opens the help at a context id (the help file is HelpFilePath()).
void ShowHelpContext(int32_t contextId);
// The local help page of the help file, empty when none is installed.
QUrl LocalHelpPage(int32_t contextId);

// The help topic of a control, menu item or window; 0 when it has none.
void SetHelpContextId(QObject& control, int32_t contextId);
int32_t HelpContextId(const QObject& control);
// F1 in the window opens the topic of the focused control, of the nearest
// frame round it that has one, or else the window's own topic, which the
// window then carries.
void InstallHelpKey(QWidget& window, int32_t windowContextId);

// Opens an http, https or mailto link; false (and nothing opened) for any
// other kind of address or when the desktop cannot open it.
bool OpenLink(std::string_view url);

// Puts an opener in place of the desktop's (tests); empty brings it back.
void SetUrlOpenerForTesting(std::function<bool(const QUrl&)> opener);

}  // namespace ruvo

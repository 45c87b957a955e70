/*
 * Hands a link to the desktop and, when OpenLink reports failure, shows a message box containing
 * the full address.
 */
#include "info/WebLinks.h"

#include <string>

#include "controls/HelpAndLinks.h"
#include "platform/MessageBox.h"
#include "services/RunState.h"

namespace ruvo {

void OpenUrl(std::string_view url) {
  if (OpenLink(url)) return;
  ShowMessageBox(kProductTitle,
                 "The Web Page could not be reached.\r\n\r\nURL:  " + std::string(url),
                 MessageIcon::Information);
}

}  // namespace ruvo

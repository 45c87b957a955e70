#include "info/WebLinks.h"

#include <string>

#include "dialogs/HelpAndLinks.h"
#include "host/RunState.h"
#include "platform/MessageBox.h"

namespace ruvo {

void OpenUrl(std::string_view url) {
  if (OpenLink(url)) return;
  ShowMessageBox(kProductTitle,
                 "The Web Page could not be reached.\r\n\r\nURL:  " + std::string(url),
                 MessageIcon::Information);
}

}  // namespace ruvo

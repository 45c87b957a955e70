#include "info/WebLinks.h"

#include "dialogs/HelpAndLinks.h"
#include "host/RunState.h"
#include "platform/MessageBox.h"

namespace ruvo {

void OpenUrl(const QString& url) {
  const std::string link = url.toStdString();
  if (OpenLink(link)) return;
  ShowMessageBox(kProductTitle, "The Web Page could not be reached.\r\n\r\nURL:  " + link,
                 MessageIcon::Information);
}

}  // namespace ruvo

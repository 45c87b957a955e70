#include "info/WebLinks.h"

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <string>

#include "controls/HelpAndLinks.h"
#include "platform/AsciiText.h"
#include "platform/MessageBox.h"
#include "services/RunState.h"

namespace ruvo {
namespace {

// That no program to open the mail (or the web page) was found, and the
// address with its percent escapes decoded, as the user would type it.
std::string LinkNotOpenedMessage(std::string_view url) {
  const bool mail = AsciiLower(url.substr(0, 7)) == "mailto:";
  const QString address =
      QUrl::fromPercentEncoding(QByteArray(url.data(), static_cast<qsizetype>(url.size())));
  return std::string(mail ? "No program was found to open the mail."
                          : "No program was found to open the web page.") +
         "\r\n\r\nURL:  " + address.toStdString();
}

}  // namespace

void OpenUrl(std::string_view url) {
  if (OpenLink(url)) return;
  ShowMessageBox(kProductTitle, LinkNotOpenedMessage(url), MessageIcon::Information);
}

}  // namespace ruvo

// Opening a mail or web link of the information windows in the desktop's
// mail program or browser.
#pragma once

#include <string_view>

namespace ruvo {

// Opens an http, https or mailto link; when the desktop cannot open it,
// tells the user which address could not be reached.
void OpenUrl(std::string_view url);

}  // namespace ruvo

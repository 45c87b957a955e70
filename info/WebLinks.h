// Opening a mail or web link of the information windows in the desktop's
// mail program or browser.
#pragma once

#include <string_view>

namespace ruvo {

// Opens an http, https or mailto link; when no program to open it is found,
// tells the user so, with the address readable.
void OpenUrl(std::string_view url);

}  // namespace ruvo

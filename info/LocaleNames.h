// How the diagnostics report names the user's locale.
#pragma once

#include <QString>
#include <string>

namespace ruvo {

// The locale's name as the environment gives it, followed by its language
// and territory in words: "de_CH.UTF-8" gives "de_CH.UTF-8 (German,
// Switzerland)", a name without a territory only the language; "C" and
// "POSIX" give "C (no language or region)". A name whose language is not
// known stands alone; an empty name gives the empty text.
QString LocaleDescription(const std::string& localeName);

}  // namespace ruvo

// The display names of the languages and regions a Windows locale id stands
// for, as the diagnostics report shows the user's locale.
#pragma once

#include <QString>

namespace ruvo {

// The name of the locale whose id ends the text ("00000409" gives
// "English_United_States (Western Europe / US)"); NULs and surrounding
// blanks are ignored, the last four characters compared without case. Empty
// when no row matches.
QString GetLocaleName(const QString& locale);

}  // namespace ruvo

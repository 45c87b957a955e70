// The display names of the built-in themes: one text of 25 names, each
// followed by a tab; entry 0 is "< NONE >", entry n (1..24) the name of
// built-in theme n. Split at its tabs it gives 26 elements, the last empty.
// The properties dialog's theme list and the theme cycle's on-screen name
// both read it.
#pragma once

#include <cstdint>
#include <string_view>

namespace ruvo {

extern const std::string_view ThemeNameTable;

// Element n of ThemeNameTable split at its tabs; the empty text when there
// is no element n.
std::string_view ThemeDisplayName(int32_t n);

}  // namespace ruvo

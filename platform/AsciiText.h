// Text rules that look at ASCII alone: blanks (spaces and tabs) and the case
// folding with which the registry and the command line compare names.
#pragma once

#include <string>
#include <string_view>

namespace ruvo {

inline bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The text without the spaces and tabs at its start and end.
std::string_view TrimSpacesAndTabs(std::string_view text);

std::string AsciiLower(std::string_view text);
std::string AsciiUpper(std::string_view text);

}  // namespace ruvo

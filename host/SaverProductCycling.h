// Product cycling: when a run of the saver ends with the family switch on, the
// next sibling saver found in the program's folder becomes the active screen
// saver. The value is written into this program's own registry file only.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace ruvo {

// The "active screen saver" value that follows the product named
// productName, searching the sibling files in programFolder with fileExists;
// nullopt when the name is no member of the family or no candidate file
// exists. This program ("Ruvo Zarurovev") is the family's fireworks saver;
// its own file ("Ruvo FIREWORKS.SCR") is the last candidate.
std::optional<std::string> NextSiblingSaver(
    std::string_view productName, const std::string& programFolder,
    const std::function<bool(const std::string&)>& fileExists);

}  // namespace ruvo

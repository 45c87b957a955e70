// The values that the program reads from the system's part of the registry
// (the system's name and version, the processor) and the user's locale,
// answered from Linux sources: /etc/os-release, uname, /proc/cpuinfo and the
// locale the environment names. Key paths and names compare
// case-insensitively, as in the registry.
//
// Under HKEY_LOCAL_MACHINE:
//   "Software\Microsoft\Windows NT\CurrentVersion": "ProductName",
//     "CurrentVersion" ("6.1"), "CurrentMajorVersionNumber" and
//     "CurrentMinorVersionNumber" (DWORD values)
//   "Hardware\Description\System\CentralProcessor\0": "ProcessorNameString",
//     "Identifier", "VendorIdentifier", "~MHz" (DWORD)
// Under HKEY_CURRENT_USER, when the user's registry file does not hold it:
//   "Control Panel\International": "Locale" (the Windows locale id as eight
//     hexadecimal digits, "00000409" for en_US)
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/RegistryFile.h"

namespace ruvo {

std::optional<RegistryValue> ReadMachineValue(std::string_view keyPath, std::string_view name);
std::optional<RegistryValue> ReadDerivedUserValue(std::string_view keyPath, std::string_view name);

// The parts, visible for tests.
// The system's name from the text of an os-release file (PRETTY_NAME, else
// NAME and VERSION); empty when it names none.
std::string ProductNameFromOsRelease(std::string_view osRelease);
// One field of the first processor of /proc/cpuinfo's text ("model name");
// empty when missing.
std::string CpuinfoField(std::string_view cpuinfo, std::string_view field);
// The Windows locale id of a locale name ("de_DE.UTF-8" gives 0x0407); 0
// when the language is not known.
uint32_t WindowsLocaleId(std::string_view localeName);

}  // namespace ruvo

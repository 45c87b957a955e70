/*
 * Answers registry reads from live Linux sources. A lookup lowers the key path and value name,
 * picks the group of values for that key, and builds a text or a number from os-release, uname,
 * cpuinfo or the locale name; an unknown key or name gives nullopt. Machine values are not cached,
 * so asking again reads the source again. The parsers take text and open no files themselves,
 * which keeps file access in FileText.
 */
#include "platform/MachineRegistry.h"

#include <sys/utsname.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <sstream>

#include "platform/AsciiText.h"
#include "platform/FileReading.h"
#include "platform/RegionalSettings.h"

namespace ruvo {
namespace {

// Windows locale ids by locale name. A name whose territory is missing here
// takes the first row of its language.
struct LocaleIdRow {
  const char* name;  // language_TERRITORY, with @modifier where it decides
  uint32_t id;
};

// Row order matters: the fallback by language takes the first match, so the row meant as a
// language's default must come before its others. "en_IN" has no row and takes en_US, 0x0409;
// "es_CU" takes es_ES, 0x0c0a.
constexpr LocaleIdRow kLocaleIds[] = {
    {"en_US", 0x0409},       {"en_GB", 0x0809},          {"en_AU", 0x0c09},
    {"en_CA", 0x1009},       {"en_NZ", 0x1409},          {"en_IE", 0x1809},
    {"en_ZA", 0x1c09},       {"en_JM", 0x2009},          {"en_BZ", 0x2809},
    {"en_TT", 0x2c09},       {"en_ZW", 0x3009},          {"en_PH", 0x3409},
    {"af_ZA", 0x0436},       {"sq_AL", 0x041c},          {"ar_SA", 0x0401},
    {"ar_IQ", 0x0801},       {"ar_EG", 0x0c01},          {"ar_LY", 0x1001},
    {"ar_DZ", 0x1401},       {"ar_MA", 0x1801},          {"ar_TN", 0x1c01},
    {"ar_OM", 0x2001},       {"ar_YE", 0x2401},          {"ar_SY", 0x2801},
    {"ar_JO", 0x2c01},       {"ar_LB", 0x3001},          {"ar_KW", 0x3401},
    {"ar_AE", 0x3801},       {"ar_BH", 0x3c01},          {"ar_QA", 0x4001},
    {"hy_AM", 0x042b},       {"az_AZ@cyrillic", 0x082c}, {"az_AZ", 0x042c},
    {"eu_ES", 0x042d},       {"be_BY", 0x0423},          {"bg_BG", 0x0402},
    {"ca_ES", 0x0403},       {"zh_CN", 0x0804},          {"zh_TW", 0x0404},
    {"zh_HK", 0x0c04},       {"zh_SG", 0x1004},          {"zh_MO", 0x1404},
    {"hr_HR", 0x041a},       {"cs_CZ", 0x0405},          {"da_DK", 0x0406},
    {"nl_NL", 0x0413},       {"nl_BE", 0x0813},          {"et_EE", 0x0425},
    {"fo_FO", 0x0438},       {"fa_IR", 0x0429},          {"fi_FI", 0x040b},
    {"fr_FR", 0x040c},       {"fr_BE", 0x080c},          {"fr_CA", 0x0c0c},
    {"fr_CH", 0x100c},       {"fr_LU", 0x140c},          {"fr_MC", 0x180c},
    {"ka_GE", 0x0437},       {"de_DE", 0x0407},          {"de_CH", 0x0807},
    {"de_AT", 0x0c07},       {"de_LU", 0x1007},          {"de_LI", 0x1407},
    {"el_GR", 0x0408},       {"he_IL", 0x040d},          {"hi_IN", 0x0439},
    {"hu_HU", 0x040e},       {"is_IS", 0x040f},          {"id_ID", 0x0421},
    {"it_IT", 0x0410},       {"it_CH", 0x0810},          {"ja_JP", 0x0411},
    {"kk_KZ", 0x043f},       {"kok_IN", 0x0457},         {"ko_KR", 0x0412},
    {"lv_LV", 0x0426},       {"lt_LT", 0x0427},          {"mk_MK", 0x042f},
    {"ms_MY", 0x043e},       {"ms_BN", 0x083e},          {"mr_IN", 0x044e},
    {"nb_NO", 0x0414},       {"no_NO", 0x0414},          {"nn_NO", 0x0814},
    {"pl_PL", 0x0415},       {"pt_BR", 0x0416},          {"pt_PT", 0x0816},
    {"ro_RO", 0x0418},       {"ru_RU", 0x0419},          {"sa_IN", 0x044f},
    {"sr_RS@latin", 0x081a}, {"sr_CS@latin", 0x081a},    {"sr_RS", 0x0c1a},
    {"sr_CS", 0x0c1a},       {"sk_SK", 0x041b},          {"sl_SI", 0x0424},
    {"es_ES", 0x0c0a},       {"es_MX", 0x080a},          {"es_GT", 0x100a},
    {"es_CR", 0x140a},       {"es_PA", 0x180a},          {"es_DO", 0x1c0a},
    {"es_VE", 0x200a},       {"es_CO", 0x240a},          {"es_PE", 0x280a},
    {"es_AR", 0x2c0a},       {"es_EC", 0x300a},          {"es_CL", 0x340a},
    {"es_UY", 0x380a},       {"es_PY", 0x3c0a},          {"es_BO", 0x400a},
    {"es_SV", 0x440a},       {"es_HN", 0x480a},          {"es_NI", 0x4c0a},
    {"es_PR", 0x500a},       {"sw_KE", 0x0441},          {"sv_SE", 0x041d},
    {"sv_FI", 0x081d},       {"ta_IN", 0x0449},          {"tt_RU", 0x0444},
    {"th_TH", 0x041e},       {"tr_TR", 0x041f},          {"uk_UA", 0x0422},
    {"ur_PK", 0x0420},       {"uz_UZ@cyrillic", 0x0843}, {"uz_UZ", 0x0443},
    {"vi_VN", 0x042a},
};

// Written in lower case because the lookups lower the asked path before comparing; a capital
// letter here would never match.
constexpr std::string_view kVersionKey = "software\\microsoft\\windows nt\\currentversion";
constexpr std::string_view kProcessorKey = "hardware\\description\\system\\centralprocessor\\0";
constexpr std::string_view kInternationalKey = "control panel\\international";

// A system file's text; empty when it cannot be read. The processor list of
// a machine with hundreds of cores stays far below the bound.
std::string FileText(const char* path) {
  constexpr std::int64_t kLargestSystemFile = 4 * 1024 * 1024;
  FileRead read = ReadRegularFile(path, kLargestSystemFile);
  return read.status == FileRead::Status::Read ? std::move(read.bytes) : std::string();
}

// Turns an empty text into nullopt, so a source that lacks a field reads as an absent value
// instead of an empty one.
std::optional<RegistryValue> Text(std::string text) {
  if (text.empty()) return std::nullopt;
  return RegistryValue{RegistryValue::Kind::Text, std::move(text), 0};
}

std::optional<RegistryValue> Dword(uint32_t number) {
  return RegistryValue{RegistryValue::Kind::Dword, {}, number};
}

// The kernel's version, major and minor, from uname.
bool KernelVersion(uint32_t& major, uint32_t& minor) {
  utsname system;
  if (uname(&system) != 0) return false;
  // Both numbers must be read: "6.1.0-18-amd64" gives 6 and 1, and a release without that shape
  // counts as a failure.
  return std::sscanf(system.release, "%u.%u", &major, &minor) == 2;
}

std::string MachineName() {
  utsname system;
  return uname(&system) == 0 ? system.machine : "";
}

std::optional<RegistryValue> VersionValue(const std::string& name) {
  uint32_t major = 0, minor = 0;
  if (name == "productname") {
    std::string product = ProductNameFromOsRelease(FileText("/etc/os-release"));
    // The second file is opened only when the first yields no name, and the "Linux" below ensures
    // that ProductName has a value.
    if (product.empty()) product = ProductNameFromOsRelease(FileText("/usr/lib/os-release"));
    if (product.empty()) product = "Linux";
    return Text(product);
  }
  // Placed after the product name, which therefore still has an answer when uname fails.
  if (!KernelVersion(major, minor)) return std::nullopt;
  if (name == "currentversion") return Text(std::to_string(major) + "." + std::to_string(minor));
  if (name == "currentmajorversionnumber") return Dword(major);
  if (name == "currentminorversionnumber") return Dword(minor);
  return std::nullopt;
}

std::optional<RegistryValue> ProcessorValue(const std::string& name) {
  const std::string cpuinfo = FileText("/proc/cpuinfo");
  if (name == "processornamestring") {
    // The field name differs between architectures, so the first one with a value wins. The match
    // is exact and case-sensitive: "Model" does not find "model name".
    for (const char* field : {"model name", "Model", "Processor", "cpu"}) {
      std::string value = CpuinfoField(cpuinfo, field);
      if (!value.empty()) return Text(value);
    }
    return Text(MachineName());
  }
  if (name == "identifier") {
    // As Windows words it: "x86_64 Family 6 Model 158 Stepping 10".
    const std::string family = CpuinfoField(cpuinfo, "cpu family");
    const std::string model = CpuinfoField(cpuinfo, "model");
    const std::string stepping = CpuinfoField(cpuinfo, "stepping");
    std::string identifier = MachineName();
    // Each part is left out together with its label when cpuinfo lacks it; with none of them the
    // identifier is the machine name alone.
    if (!family.empty()) identifier += " Family " + family;
    if (!model.empty()) identifier += " Model " + model;
    if (!stepping.empty()) identifier += " Stepping " + stepping;
    return Text(identifier);
  }
  if (name == "vendoridentifier") {
    std::string vendor = CpuinfoField(cpuinfo, "vendor_id");
    if (vendor.empty()) vendor = CpuinfoField(cpuinfo, "CPU implementer");
    return Text(vendor);
  }
  if (name == "~mhz") {
    const std::string mhz = CpuinfoField(cpuinfo, "cpu MHz");
    double value;
    // The range is checked before the cast because converting a double outside uint32_t's range is
    // undefined; 4e9 lies below its maximum of 4294967295, and a NaN fails the comparisons.
    // "2592.004" becomes 2592.
    if (std::sscanf(mhz.c_str(), "%lf", &value) == 1 && value >= 0 && value < 4e9) {
      return Dword(static_cast<uint32_t>(std::nearbyint(value)));
    }
  }
  return std::nullopt;
}

}  // namespace

// Collects the three fields in one pass and chooses afterwards, so their order in the file does
// not matter; when a key is repeated, the last line wins. Without PRETTY_NAME, NAME "Debian
// GNU/Linux" and VERSION "12 (bookworm)" give "Debian GNU/Linux 12 (bookworm)". A VERSION without
// NAME gives an empty result.
std::string ProductNameFromOsRelease(std::string_view osRelease) {
  std::string name, version, pretty;
  std::istringstream lines{std::string(osRelease)};
  std::string line;
  while (std::getline(lines, line)) {
    const size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    const std::string key(TrimSpacesAndTabs(std::string_view(line).substr(0, equals)));
    std::string value(TrimSpacesAndTabs(std::string_view(line).substr(equals + 1)));
    // Strips one pair of matching quotes. The length check keeps a lone quote, which is both front
    // and back, from counting as a pair.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
      value = value.substr(1, value.size() - 2);
    }
    if (key == "PRETTY_NAME") pretty = value;
    if (key == "NAME") name = value;
    if (key == "VERSION") version = value;
  }
  if (!pretty.empty()) return pretty;
  if (!version.empty() && !name.empty()) return name + " " + version;
  return name;
}

// Splits each line at its first colon, so a value may itself contain colons, and trims both sides:
// asked for "model", the line "model : 158" gives "158". The first line whose name matches ends
// the search, even when its value is empty.
std::string CpuinfoField(std::string_view cpuinfo, std::string_view field) {
  size_t start = 0;
  while (start < cpuinfo.size()) {
    size_t end = cpuinfo.find('\n', start);
    if (end == std::string_view::npos) end = cpuinfo.size();
    const std::string_view line = cpuinfo.substr(start, end - start);
    // A blank line at the very start ends no processor and is passed over.
    if (TrimSpacesAndTabs(line).empty() && start > 0)
      break;  // the first processor ends at a blank line
    const size_t colon = line.find(':');
    if (colon != std::string_view::npos && TrimSpacesAndTabs(line.substr(0, colon)) == field) {
      return std::string(TrimSpacesAndTabs(line.substr(colon + 1)));
    }
    start = end + 1;
  }
  return {};
}

// Tries the name without its encoding first, then the language alone. "de_AT.UTF-8" becomes
// "de_AT" and matches its own row, 0x0c07; a bare "de" matches no row exactly and takes the first
// German one, 0x0407.
uint32_t WindowsLocaleId(std::string_view localeName) {
  if (localeName == "C" || localeName == "POSIX" || localeName.substr(0, 2) == "C.") {
    return 0x0409;
  }
  // "sr_RS.UTF-8@latin" is "sr_RS" with the modifier "latin".
  const size_t at = localeName.find('@');
  // Keeps the "@", as the table's names do, so that base and modifier join into "sr_RS@latin".
  const std::string_view modifier =
      at == std::string_view::npos ? std::string_view() : localeName.substr(at);
  const std::string_view base = localeName.substr(0, localeName.find_first_of(".@"));
  const std::string exact = std::string(base) + std::string(modifier);
  const std::string_view language = base.substr(0, base.find('_'));
  for (const LocaleIdRow& row : kLocaleIds) {
    if (exact == row.name) return row.id;
  }
  for (const LocaleIdRow& row : kLocaleIds) {
    const std::string_view rowName = row.name;
    // Compares whole language codes, so "ko" does not match the row "kok_IN".
    if (rowName.substr(0, rowName.find('_')) == language) return row.id;
  }
  return 0;
}

std::optional<RegistryValue> ReadMachineValue(std::string_view keyPath, std::string_view name) {
  const std::string key = AsciiLower(keyPath);
  const std::string value = AsciiLower(name);
  if (key == kVersionKey) return VersionValue(value);
  if (key == kProcessorKey) return ProcessorValue(value);
  return std::nullopt;
}

// Answers a single value. The id is padded to eight digits, so de_DE, 0x0407, gives "00000407"; an
// unknown language gives nullopt instead of a row of zeros.
std::optional<RegistryValue> ReadDerivedUserValue(std::string_view keyPath, std::string_view name) {
  if (AsciiLower(keyPath) != kInternationalKey || AsciiLower(name) != "locale") return std::nullopt;
  const uint32_t id = WindowsLocaleId(RegionalLocaleName());
  if (id == 0) return std::nullopt;
  char digits[16];
  std::snprintf(digits, sizeof digits, "%08X", id);
  return Text(digits);
}

}  // namespace ruvo

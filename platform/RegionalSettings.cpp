#include "platform/RegionalSettings.h"

#include <QLocale>
#include <QString>
#include <cstdlib>

namespace ruvo {
namespace {

std::optional<NumberLocale>& Override() {
  static std::optional<NumberLocale> locale;
  return locale;
}

}  // namespace

std::string RegionalLocaleName() {
  for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return value;
  }
  return "C";
}

NumberLocale RegionalNumberLocale() {
  if (Override()) return *Override();
  // The settings readers ask for every fractional value: look the locale up
  // once per name.
  static std::string cachedName;
  static NumberLocale cached;
  const std::string fullName = RegionalLocaleName();
  if (fullName == cachedName) return cached;
  // "de_DE.UTF-8@euro" names the locale "de_DE" for Qt.
  const std::string name = fullName.substr(0, fullName.find_first_of(".@"));
  const QLocale locale(name == "C" || name == "POSIX" ? QLocale::c()
                                                      : QLocale(QString::fromStdString(name)));
  cached.decimalSeparator = locale.decimalPoint().toStdString();
  cached.thousandsSeparator = locale.groupSeparator().toStdString();
  cachedName = fullName;
  return cached;
}

void OverrideRegionalNumberLocale(std::optional<NumberLocale> locale) {
  Override() = std::move(locale);
}

}  // namespace ruvo

/*
 * Turns a POSIX locale name into readable words: "de_DE.UTF-8" becomes "de_DE.UTF-8 (German,
 * Germany)", and a blank name stays empty.
 */
#include "info/LocaleNames.h"

#include <QLocale>

namespace ruvo {

QString LocaleDescription(const std::string& localeName) {
  const QString name = QString::fromStdString(localeName).trimmed();
  if (name.isEmpty()) return {};
  // "sr_RS.UTF-8@latin" is the locale "sr_RS" for Qt.
  const QString base = name.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
  if (base == QLatin1String("C") || base == QLatin1String("POSIX")) {
    return name + QStringLiteral(" (no language or region)");
  }
  const QLocale locale(base);
  // Qt falls back to the C locale for names it does not know.
  if (locale.language() == QLocale::C) return name;
  QString words = QLocale::languageToString(locale.language());
  // Without this test, "de" would show a territory that Qt filled in.
  if (base.contains(QLatin1Char('_'))) {
    words += QStringLiteral(", ") + QLocale::territoryToString(locale.territory());
  }
  return name + QStringLiteral(" (") + words + QLatin1Char(')');
}

}  // namespace ruvo

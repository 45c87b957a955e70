#include "platform/DesignFonts.h"

#include <QApplication>
#include <QFont>
#include <array>

namespace ruvo {
namespace {

// The Windows families the windows, the on-screen message and templates
// name, and their metric-compatible stand-ins, best first: real Arial for
// the dialog font where it is installed, the Liberation families, their
// Chrome OS twins, the URW clones.
struct FontStandInRow {
  const char* family;
  std::array<const char*, 4> standIns;  // unused places are null
};
constexpr FontStandInRow kFontStandIns[] = {
    {"MS Sans Serif", {"Arial", "Liberation Sans", "Arimo", "Nimbus Sans"}},
    {"Arial", {"Liberation Sans", "Arimo", "Nimbus Sans", nullptr}},
    {"Courier New", {"Liberation Mono", "Cousine", "Nimbus Mono PS", nullptr}},
    {"Times New Roman", {"Liberation Serif", "Tinos", "Nimbus Roman", nullptr}},
};

}  // namespace

QStringList FontStandIns(const QString& family) {
  QStringList standIns;
  for (const FontStandInRow& row : kFontStandIns) {
    if (family.compare(QLatin1String(row.family), Qt::CaseInsensitive) != 0) continue;
    for (const char* standIn : row.standIns) {
      if (standIn) standIns << QLatin1String(standIn);
    }
  }
  return standIns;
}

void InstallDesignFonts() {
  for (const FontStandInRow& row : kFontStandIns) {
    const QString family = QLatin1String(row.family);
    QFont::removeSubstitutions(family);
    QFont::insertSubstitutions(family, FontStandIns(family));
  }
  QFont font{QString::fromLatin1(kDesignFontFamily)};
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(kDesignFontPoints);
  QApplication::setFont(font);
}

}  // namespace ruvo

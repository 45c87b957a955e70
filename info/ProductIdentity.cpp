/*
 * Supplies the fixed identity texts and works out the build number from the program's file
 * version.
 */
#include "info/ProductIdentity.h"

#include "services/RunState.h"

namespace ruvo {

QString ProgramBuild() {
  return QString::fromLatin1(kProgramFileVersion).section(QLatin1Char('.'), -1);
}

QString CopyrightNotice() { return QString::fromUtf8("\u00A9 Ruvo Studio Screen Savers"); }

QString RightsLine() { return QStringLiteral("All rights reserved."); }

QString SupportMailAddress() { return QStringLiteral("support@example.org"); }

QString HomePageAddress() { return QStringLiteral("https://www.example.org/ruvo"); }

QString FaqPageAddress() { return HomePageAddress() + QStringLiteral("/faq.htm"); }

}  // namespace ruvo

// Who made the program and where its users find help: the build number, the
// copyright lines and the support, home-page and FAQ addresses that the
// About, credits and diagnostics windows show and link to.
#pragma once

#include <QString>

namespace ruvo {

// The program's build number: the revision, the last part of its file version.
QString ProgramBuild();

// One line each; the notice also sets the width of the credits panel.
QString CopyrightNotice();
QString RightsLine();

// Placeholder addresses under a domain reserved for documentation; the links
// open them unchanged.
QString SupportMailAddress();
QString HomePageAddress();
// The home page followed by "/faq.htm".
QString FaqPageAddress();

}  // namespace ruvo

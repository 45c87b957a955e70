// Who made the program and where its users find help: the build number, the
// copyright lines and the support, home-page and FAQ addresses that the
// About, credits and diagnostics windows show and link to.
#pragma once

#include <QString>
#include <cstdint>

namespace ruvo {

// The revision part of the program's version 3.2.0.1000.
inline constexpr int32_t kProgramBuild = 1000;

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

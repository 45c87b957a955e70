// Qt names each window through the X library as well as through xcb. The
// library keeps a record of every request it sends until it next reads the
// server's answers, which Qt never has it do, so each window opened would
// leave its records behind for good.
#pragma once

namespace ruvo {

// Installed once after the application is made: whenever a window of the
// program is hidden, one round trip through the X library lets its records
// go. Nothing without an X display.
void InstallXlibRecordRelease();

}  // namespace ruvo

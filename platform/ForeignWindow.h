// Questions about a foreign X11 window known by its id (the preview's host
// window), asked on the program's own X connection.
#pragma once

#include <QSize>
#include <cstdint>
#include <optional>

namespace ruvo {

// True while the window exists; false for 0, for a destroyed window and when
// the program has no X connection to ask on.
bool ForeignWindowExists(uint32_t window);

// The window's size in pixels; empty when it cannot be learnt.
std::optional<QSize> ForeignWindowSize(uint32_t window);

}  // namespace ruvo

// The roads of the program itself, for the command line's dispatch.
#pragma once

#include "host/StartupDispatch.h"

namespace ruvo {

// The properties dialog, the saver, the host preview, the desktop host's
// window and the template road, with the X11 single-instance tests.
StartupRoads ProgramRoads();

}  // namespace ruvo

// The standard descriptors 0, 1 and 2 kept in place: a program started with
// one of them closed would otherwise get its next file or socket as that
// descriptor, and every line for stderr (ours, Qt's) would be written into
// whatever it is: the X connection, the settings file.
#pragma once

namespace ruvo {

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed. Call it
// before the program opens anything.
void OpenNullOnClosedStandardDescriptors();

}  // namespace ruvo

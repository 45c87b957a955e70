#include "platform/StandardDescriptors.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace ruvo {

void OpenNullOnClosedStandardDescriptors() {
  for (int descriptor = 0; descriptor <= 2; ++descriptor) {
    if (fcntl(descriptor, F_GETFD) != -1 || errno != EBADF) continue;
    // The descriptors below this one are open, so this is the lowest free
    // one and the one that open takes. Without /dev/null there is nothing
    // better to put there.
    if (open("/dev/null", O_RDWR) < 0) return;
  }
}

}  // namespace ruvo

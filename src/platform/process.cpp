// The end of the process: the quick exit after a command.
#include <unistd.h>

#include "platform/platform.hpp"

namespace qv::platform {

void EndProcess(int status) { _exit(status); }

}  // namespace qv::platform

// Whether anyone still reads what the program writes: a long listing stops asking for
// pages once the reader of its output has gone.
#pragma once

namespace qv::platform {

// Whether standard output is a pipe or a socket whose reading end has been closed (a
// `| head` that ended). False for a terminal, a file, or while the reader is there.
bool StandardOutputGone();

}  // namespace qv::platform

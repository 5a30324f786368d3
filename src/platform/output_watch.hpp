// Whether anyone still reads what the program writes: a long listing stops asking for
// pages once the reader of its output has gone.
#pragma once

namespace qv::platform {

// Whether standard output is a pipe or a socket whose reading end has been closed (a
// `| head` that ended). False for a terminal, a file, or while the reader is there.
bool StandardOutputGone();

// Ends the process as a write into a pipe that nobody reads does while SIGPIPE is at its
// default: by that signal, with nothing said, so that `qv ... | head` ends as other
// programs in a pipeline do. Returns at once when SIGPIPE is ignored or caught; the
// caller then reports the output it could not write.
void EndAsAClosedPipeWould();

}  // namespace qv::platform

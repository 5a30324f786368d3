/*
 * Each getter returns a path macro that the build defines for this one object alone.
 */
#include "build_paths.hpp"

namespace qv::testing {

const char* SourceDir() { return QV_SOURCE_DIR; }
const char* QvBinary() { return QV_BINARY; }
const char* ConsoleDriver() { return QV_CONSOLE_DRIVER; }
const char* SignalAtFsync() { return QV_SIGNAL_AT_FSYNC; }
const char* EmbedBinary() { return QV_EMBED_BINARY; }

}  // namespace qv::testing

// Where the tests find the source tree and the programs the build made beside them.
// The paths are compiled into one small object of their own (build_paths.cpp), so that
// no other object of the tests holds the clone's folder: a compiler cache then serves
// what a clone in another folder compiled.
#pragma once

namespace qv::testing {

const char* SourceDir();      // the top of the clone
const char* QvBinary();       // the qv the build made
const char* ConsoleDriver();  // tests/console/driver.cpp, built
const char* SignalAtFsync();  // the preloaded library of tests/e2e/preload/signal_at_fsync.cpp
const char* EmbedBinary();    // the translation table generator

}  // namespace qv::testing

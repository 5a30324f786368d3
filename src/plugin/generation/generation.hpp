// The compute generation the plug-in works with: 2 unless the plug-in configuration
// selects 1. Set once at start-up, before any command definition is built, and
// only read afterwards.
#pragma once

namespace qv::plugin {

using GenerationType = int;

inline GenerationType CurrentGeneration = 2;

}  // namespace qv::plugin

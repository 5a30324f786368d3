// The volume flags that both the volume commands and the volume attachment options of
// the instance commands offer. Each builder gives a fresh flag, hidden in syntax lines
// and in the option list when asked, shown with the default value template (the
// flag's name upper-cased).
#pragma once

#include "plugin/definitions/syntax_flags.hpp"

namespace qv::commands::volumes {

using plugin::definitions::SyntaxFlagPtr;

// --profile, a required text.
SyntaxFlagPtr GetVolumeProfileFlag(bool hidden);
// --capacity, a 64-bit integer whose usage is the capacity text as it stands now
// (common::VolumeCapacityUsage); its default is common::VolumeCapacityDefault with
// `with_default`, else 0.
SyntaxFlagPtr GetVolumeCapacityFlag(bool hidden, bool with_default);
// --iops, a 64-bit integer whose usage links the IOPS ranges of the current generation.
SyntaxFlagPtr GetVolumeIOPSFlag(bool hidden);
// --encryption-key, the CRN of a root key.
SyntaxFlagPtr GetVolumeEncryptionKeyFlag(bool hidden);

}  // namespace qv::commands::volumes

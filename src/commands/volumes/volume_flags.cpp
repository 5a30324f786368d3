/*
 * Builds the volume flags shared by several commands. Each public builder fills one framework flag
 * definition and passes it through Wrap. Wrap sets the name, usage and hidden state, wraps the
 * flag in a GenericSyntaxFlag and boxes it into a SyntaxFlagPtr. The builders keep no state
 * between calls. The IOPS builder reads the current generation on every call to pick the
 * documentation link for its usage text.
 */
#include "commands/volumes/volume_flags.hpp"

#include "commands/common/capacity.hpp"
#include "plugin/cli/flags.hpp"
#include "plugin/generation/generation.hpp"
#include "plugin/i18n/i18n.hpp"

namespace qv::commands::volumes {

namespace {

using plugin::TranslateText;
using plugin::definitions::Box;
using plugin::definitions::GenericSyntaxFlag;
namespace cli = plugin::cli;

// Where the documentation lists the IOPS a custom profile allows.
constexpr const char* kCustomIOPSRangeGen1 =
    "https://cloud.rorir-foundry.example/docs/vpc-on-classic-block-storage?topic=block-storage-profiles#custom";
// The link used for every generation other than 1.
constexpr const char* kCustomIOPSRange =
    "https://cloud.rorir-foundry.example/docs/vpc?topic=block-storage-profiles#custom";

// A flag of framework kind D with this usage, hidden on both levels when asked.
template <class D>
SyntaxFlagPtr Wrap(D d, std::string name, std::string usage, bool hidden, bool required = false) {
  d.Name = std::move(name);
  d.Usage = std::move(usage);
  d.Hidden = hidden;
  GenericSyntaxFlag g;
  g.Flag = cli::MakeFlag(std::move(d));
  // Hidden is set on both the inner flag and the wrapper, so the flag leaves the option list and
  // the syntax lines together.
  g.Hidden = hidden;
  // Required defaults to false.
  g.Required = required;
  return Box(std::move(g));
}

}  // namespace

SyntaxFlagPtr GetVolumeProfileFlag(bool hidden) {
  // The only builder here that passes required as true.
  return Wrap(cli::StringFlagDefinition{}, "profile", TranslateText("Name of the profile."), hidden, true);
}

SyntaxFlagPtr GetVolumeCapacityFlag(bool hidden, bool with_default) {
  cli::Int64FlagDefinition d;
  // Without with_default the flag starts at 0 instead of the shared capacity default.
  d.Value = with_default ? common::VolumeCapacityDefault : 0;
  return Wrap(std::move(d), "capacity", common::VolumeCapacityUsage(), hidden);
}

SyntaxFlagPtr GetVolumeIOPSFlag(bool hidden) {
  // Read on each call. A flag built while generation 1 is current links the generation-1 page, and
  // any other generation takes kCustomIOPSRange.
  const char* link = plugin::CurrentGeneration == 1 ? kCustomIOPSRangeGen1 : kCustomIOPSRange;
  return Wrap(plugin::definitions::Int64Flag{}, "iops",
              TranslateText("Input/Output Operations Per Second for the volume, it is only applicable for custom "
                            "profile volumes. For the IOPS range, refer to {{.CustomIOPSRangeLink}}",
                            {{"CustomIOPSRangeLink", link}}),
              hidden);
}

SyntaxFlagPtr GetVolumeEncryptionKeyFlag(bool hidden) {
  return Wrap(cli::StringFlagDefinition{}, "encryption-key",
              TranslateText("The CRN of the Key Management Service root key."), hidden);
}

}  // namespace qv::commands::volumes

// Stand-ins for pieces of the command-definition layer the core calls and that have
// not landed yet: the output-format check, the namespace description, the beta rule
// and the hidden help command. Each keeps the behaviour the core relies on; replace
// the calls with the real ones and delete this file when they land.
#pragma once

#include <string>
#include <string_view>

#include "plugin/core/registry.hpp"

namespace qv::sdk::terminal {
class UI;
}

namespace qv::plugin::core::pending {

// The requested output format ("JSON" or "" for tables), or a usage error.
Result<std::string> CheckOutputFormat(cli::InvocationContext& ctx, sdk::terminal::UI& ui);
// The translated description of the qv namespace.
std::string NamespaceDescription();
bool IsBetaCmd(std::string_view name);
std::string AddBetaTag(std::string_view description);
// Adds the hidden help command to the list and to every non-empty subcommand list.
Commands Register(Commands commands);

}  // namespace qv::plugin::core::pending

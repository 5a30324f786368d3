// The network ACL command family: the command object that carries every command of
// the `network-acl` tree, ACLs and their rules. Actions read their options, call the
// client and hand the records to the printers of display.hpp.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "plugin/cli/cli.hpp"
#include "support/error.hpp"

namespace qv::sdk::terminal {
class UI;
}
namespace qv::sdk::context {
class PluginContext;
}
namespace qv::sdk::config {
class ReadWriter;
}
namespace qv::client::network_acls {
class Client;
}
namespace qv::commands::network_acls {

using plugin::cli::InvocationContext;

class NetworkACLs {
 public:
  NetworkACLs(sdk::terminal::UI& ui, sdk::context::PluginContext& context);
  ~NetworkACLs();

  // Whole ACLs (acls.cpp)
  Result<void> List(InvocationContext& ctx);
  Result<void> Get(InvocationContext& ctx);
  Result<void> Create(InvocationContext& ctx);
  Result<void> Set(InvocationContext& ctx);
  Result<void> Delete(InvocationContext& ctx);

  // Rules of one ACL (rules.cpp)
  Result<void> ListRules(InvocationContext& ctx);
  Result<void> GetRule(InvocationContext& ctx);
  Result<void> CreateRule(InvocationContext& ctx);
  Result<void> SetRule(InvocationContext& ctx);
  Result<void> DeleteRule(InvocationContext& ctx);

 private:
  // The ACL input (positional, --id or -n): every ID, or the one.
  Result<std::vector<std::string>> GetACLIDs(InvocationContext& ctx, bool slice);
  Result<std::string> GetACLID(InvocationContext& ctx);
  // The ACL (--acl-id / --acl-name) and its rules (--id / -n, names looked up in the
  // ACL): {ACL ID, every rule ID}.
  Result<std::pair<std::string, std::vector<std::string>>> GetACLAndRuleIDs(InvocationContext& ctx, bool slice);
  // The rule that a new or moved rule goes before: --before-rule-name looked up in
  // the ACL, else --before-rule-id ("" for none).
  Result<std::string> BeforeRuleID(InvocationContext& ctx, const std::string& acl_id, bool json);

  sdk::terminal::UI& ui_;
  sdk::context::PluginContext& context_;
  std::unique_ptr<client::network_acls::Client> client_;
  std::shared_ptr<sdk::config::ReadWriter> config_;
};

}  // namespace qv::commands::network_acls

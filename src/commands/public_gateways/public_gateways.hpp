// The public gateway command family: the command object that carries every command of
// the `public-gateway` tree, and the view of one gateway that the subnet commands show
// too. Actions read their options, call the client and hand the records to the
// printers of display.hpp; they print nothing themselves.
#pragma once

#include <memory>
#include <string>

#include "commands/common/params.hpp"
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
namespace qv::client::public_gateways {
class Client;
}
namespace qv::models {
struct PublicGateway;
}

namespace qv::commands::public_gateways {

using plugin::cli::InvocationContext;

class Publicgateways {
 public:
  Publicgateways(sdk::terminal::UI& ui, sdk::context::PluginContext& context);
  ~Publicgateways();

  // gateways.cpp
  Result<void> List(InvocationContext& ctx);
  Result<void> Get(InvocationContext& ctx);
  Result<void> Create(InvocationContext& ctx);
  Result<void> Set(InvocationContext& ctx);
  Result<void> Delete(InvocationContext& ctx);

  // The key/value view of one gateway.
  void Print(const models::PublicGateway& gateway);

 private:
  // getPubGWIDs: the gateway input (positional GATEWAY, --id or -n), one or several.
  Result<common::InputValues> GetPubGWIDs(InvocationContext& ctx, bool slice);
  // getPubGWID: the one gateway of the invocation.
  Result<std::string> GetPubGWID(InvocationContext& ctx);
  // The floating IP to bind: --floating-ip-name looked up, else --floating-ip-id.
  Result<std::string> FloatingIPID(const InvocationContext& ctx, bool json);

  sdk::terminal::UI& ui_;
  sdk::context::PluginContext& context_;
  std::unique_ptr<client::public_gateways::Client> client_;
  std::shared_ptr<sdk::config::ReadWriter> config_;
};

}  // namespace qv::commands::public_gateways

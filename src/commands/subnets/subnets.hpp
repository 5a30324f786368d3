// The subnet command family: the command object that carries every command of the
// `subnet` tree (subnets, and later their public gateway, routing table and reserved
// IPs), and the subnet services the creation dialogues of other families use (fetch
// all, print the numbered list, create and wait). Actions read their options, call the
// client and hand the records to the printers of display.hpp; they print nothing.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commands/common/pages.hpp"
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
namespace qv::client::subnets {
class Client;
}
namespace qv::client::compute {
class Client;
}
namespace qv::client::load_balancers {
class Client;
}
namespace qv::client::vpn_gateways {
class Client;
}
namespace qv::models {
struct Subnet;
struct ReservedIP;
}  // namespace qv::models

namespace qv::commands::subnets {

using plugin::cli::InvocationContext;
using SubnetList = std::vector<std::optional<models::Subnet>>;
// Subnets shown where they are: pointers into the lists that hold them.
using SubnetRefs = std::vector<const std::optional<models::Subnet>*>;

// The one message of the subnet fetch task. With Error set, List holds the pages read
// before the failure and is not to be used.
struct SubnetsResult {
  SubnetList List;
  std::optional<qv::Error> Error;
};

// The one message of the reserved IP fetch task: the IPs by address. With Error set,
// List holds what was read before the failure.
struct IPResult {
  std::vector<std::optional<models::ReservedIP>> List;
  std::optional<qv::Error> Error;
};

class Subnets {
 public:
  Subnets(sdk::terminal::UI& ui, sdk::context::PluginContext& context);
  ~Subnets();

  // Subnets (subnet_commands.cpp)
  Result<void> List(InvocationContext& ctx);
  // With --show-attached, also what sits in the subnet (attached.cpp).
  Result<void> Get(InvocationContext& ctx);
  Result<void> Create(InvocationContext& ctx);
  Result<void> Set(InvocationContext& ctx);
  Result<void> Delete(InvocationContext& ctx);

  // The subnet's public gateway and routing table (attachments.cpp)
  Result<void> ShowPubGW(InvocationContext& ctx);
  Result<void> ClearPubGW(InvocationContext& ctx);
  Result<void> ShowRoutingTable(InvocationContext& ctx);
  // Reserved IPs of a subnet (reserved_ips.cpp)
  Result<void> ListReservedIPs(InvocationContext& ctx);
  Result<void> GetReservedIP(InvocationContext& ctx);
  Result<void> CreateReservedIP(InvocationContext& ctx);
  Result<void> SetReservedIP(InvocationContext& ctx);
  Result<void> DeleteReservedIP(InvocationContext& ctx);

  // Every subnet over all pages, in one list; FetchPages keeps them in their pages.
  SubnetsResult FetchAll();
  common::ListedPages<models::Subnet> FetchPages();
  // Sorts `subnets` in place (VPC name, zone name, then name) and prints them as JSON
  // or as a table, numbered from 1 for choosing.
  void PrintList(const InvocationContext& ctx, SubnetList& subnets, bool numbered);
  // The same for subnets shown where they are, in the order given.
  void PrintRefs(const InvocationContext& ctx, const SubnetRefs& subnets, bool numbered);
  // Creates a subnet of 256 addresses and waits (30 rounds at most) until it is
  // available or failed; the creation reply when it never is. Failures are reported,
  // then returned.
  Result<models::Subnet> CreateSimple(const InvocationContext& ctx, const std::string& vpc_id, const std::string& name,
                                      const std::string& zone);

  // The wait between two reads of CreateSimple (tests make it instant).
  std::function<void()> Sleep;

 private:
  // common::ResolveInputs on this command's context and UI.
  Result<common::InputValues> Resolve(InvocationContext& ctx, std::vector<common::ArgFlagParam> inputs);
  // getSubnetID: the one subnet of the invocation (ID flag `id`, name flag `n`).
  Result<std::string> GetSubnetID(InvocationContext& ctx);
  // The ID of a resource named by --<flag>-name, else --<flag>-id as given.
  Result<std::string> AttachmentID(const InvocationContext& ctx, const std::string& flag, int kind,
                                   const std::vector<std::string>& parents, bool json);

  // Every reserved IP of the subnet over all pages, sorted by address (reserved_ips.cpp).
  IPResult FetchAllReservedIPs(const std::string& subnet_id);
  // The subnet and the reserved IP(s) of get, update and delete (reserved_ips.cpp).
  Result<common::InputValues> GetSubnetAndReservedIPIDs(InvocationContext& ctx, bool several);

  sdk::terminal::UI& ui_;
  sdk::context::PluginContext& context_;
  std::unique_ptr<client::subnets::Client> client_;
  // What sits in a subnet (attached.cpp).
  std::unique_ptr<client::compute::Client> compute_;
  std::unique_ptr<client::load_balancers::Client> lb_;
  std::unique_ptr<client::vpn_gateways::Client> vpn_;
  std::shared_ptr<sdk::config::ReadWriter> config_;
};

}  // namespace qv::commands::subnets

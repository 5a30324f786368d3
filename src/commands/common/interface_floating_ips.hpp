// The floating IPs of a network interface, of an instance or of a bare metal server:
// list, get, associate and disassociate as one flow. The family gives its texts, how
// its inputs resolve and its client calls; the flow checks the output format, writes
// the progress lines, asks before a disassociation and prints the result.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "models/floating_ip.hpp"
#include "support/error.hpp"

namespace qv::sdk::context {
class PluginContext;
}
namespace qv::sdk::config {
class ReadWriter;
}
namespace qv::sdk::terminal {
class UI;
}
namespace qv::plugin::cli {
class InvocationContext;
}

namespace qv::commands::common {

using InterfaceFloatingIPList = std::vector<std::optional<models::FloatingIP>>;

// The texts of one parent kind, as translation ids (TextId where they are written). The
// progress lines show the parent's ID under `parent_field`; the list's line the
// interface's under "InterfaceID", the others the floating IP's under "FloatingIP"
// (get, associate) or "FloatingipID" (disassociate); the question shows it under
// "Floatingip", the last line under "FloatingipID".
struct InterfaceFloatingIPTexts {
  const char* listing;
  const char* getting;
  const char* associating;
  const char* confirm;
  const char* disassociating;
  const char* disassociated;
  const char* parent_field;
};

// What the flow asks of the family. The IDs are {parent, interface} for the list and
// {parent, interface, floating IP} for the others, as the input readers give them.
struct InterfaceFloatingIPCalls {
  using IDs = std::vector<std::string>;
  std::function<Result<IDs>(plugin::cli::InvocationContext&)> interface_ids;
  std::function<Result<IDs>(plugin::cli::InvocationContext&)> floating_ip_ids;
  std::function<Result<InterfaceFloatingIPList>(const IDs&)> list;
  std::function<Result<std::optional<models::FloatingIP>>(const IDs&)> get;
  std::function<Result<std::optional<models::FloatingIP>>(const IDs&)> associate;
  std::function<Result<void>(const IDs&)> disassociate;
  void (*print_list)(sdk::terminal::UI&, const InterfaceFloatingIPList&) = nullptr;
};

// The calls of InterfaceFloatingIPCalls made from a family's client: the member of its
// parameter records that holds the parent's ID (in the binding's and in the list's),
// and its operations to list, get, associate and disassociate. The input readers and
// the list's printer are the family's to add.
template <class Client, class Binding, class Listing, class ListReply, class GetReply, class AddReply,
          class RemoveReply>
InterfaceFloatingIPCalls ClientFloatingIPCalls(Client& client, std::string Binding::*parent_id,
                                               std::string Listing::*list_parent_id,
                                               Result<ListReply> (Client::*list)(Listing&),
                                               Result<GetReply> (Client::*get)(Binding&),
                                               Result<AddReply> (Client::*associate)(Binding&),
                                               Result<RemoveReply> (Client::*disassociate)(Binding&)) {
  using IDs = InterfaceFloatingIPCalls::IDs;
  Client* const c = &client;
  auto binding = [parent_id](const IDs& ids) {
    Binding params;
    params.*parent_id = ids[0];
    params.NetworkInterfaceID = ids[1];
    params.ID = ids[2];
    return params;
  };
  // The floating IP of a get or an associate, as the reply holds it.
  auto one = [c, binding](auto call) {
    return [c, binding, call](const IDs& ids) -> Result<std::optional<models::FloatingIP>> {
      Binding params = binding(ids);
      auto reply = (c->*call)(params);
      if (!reply) return Fail(reply.error());
      return reply->Payload;
    };
  };
  InterfaceFloatingIPCalls calls;
  calls.list = [c, list_parent_id, list](const IDs& ids) -> Result<InterfaceFloatingIPList> {
    Listing params;
    params.*list_parent_id = ids[0];
    params.NetworkInterfaceID = ids[1];
    auto listed = (c->*list)(params);
    if (!listed) return Fail(listed.error());
    if (!listed->Payload || !listed->Payload->FloatingIps) return InterfaceFloatingIPList{};
    return *listed->Payload->FloatingIps;
  };
  calls.get = one(get);
  calls.associate = one(associate);
  calls.disassociate = [c, binding, disassociate](const IDs& ids) -> Result<void> {
    Binding params = binding(ids);
    if (auto r = (c->*disassociate)(params); !r) return Fail(r.error());
    return {};
  };
  return calls;
}

// The four commands over one family's texts and calls. An API error is reported with
// its "FAILED" block; a declined question prints "Aborted." and succeeds.
class InterfaceFloatingIPs {
 public:
  InterfaceFloatingIPs(sdk::terminal::UI& ui, sdk::context::PluginContext& context, sdk::config::ReadWriter& config,
                       const InterfaceFloatingIPTexts& texts, InterfaceFloatingIPCalls calls);

  Result<void> List(plugin::cli::InvocationContext& ctx);
  Result<void> Get(plugin::cli::InvocationContext& ctx);
  Result<void> Associate(plugin::cli::InvocationContext& ctx);
  Result<void> Disassociate(plugin::cli::InvocationContext& ctx);

 private:
  // Get and associate: the progress line `progress`, the call, the record's view.
  Result<void> ShowOne(
      plugin::cli::InvocationContext& ctx, const char* progress, bool impersonated,
      const std::function<Result<std::optional<models::FloatingIP>>(const InterfaceFloatingIPCalls::IDs&)>& call);

  sdk::terminal::UI& ui_;
  sdk::context::PluginContext& context_;
  sdk::config::ReadWriter& config_;
  const InterfaceFloatingIPTexts& texts_;
  InterfaceFloatingIPCalls calls_;
};

}  // namespace qv::commands::common

// The IKE and IPsec policy commands written once: the command object of either tree
// (list, get, create, update, delete, and the list of the connections that use a
// policy), over a `Family` that gives only what is its own: the policy's record and
// client calls, its texts and its algorithm options. The actions are defined in
// policy_actions.hpp, which the family that instantiates the object includes.
//
// A Family holds:
//   kKind, kIDArg, kNameArg        the lookup kind, and the ID and name arguments
//   kCalls                         the client's operations (PolicyCalls)
//   kItems                         the page's member that holds its policies
//   kPrintList, kPrint             the table and the key/value view (display.hpp)
//   kTexts                         PolicyTexts
//   kCreateOptions, kUpdateOptions the algorithm options in the order they are checked
//   kProgressBeforeCheck           the update's progress line comes before the check
//                                  that something is to change
//   FillOwn(body, algorithms)      the family's own fields of the create and update bodies
#pragma once

#include <optional>
#include <string>

#include "commands/common/delete_flow.hpp"
#include "commands/vpn_gateways/policies.hpp"
#include "commands/vpn_gateways/policy_options.hpp"

namespace qv::client::vpn_gateways {
class Client;
}

namespace qv::commands::vpn_gateways {

// The operations of client::vpn_gateways::Client a policy family calls, in this order.
template <class List, class Get, class Create, class Update, class Delete, class Connections>
struct PolicyCalls {
  List list;
  Get get;
  Create create;
  Update update;
  Delete remove;
  Connections connections;
};

// The parameter record an operation takes, and the record a view prints.
template <class>
struct ParamsOf;
template <class Reply, class Params>
struct ParamsOf<Result<Reply> (client::vpn_gateways::Client::*)(Params&)> {
  using type = Params;
};
template <class>
struct PrintedOf;
template <class UI, class Record>
struct PrintedOf<void (*)(UI&, const Record&)> {
  using type = Record;
};

// The texts of a policy family, as translation ids (TextId where they are written).
struct PolicyTexts {
  const char* resources;            // the list's progress line names them so
  const char* list_failed;
  const char* none_found;
  const char* getting;              // the policy's ID under id_field
  const char* get_failed;
  const char* creating;             // {{.PolicyName}} and {{.ResourceGroup}}
  const char* create_failed;
  const char* updating;             // the policy's ID under id_field
  const char* update_failed;
  const char* listing_connections;  // the policy's ID under connections_field
  const char* connections_failed;
  const char* id_field;
  const char* connections_field;
  common::DeleteTexts deletes;
};

// The algorithms of a create or an update as checked: each lower-cased and one of its
// option's values (an integer one in decimal), absent when not given.
struct CheckedAlgorithms {
  std::optional<std::string> authentication_algorithm, dh_group, encryption_algorithm, ike_version, pfs;
};

// One algorithm option: its flag, the create argument it stands for, the builder whose
// values it takes, whether the flag reads an integer, and where its value goes. The
// step without a builder is the range check of --key-lifetime, at its place in an
// update's order.
struct AlgorithmOption {
  const char* flag;
  const char* arg_name = "";
  PolicyOptionBuilder builder = nullptr;
  bool integer = false;
  std::optional<std::string> CheckedAlgorithms::*value = nullptr;
};
inline constexpr AlgorithmOption kKeyLifetimeStep = {.flag = "key-lifetime"};

// The options of policy_options.hpp as the families list them.
inline constexpr AlgorithmOption kAuthenticationOption = {.flag = "authentication-algorithm",
                                                       .arg_name = "AUTHENTICATION_ALGORITHM",
                                                       .builder = GetAuthenticationAlgorithmFlag,
                                                       .value = &CheckedAlgorithms::authentication_algorithm};
inline constexpr AlgorithmOption kDHGroupOption = {.flag = "dh-group",
                                                .arg_name = "DH_GROUP",
                                                .builder = GetDHGroupFlag,
                                                .integer = true,
                                                .value = &CheckedAlgorithms::dh_group};
inline constexpr AlgorithmOption kEncryptionOption = {.flag = "encryption-algorithm",
                                                   .arg_name = "ENCRYPTION_ALGORITHM",
                                                   .builder = GetEncryptionAlgorithmFlag,
                                                   .value = &CheckedAlgorithms::encryption_algorithm};
inline constexpr AlgorithmOption kIKEVersionOption = {.flag = "ike-version",
                                                   .arg_name = "IKE_VERSION",
                                                   .builder = GetIKEVersionFlag,
                                                   .integer = true,
                                                   .value = &CheckedAlgorithms::ike_version};
inline constexpr AlgorithmOption kPFSOption = {
    .flag = "pfs", .arg_name = "PFS", .builder = GetPFSFlag, .value = &CheckedAlgorithms::pfs};

template <class Family>
class PolicyCommands : PolicyCommand {
 public:
  PolicyCommands(sdk::terminal::UI& ui, sdk::context::PluginContext& context);

  Result<void> List(plugin::cli::InvocationContext& ctx);
  Result<void> Get(plugin::cli::InvocationContext& ctx);
  Result<void> Create(plugin::cli::InvocationContext& ctx);
  Result<void> Set(plugin::cli::InvocationContext& ctx);
  Result<void> Delete(plugin::cli::InvocationContext& ctx);
  Result<void> ConnectionsList(plugin::cli::InvocationContext& ctx);
};

}  // namespace qv::commands::vpn_gateways

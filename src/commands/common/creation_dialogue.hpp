// What the interactive creation dialogues of instances and bare metal servers share:
// the command objects they borrow lists and printers from, the lists fetched at the
// start, the answers both ask the same way, and the steps that ask them (the image,
// the primary interface's subnet with a new VPC or subnet when the account has none,
// the security groups, user data, SSH keys with a new key when the account has none,
// and the resource group). Every failure is reported where it happens; the error
// returned then only carries the exit status.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "api/services/resource_groups.hpp"
#include "commands/common/geography.hpp"
#include "commands/images/images.hpp"
#include "commands/keys/keys.hpp"
#include "commands/security_groups/security_groups.hpp"
#include "commands/subnets/subnets.hpp"
#include "commands/vpc/vpc.hpp"
#include "models/image.hpp"
#include "models/key.hpp"
#include "models/security_group.hpp"
#include "models/subnet.hpp"
#include "models/vpc.hpp"
#include "support/channel.hpp"
#include "support/io.hpp"

namespace qv::commands::common {

struct DialogueState {
  DialogueState(sdk::terminal::UI& ui, sdk::context::PluginContext& context, plugin::cli::InvocationContext& cli)
      : geo(ui, context),
        images(ui, context),
        subnets(ui, context),
        groups(ui, context),
        vpcs(ui, context),
        keys(ui, context),
        ui(ui),
        context(context),
        cli(cli) {}

  Zones geo;
  commands::images::Images images;
  commands::subnets::Subnets subnets;
  security_groups::SecurityGroups groups;
  vpc::Vpcs vpcs;
  commands::keys::Keys keys;
  sdk::terminal::UI& ui;
  sdk::context::PluginContext& context;
  plugin::cli::InvocationContext& cli;

  // Fetched at the start; the VPCs, subnets and groups are replaced when the dialogue
  // creates a VPC or a subnet.
  commands::images::ImageList image_list;
  vpc::VPCList vpc_list;
  commands::subnets::SubnetList subnet_list;
  security_groups::SecurityGroupList group_list;
  commands::keys::KeyList key_list;

  // The answers. `zone` may be fixed before the network questions (an instance on a
  // dedicated host); otherwise the primary interface's subnet gives it.
  std::string name;
  models::Image image;
  std::string zone;
  std::string vpc_id;
  models::Subnet primary_subnet;
  std::vector<std::string> primary_group_names;
  security_groups::SecurityGroupList groups_in_vpc;  // as offered, in the order shown
  std::vector<int> default_group_numbers;            // from 1, in groups_in_vpc
  std::string user_data;       // as answered: the summary and the command line show it
  std::string user_data_sent;  // what is sent: the answer, or the file's content for "@FILE"
  std::vector<models::Key> selected_keys;
  api::services::ResourceGroup resource_group;

  // The chosen keys' IDs joined by ",", as the equivalent command line gives them.
  std::string SelectedKeyIDs() const;
  // The chosen keys as the summary shows them: a table of ID and name.
  std::string SelectedKeysTable() const;
};

// One list a dialogue fetches at its start. `fetch` gives the list's result (its List
// and Error) and runs on a thread of its own beside the other fetches. The List is kept
// in `into`; its Error is shown after the (translated) failure line `failed`.
class ListFetch {
 public:
  template <class Fetch, class List>
  ListFetch(std::string failed, Fetch fetch, List& into);

 private:
  friend Result<void> FetchSideBySide(sdk::terminal::UI& ui, const std::vector<ListFetch>& fetches,
                                      const StartThread& start);
  // Fetches, keeps the list when it came, and gives the error.
  using Run = std::function<std::optional<Error>()>;
  std::string failed_;
  Run run_;
};

// Runs every fetch on a thread of its own (started by `start`: std::thread by default)
// and takes them as they end. The first to fail ends it at once: its failure line and
// error are reported and returned, and the others are given up (their requests end at
// once). A fetch that gets no thread runs on the caller's thread after those that did.
Result<void> FetchSideBySide(sdk::terminal::UI& ui, const std::vector<ListFetch>& fetches,
                             const StartThread& start = {});

// What both dialogues ask of a network interface: its name, its subnet, its private IP
// address and its security groups.
struct InterfaceAnswers {
  std::string name;
  models::Subnet subnet;
  std::string ip;
  std::vector<models::SecurityGroup> groups;
};

// The answers in an interface prototype of either dialogue (the groups are the
// family's to add), and in the view of a secondary interface that its summary shows.
template <class Prototype>
void FillInterface(Prototype& nic, const InterfaceAnswers& a) {
  nic.Name = a.name;
  nic.Subnet = models::SubnetIdentity{a.subnet.ID.value_or("")};
  nic.PrimaryIPV4Address = a.ip;
}
template <class Config>
void FillInterfaceConfig(Config& config, const InterfaceAnswers& a) {
  config.Name = a.name;
  config.SubnetName = a.subnet.Name.value_or("");
  config.PrimaryIPv4Address = a.ip;
  for (const models::SecurityGroup& g : a.groups)
    config.SecurityGroupNames += (config.SecurityGroupNames.empty() ? "" : ",") + g.Name.value_or("");
}

class DialogueSteps {
 public:
  explicit DialogueSteps(DialogueState& s);

  // The lists the dialogue offers, fetched side by side beside the resource-group
  // prefetch: the images, the family's `profiles`, the VPCs, subnets and security
  // groups, the family's `others`, and the SSH keys (FetchSideBySide in that order).
  Result<void> FetchLists(std::vector<ListFetch> profiles, std::vector<ListFetch> others = {});

  // The image from the numbered image list ("No image is found" without one).
  Result<void> SetImage();
  // The subnet of the primary interface from the subnets of `zone` (all when it is
  // open), else a new one (and a new VPC first when there is none); sets vpc_id and
  // zone from it.
  Result<void> SetPrimarySubnet();
  // The groups of the primary interface's VPC and those of no VPC, printed numbered,
  // with the VPC's default group preselected ("No security groups were found." when
  // there is none).
  Result<void> OfferSecurityGroups();
  // The offered groups chosen for one interface (printed again when `print`).
  Result<std::vector<models::SecurityGroup>> AskSecurityGroups(bool print);
  // The subnets a secondary interface may use: those of the primary's VPC and zone.
  commands::subnets::SubnetList SecondarySubnets() const;
  // The primary interface's name ("eth0" by default), its subnet (SetPrimarySubnet), its
  // private IP address and its groups (OfferSecurityGroups, then AskSecurityGroups; their
  // names kept in primary_group_names), asked in this order.
  Result<InterfaceAnswers> AskPrimaryInterface();
  // Whether to add a secondary interface (the `pass`th, from 1), and then its name
  // ("eth" and the pass by default); nothing when the user adds none.
  Result<std::optional<std::string>> AskSecondaryInterfaceName(int pass);
  // The rest of a secondary interface: its subnet among `offered` (sorted in place as
  // they are shown), its private IP address and its groups (printed again); `name` as
  // AskSecondaryInterfaceName gave it.
  Result<InterfaceAnswers> AskSecondaryInterface(const std::string& name, commands::subnets::SubnetList& offered);
  // User data as the option reads it: an answer "@FILE" sends the file's content, and
  // the dialogue says so.
  Result<void> SetUserData();
  // The keys chosen from the numbered list, or a new key when the account has none.
  Result<void> SetSSHKeys();
  // The resource group, the account's default first.
  Result<void> SetResourceGroup();

 protected:
  // Each question, given by its translation id (TextId at the call), with its failure
  // reported.
  Result<bool> YesNo(std::string_view question);
  Result<bool> YesNoDefault(bool def, std::string_view question);
  Result<std::string> Text(std::string_view prompt, std::string_view def, bool required);
  Result<size_t> Choose(std::string_view prompt, size_t count);
  // A two-column menu under the title, one numbered row each (the rows as shown), then
  // the chosen row (from 0).
  Result<size_t> Menu(std::string_view title, const std::vector<std::string>& rows, std::string_view prompt);

  DialogueState& s_;
  io::Writer& w_;

 private:
  Result<void> CreateVPC();
  Result<void> CreateSubnet();
  Result<void> CreateSSHKey();
};

template <class Fetch, class List>
ListFetch::ListFetch(std::string failed, Fetch fetch, List& into)
    : failed_(std::move(failed)), run_([fetch = std::move(fetch), &into]() mutable -> std::optional<Error> {
        auto result = fetch();
        if (result.Error) return result.Error;
        into = std::move(result.List);
        return std::nullopt;
      }) {}

// The words joined by blanks, each quoted for a POSIX shell where it needs it: bare
// when it holds only letters, digits and _./,:=@%+-, else in single quotes, each
// single quote written '\''. Pasting the line runs exactly these words.
std::string ShellCommandLine(const std::vector<std::string>& words);

}  // namespace qv::commands::common

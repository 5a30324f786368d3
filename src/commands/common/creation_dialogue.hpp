// What the interactive creation dialogues of instances and bare metal servers share:
// the command objects they borrow lists and printers from, the lists fetched at the
// start, the answers both ask the same way, and the steps that ask them (the image,
// the primary interface's subnet with a new VPC or subnet when the account has none,
// the security groups, user data, SSH keys with a new key when the account has none,
// and the resource group). Every failure is reported where it happens; the error
// returned then only carries the exit status.
#pragma once

#include <optional>
#include <string>
#include <string_view>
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

// The error of one background fetch and the (translated) failure text shown before it.
using FetchCheck = std::pair<const std::optional<Error>*, std::string>;

class DialogueSteps {
 public:
  explicit DialogueSteps(DialogueState& s);

  // The first failed fetch in the order given: its text, then its error.
  Result<void> FirstFetchFailure(std::initializer_list<FetchCheck> checks);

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

// The words joined by blanks, each quoted for a POSIX shell where it needs it: bare
// when it holds only letters, digits and _./,:=@%+-, else in single quotes, each
// single quote written '\''. Pasting the line runs exactly these words.
std::string ShellCommandLine(const std::vector<std::string>& words);

}  // namespace qv::commands::common

// The instance command family: the command object that carries every command of the
// `instance` tree. Actions read their inputs, call the clients and hand the records to
// the printers of display.hpp; the profile fetches and the profile table are shared with
// the interactive creation dialogue.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commands/common/pages.hpp"
#include "commands/common/params.hpp"
#include "models/instance_profile.hpp"
#include "plugin/cli/cli.hpp"
#include "support/channel.hpp"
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
namespace qv::api {
struct AcceptedOrNoContent;
}
namespace qv::client::compute {
class Client;
struct InstanceItemParams;
}
namespace qv::client::instances {
class Client;
}
namespace qv::api::services {
struct InstanceProfileMetadata;
}
namespace qv::models {
struct Instance;
struct InstancePrototype;
struct InstanceTemplate;
struct InstanceProfile;
struct NetworkInterface;
}  // namespace qv::models

namespace qv::commands::common {
struct DeleteTexts;
class InterfaceFloatingIPs;
}

namespace qv::commands::instances {

using plugin::cli::InvocationContext;
using InstanceList = std::vector<std::optional<models::Instance>>;
// Instances shown where they are: pointers into the pages that hold them.
using InstanceRefs = std::vector<const std::optional<models::Instance>*>;
using InterfaceList = std::vector<std::optional<models::NetworkInterface>>;
using ProfileList = std::vector<std::optional<models::InstanceProfile>>;
using CatalogFigures = std::map<std::string, api::services::InstanceProfileMetadata>;

// One background profile fetch: the profiles in API order, pages joined; on an error the
// pages read before it.
struct InstanceProfilesResult {
  ProfileList List;
  std::optional<qv::Error> Error;
};
// The catalog's figures of every instance profile, by profile name.
struct InstanceProfilesCatalogResult {
  CatalogFigures List;
  std::optional<qv::Error> Error;
};

// What PrintProfileList keeps: the profiles named in `profileList` when it is not empty,
// else those of `family` (when given) that fit `arch` (when given), else all.
struct ProfileFilter {
  std::string arch = {};
  std::string family = {};
  std::vector<models::InstanceProfileReference> profileList = {};
};

// What CreatePrototypeObject gives (prototype.hpp).
struct CreatedPrototype;

class Instances {
 public:
  Instances(sdk::terminal::UI& ui, sdk::context::PluginContext& context);
  ~Instances();

  // instance_commands.cpp
  Result<void> List(InvocationContext& ctx);
  Result<void> Get(InvocationContext& ctx);
  Result<void> GetInitParms(InvocationContext& ctx);

  // instance_actions.cpp
  Result<void> Delete(InvocationContext& ctx);
  Result<void> Start(InvocationContext& ctx);
  Result<void> Stop(InvocationContext& ctx);
  Result<void> Reboot(InvocationContext& ctx);
  Result<void> Reset(InvocationContext& ctx);
  Result<void> GetConsole(InvocationContext& ctx);

  // interfaces.cpp
  Result<void> ListInterfaces(InvocationContext& ctx);
  Result<void> GetInterface(InvocationContext& ctx);
  Result<void> CreateInterface(InvocationContext& ctx);
  Result<void> SetInterface(InvocationContext& ctx);
  Result<void> DeleteInterface(InvocationContext& ctx);

  // interface_floating_ips.cpp
  Result<void> ListInterfaceFloatingIP(InvocationContext& ctx);
  Result<void> GetInterfaceFloatingIP(InvocationContext& ctx);
  Result<void> AddInterfaceFloatingIP(InvocationContext& ctx);
  Result<void> RemoveInterfaceFloatingIP(InvocationContext& ctx);

  // volume_attachments.cpp
  Result<void> ListVolAttachments(InvocationContext& ctx);
  Result<void> GetVolAttachment(InvocationContext& ctx);
  Result<void> CreateVolAttachment(InvocationContext& ctx);
  Result<void> SetVolAttachment(InvocationContext& ctx);
  Result<void> DeleteVolAttachment(InvocationContext& ctx);

  // disks.cpp
  Result<void> ListDisks(InvocationContext& ctx);
  Result<void> GetDisk(InvocationContext& ctx);
  Result<void> SetDisk(InvocationContext& ctx);

  // create.cpp
  Result<void> Create(InvocationContext& ctx);
  Result<void> CreateFromTemplate(InvocationContext& ctx);
  Result<void> Set(InvocationContext& ctx);
  // The create body from the arguments and options of instance create or, in template
  // mode, instance template create; `all_optional` asks for nothing but what is given.
  Result<void> CreatePrototypeObject(InvocationContext& ctx, bool template_mode, bool all_optional,
                                     CreatedPrototype& out);

  // interactive.cpp: the creation dialogue, which sends the instance or, in template
  // mode, the instance template itself and shows it.
  Result<void> CreateInteractive(InvocationContext& ctx, bool template_mode);

  // template_display.cpp: one instance template as a key/value view.
  void PrintTemplate(const models::InstanceTemplate& instance_template);

  // profiles.cpp
  Result<void> ListProfiles(InvocationContext& ctx);
  Result<void> GetProfile(InvocationContext& ctx);
  // Every profile over all pages, and the catalog's figures (each fetched on a task of
  // its own by the callers).
  InstanceProfilesResult FetchAllProfiles();
  InstanceProfilesCatalogResult FetchAllCatalogProfiles();
  // Prints the kept profiles as JSON (returning none) or as a table (numbered from 1 in
  // a first column when asked), and returns them in row order: row N is element N.
  // `catalog` is read in generation 1 only and may be null.
  ProfileList PrintProfileList(const InvocationContext& ctx, const ProfileList& profiles,
                               const CatalogFigures* catalog, const ProfileFilter& filter, bool numbered);

  // The interfaces of an instance, as its listing gives them.
  Result<InterfaceList> FetchInterfaces(const std::string& instance_id);

 private:
  // common::ResolveInputs on this command's context and UI.
  Result<common::InputValues> Resolve(InvocationContext& ctx, std::vector<common::ArgFlagParam> inputs);
  // The ID resolvers of the instance commands: the INSTANCE input (--id / -n), the
  // instance with one of its network interfaces, volume attachments or a floating IP
  // of an interface (--instance-id / --instance-name, then --id / -n or --nic-id /
  // --nic-name). The "s" forms take several of the last input.
  Result<std::string> getInstanceID(InvocationContext& ctx);
  Result<common::InputValues> getInstanceIDs(InvocationContext& ctx);
  Result<std::vector<std::string>> getInstanceAndNICID(InvocationContext& ctx);
  Result<common::InputValues> getInstanceAndNICIDs(InvocationContext& ctx);
  Result<std::vector<std::string>> getInstVolAttachID(InvocationContext& ctx);
  Result<common::InputValues> getInstVolAttachIDs(InvocationContext& ctx);
  Result<std::vector<std::string>> getInsNicFipID(InvocationContext& ctx);
  // The instance (--instance-id / --instance-name) and one of its disks (--id / -n).
  Result<std::vector<std::string>> getInstDiskID(InvocationContext& ctx);

  // Deletes items of one instance (interfaces, volume attachments) through the shared
  // delete flow: `get_ids` resolves the instance and the items, `remove` deletes one.
  using ItemRemover =
      Result<api::AcceptedOrNoContent> (client::compute::Client::*)(client::compute::InstanceItemParams&);
  Result<void> DeleteItems(InvocationContext& ctx, const common::DeleteTexts& texts,
                           Result<common::InputValues> (Instances::*get_ids)(InvocationContext&), ItemRemover remove,
                           bool sequential);

  // The interface floating IP commands' flow over this object's client and inputs.
  common::InterfaceFloatingIPs InterfaceFloatingIPFlow();
  // Every instance over all pages, kept in its page; `arrived` sees each as its page
  // comes in (on the fetching task).
  common::ListedPages<models::Instance> FetchInstancePages(
      const std::function<void(const std::optional<models::Instance>&)>& arrived);
  // Sends a create body and shows the new instance, or writes it as JSON.
  Result<void> SendCreate(models::InstancePrototype body, bool json);
  // One instance action: start, stop, reboot or reset, after a confirmation when asked.
  Result<void> instanceOperation(const std::string& action, InvocationContext& ctx, bool confirm);

  sdk::terminal::UI& ui_;
  sdk::context::PluginContext& context_;
  std::unique_ptr<client::compute::Client> client_;
  std::unique_ptr<client::instances::Client> instances_client_;
  std::shared_ptr<sdk::config::ReadWriter> config_;
};

}  // namespace qv::commands::instances

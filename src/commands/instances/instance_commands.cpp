// The commands that read instances: list, get and initialization-values.
#include <algorithm>

#include "client/compute/compute.hpp"
#include "commands/common/display.hpp"
#include "commands/common/factories.hpp"
#include "commands/common/listing.hpp"
#include "commands/common/pages.hpp"
#include "commands/common/private_key.hpp"
#include "commands/common/resource_groups.hpp"
#include "commands/instances/display.hpp"
#include "commands/instances/instances.hpp"
#include "models/floating_ip.hpp"
#include "models/instance.hpp"
#include "models/instance_initialization.hpp"
#include "plugin/cli/cli.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/generation/generation.hpp"
#include "plugin/utils/utils.hpp"
#include "sdk/trace/trace.hpp"
#include "sdk/terminal/ui.hpp"

namespace qv::commands::instances {

namespace {

using common::ProgressFields;
using plugin::FailGotError;
using plugin::TranslateText;
using plugin::definitions::CheckOutputFormat;

}  // namespace

Result<void> Instances::List(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto group = common::BeginList(ui_, ctx, context_, *config_, TranslateText("instances"), true);
  if (!group) return Fail(group.error());

  // The instances and the region's floating IPs side by side; in generation 1 the
  // resource group names come from one listing made beside them, else from one
  // started by the first instance that lacks its group's name.
  std::optional<Task<bool>> prefetch;
  if (plugin::CurrentGeneration == 1) prefetch = common::SpawnPrefetchAllResourceGroups(context_);
  common::GroupFilter<models::Instance> by_group(context_, group->first, prefetch.has_value());
  Task<common::ListedPages<models::Instance>> fetch =
      Spawn([&] { return FetchInstancePages(by_group.Arrivals()); });
  Task<common::FloatingipResult> fips = common::SpawnGetAllFloatingIPs(context_);
  common::ListedPages<models::Instance> listed = fetch.Get();
  if (listed.Error) return Fail(FailGotError(*listed.Error, ui_));  // the fetches beside it given up
  if (prefetch) {
    sdk::trace::TraceLogger()->Println({"wait for resource group result"});
    prefetch->Get();
    sdk::trace::TraceLogger()->Println({"fetched resource group data"});
  }
  common::FloatingipResult ips = fips.Get();
  // Without the floating IPs each instance keeps its own interface references; the
  // command says why, still shows the list, then ends with status 1.
  const bool joined = !ips.Error;
  std::optional<Error> failure;
  if (!joined)
    failure = common::FailedTo(
        TranslateText("Failed to fetch instance data, can not show the instance floating ips."), *ips.Error, ui_);

  // The records stay in their pages; what is shown, and its order, is a list of pointers.
  common::Refs<models::Instance> kept = common::Select(listed.Pages, [&](std::optional<models::Instance>& i) {
    if (!by_group.Keep(i)) return false;
    if (i && joined) SetFloatingIPsForInstance(*i, ips.FloatingIps);
    return true;
  });
  common::SortRefs(kept, InstanceLess);
  if (*format == "JSON") {
    if (auto r = common::WriteRecordJSON(kept, ui_); !r) return r;
  } else if (kept.empty()) {
    ui_.Print(TranslateText("No instances were found."));
  } else {
    PrintInstanceTable(ui_, kept);
  }
  common::KeepUntilExit(std::move(listed.Pages));
  if (failure) return Fail(std::move(*failure));
  return {};
}

Result<void> Instances::Get(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto id = getInstanceID(ctx);
  if (!id) return Fail(id.error());
  ui_.Verbose(TranslateText("Getting instance {{.InstanceID}} under account {{.AccountName}} as user {{.Username}}...",
                            ProgressFields(context_, *config_, true, {{"InstanceID", *id}})));
  client::compute::InstanceParams params;
  params.ID = *id;
  auto got = client_->GetInstance(params);
  if (!got) return Fail(FailGotError(got.error(), ui_));
  models::Instance instance = got->Payload.value_or(models::Instance{});
  const std::string instance_id = instance.ID.value_or(*id);
  if (*format == "JSON") {
    auto nics = FetchInterfaces(instance_id);
    if (!nics) return Fail(FailGotError(nics.error(), ui_));
    return WriteInstanceWithNics(ui_, instance, *nics);
  }
  // The listing fills cells of the interface rows only. Without it the view is still
  // shown, those cells left at "-", and the failure follows the view.
  std::optional<InterfaceList> nics;
  std::optional<Error> failed;
  if (instance.NetworkInterfaces && !instance.NetworkInterfaces->empty()) {
    auto listed = FetchInterfaces(instance_id);
    if (listed)
      nics = std::move(*listed);
    else
      failed = listed.error();
  }
  PrintInstance(ui_, instance, "get", nics ? &*nics : nullptr);
  if (failed) return Fail(common::FailedTo(TranslateText("Failed to list network interfaces."), *failed, ui_));
  return {};
}

Result<void> Instances::GetInitParms(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto id = getInstanceID(ctx);
  if (!id) return Fail(id.error());
  // The key is read, and its passphrase asked for, before anything is fetched.
  auto key = common::GetRSAKey(ctx, ui_);
  if (!key) return Fail(key.error());
  ui_.Verbose(TranslateText(
      "Getting instance initialization values for {{.InstanceID}} under account {{.AccountName}} as user "
      "{{.Username}}...",
      ProgressFields(context_, *config_, true, {{"InstanceID", *id}})));
  client::compute::InstanceParams params;
  params.ID = *id;
  auto got = client_->GetInstanceInitialization(params);
  if (!got) return Fail(FailGotError(got.error(), ui_));
  if (*format == "JSON") return common::WriteRecordJSON(got->Payload, ui_);
  models::InstanceInitialization init = got->Payload.value_or(models::InstanceInitialization{});
  std::optional<std::string> password;
  if (*key && init.Password && init.Password->EncryptedPassword) {
    auto plain = common::DecryptPassword(**key, *init.Password->EncryptedPassword, ui_);
    if (!plain) return Fail(plain.error());
    password = std::move(*plain);
  }
  PrintInitialization(ui_, init, password);
  return {};
}

}  // namespace qv::commands::instances

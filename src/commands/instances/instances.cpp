/*
 * Builds the instance command object and turns each command's positional argument and flags into
 * resource IDs through common::ResolveInputs. Every resolver passes one spec per input, the parent
 * instance first, so the IDs come back in that order. DeleteItems combines one of those resolvers
 * with one compute-client member function and hands both to the shared delete flow.
 * FetchInstancePages and FetchInterfaces are the listing calls that the other command files use.
 */
#include "commands/instances/instances.hpp"

#include "api/services/catalog.hpp"
#include "api/services/platform.hpp"
#include "client/compute/compute.hpp"
#include "client/instances/instances.hpp"
#include "commands/common/delete_flow.hpp"
#include "commands/common/factories.hpp"
#include "commands/common/name_lookup.hpp"
#include "commands/common/listing.hpp"
#include "commands/common/pages.hpp"
#include "plugin/utils/utils.hpp"

namespace qv::commands::instances {

namespace {

using common::ArgFlagParam;

// The instance as the parent of an interface, an attachment or a floating IP.
ArgFlagParam ParentInstance() {
  // The parent instance is read from --instance-id / --instance-name. This leaves --id / -n free
  // for the child resource that follows it.
  return {.ResourceType = common::kInstance, .ArgName = "INSTANCE", .IDFlag = "instance-id", .NameFlag = "instance-name"};
}

// Takes the front value of each input, in the order the specs were given. front() needs every
// input to carry at least one value.
std::vector<std::string> Firsts(const common::InputValues& values) {
  std::vector<std::string> out;
  for (const auto& v : values) out.push_back(v.front());
  return out;
}

}  // namespace

// Both clients are built from the same plugin context. The commands dereference config_ as
// *config_.
Instances::Instances(sdk::terminal::UI& ui, sdk::context::PluginContext& context)
    : ui_(ui),
      context_(context),
      client_(std::make_unique<client::compute::Client>(common::NewComputeClient(context))),
      instances_client_(std::make_unique<client::instances::Client>(common::NewInstanceClient(context))),
      config_(api::services::GetCoreConfig()) {}

Instances::~Instances() = default;

Result<common::InputValues> Instances::Resolve(InvocationContext& ctx, std::vector<ArgFlagParam> inputs) {
  return common::ResolveInputs(ctx, context_, ui_, std::move(inputs));
}

// With a single input spec, the front of the front is the instance ID.
Result<std::string> Instances::getInstanceID(InvocationContext& ctx) {
  auto values =
      Resolve(ctx, {{.ResourceType = common::kInstance, .ArgName = "INSTANCE", .IDFlag = "id", .NameFlag = "n"}});
  if (!values) return Fail(values.error());
  return values->front().front();
}

Result<common::InputValues> Instances::getInstanceIDs(InvocationContext& ctx) {
  return Resolve(
      ctx, {{.ResourceType = common::kInstance, .ArgName = "INSTANCE", .IDFlag = "id", .NameFlag = "n", .IsSlice = true}});
}

// Returns {instance ID, NIC ID}. DeleteItems depends on this order, reading ids[0] as the instance
// and ids[1] as the item.
Result<std::vector<std::string>> Instances::getInstanceAndNICID(InvocationContext& ctx) {
  auto values = Resolve(ctx, {ParentInstance(), {.ResourceType = common::kInstanceNetworkInterface,
                                                 .ArgName = "NIC",
                                                 .IDFlag = "id",
                                                 .NameFlag = "n"}});
  if (!values) return Fail(values.error());
  return Firsts(*values);
}

// The NIC input is a slice, so several interfaces of one instance can be named. The result stays
// as InputValues for the delete flow.
Result<common::InputValues> Instances::getInstanceAndNICIDs(InvocationContext& ctx) {
  return Resolve(ctx, {ParentInstance(), {.ResourceType = common::kInstanceNetworkInterface,
                                          .ArgName = "NIC",
                                          .IDFlag = "id",
                                          .NameFlag = "n",
                                          .IsSlice = true}});
}

Result<std::vector<std::string>> Instances::getInstVolAttachID(InvocationContext& ctx) {
  auto values = Resolve(ctx, {ParentInstance(), {.ResourceType = common::kVolumeAttachment,
                                                 .ArgName = "VOLUME_ATTACHMENT",
                                                 .IDFlag = "id",
                                                 .NameFlag = "n"}});
  if (!values) return Fail(values.error());
  return Firsts(*values);
}

Result<common::InputValues> Instances::getInstVolAttachIDs(InvocationContext& ctx) {
  return Resolve(ctx, {ParentInstance(), {.ResourceType = common::kVolumeAttachment,
                                          .ArgName = "VOLUME_ATTACHMENT",
                                          .IDFlag = "id",
                                          .NameFlag = "n",
                                          .IsSlice = true}});
}

// Returns {instance, NIC, floating IP} in that order. The NIC uses --nic-id / --nic-name so that
// --id / -n belong to the floating IP.
Result<std::vector<std::string>> Instances::getInsNicFipID(InvocationContext& ctx) {
  auto values = Resolve(
      ctx, {ParentInstance(),
            {.ResourceType = common::kInstanceNetworkInterface, .ArgName = "NIC", .IDFlag = "nic-id", .NameFlag = "nic-name"},
            {.ResourceType = common::kFloatingIP, .ArgName = "FLOATING_IP", .IDFlag = "id", .NameFlag = "n"}});
  if (!values) return Fail(values.error());
  return Firsts(*values);
}

Result<void> Instances::DeleteItems(InvocationContext& ctx, const common::DeleteTexts& texts,
                                    Result<common::InputValues> (Instances::*get_ids)(InvocationContext&),
                                    ItemRemover remove, bool sequential) {
  common::DeleteParams p = common::NewDeleteParams(ctx, ui_, context_, *config_, texts);
  // The member pointer is bound to this object, so the flow can call any of the resolvers above.
  p.GetIDs = [this, get_ids](InvocationContext& c) { return (this->*get_ids)(c); };
  p.DeleteFunc = [this, remove](const std::vector<std::string>& ids) -> Result<void> {
    client::compute::InstanceItemParams params;
    // Index 0 is the parent instance and index 1 the item, following the order of the resolver's
    // specs. A row with fewer than two IDs would be read out of range.
    params.InstanceID = ids[0];
    params.ID = ids[1];
    // The accepted/no-content payload is dropped; only a failure is passed on to the flow.
    if (auto r = ((*client_).*remove)(params); !r) return Fail(r.error());
    return {};
  };
  p.IsSequential = sequential;
  return common::DeleteResources(p);
}

common::ListedPages<models::Instance> Instances::FetchInstancePages(
    const std::function<void(const std::optional<models::Instance>&)>& arrived) {
  return common::FetchPages(
      [&](const std::string& start) {
        client::compute::ListInstancesParams params;
        // An empty start token means the first page, so Start is left unset.
        if (!start.empty()) params.Start = start;
        return client_->ListInstances(params);
      },
      &models::InstanceCollection::Instances, arrived);
}

Result<InterfaceList> Instances::FetchInterfaces(const std::string& instance_id) {
  client::compute::ListInstanceNetworkInterfacesParams params;
  params.InstanceID = instance_id;
  auto listed = client_->ListInstanceNetworkInterfaces(params);
  if (!listed) return Fail(listed.error());
  InterfaceList nics;
  // A response without a payload gives an empty list rather than an error.
  if (listed->Payload) common::Append(nics, listed->Payload->NetworkInterfaces);
  return nics;
}

}  // namespace qv::commands::instances

// The compute and instances clients through the real HTTP stack against the fake
// regional API: method, path, query and body of every operation, what each listed status
// gives, and the fake's instance lifecycle, bindings and conflicts.
#include <gtest/gtest.h>

#include "client/compute/compute.hpp"
#include "client/instances/instances.hpp"
#include "fake/instance_api.hpp"
#include "unit/shared/op_table.hpp"

namespace qv::optest {
namespace {

using namespace client;
using Json = nlohmann::json;
using CC = compute::Client;
using IC = instances::Client;

// The query expected once FutureVersion is set to false. Keys come out in alphabetical order, so
// future_version comes before generation and version. A row that never runs its filler still
// expects kStdQuery, as "CreateInstance without body" shows.
const char* kFutureFalse = "future_version=false&generation=2&version=2021-01-19";

// Each test starts from the same seeded fake. Subnets, volumes, images, keys, floating IPs and
// templates are seeded first, then the two instances that refer to them by ID.
class InstanceOps : public FakeAPI {
 protected:
  // The base SetUp runs first so that server and api are ready before anything is seeded through
  // them.
  void SetUp() override {
    FakeAPI::SetUp();
    // Pending reads are zero here, so seeded and created instances are already running. That is
    // why the resize of i1 in the Instances test is refused. The lifecycle test raises this to 2
    // to watch the transitional statuses.
    api.SetPendingRequests(0);
    api.Seed("/v1/vpcs", {{"id", "v1"}, {"name", "vpc-one"}});
    // s1 and s2 share vpc v1. i1's primary interface is on s1 and i2's is on s2, which lets the
    // subnet filter in the Instances test single out i1.
    api.Seed("/v1/subnets", {{"id", "s1"}, {"name", "sub-one"}, {"vpc", {{"id", "v1"}}}});
    api.Seed("/v1/subnets", {{"id", "s2"}, {"name", "sub-two"}, {"vpc", {{"id", "v1"}}}});
    // Each volume's name is its ID. vol1 becomes i1's data volume below, and vol2 stays free for
    // the attach tests.
    for (const char* id : {"vol1", "vol2"}) api.Seed("/v1/volumes", {{"id", id}, {"name", id}});
    api.Seed("/v1/images", {{"id", "img1"}, {"name", "image-one"}});
    api.Seed("/v1/keys", {{"id", "k1"}, {"name", "key-one"}});
    // fip1 starts unbound. The floating-IP tests bind it, move it and free it.
    api.Seed("/v1/floating_ips", {{"id", "fip1"}, {"address", "169.0.0.1"}});
    // t1 carries a profile, a zone and a primary interface on s2.
    // AFalseDeleteFlagOfABootVolumeIsSent creates from t1 without those fields and expects these
    // three values back.
    api.Seed("/v1/instance/templates", {{"id", "t1"},
                                        {"name", "tmpl-one"},
                                        {"profile", {{"name", "bx2-2x8"}}},
                                        {"zone", {{"name", "us-south-2"}}},
                                        {"primary_network_interface", {{"subnet", {{"id", "s2"}}}}}});
    // t2 has only a name. The Templates test deletes it, which leaves t1 and the newly created
    // template in the final listing.
    api.Seed("/v1/instance/templates", {{"id", "t2"}, {"name", "tmpl-two"}});
    // i1: two interfaces, a boot volume of its image, vol1 as data, a disk of its profile.
    ASSERT_FALSE(fake.AddInstance({{"id", "i1"},
                                   {"name", "web"},
                                   {"profile", {{"name", "bx2d-2x8"}}},
                                   {"zone", {{"name", "us-south-1"}}},
                                   {"image", {{"id", "img1"}}},
                                   {"keys", {{{"id", "k1"}}}},
                                   {"primary_network_interface", {{"subnet", {{"id", "s1"}}}}},
                                   {"network_interfaces", {{{"subnet", {{"id", "s2"}}}}}},
                                   {"volume_attachments", {{{"volume", {{"id", "vol1"}}}}}}})
                     .is_null());
    // i2 has only a primary interface and no data volume. It is the target for attaching, for the
    // stop action and for deletion. A null result from AddInstance aborts setup before any test
    // body runs.
    ASSERT_FALSE(fake.AddInstance({{"id", "i2"},
                                   {"profile", {{"name", "bx2-2x8"}}},
                                   {"zone", {{"name", "us-south-1"}}},
                                   {"primary_network_interface", {{"subnet", {{"id", "s2"}}}}}})
                     .is_null());
  }

  // Built from the base fixture's server and api when the fixture is constructed, which happens
  // before SetUp seeds through it.
  fake::InstanceApi fake{server, api};
  // Both clients come from Make and are kept by reference in every Call built below, so they must
  // live as long as the case tables do.
  CC compute = Make<CC>();
  IC instances = Make<IC>();
};

// Parameter fillers.
auto Id(const char* id) {
  // The filler captures the raw pointer, not a copy, so callers pass string literals.
  return [id](auto& p) { p.ID = id; };
}
// Sets only the owning instance, for list operations scoped to one instance.
auto In(const char* instance) {
  return [instance](auto& p) { p.InstanceID = instance; };
}
// Sets both the owning instance and the item's ID. Other fillers call it first and then add their
// own fields.
auto Item(const char* instance, const char* id) {
  return [instance, id](auto& p) {
    p.InstanceID = instance;
    p.ID = id;
  };
}
// The instance is fixed to i1 and nic picks the interface. The requires-expression sets ID only on
// parameter types that have one, so one filler serves both the list call and the single-binding
// calls. A null fip gives an empty ID.
auto OnNic(const char* nic, const char* fip = nullptr) {
  return [nic, fip](auto& p) {
    p.InstanceID = "i1";
    p.NetworkInterfaceID = nic;
    if constexpr (requires { p.ID; }) p.ID = fip ? fip : "";
  };
}

// A call whose result is summed up by `sum`, for payloads that have no ID.
template <class P, class C, class R>
Call With(C& client, Result<R> (C::*op)(P&), std::function<void(P&)> fill, std::string (*sum)(const R&)) {
  // P is deduced from op alone, and the fill argument is passed in braces at each call site to
  // keep it out of deduction. On success the payload is reduced by sum; on failure the text comes
  // from Kind, the same form the Op rows compare against.
  return [&client, op, fill, sum] {
    P p;
    fill(p);
    auto r = (client.*op)(p);
    return r ? sum(*r) : Kind(r.error());
  };
}
// Profiles go by name: one, or a page of them.
template <class R>
std::string Names(const R& r) {
  // Round-tripping the payload through JSON lets one function handle both a single profile and a
  // collection. A single profile gives its bare name, for example "cx2-flex". A collection gives
  // its names in brackets.
  Json j = Json::parse(api::ToJSON(*r.Payload));
  if (j.contains("name")) return j["name"].get<std::string>();
  std::string out;
  // Names are joined by commas, with no comma before the first. If the page has a "next" key, "
  // next" is appended, so the two-item page reads "[gx2-8x64x1v100,cx2-flex]".
  for (const Json& item : j["profiles"]) out += (out.empty() ? "" : ",") + item["name"].get<std::string>();
  return "[" + out + "]" + (j.contains("next") ? " next" : "");
}

// The rows run in order against one shared fake, so later rows depend on earlier ones. The
// name-in-use create conflicts because the row before it made "new". The last GetInstance fails
// because the row before it deleted i2.
TEST_F(InstanceOps, Instances) {
  // This builds the smallest body the fake accepts. FutureVersion=false is what puts
  // future_version into the query, matching kFutureFalse.
  auto create = [](auto& p) {
    auto& b = p.Body.emplace();
    b.Name = "new";
    b.Profile.emplace().Name = "bx2-2x8";
    b.Zone.emplace().Name = "us-south-1";
    b.PrimaryNetworkInterface.emplace().Subnet = models::SubnetIdentity{"s1"};
    p.FutureVersion = false;
  };
  // Each row gives a label, the call, and the expected method, path, query, request body and
  // summary. Some rows end with a Listed(...) of statuses.
  const OpCase cases[] = {
      {"ListInstances", Op<compute::ListInstancesParams>(compute, &CC::ListInstances), "GET", "/v1/instances",
       kStdQuery, "", "[i1,i2]", Listed()},
      {"ListInstances page",
       Op<compute::ListInstancesParams>(compute, &CC::ListInstances,
                                        [](auto& p) {
                                          // Limit is sent even though it is 1, but the empty Start
                                          // is dropped. With two instances this gives one item
                                          // plus a next link: "[i1] next".
                                          p.Limit = 1;
                                          p.Start = "";
                                        }),
       "GET", "/v1/instances", "generation=2&limit=1&version=2021-01-19", "", "[i1] next"},
      {"ListInstances limit 0 is sent",
       Op<compute::ListInstancesParams>(compute, &CC::ListInstances, [](auto& p) { p.Limit = 0; }), "GET",
       "/v1/instances", "generation=2&limit=0&version=2021-01-19", "", "container 400"},
      {"ListInstances by subnet ID and name, an empty CRN not sent",
       Op<compute::ListInstancesParams>(compute, &CC::ListInstances,
                                        [](auto& p) {
                                          // The empty CRN is left out of the query while the ID
                                          // and name go in. Only i1 has an interface on s1, so the
                                          // result is "[i1]".
                                          p.NetworkInterfacesSubnetCrn = "";
                                          p.NetworkInterfacesSubnetID = "s1";
                                          p.NetworkInterfacesSubnetName = "sub-one";
                                        }),
       "GET", "/v1/instances",
       "generation=2&network_interfaces.subnet.id=s1&network_interfaces.subnet.name=sub-one&version=2021-01-19", "",
       "[i1]"},
      {"GetInstance", Op<compute::InstanceParams>(compute, &CC::GetInstance, Id("i1")), "GET", "/v1/instances/i1",
       kStdQuery, "", "i1", Listed({404})},
      {"GetInstance one segment", Op<compute::InstanceParams>(compute, &CC::GetInstance, Id("a/b")), "GET",
       "/v1/instances/a%2Fb", kStdQuery, "", "GetInstanceNotFound 404"},
      {"CreateInstance", Op<compute::CreateInstanceParams>(compute, &CC::CreateInstance, create), "POST",
       "/v1/instances", kFutureFalse,
       R"({"name":"new","primary_network_interface":{"subnet":{"id":"s1"}},"profile":{"name":"bx2-2x8"},)"
       R"("zone":{"name":"us-south-1"}})",
       "instance-2", Listed({400, 409})},
      {"CreateInstance of a name in use", Op<compute::CreateInstanceParams>(compute, &CC::CreateInstance, create),
       "POST", "/v1/instances", kFutureFalse, nullptr, "CreateInstanceConflict 409"},
      {"CreateInstance without body", Op<compute::CreateInstanceParams>(compute, &CC::CreateInstance), "POST",
       "/v1/instances", kStdQuery, "", "CreateInstanceBadRequest 400"},
      {"UpdateInstance",
       Op<compute::UpdateInstanceParams>(compute, &CC::UpdateInstance,
                                         [](auto& p) {
                                           // A name-only patch: the body holds just the name, and
                                           // i1 itself comes back.
                                           p.ID = "i1";
                                           p.Body.emplace().Name = "renamed";
                                         }),
       "PATCH", "/v1/instances/i1", kStdQuery, R"({"name":"renamed"})", "i1", Listed({400, 404})},
      {"UpdateInstance resizing a running instance",
       Op<compute::UpdateInstanceParams>(compute, &CC::UpdateInstance,
                                         [](auto& p) {
                                           p.ID = "i1";
                                           // i1 is running because there are zero pending reads,
                                           // so a profile change is refused with 400. The
                                           // lifecycle test shows the same resize succeeding once
                                           // the instance is stopped.
                                           p.Body.emplace().Profile.emplace().Name = "bx2-2x8";
                                         }),
       "PATCH", "/v1/instances/i1", kStdQuery, R"({"profile":{"name":"bx2-2x8"}})", "UpdateInstanceBadRequest 400"},
      {"GetInstanceInitialization", Op<compute::InstanceParams>(compute, &CC::GetInstanceInitialization, Id("i1")),
       "GET", "/v1/instances/i1/initialization", kStdQuery, "", "[k1]", Listed({404})},
      {"CreateInstanceAction",
       Op<compute::CreateInstanceActionParams>(compute, &CC::CreateInstanceAction,
                                               [](auto& p) {
                                                 // Stops i2. The reply is the action itself, summed
                                                 // as its JSON with the echoed type.
                                                 p.InstanceID = "i2";
                                                 p.Body.emplace().Type = "stop";
                                               }),
       "POST", "/v1/instances/i2/actions", kStdQuery, R"({"type":"stop"})",
       R"({"created_at":"2024-01-02T03:04:05.000Z","type":"stop"})", Listed({400, 404})},
      {"CreateInstanceAction of no kind",
       Op<compute::CreateInstanceActionParams>(compute, &CC::CreateInstanceAction,
                                               [](auto& p) {
                                                 p.InstanceID = "i2";
                                                 // An action type the fake does not know is refused
                                                 // with 400.
                                                 p.Body.emplace().Type = "explode";
                                               }),
       "POST", "/v1/instances/i2/actions", kStdQuery, nullptr, "CreateInstanceActionBadRequest 400"},
      {"DeleteInstance", Op<compute::InstanceParams>(compute, &CC::DeleteInstance, Id("i2")), "DELETE",
       "/v1/instances/i2", kStdQuery, "", "no content", Listed({404})},
      {"GetInstance deleted", Op<compute::InstanceParams>(compute, &CC::GetInstance, Id("i2")), "GET",
       "/v1/instances/i2", kStdQuery, "", "GetInstanceNotFound 404"},
  };
  // RunOps works through the rows one after another, in table order.
  RunOps(cases, server);
}

// The fake holds four profiles, in the order the first row lists them. Profile payloads are
// identified by name, not ID, so every row uses With and Names.
TEST_F(InstanceOps, Profiles) {
  using compute::GetInstanceProfileOK;
  using compute::ListInstanceProfilesOK;
  const OpCase cases[] = {
      {"ListInstanceProfiles", With(compute, &CC::ListInstanceProfiles, {[](auto&) {}}, &Names<ListInstanceProfilesOK>),
       "GET", "/v1/instance/profiles", kStdQuery, "", "[bx2-2x8,bx2d-2x8,gx2-8x64x1v100,cx2-flex]", Listed()},
      {"ListInstanceProfiles page",
       With(compute, &CC::ListInstanceProfiles, {[](auto& p) {
              // Start here is a profile name. Paging from gx2-8x64x1v100 with Limit 2 returns the
              // last two profiles, and no next link follows.
              p.Limit = 2;
              p.Start = "gx2-8x64x1v100";
            }},
            &Names<ListInstanceProfilesOK>),
       "GET", "/v1/instance/profiles", "generation=2&limit=2&start=gx2-8x64x1v100&version=2021-01-19", "",
       "[gx2-8x64x1v100,cx2-flex]"},
      {"GetInstanceProfile",
       With(compute, &CC::GetInstanceProfile, {[](auto& p) { p.Name = "cx2-flex"; }}, &Names<GetInstanceProfileOK>),
       "GET", "/v1/instance/profiles/cx2-flex", kStdQuery, "", "cx2-flex", Listed({404})},
      {"GetInstanceProfile name in one segment",
       With(compute, &CC::GetInstanceProfile, {[](auto& p) { p.Name = "a b/c"; }}, &Names<GetInstanceProfileOK>), "GET",
       "/v1/instance/profiles/a%20b%2Fc", kStdQuery, "", "GetInstanceProfileNotFound 404"},
  };
  RunOps(cases, server);
}

// i1's interfaces are i1-nic0, its primary, and i1-nic1, from the seeded second interface. The
// interface this table creates is summed as nic-2.
TEST_F(InstanceOps, NetworkInterfaces) {
  // The collection path shared by the list rows and the create row.
  const char* nics = "/v1/instances/i1/network_interfaces";
  const OpCase cases[] = {
      {"ListInstanceNetworkInterfaces",
       Op<compute::ListInstanceNetworkInterfacesParams>(compute, &CC::ListInstanceNetworkInterfaces, In("i1")), "GET",
       nics, kStdQuery, "", "[i1-nic0,i1-nic1]", Listed({404})},
      {"ListInstanceNetworkInterfaces future version false",
       Op<compute::ListInstanceNetworkInterfacesParams>(compute, &CC::ListInstanceNetworkInterfaces,
                                                        [](auto& p) {
                                                          p.InstanceID = "i1";
                                                          // FutureVersion=false adds future_version to the
                                                          // query (kFutureFalse) and leaves the listing
                                                          // unchanged.
                                                          p.FutureVersion = false;
                                                        }),
       "GET", nics, kFutureFalse, "", "[i1-nic0,i1-nic1]"},
      {"CreateInstanceNetworkInterface",
       Op<compute::CreateInstanceNetworkInterfaceParams>(compute, &CC::CreateInstanceNetworkInterface,
                                                         [](auto& p) {
                                                           p.InstanceID = "i1";
                                                           auto& b = p.Body.emplace();
                                                           // An explicit false is still serialized, as the
                                                           // expected body's "allow_ip_spoofing":false shows.
                                                           // Setting a field to false is therefore different
                                                           // from leaving it unset.
                                                           b.AllowIPSpoofing = false;
                                                           b.Name = "eth9";
                                                           b.Subnet = models::SubnetIdentity{"s2"};
                                                         }),
       "POST", nics, kStdQuery, R"({"allow_ip_spoofing":false,"name":"eth9","subnet":{"id":"s2"}})", "nic-2",
       Listed({400, 404})},
      {"GetInstanceNetworkInterface",
       Op<compute::GetInstanceNetworkInterfaceParams>(compute, &CC::GetInstanceNetworkInterface,
                                                      [](auto& p) {
                                                        Item("i1", "i1-nic1")(p);
                                                        // The single-item form of the flag:
                                                        // FutureVersion=true shows up in the query as
                                                        // future_version=true.
                                                        p.FutureVersion = true;
                                                      }),
       "GET", "/v1/instances/i1/network_interfaces/i1-nic1", "future_version=true&generation=2&version=2021-01-19", "",
       "i1-nic1", Listed({404})},
      {"UpdateInstanceNetworkInterface, the flag alone",
       Op<compute::UpdateInstanceNetworkInterfaceParams>(compute, &CC::UpdateInstanceNetworkInterface,
                                                         [](auto& p) {
                                                           Item("i1", "i1-nic1")(p);
                                                           // Only the flag is in the patch, so the expected
                                                           // body has exactly one key.
                                                           p.Body.emplace().AllowIPSpoofing = false;
                                                         }),
       "PATCH", "/v1/instances/i1/network_interfaces/i1-nic1", kStdQuery, R"({"allow_ip_spoofing":false})", "i1-nic1",
       Listed({400, 404})},
      {"UpdateInstanceNetworkInterface with an empty patch",
       Op<compute::UpdateInstanceNetworkInterfaceParams>(compute, &CC::UpdateInstanceNetworkInterface,
                                                         [](auto& p) {
                                                           Item("i1", "i1-nic1")(p);
                                                           // An emplaced but empty body is sent as "{}" and
                                                           // still succeeds, returning the unchanged interface.
                                                           p.Body.emplace();
                                                         }),
       "PATCH", "/v1/instances/i1/network_interfaces/i1-nic1", kStdQuery, "{}", "i1-nic1"},
      {"DeleteInstanceNetworkInterface of the primary interface",
       Op<compute::InstanceItemParams>(compute, &CC::DeleteInstanceNetworkInterface, Item("i1", "i1-nic0")), "DELETE",
       "/v1/instances/i1/network_interfaces/i1-nic0", kStdQuery, "", "DeleteInstanceNetworkInterfaceForbidden 403"},
      {"DeleteInstanceNetworkInterface",
       Op<compute::InstanceItemParams>(compute, &CC::DeleteInstanceNetworkInterface, Item("i1", "i1-nic1")), "DELETE",
       "/v1/instances/i1/network_interfaces/i1-nic1", kStdQuery, "", "no content", Listed({403, 404})},
      {"ListInstanceNetworkInterfaces after",
       Op<compute::ListInstanceNetworkInterfacesParams>(compute, &CC::ListInstanceNetworkInterfaces, In("i1")), "GET",
       nics, kStdQuery, "", "[i1-nic0,nic-2]"},
  };
  // The final listing shows i1-nic1 gone and nic-2 kept next to the primary interface, which could
  // not be deleted (403).
  RunOps(cases, server);
}

// The rows follow one binding lifecycle: bind fip1 to i1-nic0, read it back, fail to bind it to
// i1-nic1 while it is held, unbind it, fail to read it, then bind it to i1-nic1.
TEST_F(InstanceOps, NetworkInterfaceFloatingIPs) {
  // The list path has no fip segment; the path on the next line adds fip1.
  const char* bound = "/v1/instances/i1/network_interfaces/i1-nic0/floating_ips";
  const char* fip = "/v1/instances/i1/network_interfaces/i1-nic0/floating_ips/fip1";
  using FipParams = compute::NetworkInterfaceFloatingIPParams;
  // A PUT binding carries no body, so every binding row expects an empty one.
  const OpCase cases[] = {
      {"CreateInstanceNetworkInterfaceFloatingIPBinding",
       Op<FipParams>(compute, &CC::CreateInstanceNetworkInterfaceFloatingIPBinding, OnNic("i1-nic0", "fip1")), "PUT",
       fip, kStdQuery, "", "fip1", Listed({400, 404})},
      {"ListNetworkInterfaceFloatingIps",
       Op<compute::ListNetworkInterfaceFloatingIpsParams>(compute, &CC::ListNetworkInterfaceFloatingIps,
                                                          OnNic("i1-nic0")),
       "GET", bound, kStdQuery, "", "[fip1]", Listed({404})},
      {"GetNetworkInterfaceFloatingIP",
       Op<FipParams>(compute, &CC::GetNetworkInterfaceFloatingIP, OnNic("i1-nic0", "fip1")), "GET", fip, kStdQuery, "",
       "fip1", Listed({404})},
      {"CreateInstanceNetworkInterfaceFloatingIPBinding of one bound elsewhere",
       Op<FipParams>(compute, &CC::CreateInstanceNetworkInterfaceFloatingIPBinding, OnNic("i1-nic1", "fip1")), "PUT",
       "/v1/instances/i1/network_interfaces/i1-nic1/floating_ips/fip1", kStdQuery, "",
       "CreateInstanceNetworkInterfaceFloatingIPBindingBadRequest 400"},
      {"DeleteInstanceNetworkInterfaceFloatingIPBinding",
       Op<FipParams>(compute, &CC::DeleteInstanceNetworkInterfaceFloatingIPBinding, OnNic("i1-nic0", "fip1")), "DELETE",
       fip, kStdQuery, "", "no content", Listed({400, 404})},
      {"GetNetworkInterfaceFloatingIP unbound",
       Op<FipParams>(compute, &CC::GetNetworkInterfaceFloatingIP, OnNic("i1-nic0", "fip1")), "GET", fip, kStdQuery, "",
       "GetNetworkInterfaceFloatingIPNotFound 404"},
      {"CreateInstanceNetworkInterfaceFloatingIPBinding of a free one",
       Op<FipParams>(compute, &CC::CreateInstanceNetworkInterfaceFloatingIPBinding, OnNic("i1-nic1", "fip1")), "PUT",
       "/v1/instances/i1/network_interfaces/i1-nic1/floating_ips/fip1", kStdQuery, "", "fip1"},
  };
  // The last row succeeds because the DELETE row before it released fip1 from i1-nic0.
  RunOps(cases, server);
}

TEST_F(InstanceOps, VolumeAttachments) {
  // A factory, so each row gets its own volume and attachment name; the name defaults to "extra".
  // Every attachment goes to i2, and the false delete flag is always sent explicitly.
  auto attach = [](const char* volume, const char* name = "extra") {
    return [volume, name](compute::CreateInstanceVolumeAttachmentParams& p) {
      p.InstanceID = "i2";
      auto& b = p.Body.emplace();
      b.DeleteVolumeOnInstanceDelete = false;
      b.Name = name;
      b.Volume.emplace().ID = volume;
    };
  };
  using CreateParams = compute::CreateInstanceVolumeAttachmentParams;
  // vol1 is attached to i1 at seeding, so attaching it to i2 fails with 400. vol9 was never
  // seeded, so it gives 404. Deleting i1-att1 frees vol1 for the last row.
  const OpCase cases[] = {
      {"ListInstanceVolumeAttachments",
       Op<compute::ListInstanceVolumeAttachmentsParams>(compute, &CC::ListInstanceVolumeAttachments, In("i1")), "GET",
       "/v1/instances/i1/volume_attachments", kStdQuery, "", "[i1-boot,i1-att1]", Listed({404})},
      {"CreateInstanceVolumeAttachment", Op<CreateParams>(compute, &CC::CreateInstanceVolumeAttachment, attach("vol2")),
       "POST", "/v1/instances/i2/volume_attachments", kStdQuery,
       R"({"delete_volume_on_instance_delete":false,"name":"extra","volume":{"id":"vol2"}})", "attachment-2",
       Listed({400, 404})},
      {"CreateInstanceVolumeAttachment of an attached volume",
       Op<CreateParams>(compute, &CC::CreateInstanceVolumeAttachment, attach("vol1")), "POST",
       "/v1/instances/i2/volume_attachments", kStdQuery, nullptr, "CreateInstanceVolumeAttachmentBadRequest 400"},
      {"CreateInstanceVolumeAttachment of no volume",
       Op<CreateParams>(compute, &CC::CreateInstanceVolumeAttachment, attach("vol9")), "POST",
       "/v1/instances/i2/volume_attachments", kStdQuery, nullptr, "CreateInstanceVolumeAttachmentNotFound 404"},
      {"GetInstanceVolumeAttachment",
       Op<compute::InstanceItemParams>(compute, &CC::GetInstanceVolumeAttachment, Item("i1", "i1-att1")), "GET",
       "/v1/instances/i1/volume_attachments/i1-att1", kStdQuery, "", "i1-att1", Listed({404})},
      {"UpdateInstanceVolumeAttachment, the flag alone",
       Op<compute::UpdateInstanceVolumeAttachmentParams>(compute, &CC::UpdateInstanceVolumeAttachment,
                                                         [](auto& p) {
                                                           Item("i1", "i1-att1")(p);
                                                           p.Body.emplace().DeleteVolumeOnInstanceDelete = false;
                                                         }),
       "PATCH", "/v1/instances/i1/volume_attachments/i1-att1", kStdQuery,
       R"({"delete_volume_on_instance_delete":false})", "i1-att1", Listed({400, 404})},
      {"DeleteInstanceVolumeAttachment",
       Op<compute::InstanceItemParams>(compute, &CC::DeleteInstanceVolumeAttachment, Item("i1", "i1-att1")), "DELETE",
       "/v1/instances/i1/volume_attachments/i1-att1", kStdQuery, "", "accepted", Listed({404})},
      {"CreateInstanceVolumeAttachment of the volume set free",
       Op<CreateParams>(compute, &CC::CreateInstanceVolumeAttachment, attach("vol1", "again")), "POST",
       "/v1/instances/i2/volume_attachments", kStdQuery, nullptr, "attachment-3"},
  };
  // The final attach succeeds only because the delete of i1-att1 earlier in the table, answered
  // with "accepted", released vol1. Its summary is attachment-3, the one after vol2's
  // attachment-2.
  RunOps(cases, server);
}

std::string TokenSum(const instances::CreateInstanceConsoleAccessTokenOK& r) {
  // Both fields are dereferenced without a check, so this is only meant for success payloads; With
  // calls it only then.
  return *r.Payload->ConsoleType + " " + *r.Payload->AccessToken;
}

// The console-token rows use the instances client and are summed with TokenSum, since the token
// payload has no ID.
TEST_F(InstanceOps, ConsoleAndDisks) {
  const char* disks = "/v1/instances/i1/disks";
  const OpCase cases[] = {
      {"CreateInstanceConsoleAccessToken",
       With(instances, &IC::CreateInstanceConsoleAccessToken, {[](auto& p) {
              p.InstanceID = "i1";
              auto& b = p.Body.emplace();
              b.ConsoleType = "serial";
              // Force=false is written into the body, just like the other explicit false flags.
              b.Force = false;
            }},
            &TokenSum),
       "POST", "/v1/instances/i1/console_access_token", kStdQuery, R"({"console_type":"serial","force":false})",
       "serial console-token-2", Listed({400, 404})},
      {"CreateInstanceConsoleAccessToken of no console type",
       With(instances, &IC::CreateInstanceConsoleAccessToken, {[](auto& p) {
              p.InstanceID = "i1";
              // "rdp" is not a console type the fake accepts, so the token request fails with 400.
              p.Body.emplace().ConsoleType = "rdp";
            }},
            &TokenSum),
       "POST", "/v1/instances/i1/console_access_token", kStdQuery, R"({"console_type":"rdp"})",
       "CreateInstanceConsoleAccessTokenBadRequest 400"},
      {"ListInstanceDisks", Op<instances::ListInstanceDisksParams>(instances, &IC::ListInstanceDisks, In("i1")), "GET",
       disks, kStdQuery, "", "[i1-disk1]", Listed({404})},
      {"ListInstanceDisks empty name not sent",
       Op<instances::ListInstanceDisksParams>(instances, &IC::ListInstanceDisks,
                                              [](auto& p) {
                                                p.InstanceID = "i1";
                                                // The empty Name is left out, so the query is plain
                                                // kStdQuery and the full list "[i1-disk1]" comes
                                                // back.
                                                p.Name = "";
                                              }),
       "GET", disks, kStdQuery, "", "[i1-disk1]"},
      {"ListInstanceDisks of a name",
       Op<instances::ListInstanceDisksParams>(instances, &IC::ListInstanceDisks,
                                              [](auto& p) {
                                                p.InstanceID = "i1";
                                                // A Name that matches no disk is sent in the query
                                                // and gives an empty list, not an error.
                                                p.Name = "none";
                                              }),
       "GET", disks, "generation=2&name=none&version=2021-01-19", "", "[]"},
      {"GetInstanceDisk", Op<instances::GetInstanceDiskParams>(instances, &IC::GetInstanceDisk, Item("i1", "i1-disk1")),
       "GET", "/v1/instances/i1/disks/i1-disk1", kStdQuery, "", "i1-disk1", Listed({404})},
      {"UpdateInstanceDisk",
       Op<instances::UpdateInstanceDiskParams>(instances, &IC::UpdateInstanceDisk,
                                               [](auto& p) {
                                                 Item("i1", "i1-disk1")(p);
                                                 // Renames i1's only disk and returns it by ID.
                                                 p.Body.emplace().Name = "scratch";
                                               }),
       "PATCH", "/v1/instances/i1/disks/i1-disk1", kStdQuery, R"({"name":"scratch"})", "i1-disk1", Listed({400, 404})},
  };
  RunOps(cases, server);
}

// Dereferences Name without a check. It is used only for the dry-run row, which is summed by name
// because that reply is not stored under an ID.
std::string TemplateName(const instances::CreateInstanceTemplateCreated& r) { return *r.Payload->Name; }

TEST_F(InstanceOps, Templates) {
  // Dry runs are named "tried" and real creates "made", both copying from t1. DryRun is always
  // sent, as true or false, in the query.
  auto create = [](bool dry_run) {
    return [dry_run](instances::CreateInstanceTemplateParams& p) {
      auto& b = p.Body.emplace();
      b.Name = dry_run ? "tried" : "made";
      b.SourceTemplate.emplace().ID = "t1";
      p.DryRun = dry_run;
    };
  };
  using instances::CreateInstanceTemplateParams;
  // "tried" never appears in the final listing, so a dry run stores nothing. The second "made" is
  // refused with 400; a template name clash gives 400 here, not 409.
  const OpCase cases[] = {
      {"GetInstanceTemplates", Op<instances::GetInstanceTemplatesParams>(instances, &IC::GetInstanceTemplates), "GET",
       "/v1/instance/templates", kStdQuery, "", "[t1,t2]", Listed()},
      {"GetInstanceTemplates limit 0 sent, empty start not",
       Op<instances::GetInstanceTemplatesParams>(instances, &IC::GetInstanceTemplates,
                                                 [](auto& p) {
                                                   p.Limit = 0;
                                                   // As with instances, Limit 0 is still sent and the
                                                   // fake refuses it. The empty Start is left out.
                                                   p.Start = "";
                                                 }),
       "GET", "/v1/instance/templates", "generation=2&limit=0&version=2021-01-19", "", "container 400"},
      {"CreateInstanceTemplate dry run", With(instances, &IC::CreateInstanceTemplate, {create(true)}, &TemplateName),
       "POST", "/v1/instance/templates", "dry_run=true&generation=2&version=2021-01-19",
       R"({"name":"tried","source_template":{"id":"t1"}})", "tried"},
      {"CreateInstanceTemplate",
       Op<CreateInstanceTemplateParams>(instances, &IC::CreateInstanceTemplate, create(false)), "POST",
       "/v1/instance/templates", "dry_run=false&generation=2&version=2021-01-19",
       R"({"name":"made","source_template":{"id":"t1"}})", "r4-fake", Listed({400})},
      {"CreateInstanceTemplate of a name in use",
       Op<CreateInstanceTemplateParams>(instances, &IC::CreateInstanceTemplate, create(false)), "POST",
       "/v1/instance/templates", "dry_run=false&generation=2&version=2021-01-19", nullptr,
       "CreateInstanceTemplateBadRequest 400"},
      {"GetInstanceTemplate", Op<instances::InstanceTemplateParams>(instances, &IC::GetInstanceTemplate, Id("t1")),
       "GET", "/v1/instance/templates/t1", kStdQuery, "", "t1", Listed({404})},
      {"UpdateInstanceTemplate",
       Op<instances::UpdateInstanceTemplateParams>(instances, &IC::UpdateInstanceTemplate,
                                                   [](auto& p) {
                                                     p.ID = "t1";
                                                     // Mixed case is accepted in template names.
                                                     p.Body.emplace().Name = "Upper-Case-Is-Fine";
                                                   }),
       "PATCH", "/v1/instance/templates/t1", kStdQuery, R"({"name":"Upper-Case-Is-Fine"})", "t1", Listed({400, 404})},
      {"DeleteInstanceTemplate",
       Op<instances::InstanceTemplateParams>(instances, &IC::DeleteInstanceTemplate, Id("t2")), "DELETE",
       "/v1/instance/templates/t2", kStdQuery, "", "no content", Listed({404, 409})},
      {"GetInstanceTemplates after", Op<instances::GetInstanceTemplatesParams>(instances, &IC::GetInstanceTemplates),
       "GET", "/v1/instance/templates", kStdQuery, "", "[t1,r4-fake]"},
  };
  // The final listing keeps t1 and the template created above as r4-fake; t2 was deleted.
  RunOps(cases, server);
}

// Replies the fake does not give by itself, scripted: what the readers make of them.
TEST_F(InstanceOps, ReplyShapes) {
  // A row scripts one reply for a method and path and then checks the summary of one call.
  struct Case {
    const char* name;
    const char* method;
    const char* path;
    fake::Reply reply;
    Call call;
    const char* want;
  };
  // The console type does not matter here, because every token row answers with a scripted reply.
  auto token = [](auto& p) {
    p.InstanceID = "i1";
    p.Body.emplace().ConsoleType = "vnc";
  };
  const char* fip = "/v1/instances/i1/network_interfaces/i1-nic0/floating_ips/fip1";
  using FipParams = compute::NetworkInterfaceFloatingIPParams;
  // Across these rows, a failing status whose body parses as a JSON object reads as "container
  // <status>". Any other body, such as an array, text, HTML or nothing at all, reads as "server
  // <status>". A 201 to the token call is not a success in either form.
  const Case cases[] = {
      {"201 to a token is no success", "POST", "/v1/instances/i1/console_access_token", fake::Reply::Json(201, "{}"),
       Op<instances::CreateInstanceConsoleAccessTokenParams>(instances, &IC::CreateInstanceConsoleAccessToken, token),
       "container 201"},
      {"201 to a token without error reply", "POST", "/v1/instances/i1/console_access_token",
       fake::Reply::Json(201, R"([1])"),
       Op<instances::CreateInstanceConsoleAccessTokenParams>(instances, &IC::CreateInstanceConsoleAccessToken, token),
       "server 201"},
      {"202 to an instance delete, the body not read", "DELETE", "/v1/instances/i1", fake::Reply::Json(202, "not json"),
       Op<compute::InstanceParams>(compute, &CC::DeleteInstance, Id("i1")), "accepted"},
      {"202 to a template delete", "DELETE", "/v1/instance/templates/t1", fake::Reply::Json(202, ""),
       Op<instances::InstanceTemplateParams>(instances, &IC::DeleteInstanceTemplate, Id("t1")), "accepted"},
      {"409 to an instance delete is unlisted", "DELETE", "/v1/instances/i1", fake::Reply::Json(409, "<html>"),
       Op<compute::InstanceParams>(compute, &CC::DeleteInstance, Id("i1")), "server 409"},
      {"404 to the template list is unlisted", "GET", "/v1/instance/templates", fake::Reply::Json(404, "{}"),
       Op<instances::GetInstanceTemplatesParams>(instances, &IC::GetInstanceTemplates), "container 404"},
      {"400 to a detach is unlisted", "DELETE", "/v1/instances/i1/volume_attachments/i1-att1",
       fake::Reply::Json(400, kErrorReply),
       Op<compute::InstanceItemParams>(compute, &CC::DeleteInstanceVolumeAttachment, Item("i1", "i1-att1")),
       "container 400"},
      {"400 to the attachment list is unlisted", "GET", "/v1/instances/i1/volume_attachments",
       fake::Reply::Json(400, ""),
       Op<compute::ListInstanceVolumeAttachmentsParams>(compute, &CC::ListInstanceVolumeAttachments, In("i1")),
       "server 400"},
      {"409 to a floating IP binding is unlisted", "PUT", fip, fake::Reply::Json(409, kErrorReply),
       Op<FipParams>(compute, &CC::CreateInstanceNetworkInterfaceFloatingIPBinding, OnNic("i1-nic0", "fip1")),
       "container 409"},
      {"400 to a floating IP read is unlisted", "GET", fip, fake::Reply::Json(400, "plain text"),
       Op<FipParams>(compute, &CC::GetNetworkInterfaceFloatingIP, OnNic("i1-nic0", "fip1")), "server 400"},
      {"403 to an interface create is unlisted", "POST", "/v1/instances/i1/network_interfaces",
       fake::Reply::Json(403, ""),
       Op<compute::CreateInstanceNetworkInterfaceParams>(compute, &CC::CreateInstanceNetworkInterface, In("i1")),
       "server 403"},
      {"success that does not decode", "GET", "/v1/instances/i1", fake::Reply::Json(200, R"({"memory":"8"})"),
       Op<compute::InstanceParams>(compute, &CC::GetInstance, Id("i1")),
       "error 200: Response HTTP Status Code: 200\njson: cannot decode string into a value of type int64 at \"memory\""},
  };
  // Each reply is scripted immediately before its call, so the call sees that row's reply.
  for (const auto& c : cases) {
    server.Script(c.method, c.path, c.reply);
    EXPECT_EQ(c.call(), c.want) << c.name;
  }

  // An empty success body still gives a payload, with nothing set.
  server.Script("GET", "/v1/instances/i1/disks/i1-disk1", fake::Reply::Json(200, ""));
  // Both empty-body replies are scripted before either read.
  server.Script("GET", "/v1/instances/i1/initialization", fake::Reply::Json(200, ""));
  instances::GetInstanceDiskParams disk;
  Item("i1", "i1-disk1")(disk);
  auto got = instances.GetInstanceDisk(disk);
  ASSERT_TRUE(got && got->Payload);
  // An empty 200 body still yields a payload, and it serializes the same as a default-constructed
  // InstanceDisk.
  EXPECT_EQ(api::ToJSON(*got->Payload), api::ToJSON(models::InstanceDisk{}));
  compute::InstanceParams init;
  init.ID = "i1";
  auto values = compute.GetInstanceInitialization(init);
  ASSERT_TRUE(values && values->Payload);
  // The initialization payload likewise has neither keys nor a password.
  EXPECT_FALSE(values->Payload->Keys || values->Payload->Password);
}

// Statuses seen by `reads` reads of an instance.
std::vector<std::string> Statuses(CC& compute, const std::string& id, int reads) {
  // Each read counts against the fake's pending reads. A status the payload lacks shows as "?",
  // and a failed read shows its Kind text.
  std::vector<std::string> seen;
  for (int i = 0; i < reads; i++) {
    compute::InstanceParams get;
    get.ID = id;
    auto got = compute.GetInstance(get);
    seen.push_back(got && got->Payload ? got->Payload->Status.value_or("?") : Kind(got.error()));
  }
  return seen;
}

TEST_F(InstanceOps, NewInstanceIsPendingAndActionsPassThroughTheirStatus) {
  using V = std::vector<std::string>;
  // With 2 pending reads, a new or acting instance reports its transitional status twice and then
  // settles. This is traced in the Statuses checks below.
  api.SetPendingRequests(2);
  compute::CreateInstanceParams create;
  auto& body = create.Body.emplace();
  body.Profile.emplace().Name = "bx2-2x8";
  // Only the profile, zone and primary interface are set, so the instance gets no name.
  body.Zone.emplace().Name = "us-south-3";
  body.PrimaryNetworkInterface.emplace().Subnet = models::SubnetIdentity{"s1"};
  auto made = compute.CreateInstance(create);
  ASSERT_TRUE(made && made->Payload);
  // The create reply already shows "pending". It is not one of the three reads checked next, which
  // give pending, pending, running.
  EXPECT_EQ(made->Payload->Status, "pending");
  const std::string id = *made->Payload->ID;
  EXPECT_EQ(Statuses(compute, id, 3), (V{"pending", "pending", "running"}));

  auto act = [&](const char* type) {
    compute::CreateInstanceActionParams p;
    p.InstanceID = id;
    p.Body.emplace().Type = type;
    // Each action's result is summed but not checked; the Statuses check that follows shows its
    // effect.
    return Sum(compute.CreateInstanceAction(p));
  };
  compute::UpdateInstanceParams resize;
  resize.ID = id;
  resize.Body.emplace().Profile.emplace().Name = "gx2-8x64x1v100";
  // The instance is running, so the resize is refused exactly as in the Instances table.
  EXPECT_EQ(Sum(compute.UpdateInstance(resize)), "UpdateInstanceBadRequest 400");  // still running
  act("stop");
  EXPECT_EQ(Statuses(compute, id, 3), (V{"stopping", "stopping", "stopped"}));
  // The same resize succeeds once the instance is stopped, and the payload then carries the GPU
  // and vCPU figures of the new profile.
  auto resized = compute.UpdateInstance(resize);
  ASSERT_TRUE(resized && resized->Payload);
  EXPECT_EQ(api::ToJSON(resized->Payload->Gpu),
            R"({"count":1,"manufacturer":"nvidia","memory":16384,"model":"Tesla V100"})");
  EXPECT_EQ(api::ToJSON(resized->Payload->Vcpu), R"({"architecture":"amd64","count":8})");
  // start and reboot each go through two transitional reads before returning to running.
  act("start");
  EXPECT_EQ(Statuses(compute, id, 3), (V{"starting", "starting", "running"}));
  act("reboot");
  EXPECT_EQ(Statuses(compute, id, 3), (V{"restarting", "restarting", "running"}));
}

// A boot volume meant to outlive its instance is sent so, and kept so.
TEST_F(InstanceOps, AFalseDeleteFlagOfABootVolumeIsSent) {
  // The flag is false, so it must appear in the body rather than be dropped. The same prototype is
  // reused for the template below.
  models::VolumeAttachmentPrototypeInstanceContext boot;
  boot.DeleteVolumeOnInstanceDelete = false;
  auto& volume = boot.Volume.emplace();
  volume.Capacity = 100;
  volume.Profile.emplace().Name = "general-purpose";
  compute::CreateInstanceParams create;
  auto& body = create.Body.emplace();
  body.BootVolumeAttachment = boot;
  body.Image.emplace().ID = "img1";
  // The body has no profile, zone or interface, so the fake takes those from t1.
  body.SourceTemplate.emplace().ID = "t1";
  auto made = compute.CreateInstance(create);
  ASSERT_TRUE(made && made->Payload);
  // The expected body has its keys sorted and the nested volume written in full.
  EXPECT_EQ(Last("POST", "/v1/instances").body,
            R"({"boot_volume_attachment":{"delete_volume_on_instance_delete":false,"volume":{"capacity":100,)"
            R"("profile":{"name":"general-purpose"}}},"image":{"id":"img1"},"source_template":{"id":"t1"}})");
  // The rest came from the template.
  EXPECT_EQ(made->Payload->Profile->Name, "bx2-2x8");
  EXPECT_EQ(made->Payload->Zone->Name, "us-south-2");
  // s2 is t1's subnet, not one given in the request.
  EXPECT_EQ(made->Payload->PrimaryNetworkInterface->Subnet->ID, "s2");

  // Boot attachments are addressed as the instance ID plus "-boot". A failed read returns true, so
  // a failure cannot pass the EXPECT_FALSE that follows.
  auto flag = [&](const std::string& instance) {
    compute::InstanceItemParams p;
    p.InstanceID = instance;
    p.ID = instance + "-boot";
    auto got = compute.GetInstanceVolumeAttachment(p);
    return got && got->Payload ? got->Payload->DeleteVolumeOnInstanceDelete : true;
  };
  EXPECT_FALSE(flag(*made->Payload->ID));
  // i1 was seeded without the flag and reads back as true.
  EXPECT_TRUE(flag("i1"));  // the default for a boot volume

  instances::CreateInstanceTemplateParams tmpl;
  auto& tb = tmpl.Body.emplace();
  tb.BootVolumeAttachment = boot;
  tb.Profile.emplace().Name = "bx2-2x8";
  auto stored = instances.CreateInstanceTemplate(tmpl);
  ASSERT_TRUE(stored && stored->Payload && stored->Payload->BootVolumeAttachment);
  // The template keeps the false flag too.
  EXPECT_EQ(stored->Payload->BootVolumeAttachment->DeleteVolumeOnInstanceDelete, false);
}

// An instance shows what hangs off it; once deleted, its volumes and floating IPs are free.
TEST_F(InstanceOps, AnInstanceHoldsItsPartsUntilDeleted) {
  // fip1 is bound first so that i1's primary interface lists it.
  compute::NetworkInterfaceFloatingIPParams bind;
  OnNic("i1-nic0", "fip1")(bind);
  ASSERT_TRUE(compute.CreateInstanceNetworkInterfaceFloatingIPBinding(bind));
  compute::InstanceParams get;
  get.ID = "i1";
  auto i1 = compute.GetInstance(get);
  ASSERT_TRUE(i1 && i1->Payload);
  // The embedded floating IP carries an href built on the API base URL, and its unset fields
  // serialize as null.
  EXPECT_EQ(api::ToJSON(i1->Payload->PrimaryNetworkInterface->FloatingIps),
            R"([{"address":"169.0.0.1","deleted":{"more_info":null},"href":")" + api.BaseUrl() +
                R"(/floating_ips/fip1","id":"fip1","name":null}])");
  // Attachments come back as the boot attachment followed by the data attachment.
  std::vector<std::string> attachments;
  for (const auto& a : *i1->Payload->VolumeAttachments) attachments.push_back(*a->ID);
  EXPECT_EQ(attachments, (std::vector<std::string>{"i1-boot", "i1-att1"}));
  EXPECT_EQ(i1->Payload->BootVolumeAttachment->Volume->Name, "volume-1");
  // The disk comes from i1's profile and is read here by interface type and size.
  EXPECT_EQ(api::ToJSON(i1->Payload->Disks->at(0)->InterfaceType), R"("nvme")");
  EXPECT_EQ(i1->Payload->Disks->at(0)->Size, 75);
  EXPECT_EQ(i1->Payload->Vpc->ID, "v1");

  // Deleting i1 must free vol1 and fip1. Both are then claimed by i2, which would otherwise fail
  // with the errors the earlier tables showed.
  ASSERT_TRUE(compute.DeleteInstance(get));
  compute::CreateInstanceVolumeAttachmentParams attach;
  attach.InstanceID = "i2";
  attach.Body.emplace().Volume.emplace().ID = "vol1";
  EXPECT_EQ(Sum(compute.CreateInstanceVolumeAttachment(attach)), "attachment-2");
  compute::NetworkInterfaceFloatingIPParams rebind;
  rebind.InstanceID = "i2";
  rebind.NetworkInterfaceID = "i2-nic0";
  rebind.ID = "fip1";
  EXPECT_EQ(Sum(compute.CreateInstanceNetworkInterfaceFloatingIPBinding(rebind)), "fip1");
}

// Each kind of figure decodes from the profiles of the fake.
TEST_F(InstanceOps, ProfileFigures) {
  // cx2-flex carries range, enum and dependent figures, and bx2-2x8 the fixed ones. Each figure
  // serializes its own fields plus null for the unset ones.
  compute::GetInstanceProfileParams p;
  p.Name = "cx2-flex";
  auto flex = compute.GetInstanceProfile(p);
  ASSERT_TRUE(flex && flex->Payload);
  const models::InstanceProfile& f = *flex->Payload;
  EXPECT_EQ(api::ToJSON(f.Memory), R"({"default":4,"max":16,"min":2,"step":2,"type":"range","values":null})");
  EXPECT_EQ(api::ToJSON(f.VcpuCount), R"({"default":2,"type":"enum","values":[2,4,8]})");
  // The dependent bandwidth carries "values" while the dependent port speed carries "value", so
  // the two decode to different shapes.
  EXPECT_EQ(api::ToJSON(f.Bandwidth), R"({"type":"dependent","values":null})");
  EXPECT_EQ(api::ToJSON(f.PortSpeed), R"({"type":"dependent","value":null})");
  EXPECT_EQ(api::ToJSON(f.OsArchitecture), R"({"default":"amd64","type":"enum","values":["amd64","s390x"]})");
  EXPECT_EQ(api::ToJSON(f.Disks),
            R"([{"quantity":{"default":2,"max":4,"min":1,"step":1,"type":"range","values":null},)"
            R"("size":{"default":100,"type":"enum","values":[100,200]},)"
            R"("supported_interface_types":{"default":"virtio_blk","type":"enum","values":["virtio_blk","nvme"]}}])");
  // The same parameters are reused with only the name changed.
  p.Name = "bx2-2x8";
  auto fixed = compute.GetInstanceProfile(p);
  ASSERT_TRUE(fixed && fixed->Payload);
  EXPECT_EQ(api::ToJSON(fixed->Payload->Bandwidth), R"({"type":"fixed","value":4000,"values":null})");
  EXPECT_EQ(api::ToJSON(fixed->Payload->VcpuArchitecture), R"({"default":"amd64","type":"fixed","value":"amd64"})");
}

}  // namespace
}  // namespace qv::optest

// The dedicated host and placement group records: replies decoded and written back, one
// fixture per way a member is held, and the bodies a caller fills.
#include <gtest/gtest.h>

#include "models/dedicated_host.hpp"
#include "models/dedicated_host_disk.hpp"
#include "models/dedicated_host_group.hpp"
#include "models/dedicated_host_profile.hpp"
#include "models/placement_group.hpp"
#include "unit/shared/record_trips.hpp"

namespace qv::models {
namespace {

using testing::RoundTrip;
using testing::RunTrips;
using testing::TripCase;

// Each case names the record type to decode, the reply text, and either the text that decoding and
// re-encoding must give or an error beginning with "error:". The expected texts list keys in
// alphabetical order whatever order the input used. Required members come out as null when absent.
// Zeros are treated per member: memory 0 and an empty disks list are written back, while
// port_speed 0, socket_count 0, provisionable false and an empty state are dropped. Inside a
// nested record, vcpu count 0 is kept, but available_vcpu percentage 0 is dropped.
TEST(DedicatedHostRecords, RoundTrip) {
  // Nested references that are present gain their own required members as nulls. For example,
  // group {"id":"g"} comes back with crn, href and name null, and a null item inside instances
  // stays null in place.
  const TripCase cases[] = {
      {"empty host: required null, optional left out", RoundTrip<DedicatedHost>, "{}",
       R"({"admin_state":null,"available_memory":null,"available_vcpu":null,"created_at":null,"crn":null,)"
       R"("disks":null,"group":null,"href":null,"id":null,"instance_placement_enabled":null,"instances":null,)"
       R"("lifecycle_state":null,"name":null,"profile":null,"resource_group":null,)"
       R"("supported_instance_profiles":null,"zone":null})"},
      {"host zeros: memory 0 and placement false kept, other zeros left out", RoundTrip<DedicatedHost>,
       R"({"memory":0,"port_speed":0,"socket_count":0,"provisionable":false,"state":"","instance_placement_enabled":false,
           "available_memory":0,"disks":[],"instances":[],"supported_instance_profiles":[]})",
       R"({"admin_state":null,"available_memory":0,"available_vcpu":null,"created_at":null,"crn":null,"disks":[],)"
       R"("group":null,"href":null,"id":null,"instance_placement_enabled":false,"instances":[],)"
       R"("lifecycle_state":null,"memory":0,"name":null,"profile":null,"resource_group":null,)"
       R"("supported_instance_profiles":[],"zone":null})"},
      {"host values between the required ones", RoundTrip<DedicatedHost>,
       R"({"vcpu":{"count":0},"state":"migrating","socket_count":2,"provisionable":true,"port_speed":1000,
           "available_vcpu":{"architecture":"amd64","count":4,"percentage":0},"lifecycle_state":"suspended",
           "group":{"id":"g"},"profile":{"name":"p"},"instances":[null,{"id":"i"}],"zone":{"name":"z"}})",
       R"({"admin_state":null,"available_memory":null,"available_vcpu":{"architecture":"amd64","count":4},)"
       R"("created_at":null,"crn":null,"disks":null,"group":{"crn":null,"href":null,"id":"g","name":null},)"
       R"("href":null,"id":null,"instance_placement_enabled":null,)"
       R"("instances":[null,{"crn":null,"deleted":{"more_info":null},"href":null,"id":"i","name":null}],)"
       R"("lifecycle_state":"suspended","name":null,"port_speed":1000,"profile":{"href":null,"name":"p"},)"
       R"("provisionable":true,"resource_group":null,"socket_count":2,"state":"migrating",)"
       R"("supported_instance_profiles":null,"vcpu":{"architecture":null,"count":0},)"
       R"("zone":{"href":null,"name":"z"}})"},
      {"available vcpu percentage kept when set", RoundTrip<DedicatedHostVCPU>, R"({"percentage":101})",
       R"({"architecture":null,"count":null,"percentage":101})"},
      {"empty page: the list before first", RoundTrip<DedicatedHostCollection>, "{}",
       R"({"dedicated_hosts":null,"first":null,"limit":0,"total_count":0})"},
      {"page with next: href once", RoundTrip<DedicatedHostCollection>,
       R"({"next":{"href":"https://h/n"},"first":{"href":"https://h/f"},"dedicated_hosts":[],"limit":1})",
       R"({"dedicated_hosts":[],"first":{"href":"https://h/f"},"limit":1,"next":{"href":"https://h/n"},)"
       R"("total_count":0})"},
      {"wrong kind fails the reply", RoundTrip<DedicatedHost>, R"({"instance_placement_enabled":"yes"})",
       "error: json: cannot decode string into a value of type bool at \"instance_placement_enabled\""},
  };
  // A failing decode yields the error text, and the path it gives, such as
  // "instance_placement_enabled", names the member whose JSON kind did not match.
  RunTrips(cases);
}

// An absent interface_type is written as empty text rather than null, so a disk never loses that
// key. Duplicates in supported_instance_interface_types are kept as given, and each instance disk
// reference gains deleted.more_info, href, name and resource_type as nulls.
TEST(DedicatedHostDiskRecords, RoundTrip) {
  const TripCase cases[] = {
      {"empty disk: interface type as empty text", RoundTrip<DedicatedHostDisk>, "{}",
       R"({"available":null,"created_at":null,"href":null,"id":null,"instance_disks":null,"interface_type":"",)"
       R"("name":null,"provisionable":null,"resource_type":null,"size":null,)"
       R"("supported_instance_interface_types":null})"},
      {"disk zeros and empty lists kept, empty lifecycle state left out", RoundTrip<DedicatedHostDisk>,
       R"({"available":0,"size":0,"provisionable":false,"lifecycle_state":"","instance_disks":[],
           "supported_instance_interface_types":[],"interface_type":"sata"})",
       R"({"available":0,"created_at":null,"href":null,"id":null,"instance_disks":[],"interface_type":"sata",)"
       R"("name":null,"provisionable":false,"resource_type":null,"size":0,"supported_instance_interface_types":[]})"},
      {"instance disks as references", RoundTrip<DedicatedHostDisk>,
       R"({"lifecycle_state":"stable","instance_disks":[{"id":"d"}],"supported_instance_interface_types":["nvme","nvme"]})",
       R"({"available":null,"created_at":null,"href":null,"id":null,"instance_disks":[{"deleted":{"more_info":null},)"
       R"("href":null,"id":"d","name":null,"resource_type":null}],"interface_type":"","lifecycle_state":"stable",)"
       R"("name":null,"provisionable":null,"resource_type":null,"size":null,)"
       R"("supported_instance_interface_types":["nvme","nvme"]})"},
      {"empty disk list", RoundTrip<DedicatedHostDiskCollection>, "{}", R"({"disks":null})"},
  };
  // Each case in the disk table runs through the same trip runner as the host table.
  RunTrips(cases);
}

// The profile's disks member behaves unlike the host's: an empty list reads as absent, so "disks"
// drops out of the output. A range whose type and value are both empty text comes out as an empty
// object, not null.
TEST(DedicatedHostProfileRecords, RoundTrip) {
  // Composite disk members keep only the members of the variant their type picks. For example, the
  // quantity variant drops "extra":1, the interface list drops the empty default, and a size with
  // no type gets "type":null. A composite given as a string fails with the composite's type name
  // in the error.
  const TripCase cases[] = {
      {"empty profile: class and family as empty text, no disks", RoundTrip<DedicatedHostProfile>, R"({"disks":[]})",
       R"({"class":"","family":"","href":null,"memory":null,"name":null,"socket_count":null,)"
       R"("supported_instance_profiles":null,"vcpu_architecture":null,"vcpu_count":null})"},
      {"range with type and value alone, empty architecture", RoundTrip<DedicatedHostProfile>,
       R"({"vcpu_count":{"value":4,"type":"fixed"},"vcpu_architecture":{"type":"","value":""},"family":"Memory"})",
       R"({"class":"","family":"Memory","href":null,"memory":null,"name":null,"socket_count":null,)"
       R"("supported_instance_profiles":null,"vcpu_architecture":{},"vcpu_count":{"default":null,"max":null,)"
       R"("min":null,"step":null,"type":"fixed","value":4,"values":null}})"},
      {"range with every member", RoundTrip<DedicatedHostProfileRange>,
       R"({"values":[2,2],"value":0,"type":"enum","step":1,"min":0,"max":8,"default":2})",
       R"({"default":2,"max":8,"min":0,"step":1,"type":"enum","value":0,"values":[2,2]})"},
      {"disks: a null item kept, composites written as their variant", RoundTrip<DedicatedHostProfile>,
       R"({"disks":[null,{"quantity":{"type":"fixed","value":2,"extra":1},"size":{"value":960},
           "interface_type":{"type":"fixed","value":"nvme"},
           "supported_instance_interface_types":{"type":"enum","value":["nvme"],"default":""}}]})",
       R"({"class":"","disks":[null,{"interface_type":{"type":"fixed","value":"nvme"},)"
       R"("quantity":{"type":"fixed","value":2},"size":{"type":null,"value":960},)"
       R"("supported_instance_interface_types":{"type":"enum","value":["nvme"],"values":null}}],"family":"",)"
       R"("href":null,"memory":null,"name":null,"socket_count":null,"supported_instance_profiles":null,)"
       R"("vcpu_architecture":null,"vcpu_count":null})"},
      {"null composites read as absent", RoundTrip<DedicatedHostProfileDisk>, R"({"quantity":null,"size":null})",
       R"({"interface_type":null,"quantity":null,"size":null,"supported_instance_interface_types":null})"},
      {"a composite that is not an object fails", RoundTrip<DedicatedHostProfileDisk>, R"({"quantity":"2"})",
       "error: json: cannot decode string into DedicatedHostProfileDiskQuantity of type object at \"quantity\""},
      {"supported interfaces with default and values", RoundTrip<DedicatedHostProfileDiskSupportedInterfaces>,
       R"({"values":[],"default":"nvme"})", R"({"default":"nvme","type":null,"value":null,"values":[]})"},
      {"empty page", RoundTrip<DedicatedHostProfileCollection>, "{}",
       R"({"first":null,"limit":0,"profiles":null,"total_count":0})"},
      {"page with a null profile and next", RoundTrip<DedicatedHostProfileCollection>,
       R"({"profiles":[null],"next":{"href":"https://h/n"},"limit":1,"total_count":2})",
       R"({"first":null,"limit":1,"next":{"href":"https://h/n"},"profiles":[null],"total_count":2})"},
      {"reference", RoundTrip<DedicatedHostProfileReference>, "{}", R"({"href":null,"name":null})"},
  };
  // The error case in the profile table checks that the decoder names the expected object type and
  // the member path "quantity".
  RunTrips(cases);
}

// For a group, empty class and family are left out, unlike the disk's interface type. A timestamp
// read without fractional seconds is written back with three zero millisecond digits. An unknown
// resource_type on a host reference is kept only on the reference that carried it.
TEST(DedicatedHostGroupRecords, RoundTrip) {
  const TripCase cases[] = {
      {"empty group: class and family left out", RoundTrip<DedicatedHostGroup>, R"({"class":"","family":""})",
       R"({"created_at":null,"crn":null,"dedicated_hosts":null,"href":null,"id":null,"name":null,)"
       R"("resource_group":null,"supported_instance_profiles":null,"zone":null})"},
      {"group with hosts", RoundTrip<DedicatedHostGroup>,
       R"({"zone":{"name":"1z","href":"https://z"},"family":"Memory","class":"c","dedicated_hosts":[{"id":"h"},
           {"id":"k","resource_type":"dedicated_host_group"}],"supported_instance_profiles":[],"created_at":"2021-01-19T12:00:00Z"})",
       R"({"class":"c","created_at":"2021-01-19T12:00:00.000Z","crn":null,)"
       R"("dedicated_hosts":[{"crn":null,"href":null,"id":"h","name":null},)"
       R"({"crn":null,"href":null,"id":"k","name":null,"resource_type":"dedicated_host_group"}],"family":"Memory",)"
       R"("href":null,"id":null,"name":null,"resource_group":null,"supported_instance_profiles":[],)"
       R"("zone":{"href":"https://z","name":"1z"}})"},
      {"empty page: first before the list", RoundTrip<DedicatedHostGroupCollection>, "{}",
       R"({"first":null,"groups":null,"limit":0,"total_count":0})"},
  };
  // The empty page shows that group pages write first ahead of the list key, following the same
  // alphabetical order as the other records.
  RunTrips(cases);
}

// The placement group writes lifecycle_state as empty text when absent and drops
// dedicated_host_group entirely. Its collection writes limit and total_count as null when absent,
// where the host and profile pages write 0. Error paths join nested member names with dots, as in
// "first.href".
TEST(PlacementGroupRecords, RoundTrip) {
  const TripCase cases[] = {
      {"empty group: lifecycle state as empty text, no host group", RoundTrip<PlacementGroup>, "{}",
       R"({"created_at":null,"crn":null,"href":null,"id":null,"lifecycle_state":"","name":null,)"
       R"("resource_group":null,"resource_type":null,"strategy":null})"},
      {"group in a host group", RoundTrip<PlacementGroup>,
       R"({"strategy":"power_spread","dedicated_host_group":{"id":"g","name":"n"},"lifecycle_state":"stable"})",
       R"({"created_at":null,"crn":null,"dedicated_host_group":{"crn":null,"href":null,"id":"g","name":"n"},)"
       R"("href":null,"id":null,"lifecycle_state":"stable","name":null,"resource_group":null,)"
       R"("resource_type":null,"strategy":"power_spread"})"},
      {"empty page: limit and total null", RoundTrip<PlacementGroupCollection>, "{}",
       R"({"first":null,"limit":null,"placement_groups":null,"total_count":null})"},
      {"page links carry href twice", RoundTrip<PlacementGroupCollection>,
       R"({"first":{"href":"https://h/f"},"next":{"href":"https://h/n?start=2"},"limit":0,"total_count":0,
           "placement_groups":[null]})",
       R"({"first":{"href":"https://h/f","href":"https://h/f"},"limit":0,)"
       R"("next":{"href":"https://h/n?start=2","href":"https://h/n?start=2"},"placement_groups":[null],)"
       R"("total_count":0})"},
      {"link without href", RoundTrip<PlacementGroupCollectionNext>, "{}", R"({"href":null})"},
      {"link whose href is a number fails", RoundTrip<PlacementGroupCollection>, R"({"first":{"href":7}})",
       "error: json: cannot decode number 7 into a value of type string at \"first.href\""},
  };
  // These placement group cases go through the same runner, so the error text here must match
  // exactly, including the quoted dotted path.
  RunTrips(cases);
}

// Request bodies encode only what the caller set, plus the required members as null. An untouched
// patch becomes "{}", and an untouched prototype writes its required references as null.
TEST(DedicatedHostRecords, Bodies) {
  DedicatedHostPatch placement_off;
  placement_off.InstancePlacementEnabled = false;
  DedicatedHostPrototype host;
  // emplace() creates the optional reference and returns it, so its ID is set in the same
  // expression. Optional members are left out when never emplaced, as resource_group is in the
  // empty prototype.
  host.Group.emplace().ID = "g";
  host.Profile.emplace().Name = "p";
  host.ResourceGroup.emplace().ID = "rg";
  DedicatedHostGroupPrototype group;
  // An empty Class is left out of the body, so the group body shows only name and the required
  // zone as null.
  group.Class = "";
  group.Name = "n";
  PlacementGroupPrototype spread;
  spread.Strategy = "host_spread";
  // Each pair holds the encoded text and the expected text. Every body is encoded before any
  // comparison runs.
  const std::pair<std::string, std::string> cases[] = {
      {api::ToJSON(placement_off), R"({"instance_placement_enabled":false})"},
      {api::ToJSON(DedicatedHostPatch{}), "{}"},
      {api::ToJSON(DedicatedHostPrototype{}), R"({"group":null,"profile":null})"},
      {api::ToJSON(host), R"({"group":{"id":"g"},"profile":{"name":"p"},"resource_group":{"id":"rg"}})"},
      {api::ToJSON(group), R"({"name":"n","zone":null})"},
      {api::ToJSON(DedicatedHostGroupPatch{}), "{}"},
      {api::ToJSON(DedicatedHostDiskPatch{}), "{}"},
      {api::ToJSON(PlacementGroupPrototype{}), R"({"strategy":null})"},
      {api::ToJSON(spread), R"({"strategy":"host_spread"})"},
      {api::ToJSON(PlacementGroupPatch{}), "{}"},
  };
  // Only the pair is reported on failure, so a mismatch is identified by the two texts themselves.
  for (const auto& [got, want] : cases) EXPECT_EQ(got, want);
}

}  // namespace
}  // namespace qv::models

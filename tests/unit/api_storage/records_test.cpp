// The storage records (backup policy plans and policies, share targets, shares and share
// profiles, snapshots, volumes): each kind decoded from a reply and written back, the bodies as
// the user fills them, the composite page links, and the fake's seeded records.
#include <gtest/gtest.h>

#include "fake/regional_api.hpp"
#include "fake/storage_api.hpp"
#include "fake/storage_records.hpp"
#include "models/backup_policy.hpp"
#include "models/backup_policy_plan.hpp"
#include "models/share.hpp"
#include "models/share_profile.hpp"
#include "models/share_target.hpp"
#include "models/snapshot.hpp"
#include "models/volume.hpp"
#include "unit/shared/record_trips.hpp"

namespace qv::models {
namespace {

using testing::RoundTrip;
using testing::RunTrips;
using testing::TripCase;

// Plan replies decode into PolicyPlan and are written back with keys sorted whatever their input
// order, and created_at gains milliseconds ("12:00:00Z" becomes "12:00:00.000Z"). lifecycle_state
// is plain text, written as "" when absent, while retention is left out until the reply holds one.
// A trigger whose only frequency is "" writes {}, so empty text inside it is dropped. A wrong JSON
// type fails the whole decode with an error naming the key.
TEST(BackupPolicyPlanRecords, RoundTrip) {
  // Each TripCase holds a name, the converter, the reply text and the text expected back. A failed
  // decode gives text starting "error:", so failure cases compare like any other.
  const TripCase cases[] = {
      {"empty plan: lifecycle state written as empty text", RoundTrip<PolicyPlan>, "{}",
       R"({"active":null,"created_at":null,"href":null,"id":null,"lifecycle_state":"","name":null,)"
       R"("propagate_resource_backup_tags":null,"resource_type":null,"trigger":null})"},
      {"full plan in another key order", RoundTrip<PolicyPlan>,
       R"({"trigger":{"start_time":"01:00","frequency":"daily"},"retention":{"delete_after_days":30},
           "resource_type":"backup_policy_plan","propagate_resource_backup_tags":false,"name":"-daily",
           "lifecycle_state":"suspended","id":"p","href":"https://p","created_at":"2021-01-19T12:00:00Z","active":false})",
       R"({"active":false,"created_at":"2021-01-19T12:00:00.000Z","href":"https://p","id":"p",)"
       R"("lifecycle_state":"suspended","name":"-daily","propagate_resource_backup_tags":false,)"
       R"("resource_type":"backup_policy_plan","retention":{"delete_after_days":30},)"
       R"("trigger":{"frequency":"daily","start_time":"01:00"}})"},
      {"empty trigger and retention", RoundTrip<PolicyPlan>, R"({"trigger":{"frequency":""},"retention":{}})",
       R"({"active":null,"created_at":null,"href":null,"id":null,"lifecycle_state":"","name":null,)"
       R"("propagate_resource_backup_tags":null,"resource_type":null,"retention":{},"trigger":{}})"},
      {"an active that is text fails the reply", RoundTrip<PolicyPlan>, R"({"active":"yes"})",
       "error: json: cannot decode string into a value of type bool at \"active\""},
      {"plans of a policy, a null item kept", RoundTrip<PolicyPlanCollection>, R"({"plans":[null]})",
       R"({"plans":[null]})"},
      {"empty plans", RoundTrip<PolicyPlanCollection>, "{}", R"({"plans":null})"},
      {"reference without deleted", RoundTrip<PolicyPlanReference>, R"({"id":"p"})",
       R"({"deleted":{"more_info":null},"href":null,"id":"p","name":null,"resource_type":null})"},
      {"prototype array with a null item", RoundTrip<PolicyPlanPrototypeArray>, R"([null,{"active":true}])",
       R"([null,{"active":true,"backup_tags_to_apply":null,"propagate_resource_backup_tags":null,"trigger":null}])"},
  };
  // Each case's converter is run on its input and the result is compared with its expected text.
  RunTrips(cases);
}

// A plan prototype writes active, backup_tags_to_apply, propagate_resource_backup_tags and trigger
// even when unset, as null, but leaves out name and retention until they are set; an empty name is
// left out too, as set_false shows.
TEST(BackupPolicyPlanRecords, Bodies) {
  PolicyPlanPrototype unset;
  // Every member is set here to its empty or false value, so the expected text shows which of
  // those values are written and which are dropped: false stays false and an empty tag list stays
  // [], while the empty name vanishes.
  PolicyPlanPrototype set_false{.Active = false,
                                .BackupTagsToApply = std::vector<TagItems>{},
                                .Name = "",
                                .PropagateResourceBackupTags = false,
                                .Retention = {},
                                .Trigger = {}};
  // emplace() returns the new retention, so DeleteAfterDays is set to 0 on the object the
  // prototype holds.
  set_false.Retention.emplace().DeleteAfterDays = 0;
  // A trigger that exists with nothing in it is written as {}, not null; only a trigger that was
  // never emplaced is written as null.
  set_false.Trigger.emplace();
  EXPECT_EQ(api::ToJSON(unset),
            R"({"active":null,"backup_tags_to_apply":null,"propagate_resource_backup_tags":null,"trigger":null})");
  // A retention of 0 days is sent, so that the API judges it instead of applying its default.
  EXPECT_EQ(api::ToJSON(set_false), R"({"active":false,"backup_tags_to_apply":[],)"
                                    R"("propagate_resource_backup_tags":false,"retention":{"delete_after_days":0},)"
                                    R"("trigger":{}})");
  EXPECT_EQ(api::ToJSON(PolicyPlanRetentionRetention{}), "{}");
  // Every patch member is optional, so an untouched patch sends an empty object.
  EXPECT_EQ(api::ToJSON(PolicyPlanPatch{}), "{}");
}

// Policy replies keep an empty list as [] and an absent one as null, so the two stay apart.
// PolicyCollection's limit and total_count are nullable, unlike ShareCollection's further down.
// Its first and next links are composite and write href twice, and a null or absent next is left
// out on writing.
TEST(BackupPolicyRecords, RoundTrip) {
  const TripCase cases[] = {
      {"empty policy", RoundTrip<Policy>, "{}",
       R"({"backup_resource":null,"created_at":null,"crn":null,"href":null,"id":null,"lifecycle_state":"",)"
       R"("name":null,"plans":null,"resource_backup_tags":null,"resource_group":null,"resource_type":null})"},
      {"empty lists kept", RoundTrip<Policy>, R"({"plans":[],"resource_backup_tags":[],"backup_resource":[]})",
       R"({"backup_resource":[],"created_at":null,"crn":null,"href":null,"id":null,"lifecycle_state":"",)"
       R"("name":null,"plans":[],"resource_backup_tags":[],"resource_group":null,"resource_type":null})"},
      {"empty collection: its own integers are null", RoundTrip<PolicyCollection>, "{}",
       R"({"backup_policies":null,"first":null,"limit":null,"total_count":null})"},
      {"collection links write href twice", RoundTrip<PolicyCollection>,
       R"({"total_count":0,"next":{"href":"https://h/v1/backup_policies?start=b"},"limit":1,
           "first":{"href":"https://h/v1/backup_policies"},"backup_policies":[]})",
       R"({"backup_policies":[],"first":{"href":"https://h/v1/backup_policies","href":"https://h/v1/backup_policies"},)"
       R"("limit":1,"next":{"href":"https://h/v1/backup_policies?start=b","href":"https://h/v1/backup_policies?start=b"},)"
       R"("total_count":0})"},
      {"collection without next, first null", RoundTrip<PolicyCollection>, R"({"first":null,"next":null})",
       R"({"backup_policies":null,"first":null,"limit":null,"total_count":null})"},
  };
  RunTrips(cases);
}

TEST(BackupPolicyRecords, Bodies) {
  // backup_resource and resource_backup_tags are still written as null, while name and
  // resource_group, like plans, are dropped when unset.
  PolicyPrototype bare;  // no plans: the key is left out
  PolicyPrototype full{.BackupResource = std::vector<std::string>{"volume"},
                       .Name = "p",
                       .Plans = {},
                       .ResourceBackupTags = std::vector<TagItems>{},
                       .ResourceGroup = {}};
  // Plans holds optional items: emplace_back adds an empty slot and emplace fills it, so the item
  // is written as a whole plan prototype with its nulls.
  full.Plans.emplace_back().emplace().Active = true;
  // Only the id of the resource group is set, and only that key appears inside it.
  full.ResourceGroup.emplace().ID = "g";
  EXPECT_EQ(api::ToJSON(bare), R"({"backup_resource":null,"resource_backup_tags":null})");
  EXPECT_EQ(api::ToJSON(full),
            R"({"backup_resource":["volume"],"name":"p","plans":[{"active":true,"backup_tags_to_apply":null,)"
            R"("propagate_resource_backup_tags":null,"trigger":null}],"resource_backup_tags":[],)"
            R"("resource_group":{"id":"g"}})");
  // Like the plan patch, an empty policy patch writes {}.
  EXPECT_EQ(api::ToJSON(PolicyPatch{}), "{}");
}

// The link composites of the backup policy and share profile pages: a page link and an
// own href, each written; the own one holds any JSON value.
TEST(CompositePageLinks, EachPartWritten) {
  // The first case shows that decoding fills both parts with the one href, so it comes back twice.
  // With neither part set, only the page link's href is written, as null, and the own href is left
  // out. With href given twice, the last value wins for both parts. A number where text is wanted
  // fails. Inside a share profile page the error path reads "first.href", and the whole page
  // fails, not just the link.
  const TripCase cases[] = {
      {"read from a reply: href twice", RoundTrip<CompositePageLink>, R"({"href":"https://f"})",
       R"({"href":"https://f","href":"https://f"})"},
      {"neither part: one null href", RoundTrip<CompositePageLink>, "{}", R"({"href":null})"},
      {"href given twice: the last fills both", RoundTrip<CompositePageLink>,
       R"({"href":"https://a","href":"https://b"})", R"({"href":"https://b","href":"https://b"})"},
      {"an href that is a number fails", RoundTrip<CompositePageLink>, R"({"href":7})",
       "error: json: cannot decode number 7 into a value of type string at \"href\""},
      {"a share profile page whose first href is a number fails whole", RoundTrip<ShareProfileCollection>,
       R"({"first":{"href":7},"profiles":[]})",
       "error: json: cannot decode number 7 into a value of type string at \"first.href\""},
  };
  RunTrips(cases);

  // Only the own href is set, so the page link part is written first, as null, and the own one
  // after it.
  CompositePageLink own_only;
  own_only.Href = "https://own";
  EXPECT_EQ(api::ToJSON(own_only), R"({"href":null,"href":"https://own"})");
  // The decode must succeed before its parts are read; ASSERT stops the test otherwise.
  CompositePageLink decoded;
  ASSERT_TRUE(api::DecodeJSON(R"({"href":"https://h/v1/share/profiles?start=x"})", decoded));
  // PageLink::Href names the base part's member, which the composite's own Href hides; both hold
  // the same decoded text.
  EXPECT_EQ(decoded.PageLink::Href, "https://h/v1/share/profiles?start=x");
  EXPECT_EQ(decoded.Href, "https://h/v1/share/profiles?start=x");
}

// A target writes vpc as null when absent but leaves subnet out. In the subnet reference the
// input's crn "" is not written back, while the vpc reference writes crn as null. An empty
// mount_path that was given stays "". In a prototype array a null item stays null, and an item
// whose only name is "" writes {}.
TEST(ShareTargetRecords, RoundTrip) {
  const TripCase cases[] = {
      {"empty target: subnet left out", RoundTrip<ShareTarget>, "{}",
       R"({"created_at":null,"href":null,"id":null,"lifecycle_state":"","mount_path":null,"name":null,)"
       R"("resource_type":null,"vpc":null})"},
      {"target with subnet and vpc", RoundTrip<ShareTarget>,
       R"({"vpc":{"id":"v"},"subnet":{"id":"s","crn":""},"mount_path":"","name":"-t"})",
       R"({"created_at":null,"href":null,"id":null,"lifecycle_state":"","mount_path":"","name":"-t",)"
       R"("resource_type":null,"subnet":{"deleted":{"more_info":null},"href":null,"id":"s","name":null},)"
       R"("vpc":{"crn":null,"deleted":{"more_info":null},"href":null,"id":"v","name":null}})"},
      {"empty reference", RoundTrip<ShareTargetReference>, "{}",
       R"({"deleted":{"more_info":null},"href":null,"id":null,"name":null,"resource_type":null,"vpc":null})"},
      {"targets of a share", RoundTrip<ShareTargetCollection>, R"({"targets":[]})", R"({"targets":[]})"},
      {"prototype array with a null item", RoundTrip<ShareTargetPrototypeArray>, R"([null,{"name":""}])",
       R"([null,{}])"},
  };
  RunTrips(cases);
  // Subnet and vpc start empty and are filled with an id each through emplace, so each is written
  // as an object holding only "id".
  ShareTargetPrototype both{.Name = "t", .Subnet = {}, .Vpc = {}};
  both.Subnet.emplace().ID = "s";
  both.Vpc.emplace().ID = "v";
  EXPECT_EQ(api::ToJSON(both), R"({"name":"t","subnet":{"id":"s"},"vpc":{"id":"v"}})");
  // Every target prototype member is optional, so an empty prototype writes {}.
  EXPECT_EQ(api::ToJSON(ShareTargetPrototype{}), "{}");
  EXPECT_EQ(api::ToJSON(ShareTargetPatch{}), "{}");
}

// Share replies write profile and zone references with href null when the reply gave only a name.
// ShareCollection's limit and total_count are plain integers and write 0 when absent, and its
// first link is a plain page link written once. ShareProfileCollection instead has nullable
// integers and composite links, and it leaves out a null next. A profile family given as "" stays
// "".
TEST(ShareRecords, RoundTrip) {
  const TripCase cases[] = {
      {"empty share", RoundTrip<Share>, "{}",
       R"({"created_at":null,"crn":null,"encryption":null,"href":null,"id":null,"iops":null,"lifecycle_state":"",)"
       R"("name":null,"profile":null,"resource_group":null,"resource_type":null,"size":null,"targets":null,)"
       R"("zone":null})"},
      {"share with empty targets", RoundTrip<Share>,
       R"({"zone":{"name":"z"},"targets":[],"size":10,"profile":{"name":"tier-3iops"},"iops":100})",
       R"({"created_at":null,"crn":null,"encryption":null,"href":null,"id":null,"iops":100,"lifecycle_state":"",)"
       R"("name":null,"profile":{"href":null,"name":"tier-3iops"},"resource_group":null,"resource_type":null,)"
       R"("size":10,"targets":[],"zone":{"href":null,"name":"z"}})"},
      {"empty collection: plain integers", RoundTrip<ShareCollection>, "{}",
       R"({"first":null,"limit":0,"shares":null,"total_count":0})"},
      {"collection links are plain", RoundTrip<ShareCollection>, R"({"first":{"href":"https://f"},"shares":[null]})",
       R"({"first":{"href":"https://f"},"limit":0,"shares":[null],"total_count":0})"},
      {"empty profile", RoundTrip<ShareProfile>, "{}", R"({"family":null,"href":null,"name":null})"},
      {"profile of an empty family", RoundTrip<ShareProfile>, R"({"family":""})",
       R"({"family":"","href":null,"name":null})"},
      {"empty profile collection: its own integers are null", RoundTrip<ShareProfileCollection>, "{}",
       R"({"first":null,"limit":null,"profiles":null,"total_count":null})"},
      {"profile collection with a null next", RoundTrip<ShareProfileCollection>,
       R"({"next":null,"first":{"href":"https://f"},"limit":0,"profiles":[],"total_count":0})",
       R"({"first":{"href":"https://f","href":"https://f"},"limit":0,"profiles":[],"total_count":0})"},
      {"profile identity", RoundTrip<ShareProfileIdentity>, "{}", R"({"name":null})"},
      {"profile reference", RoundTrip<ShareProfileReference>, "{}", R"({"href":null,"name":null})"},
  };
  RunTrips(cases);
}

TEST(ShareRecords, Bodies) {
  // Profile and Zone are set through emplace below; Name "" is dropped on writing and Size 10 is
  // kept.
  SharePrototype three{.Name = "", .Profile = {}, .ResourceGroup = {}, .Size = 10, .Targets = {}, .Zone = {}};
  three.Profile.emplace().Name = "tier-3iops";
  three.Zone.emplace().Name = "us-south-1";
  // The copy leaves three without targets, so both bodies can be checked side by side.
  SharePrototype with_target = three;
  // Targets holds optional target prototypes: emplace_back adds the slot and emplace fills it with
  // a name.
  with_target.Targets.emplace_back().emplace().Name = "t";
  // profile, size and zone are written as null when unset, while name, resource_group and targets
  // are dropped.
  EXPECT_EQ(api::ToJSON(SharePrototype{}), R"({"profile":null,"size":null,"zone":null})");
  EXPECT_EQ(api::ToJSON(three), R"({"profile":{"name":"tier-3iops"},"size":10,"zone":{"name":"us-south-1"}})");
  EXPECT_EQ(api::ToJSON(with_target),
            R"({"profile":{"name":"tier-3iops"},"size":10,"targets":[{"name":"t"}],"zone":{"name":"us-south-1"}})");
  EXPECT_EQ(api::ToJSON(SharePatch{}), "{}");
}

// A snapshot writes bootable only when it is true, but it keeps progress, deletable, size and
// minimum_capacity when they are 0 or false. The snapshot's operating system writes every key it
// has, unlike the volume's further down. source_volume drops an href given as "", and source_image
// writes its whole reference. A SnapshotReference keeps only its id when crn and name are "". A
// SnapshotCollection has nullable integers and plain links, and leaves out an absent next.
TEST(SnapshotRecords, RoundTrip) {
  const TripCase cases[] = {
      {"empty snapshot", RoundTrip<Snapshot>, "{}",
       R"({"created_at":null,"crn":null,"deletable":null,"encryption":null,"href":null,"id":null,)"
       R"("lifecycle_state":"","minimum_capacity":null,"name":null,"resource_group":null,"resource_type":null,)"
       R"("size":null,"source_volume":null})"},
      {"bootable false left out, progress 0 kept", RoundTrip<Snapshot>,
       R"({"bootable":false,"progress":0,"deletable":false,"size":0,"minimum_capacity":0})",
       R"({"created_at":null,"crn":null,"deletable":false,"encryption":null,"href":null,"id":null,)"
       R"("lifecycle_state":"","minimum_capacity":0,"name":null,"progress":0,"resource_group":null,)"
       R"("resource_type":null,"size":0,"source_volume":null})"},
      {"full snapshot in another key order", RoundTrip<Snapshot>,
       R"({"source_volume":{"name":"v","id":"vi","href":"","crn":"crn:v"},
           "source_image":{"id":"i"},"operating_system":{"name":"o"},"encryption_key":{"crn":"crn:k"},
           "bootable":true,"encryption":"user_managed","lifecycle_state":"stable","progress":100})",
       R"({"bootable":true,"created_at":null,"crn":null,"deletable":null,"encryption":"user_managed",)"
       R"("encryption_key":{"crn":"crn:k"},"href":null,"id":null,"lifecycle_state":"stable",)"
       R"("minimum_capacity":null,"name":null,"operating_system":{"architecture":null,"dedicated_host_only":null,)"
       R"("display_name":null,"family":null,"gpu_supported":null,"href":null,"name":"o","vendor":null,)"
       R"("version":null},"progress":100,"resource_group":null,"resource_type":null,"size":null,)"
       R"("source_image":{"crn":null,"deleted":{"more_info":null},"href":null,"id":"i","name":null},)"
       R"("source_volume":{"crn":"crn:v","id":"vi","name":"v"}})"},
      {"empty collection: its own integers are null", RoundTrip<SnapshotCollection>, "{}",
       R"({"first":null,"limit":null,"snapshots":null,"total_count":null})"},
      {"collection with empty list", RoundTrip<SnapshotCollection>,
       R"({"snapshots":[],"limit":1,"total_count":0,"first":{"href":"https://f"}})",
       R"({"first":{"href":"https://f"},"limit":1,"snapshots":[],"total_count":0})"},
      {"reference by id alone", RoundTrip<SnapshotReference>, R"({"id":"s","crn":"","name":""})", R"({"id":"s"})"},
      {"empty source volume", RoundTrip<SnapshotSourceVolume>, "{}", R"({"crn":null,"id":null,"name":null})"},
      {"volume reference", RoundTrip<VolumeReference>, "{}",
       R"({"crn":null,"deleted":{"more_info":null},"href":null,"id":null,"name":null})"},
  };
  RunTrips(cases);
  // Only the source volume id is set; source_volume is written as null when unset.
  SnapshotPrototype from_volume;
  from_volume.SourceVolume.emplace().ID = "v";
  EXPECT_EQ(api::ToJSON(SnapshotPrototype{}), R"({"source_volume":null})");
  EXPECT_EQ(api::ToJSON(from_volume), R"({"source_volume":{"id":"v"}})");
  EXPECT_EQ(api::ToJSON(SnapshotPatch{}), "{}");
}

// A volume leaves out encryption when absent but keeps "" when given. It drops active and busy
// when false, keeps a capacity of 0, and keeps empty status_reasons and volume_attachments as []
// apart from null. Its operating_system writes only href and name, and source_snapshot writes only
// id. VolumeCollection has a plain limit that writes 0 and no total_count key at all, and its
// links are written once. A capacity given as text fails as an int64 decode.
TEST(VolumeRecords, RoundTrip) {
  const TripCase cases[] = {
      {"empty volume: status_reasons and volume_attachments null, encryption left out", RoundTrip<Volume>, "{}",
       R"({"capacity":null,"created_at":null,"crn":null,"href":null,"id":null,"iops":null,"name":null,)"
       R"("profile":null,"resource_group":null,"status":null,"status_reasons":null,"volume_attachments":null,)"
       R"("zone":null})"},
      {"false flags left out, empty encryption and lists kept", RoundTrip<Volume>,
       R"({"active":false,"busy":false,"encryption":"","status_reasons":[],"volume_attachments":[],"capacity":0})",
       R"({"capacity":0,"created_at":null,"crn":null,"encryption":"","href":null,"id":null,"iops":null,"name":null,)"
       R"("profile":null,"resource_group":null,"status":null,"status_reasons":[],"volume_attachments":[],"zone":null})"},
      {"nested records in another key order", RoundTrip<Volume>,
       R"({"zone":{"name":"z"},"volume_attachments":[{"type":"data","instance":{"id":"i"},"device":{}}],
           "status_reasons":[{"message":"m","code":"encryption_key_deleted"}],"status":"failed",
           "source_snapshot":{"id":"s"},"source_image":{"id":"img"},"profile":{"name":"custom"},
           "operating_system":{"name":"os"},"encryption_key":{"crn":"crn:k"},"busy":true,"active":true})",
       R"({"active":true,"busy":true,"capacity":null,"created_at":null,"crn":null,"encryption_key":{"crn":"crn:k"},)"
       R"("href":null,"id":null,"iops":null,"name":null,"operating_system":{"href":null,"name":"os"},)"
       R"("profile":{"href":null,"name":"custom"},"resource_group":null,)"
       R"("source_image":{"crn":null,"deleted":{"more_info":null},"href":null,"id":"img","name":null},)"
       R"("source_snapshot":{"id":"s"},"status":"failed",)"
       R"("status_reasons":[{"code":"encryption_key_deleted","message":"m"}],)"
       R"("volume_attachments":[{"deleted":{"more_info":null},"device":{},"href":null,"id":null,)"
       R"("instance":{"crn":null,"deleted":{"more_info":null},"href":null,"id":"i","name":null},"name":null,)"
       R"("type":"data"}],"zone":{"href":null,"name":"z"}})"},
      {"a capacity that is text fails the reply", RoundTrip<Volume>, R"({"capacity":"10"})",
       "error: json: cannot decode string into a value of type int64 at \"capacity\""},
      {"empty collection: the shared limit is 0", RoundTrip<VolumeCollection>, "{}",
       R"({"first":null,"limit":0,"volumes":null})"},
      {"collection with a next page", RoundTrip<VolumeCollection>,
       R"({"volumes":[null],"next":{"href":"https://n"},"limit":1,"first":{"href":"https://f"}})",
       R"({"first":{"href":"https://f"},"limit":1,"next":{"href":"https://n"},"volumes":[null]})"},
      {"attachment with its delete flag", RoundTrip<VolumeAttachmentReferenceVolumeContext>,
       R"({"delete_volume_on_instance_delete":true,"name":"Boot_1"})",
       R"({"delete_volume_on_instance_delete":true,"deleted":{"more_info":null},"href":null,"id":null,)"
       R"("instance":null,"name":"Boot_1","type":null})"},
      {"status reason with more info", RoundTrip<VolumeStatusReason>, R"({"more_info":"https://m"})",
       R"({"code":null,"message":null,"more_info":"https://m"})"},
  };
  RunTrips(cases);
}

TEST(VolumeRecords, Bodies) {
  // A volume patch writes only the members that were set, so setting Name alone gives
  // {"name":"data"}.
  VolumePatch name_only;
  name_only.Name = "data";
  // The volume prototype always writes capacity, profile and zone, as null when unset, and adds
  // iops and resource_group only once they are set.
  VolumePrototype create;
  create.Capacity = 100;
  create.Profile.emplace().Name = "custom";
  create.Iops = 1000;
  create.Zone.emplace().Name = "us-south-1";
  create.ResourceGroup.emplace().ID = "g";
  // Every member of the instance-context prototype is optional: it writes {} when empty and here
  // only profile and source_snapshot.
  VolumePrototypeInstanceContext from_snapshot;
  from_snapshot.SourceSnapshot.emplace().ID = "s";
  from_snapshot.Profile.emplace().Name = "general-purpose";
  EXPECT_EQ(api::ToJSON(VolumePatch{}), "{}");
  EXPECT_EQ(api::ToJSON(name_only), R"({"name":"data"})");
  EXPECT_EQ(api::ToJSON(VolumePrototype{}), R"({"capacity":null,"profile":null,"zone":null})");
  EXPECT_EQ(api::ToJSON(create), R"({"capacity":100,"iops":1000,"profile":{"name":"custom"},)"
                                 R"("resource_group":{"id":"g"},"zone":{"name":"us-south-1"}})");
  EXPECT_EQ(api::ToJSON(VolumePrototypeInstanceContext{}), "{}");
  EXPECT_EQ(api::ToJSON(from_snapshot), R"({"profile":{"name":"general-purpose"},"source_snapshot":{"id":"s"}})");
}

// ---- The fake's seeded storage records ----

// The reply to GET `path` (with a query or not) from the fake, decoded into T and written back, with the fake's
// address written as "BASE".
template <class T>
std::string ThroughFake(const fake::FakeServer& server, const std::string& path) {
  // A path that already carries a query gets the generation and version appended after &,
  // otherwise after ?; for example "/v1/share/profiles?limit=1" takes the & form.
  const char* query =
      path.find('?') == std::string::npos ? "?generation=2&version=2021-01-19" : "&generation=2&version=2021-01-19";
  // The fake is sent a GET with a bearer token header and an empty body.
  fake::Reply reply = fake::Send(server, "GET", path + query, "", {{"Authorization", "Bearer t"}});
  // A status other than 200 comes back as text such as "status 404", so a case can expect a
  // refused read as a plain string.
  if (reply.status != 200) return "status " + std::to_string(reply.status);
  // The body is decoded into T and written back, which sorts keys and applies T's nulls and
  // omissions.
  std::string out = RoundTrip<T>(reply.body);
  // Each pass searches again from the start and replaces the next copy of the base address, until
  // none is left, so the expected texts do not depend on the port the fake bound.
  for (size_t at; (at = out.find(server.BaseUrl())) != std::string::npos;)
    out.replace(at, server.BaseUrl().size(), "BASE");
  return out;
}

// What the storage families will read from the fake: every member of its records set.
TEST(StorageSeed, RecordsReadBack) {
  fake::FakeServer server;
  ASSERT_TRUE(server.Start());
  fake::RegionalApi api{server};
  fake::StorageRecords storage{server, api};
  // got is filled when the array is built, so every request runs before any comparison is made.
  struct Case {
    const char* name;
    std::string got;
    const char* want;
  };
  const Case cases[] = {
      {"snapshot", ThroughFake<Snapshot>(server, "/v1/snapshots/snap-1"),
       R"({"bootable":true,"created_at":"2024-01-02T03:04:05.000Z",)"
       R"("crn":"crn:v1:fake:public:is::a/fake::snap-1","deletable":true,"encryption":"provider_managed",)"
       R"("href":"BASE/v1/snapshots/snap-1","id":"snap-1","lifecycle_state":"stable","minimum_capacity":100,)"
       R"("name":"nightly-1","operating_system":{"architecture":"amd64","dedicated_host_only":false,)"
       R"("display_name":"Debian 12","family":"Debian GNU/Linux","gpu_supported":[],)"
       R"("href":"BASE/v1/operating_systems/debian-12-amd64","name":"debian-12-amd64","vendor":"Debian",)"
       R"("version":"12.x Bookworm"},"progress":0,)"
       R"("resource_group":{"href":"BASE/v2/resource_groups/0f1e2d3c4b5a69788796a5b4c3d2e1f0",)"
       R"("id":"0f1e2d3c4b5a69788796a5b4c3d2e1f0","name":"Default"},"resource_type":"snapshot","size":12,)"
       R"("source_image":{"crn":"crn:v1:fake:public:is::a/fake::img-debian-12","deleted":{"more_info":null},)"
       R"("href":"BASE/v1/images/img-debian-12","id":"img-debian-12","name":"debian-12-amd64-1"},)"
       R"("source_volume":{"crn":"crn:v1:fake:public:is::a/fake::vol-1","href":"BASE/v1/volumes/vol-1",)"
       R"("id":"vol-1","name":"boot-volume"}})"},
      {"backup policy page", ThroughFake<PolicyCollection>(server, "/v1/backup_policies"),
       R"({"backup_policies":[{"backup_resource":["volume"],"created_at":"2024-01-02T03:04:05.000Z",)"
       R"("crn":"crn:v1:fake:public:is::a/fake::bp-1","href":"BASE/v1/backup_policies/bp-1","id":"bp-1",)"
       R"("lifecycle_state":"stable","name":"volumes-nightly","plans":[{"deleted":{"more_info":null},)"
       R"("href":"BASE/v1/backup_policies/bp-1/plans/plan-1","id":"plan-1","name":"daily",)"
       R"("resource_type":"backup_policy_plan"}],"resource_backup_tags":["env:prod"],)"
       R"("resource_group":{"href":"BASE/v2/resource_groups/0f1e2d3c4b5a69788796a5b4c3d2e1f0",)"
       R"("id":"0f1e2d3c4b5a69788796a5b4c3d2e1f0","name":"Default"},"resource_type":"backup_policy"}],)"
       R"("first":{"href":"BASE/v1/backup_policies?limit=50","href":"BASE/v1/backup_policies?limit=50"},)"
       R"("limit":50,"total_count":1})"},
      {"plans of a policy", ThroughFake<PolicyPlanCollection>(server, "/v1/backup_policies/bp-1/plans"),
       R"({"plans":[{"active":true,"created_at":"2024-01-02T03:04:05.000Z",)"
       R"("href":"BASE/v1/backup_policies/bp-1/plans/plan-1","id":"plan-1","lifecycle_state":"stable",)"
       R"("name":"daily","propagate_resource_backup_tags":false,"resource_type":"backup_policy_plan",)"
       R"("retention":{"delete_after_days":30},"trigger":{"frequency":"daily","start_time":"01:00"}}]})"},
      {"share", ThroughFake<Share>(server, "/v1/shares/share-1"),
       R"({"created_at":"2024-01-02T03:04:05.000Z","crn":"crn:v1:fake:public:is::a/fake::share-1",)"
       R"("encryption":"provider_managed","href":"BASE/v1/shares/share-1","id":"share-1","iops":100,)"
       R"("lifecycle_state":"stable","name":"data","profile":{"href":"BASE/v1/share/profiles/tier-3iops",)"
       R"("name":"tier-3iops"},)"
       R"("resource_group":{"href":"BASE/v2/resource_groups/0f1e2d3c4b5a69788796a5b4c3d2e1f0",)"
       R"("id":"0f1e2d3c4b5a69788796a5b4c3d2e1f0","name":"Default"},"resource_type":"share","size":200,)"
       R"("targets":[{"deleted":{"more_info":null},"href":"BASE/v1/shares/share-1/targets/target-1",)"
       R"("id":"target-1","name":"mount-a","resource_type":"share_target",)"
       R"("vpc":{"crn":"crn:v1:fake:public:is::a/fake::vpc-s","deleted":{"more_info":null},)"
       R"("href":"BASE/v1/vpcs/vpc-s","id":"vpc-s","name":"storage-vpc"}}],)"
       R"("zone":{"href":"BASE/v1/regions/us-south/zones/us-south-1","name":"us-south-1"}})"},
      {"targets of a share", ThroughFake<ShareTargetCollection>(server, "/v1/shares/share-1/targets"),
       R"({"targets":[{"created_at":"2024-01-02T03:04:05.000Z",)"
       R"("href":"BASE/v1/shares/share-1/targets/target-1","id":"target-1","lifecycle_state":"stable",)"
       R"("mount_path":"10.240.0.4:/share-1","name":"mount-a","resource_type":"share_target",)"
       R"("subnet":{"deleted":{"more_info":null},"href":"BASE/v1/subnets/sub-s","id":"sub-s",)"
       R"("name":"storage-subnet"},"vpc":{"crn":"crn:v1:fake:public:is::a/fake::vpc-s",)"
       R"("deleted":{"more_info":null},"href":"BASE/v1/vpcs/vpc-s","id":"vpc-s","name":"storage-vpc"}}]})"},
      {"share profile page: composite links", ThroughFake<ShareProfileCollection>(server, "/v1/share/profiles?limit=1"),
       R"({"first":{"href":"BASE/v1/share/profiles?limit=1","href":"BASE/v1/share/profiles?limit=1"},"limit":1,)"
       R"("next":{"href":"BASE/v1/share/profiles?limit=1\u0026start=tier-5iops",)"
       R"("href":"BASE/v1/share/profiles?limit=1\u0026start=tier-5iops"},)"
       R"("profiles":[{"family":"tiered","href":"BASE/v1/share/profiles/tier-3iops","name":"tier-3iops"}],)"
       R"("total_count":3})"},
      {"share profile", ThroughFake<ShareProfile>(server, "/v1/share/profiles/tier-5iops"),
       R"({"family":"tiered","href":"BASE/v1/share/profiles/tier-5iops","name":"tier-5iops"})"},
      {"share profile of no name", ThroughFake<ShareProfile>(server, "/v1/share/profiles/tier-1iops"), "status 404"},
  };
  // Each mismatch is reported with the case name, so one bad seed does not hide the others.
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.name;
}

// The volume the fake seeds for the volume and snapshot commands: every member set.
TEST(StorageSeed, VolumeReadsBack) {
  fake::FakeServer server;
  ASSERT_TRUE(server.Start());
  fake::RegionalApi api{server};
  fake::StorageApi storage{server, api};
  // The seeded instance's id and name are both "inst-1"; the attachment's instance reference
  // carries that name back.
  api.Seed("/v1/instances", {{"id", "inst-1"}, {"name", "inst-1"}});
  // Attaching vol-1 to inst-1 as "boot" produces the single attachment, with id "inst-1-vol-1",
  // device "inst-1-vol-1-device", name "attachment-vol-1" and the delete-on-instance-delete flag
  // true.
  storage.Attach("vol-1", "inst-1", "boot");
  // The volume is read through the same query and BASE substitution as the seed cases;
  // status_reasons is [] and the attachment list holds exactly one item.
  EXPECT_EQ(
      ThroughFake<Volume>(server, "/v1/volumes/vol-1"),
      R"({"active":true,"capacity":100,"created_at":"2024-01-02T03:04:05.000Z",)"
      R"("crn":"crn:v1:fake:public:is::a/fake::vol-1","encryption":"provider_managed",)"
      R"("href":"BASE/v1/volumes/vol-1","id":"vol-1","iops":300,"name":"boot-volume",)"
      R"("profile":{"href":"BASE/v1/volume/profiles/general-purpose","name":"general-purpose"},)"
      R"("resource_group":{"href":"BASE/v2/resource_groups/0f1e2d3c4b5a69788796a5b4c3d2e1f0",)"
      R"("id":"0f1e2d3c4b5a69788796a5b4c3d2e1f0","name":"Default"},)"
      R"("source_image":{"crn":"crn:v1:fake:public:is::a/fake::img-debian-12","deleted":{"more_info":null},)"
      R"("href":"BASE/v1/images/img-debian-12","id":"img-debian-12","name":"debian-12-amd64-1"},)"
      R"("status":"available","status_reasons":[],)"
      R"("volume_attachments":[{"delete_volume_on_instance_delete":true,"deleted":{"more_info":null},)"
      R"("device":{"id":"inst-1-vol-1-device"},"href":"BASE/v1/instances/inst-1/volume_attachments/inst-1-vol-1",)"
      R"("id":"inst-1-vol-1","instance":{"crn":"crn:v1:fake:public:is::a/fake::inst-1",)"
      R"("deleted":{"more_info":null},"href":"BASE/v1/instances/inst-1","id":"inst-1","name":"inst-1"},)"
      R"("name":"attachment-vol-1","type":"boot"}],)"
      R"("zone":{"href":"BASE/v1/regions/us-south/zones/us-south-1","name":"us-south-1"}})");
}

}  // namespace
}  // namespace qv::models

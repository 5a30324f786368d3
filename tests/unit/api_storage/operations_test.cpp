// The storage families' operations (volumes and volume profiles, snapshots, backup
// policies with their plans, file shares with their targets and profiles) through the
// real HTTP stack against the fake regional API: method, path, query and body of each,
// what each listed status gives, and the fake's profile bounds, conflicts and
// parent-child bookkeeping.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>

#include "client/backup_policies/backup_policies.hpp"
#include "client/shares/shares.hpp"
#include "client/snapshots/snapshots.hpp"
#include "client/storage/storage.hpp"
#include "fake/storage_api.hpp"
#include "unit/shared/op_table.hpp"

namespace qv::client {
namespace {

using optest::kStdQuery;
using optest::Listed;
using optest::Op;
using optest::OpCase;
using Json = nlohmann::json;

class StorageOps : public optest::FakeAPI {
 protected:
  // Calls the base SetUp first so that `server` and `api` are ready before anything is seeded.
  // Every test gets a fresh fixture, so the IDs the fake hands out restart in each test: the first
  // create gives r1-fake, the next r2-fake, and so on.
  void SetUp() override {
    FakeAPI::SetUp();
    // The VPCs that share targets are made in.
    api.Seed("/v1/vpcs", {{"id", "vpc-s"}, {"name", "storage-vpc"}});
    api.Seed("/v1/vpcs", {{"id", "vpc-2"}, {"name", "vpc-two"}});
    // vol-1 is the boot volume of an instance, so that its delete is refused.
    api.Seed("/v1/instances", {{"id", "inst-1"}, {"name", "inst-1"}});
    // Attaches vol-1 to inst-1 as its boot volume. This is what makes the "DeleteVolume attached"
    // case expect DeleteVolumeConflict 409 instead of a deletion.
    fake.Attach("vol-1", "inst-1", "boot");
  }

  // Declared before the four clients, so the fake storage API is bound to `server` and `api`
  // before any client exists. The fake holds the profile bounds, conflicts and parent-child
  // records that the cases below check.
  fake::StorageApi fake{server, api};
  // Each client comes from the base fixture's Make. The clients are plain members that the helpers
  // capture by reference, so they live exactly as long as the test.
  storage::Client volumes = Make<storage::Client>();
  snapshots::Client snaps = Make<snapshots::Client>();
  backup_policies::Client policies = Make<backup_policies::Client>();
  shares::Client shares = Make<shares::Client>();
};

// Like optest::Op, with a summary of its own for a successful result.
template <class P, class C, class R>
optest::Call OpWith(C& client, Result<R> (C::*op)(P&), std::function<void(P&)> fill,
                    std::type_identity_t<std::function<std::string(const R&)>> sum) {
  // Captures the client by reference and the member pointer, filler and summary by value. The
  // filler may be empty, as in the `{}` passed by several cases, and then the params stay
  // default-built. On success the summary turns the reply into the string the case compares; on
  // failure optest::Kind names the error. The std::type_identity_t on the summary keeps R deduced
  // only from the operation's return type, so a lambda can be passed for it.
  return [&client, op, fill, sum] {
    P p;
    if (fill) fill(p);
    auto r = (client.*op)(p);
    return r ? sum(*r) : optest::Kind(r.error());
  };
}

// A delete answered 202 with the record being deleted, or 204.
template <class R>
std::string DeleteSum(const R& r) {
  // Distinguishes the two delete replies. Only Accepted set gives "accepted " plus its ID, or "(no
  // id)" when the record has none. Only NoContent set gives "no content". Any other mix falls
  // through to "both or neither", which no case expects.
  if (r.Accepted && !r.NoContent) return "accepted " + r.Accepted->ID.value_or("(no id)");
  if (r.NoContent && !r.Accepted) return "no content";
  return "both or neither";
}

// A created or read volume: its ID and the IOPS its profile gave it.
template <class R>
std::string VolumeSum(const R& r) {
  // A missing ID prints as "?" and missing IOPS as -1. For example, a 20 GB general-purpose volume
  // that the fake gives 60 IOPS reads "r1-fake iops 60".
  return r.Payload->ID.value_or("?") + " iops " + std::to_string(r.Payload->Iops.value_or(-1));
}

// Parameter fillers.
auto Id(const char* id) {
  // The fillers are generic lambdas, so one of them fits every params type that has the field it
  // sets. They keep the raw `const char*`, which only string literals are passed as here.
  return [id](auto& p) { p.ID = id; };
}
auto Named(const char* name) {
  return [name](auto& p) { p.Name = name; };
}
// Sets both parent and child IDs, which the plan paths need in the order policy then plan.
auto Plan(const char* policy, const char* id) {
  return [policy, id](auto& p) {
    p.BackupPolicyID = policy;
    p.ID = id;
  };
}
// Share ID first, then target ID, matching the order of the two segments in
// /v1/shares/{share}/targets/{target}.
auto Target(const char* share, const char* id) {
  return [share, id](auto& p) {
    p.ShareID = share;
    p.ID = id;
  };
}
// IOPS defaults to 0, and the expected bodies show that a zero IOPS is not sent: capacity 20 gives
// a body with no "iops" key. The zone is always us-south-1, which is also the zone the paged list
// filters on.
auto NewVolume(int64_t capacity, const char* profile, int64_t iops = 0) {
  return [=](storage::CreateVolumeParams& p) {
    auto& b = p.Body.emplace();
    b.Capacity = capacity;
    b.Iops = iops;
    b.Profile.emplace().Name = profile;
    b.Zone.emplace().Name = "us-south-1";
  };
}
// Always patches r1-fake, the first volume the Volumes test creates. A zero capacity and zero IOPS
// are left out of the body, and a null profile leaves Profile unset. So VolumePatch(0,
// "5iops-tier") sends only {"profile":{"name":"5iops-tier"}}.
auto VolumePatch(int64_t capacity, const char* profile = nullptr, int64_t iops = 0) {
  return [=](storage::UpdateVolumeParams& p) {
    p.ID = "r1-fake";
    auto& b = p.Body.emplace();
    b.Capacity = capacity;
    b.Iops = iops;
    if (profile) b.Profile.emplace().Name = profile;
  };
}

TEST_F(StorageOps, Volumes) {
  using C = storage::Client;
  // The summaries are instantiated once, for the create and update reply types, and reused by
  // several cases.
  auto created = VolumeSum<storage::CreateVolumeCreated>;
  auto updated = VolumeSum<storage::UpdateVolumeOK>;
  // The cases run in order against one fake, and each sees what the earlier ones left. Creates at
  // 20, 50 and 4800 GB make r1 to r3, and the 4801 GB create is refused. The zone page with limit
  // 2 therefore holds vol-1 and r1-fake and has a next link. r2-fake is deleted near the end, so
  // the last read of it gets 404.
  const OpCase cases[] = {
      {"ListVolumes", Op<storage::ListVolumesParams>(volumes, &C::ListVolumes), "GET", "/v1/volumes", kStdQuery, "",
       "[vol-1]", Listed()},
      {"ListVolumes with empty start and zone: only the defaults",
       Op<storage::ListVolumesParams>(volumes, &C::ListVolumes,
                                      [](auto& p) {
                                        // Empty strings for Start and ZoneName put nothing in the
                                        // query, leaving just the standard parameters in
                                        // kStdQuery.
                                        p.Start = "";
                                        p.ZoneName = "";
                                      }),
       "GET", "/v1/volumes", kStdQuery, "", "[vol-1]"},
      {"CreateVolume",
       OpWith<storage::CreateVolumeParams>(volumes, &C::CreateVolume, NewVolume(20, "general-purpose"), created),
       "POST", "/v1/volumes", kStdQuery,
       R"({"capacity":20,"profile":{"name":"general-purpose"},"zone":{"name":"us-south-1"}})", "r1-fake iops 60",
       Listed({400})},
      {"CreateVolume custom with its IOPS",
       OpWith<storage::CreateVolumeParams>(volumes, &C::CreateVolume, NewVolume(50, "custom", 1000), created), "POST",
       "/v1/volumes", kStdQuery,
       R"({"capacity":50,"iops":1000,"profile":{"name":"custom"},"zone":{"name":"us-south-1"}})", "r2-fake iops 1000"},
      {"CreateVolume tiered IOPS capped",
       OpWith<storage::CreateVolumeParams>(volumes, &C::CreateVolume, NewVolume(4800, "10iops-tier"), created), "POST",
       "/v1/volumes", kStdQuery, nullptr, "r3-fake iops 48000"},
      {"CreateVolume above the profile's capacity",
       Op<storage::CreateVolumeParams>(volumes, &C::CreateVolume, NewVolume(4801, "10iops-tier")), "POST",
       "/v1/volumes", kStdQuery, nullptr, "CreateVolumeBadRequest 400"},
      {"CreateVolume custom without IOPS",
       Op<storage::CreateVolumeParams>(volumes, &C::CreateVolume, NewVolume(50, "custom")), "POST", "/v1/volumes",
       kStdQuery, nullptr, "CreateVolumeBadRequest 400"},
      {"CreateVolume tiered with IOPS",
       Op<storage::CreateVolumeParams>(volumes, &C::CreateVolume, NewVolume(50, "5iops-tier", 500)), "POST",
       "/v1/volumes", kStdQuery, nullptr, "CreateVolumeBadRequest 400"},
      {"ListVolumes of a zone, paged",
       Op<storage::ListVolumesParams>(volumes, &C::ListVolumes,
                                      [](auto& p) {
                                        // A limit of 2 over the four volumes in us-south-1 is what
                                        // yields a first page with a next link.
                                        p.Limit = 2;
                                        p.ZoneName = "us-south-1";
                                      }),
       "GET", "/v1/volumes", "generation=2&limit=2&version=2021-01-19&zone.name=us-south-1", "",
       "[vol-1,r1-fake] next"},
      {"GetVolume", Op<storage::VolumeParams>(volumes, &C::GetVolume, Id("r1-fake")), "GET", "/v1/volumes/r1-fake",
       kStdQuery, "", "r1-fake", Listed({404})},
      {"UpdateVolume grows it",
       OpWith<storage::UpdateVolumeParams>(volumes, &C::UpdateVolume, VolumePatch(40), updated), "PATCH",
       "/v1/volumes/r1-fake", kStdQuery, R"({"capacity":40})", "r1-fake iops 120", Listed({400, 404})},
      {"UpdateVolume cannot shrink it", Op<storage::UpdateVolumeParams>(volumes, &C::UpdateVolume, VolumePatch(30)),
       "PATCH", "/v1/volumes/r1-fake", kStdQuery, R"({"capacity":30})", "UpdateVolumeBadRequest 400"},
      {"UpdateVolume to custom with IOPS",
       OpWith<storage::UpdateVolumeParams>(volumes, &C::UpdateVolume, VolumePatch(0, "custom", 2000), updated), "PATCH",
       "/v1/volumes/r1-fake", kStdQuery, R"({"iops":2000,"profile":{"name":"custom"}})", "r1-fake iops 2000"},
      {"UpdateVolume to a tiered profile sets its IOPS",
       OpWith<storage::UpdateVolumeParams>(volumes, &C::UpdateVolume, VolumePatch(0, "5iops-tier"), updated), "PATCH",
       "/v1/volumes/r1-fake", kStdQuery, R"({"profile":{"name":"5iops-tier"}})", "r1-fake iops 200"},
      {"DeleteVolume attached", Op<storage::VolumeParams>(volumes, &C::DeleteVolume, Id("vol-1")), "DELETE",
       "/v1/volumes/vol-1", kStdQuery, "", "DeleteVolumeConflict 409"},
      {"DeleteVolume", Op<storage::VolumeParams>(volumes, &C::DeleteVolume, Id("r2-fake")), "DELETE",
       "/v1/volumes/r2-fake", kStdQuery, "", "no content", Listed({404, 409})},
      {"GetVolume deleted", Op<storage::VolumeParams>(volumes, &C::GetVolume, Id("r2-fake")), "GET",
       "/v1/volumes/r2-fake", kStdQuery, "", "GetVolumeNotFound 404"},
  };
  // Runs every case against the server and checks method, path, query, body and summary for each.
  optest::RunOps(cases, server);
}

TEST_F(StorageOps, VolumeProfiles) {
  using C = storage::Client;
  // Makes the fake send the expandable-whitelist header as "true", which the list summary expects.
  // No byok value is set, so that part reads as "byok=" with nothing after it.
  api.SetExpandableWhitelist("true");
  // Reads the profile's name, or "?" when the reply lacks one.
  auto name = [](const storage::GetVolumeProfileOK& r) { return r.Payload->Name.value_or("?"); };
  // Joins the profile names, each followed by a comma, then appends the two whitelist header
  // values the reply kept.
  auto listed = [](const storage::ListVolumeProfilesOK& r) {
    std::string names;
    for (const auto& p : *r.Payload->Profiles) names += p->Name.value_or("?") + ",";
    return names + " byok=" + r.XByokWhitelistResponse + " expandable=" + r.XExpandableWhitelistResponse;
  };
  // The name "a/b" is escaped to a%2Fb so that it stays one path segment, and the fake has no such
  // profile, hence 404. The list with limit 10 returns all four profiles in the fake's order.
  const OpCase cases[] = {
      {"GetVolumeProfile", OpWith<storage::VolumeProfileParams>(volumes, &C::GetVolumeProfile, Named("custom"), name),
       "GET", "/v1/volume/profiles/custom", kStdQuery, "", "custom", Listed({404})},
      {"GetVolumeProfile name in one segment",
       Op<storage::VolumeProfileParams>(volumes, &C::GetVolumeProfile, Named("a/b")), "GET",
       "/v1/volume/profiles/a%2Fb", kStdQuery, "", "GetVolumeProfileNotFound 404"},
      {"ListVolumeProfiles",
       OpWith<storage::ListVolumeProfilesParams>(
           volumes, &C::ListVolumeProfiles, [](auto& p) { p.Limit = 10; }, listed),
       "GET", "/v1/volume/profiles", "generation=2&limit=10&version=2021-01-19", "",
       "general-purpose,5iops-tier,10iops-tier,custom, byok= expandable=true", Listed()},
  };
  optest::RunOps(cases, server);

  // The kept headers are matched in any letter case.
  fake::Reply lower = fake::Reply::Json(200, R"({"profiles":[]})");
  // Lower-case header names with an upper-case value. The expectations below show that the names
  // are matched regardless of case and the value is kept exactly as sent.
  lower.headers = {{"x-expandable-whitelist-response", "TRUE"}, {"x-byok-whitelist-response", "false"}};
  // Replaces the fake's own answer for this GET with the scripted reply.
  server.Script("GET", "/v1/volume/profiles", lower);
  storage::ListVolumeProfilesParams p;
  // Default params, so no limit is set.
  auto r = volumes.ListVolumeProfiles(p);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->XExpandableWhitelistResponse, "TRUE");
  EXPECT_EQ(r->XByokWhitelistResponse, "false");
}

TEST_F(StorageOps, Snapshots) {
  using C = snapshots::Client;
  // snap-2 is marked not deletable, so its single delete gives 409. Both seeded snapshots come
  // from vol-9, which is why the source-volume filter returns snap-2 and snap-3 and why the
  // collection delete later clears them. snap-1 already exists when the test starts.
  api.Seed("/v1/snapshots", {{"id", "snap-2"}, {"deletable", false}, {"source_volume", {{"id", "vol-9"}}}});
  api.Seed("/v1/snapshots", {{"id", "snap-3"}, {"name", "other"}, {"source_volume", {{"id", "vol-9"}}}});
  // Order matters here. r1-fake is created, read, patched twice and deleted with 202. Then the
  // delete by vol-9 removes snap-2 and snap-3, so the final list holds only snap-1.
  const OpCase cases[] = {
      {"ListSnapshots", Op<snapshots::ListSnapshotsParams>(snaps, &C::ListSnapshots), "GET", "/v1/snapshots", kStdQuery,
       "", "[snap-1,snap-2,snap-3]", Listed()},
      {"ListSnapshots of a source volume, empty name not sent",
       Op<snapshots::ListSnapshotsParams>(snaps, &C::ListSnapshots,
                                          [](auto& p) {
                                            // An empty name is dropped from the query, while the
                                            // source volume ID goes out as source_volume.id.
                                            p.Name = "";
                                            p.SourceVolumeID = "vol-9";
                                          }),
       "GET", "/v1/snapshots", "generation=2&source_volume.id=vol-9&version=2021-01-19", "", "[snap-2,snap-3]"},
      {"ListSnapshots every filter",
       Op<snapshots::ListSnapshotsParams>(snaps, &C::ListSnapshots,
                                          [](auto& p) {
                                            // Every filter is set at once. The expected query
                                            // lists them in alphabetical order, and the CRNs have
                                            // their colons and slash percent-escaped.
                                            p.Name = "nightly-1";
                                            p.ResourceGroupID = "0f1e2d3c4b5a69788796a5b4c3d2e1f0";
                                            p.Sort = "name";
                                            p.SourceImageCrn = "crn:v1:fake:public:is::a/fake::img-debian-12";
                                            p.SourceImageID = "img-debian-12";
                                            p.SourceVolumeCrn = "crn:v1:fake:public:is::a/fake::vol-1";
                                            p.SourceVolumeID = "vol-1";
                                            p.Start = "snap-1";
                                          }),
       "GET", "/v1/snapshots",
       "generation=2&name=nightly-1&resource_group.id=0f1e2d3c4b5a69788796a5b4c3d2e1f0&sort=name&"
       "source_image.crn=crn%3Av1%3Afake%3Apublic%3Ais%3A%3Aa%2Ffake%3A%3Aimg-debian-12&source_image.id=img-debian-12&"
       "source_volume.crn=crn%3Av1%3Afake%3Apublic%3Ais%3A%3Aa%2Ffake%3A%3Avol-1&source_volume.id=vol-1&start=snap-1&"
       "version=2021-01-19",
       "", "[snap-1]"},
      {"ListSnapshots limit 0 is sent",
       Op<snapshots::ListSnapshotsParams>(snaps, &C::ListSnapshots, [](auto& p) { p.Limit = 0; }), "GET",
       "/v1/snapshots", "generation=2&limit=0&version=2021-01-19", "", "container 400"},
      {"CreateSnapshot",
       Op<snapshots::CreateSnapshotParams>(snaps, &C::CreateSnapshot,
                                           [](auto& p) {
                                             // Names the snapshot and its source volume vol-1,
                                             // which the fixture seeds.
                                             auto& b = p.Body.emplace();
                                             b.Name = "before-upgrade";
                                             b.SourceVolume.emplace().ID = "vol-1";
                                           }),
       "POST", "/v1/snapshots", kStdQuery, R"({"name":"before-upgrade","source_volume":{"id":"vol-1"}})", "r1-fake",
       Listed({400})},
      {"CreateSnapshot of no volume",
       Op<snapshots::CreateSnapshotParams>(snaps, &C::CreateSnapshot,
                                           [](auto& p) { p.Body.emplace().SourceVolume.emplace().ID = "vol-x"; }),
       "POST", "/v1/snapshots", kStdQuery, R"({"source_volume":{"id":"vol-x"}})", "CreateSnapshotBadRequest 400"},
      {"GetSnapshot", Op<snapshots::SnapshotParams>(snaps, &C::GetSnapshot, Id("r1-fake")), "GET",
       "/v1/snapshots/r1-fake", kStdQuery, "", "r1-fake", Listed({404})},
      {"UpdateSnapshot",
       Op<snapshots::UpdateSnapshotParams>(snaps, &C::UpdateSnapshot,
                                           [](auto& p) {
                                             // Renames r1-fake, the snapshot made by the create
                                             // case above.
                                             p.ID = "r1-fake";
                                             p.Body.emplace().Name = "kept";
                                           }),
       "PATCH", "/v1/snapshots/r1-fake", kStdQuery, R"({"name":"kept"})", "r1-fake", Listed({400, 404})},
      {"UpdateSnapshot with an empty patch",
       Op<snapshots::UpdateSnapshotParams>(snaps, &C::UpdateSnapshot,
                                           [](auto& p) {
                                             p.ID = "r1-fake";
                                             // An engaged but empty body is sent as "{}", and the
                                             // fake still answers with the snapshot.
                                             p.Body.emplace();
                                           }),
       "PATCH", "/v1/snapshots/r1-fake", kStdQuery, "{}", "r1-fake"},
      {"DeleteSnapshot not deletable", Op<snapshots::SnapshotParams>(snaps, &C::DeleteSnapshot, Id("snap-2")), "DELETE",
       "/v1/snapshots/snap-2", kStdQuery, "", "DeleteSnapshotConflict 409"},
      {"DeleteSnapshot", Op<snapshots::SnapshotParams>(snaps, &C::DeleteSnapshot, Id("r1-fake")), "DELETE",
       "/v1/snapshots/r1-fake", kStdQuery, "", "accepted", Listed({404, 409})},
      {"DeleteSnapshots of a source volume",
       Op<snapshots::DeleteSnapshotsParams>(snaps, &C::DeleteSnapshots, [](auto& p) { p.SourceVolumeID = "vol-9"; }),
       "DELETE", "/v1/snapshots", "generation=2&source_volume.id=vol-9&version=2021-01-19", "", "no content",
       Listed({400})},
      {"ListSnapshots after", Op<snapshots::ListSnapshotsParams>(snaps, &C::ListSnapshots), "GET", "/v1/snapshots",
       kStdQuery, "", "[snap-1]"},
  };
  optest::RunOps(cases, server);
}

// An empty filter would make the collection DELETE name every snapshot of the account.
TEST_F(StorageOps, DeleteSnapshotsWithoutSourceVolumeSendsNothing) {
  // Covers an empty string, a single space and whitespace made of tab and newline. Each is refused
  // before sending, with the same message, and no request reaches the server.
  for (const char* id : {"", " ", "\t\n"}) {
    // Clears the recorded requests on each pass, so the emptiness check sees only this iteration's
    // call.
    server.ClearRequests();
    snapshots::DeleteSnapshotsParams p;
    p.SourceVolumeID = id;
    auto r = snaps.DeleteSnapshots(p);
    // The ID is printed in brackets so that blank values stay visible in a failure message.
    ASSERT_FALSE(r) << "[" << id << "]";
    EXPECT_EQ(r.error().Message(), "Deleting snapshots needs the ID of their source volume; none was given");
    EXPECT_TRUE(server.Requests().empty()) << "[" << id << "]";
  }
  // The fake refuses such a call as well, and keeps every snapshot.
  fake::Reply refused = fake::Send(server, "DELETE", "/v1/snapshots?generation=2&version=2021-01-19", "",
                                   {{"Authorization", "Bearer t"}});
  EXPECT_EQ(refused.status, 400);
  // Only the one snapshot the fixture starts with exists in this test, so a count of one shows the
  // refused call removed nothing.
  EXPECT_EQ(api.Items("/v1/snapshots").size(), 1u);
}

TEST_F(StorageOps, BackupPolicies) {
  using C = backup_policies::Client;
  using backup_policies::BackupPolicyParams;
  // Shows the ID and lifecycle state of the policy in the 202 body. The delete case expects
  // "r1-fake deleting".
  auto deleted = [](const backup_policies::DeleteBackupPolicyAccepted& r) {
    return r.Payload->ID.value_or("?") + " " + r.Payload->LifecycleState;
  };
  // r1-fake is created with the tag env:test, which the tag filter later finds. It is deleted
  // last, so the read after the delete gets 404.
  const OpCase cases[] = {
      {"ListBackupPolicies", Op<backup_policies::ListBackupPoliciesParams>(policies, &C::ListBackupPolicies), "GET",
       "/v1/backup_policies", kStdQuery, "", "[bp-1]", Listed()},
      {"CreateBackupPolicy with a plan",
       Op<backup_policies::CreateBackupPolicyParams>(policies, &C::CreateBackupPolicy,
                                                     [](auto& p) {
                                                       auto& b = p.Body.emplace();
                                                       // Sets the backup resource to volume and names the
                                                       // policy weekly.
                                                       b.BackupResource = {"volume"};
                                                       b.Name = "weekly";
                                                       // The empty tag is kept and sent as "" in the array.
                                                       b.ResourceBackupTags = {"env:test", ""};
                                                       // Each plans element is wrapped, so emplace_back
                                                       // adds the element and emplace builds the plan
                                                       // inside it. The unset BackupTagsToApply goes out as
                                                       // null in the expected body, not omitted.
                                                       auto& plan = b.Plans.emplace_back().emplace();
                                                       plan.Active = true;
                                                       plan.PropagateResourceBackupTags = false;
                                                       plan.Trigger.emplace().Frequency = "weekly";
                                                     }),
       "POST", "/v1/backup_policies", kStdQuery,
       R"({"backup_resource":["volume"],"name":"weekly","plans":[{"active":true,"backup_tags_to_apply":null,)"
       R"("propagate_resource_backup_tags":false,"trigger":{"frequency":"weekly"}}],)"
       R"("resource_backup_tags":["env:test",""]})",
       "r1-fake", Listed({400})},
      {"CreateBackupPolicy without tags",
       Op<backup_policies::CreateBackupPolicyParams>(policies, &C::CreateBackupPolicy,
                                                     [](auto& p) { p.Body.emplace().BackupResource = {"volume"}; }),
       "POST", "/v1/backup_policies", kStdQuery, R"({"backup_resource":["volume"],"resource_backup_tags":null})",
       "CreateBackupPolicyBadRequest 400"},
      {"ListBackupPolicies of a tag, name empty",
       Op<backup_policies::ListBackupPoliciesParams>(policies, &C::ListBackupPolicies,
                                                     [](auto& p) {
                                                       // The empty name is left out, and the colon in
                                                       // env:test goes out as %3A.
                                                       p.Name = "";
                                                       p.Tag = "env:test";
                                                     }),
       "GET", "/v1/backup_policies", "generation=2&tag=env%3Atest&version=2021-01-19", "", "[r1-fake]"},
      {"ListBackupPolicies every filter",
       Op<backup_policies::ListBackupPoliciesParams>(policies, &C::ListBackupPolicies,
                                                     [](auto& p) {
                                                       // Each filter is set, with limit 1. The expected
                                                       // query lists them in alphabetical order.
                                                       p.Limit = 1;
                                                       p.Name = "volumes-nightly";
                                                       p.ResourceGroupID = "0f1e2d3c4b5a69788796a5b4c3d2e1f0";
                                                       p.Sort = "-created_at";
                                                       p.Start = "bp-1";
                                                     }),
       "GET", "/v1/backup_policies",
       "generation=2&limit=1&name=volumes-nightly&resource_group.id=0f1e2d3c4b5a69788796a5b4c3d2e1f0&"
       "sort=-created_at&start=bp-1&version=2021-01-19",
       "", "[bp-1]"},
      {"ListBackupPolicies limit 0 is sent",
       Op<backup_policies::ListBackupPoliciesParams>(policies, &C::ListBackupPolicies, [](auto& p) { p.Limit = 0; }),
       "GET", "/v1/backup_policies", "generation=2&limit=0&version=2021-01-19", "", "container 400"},
      {"GetBackupPolicy", Op<BackupPolicyParams>(policies, &C::GetBackupPolicy, Id("bp-1")), "GET",
       "/v1/backup_policies/bp-1", kStdQuery, "", "bp-1", Listed({404})},
      {"UpdateBackupPolicy",
       Op<backup_policies::UpdateBackupPolicyParams>(policies, &C::UpdateBackupPolicy,
                                                     [](auto& p) {
                                                       // Renames the seeded bp-1; the reply is bp-1 itself.
                                                       p.ID = "bp-1";
                                                       p.Body.emplace().Name = "nightly";
                                                     }),
       "PATCH", "/v1/backup_policies/bp-1", kStdQuery, R"({"name":"nightly"})", "bp-1", Listed({400, 404})},
      {"DeleteBackupPolicy: the policy being deleted",
       OpWith<BackupPolicyParams>(policies, &C::DeleteBackupPolicy, Id("r1-fake"), deleted), "DELETE",
       "/v1/backup_policies/r1-fake", kStdQuery, "", "r1-fake deleting", Listed({404})},
      {"GetBackupPolicy deleted", Op<BackupPolicyParams>(policies, &C::GetBackupPolicy, Id("r1-fake")), "GET",
       "/v1/backup_policies/r1-fake", kStdQuery, "", "GetBackupPolicyNotFound 404"},
  };
  optest::RunOps(cases, server);
}

TEST_F(StorageOps, BackupPolicyPlans) {
  using C = backup_policies::Client;
  using backup_policies::BackupPolicyPlanParams;
  // The plans collection of the seeded bp-1, which starts with plan-1.
  const char* plans = "/v1/backup_policies/bp-1/plans";
  auto in_policy = [](const char* policy) { return [policy](auto& p) { p.BackupPolicyID = policy; }; };
  // Sets false, 0 and an empty list on purpose. The expected body shows each is sent as given, not
  // left out.
  auto new_plan = [](const char* policy) {
    return [policy](backup_policies::CreateBackupPolicyPlanParams& p) {
      p.BackupPolicyID = policy;
      auto& b = p.Body.emplace();
      b.Active = false;
      // An engaged empty vector is sent as [], while an unset one is sent as null, as the
      // trigger-less case shows.
      b.BackupTagsToApply = std::vector<models::TagItems>{};
      b.Name = "monthly";
      b.PropagateResourceBackupTags = true;
      // A retention of zero days still appears as delete_after_days 0.
      b.Retention.emplace().DeleteAfterDays = 0;
      b.Trigger.emplace().Frequency = "monthly";
    };
  };
  const OpCase cases[] = {
      {"ListBackupPolicyPlans",
       Op<backup_policies::ListBackupPolicyPlansParams>(policies, &C::ListBackupPolicyPlans, in_policy("bp-1")), "GET",
       plans, kStdQuery, "", "[plan-1]", Listed({404})},
      {"ListBackupPolicyPlans of no policy",
       Op<backup_policies::ListBackupPolicyPlansParams>(policies, &C::ListBackupPolicyPlans, in_policy("bp-x")), "GET",
       "/v1/backup_policies/bp-x/plans", kStdQuery, "", "ListBackupPolicyPlansNotFound 404"},
      {"CreateBackupPolicyPlan: false, 0 and [] are sent",
       Op<backup_policies::CreateBackupPolicyPlanParams>(policies, &C::CreateBackupPolicyPlan, new_plan("bp-1")),
       "POST", plans, kStdQuery,
       R"({"active":false,"backup_tags_to_apply":[],"name":"monthly","propagate_resource_backup_tags":true,)"
       R"("retention":{"delete_after_days":0},"trigger":{"frequency":"monthly"}})",
       "r1-fake", Listed({400, 404})},
      {"CreateBackupPolicyPlan of no policy",
       Op<backup_policies::CreateBackupPolicyPlanParams>(policies, &C::CreateBackupPolicyPlan, new_plan("bp-x")),
       "POST", "/v1/backup_policies/bp-x/plans", kStdQuery, nullptr, "CreateBackupPolicyPlanNotFound 404"},
      {"CreateBackupPolicyPlan without a trigger",
       Op<backup_policies::CreateBackupPolicyPlanParams>(policies, &C::CreateBackupPolicyPlan,
                                                         [](auto& p) {
                                                           // With an empty body, the four fields the client
                                                           // always writes go out as null. The fake answers 400
                                                           // because the trigger is missing.
                                                           p.BackupPolicyID = "bp-1";
                                                           p.Body.emplace();
                                                         }),
       "POST", plans, kStdQuery,
       R"({"active":null,"backup_tags_to_apply":null,"propagate_resource_backup_tags":null,"trigger":null})",
       "CreateBackupPolicyPlanBadRequest 400"},
      {"ListBackupPolicyPlans by name",
       Op<backup_policies::ListBackupPolicyPlansParams>(policies, &C::ListBackupPolicyPlans,
                                                        [](auto& p) {
                                                          // Finds only r1-fake, the plan named monthly by the
                                                          // create case above.
                                                          p.BackupPolicyID = "bp-1";
                                                          p.Name = "monthly";
                                                        }),
       "GET", plans, "generation=2&name=monthly&version=2021-01-19", "", "[r1-fake]"},
      {"ListBackupPolicyPlans empty name not sent",
       Op<backup_policies::ListBackupPolicyPlansParams>(policies, &C::ListBackupPolicyPlans,
                                                        [](auto& p) {
                                                          // The empty name is left out of the query, so both
                                                          // plans are listed.
                                                          p.BackupPolicyID = "bp-1";
                                                          p.Name = "";
                                                        }),
       "GET", plans, kStdQuery, "", "[plan-1,r1-fake]"},
      {"GetBackupPolicyPlan: policy first, plan second",
       Op<BackupPolicyPlanParams>(policies, &C::GetBackupPolicyPlan, Plan("bp-1", "plan-1")), "GET",
       "/v1/backup_policies/bp-1/plans/plan-1", kStdQuery, "", "plan-1", Listed({404})},
      {"UpdateBackupPolicyPlan",
       Op<backup_policies::UpdateBackupPolicyPlanParams>(policies, &C::UpdateBackupPolicyPlan,
                                                         [](auto& p) {
                                                           // Reuses the Plan filler for both IDs before filling
                                                           // the body.
                                                           Plan("bp-1", "r1-fake")(p);
                                                           p.Body.emplace().Name = "every-month";
                                                         }),
       "PATCH", "/v1/backup_policies/bp-1/plans/r1-fake", kStdQuery, R"({"name":"every-month"})", "r1-fake",
       Listed({400, 404})},
      {"DeleteBackupPolicyPlan: the plan being deleted",
       Op<BackupPolicyPlanParams>(policies, &C::DeleteBackupPolicyPlan, Plan("bp-1", "plan-1")), "DELETE",
       "/v1/backup_policies/bp-1/plans/plan-1", kStdQuery, "", "plan-1", Listed({404})},
  };
  // After this run, bp-1 has lost plan-1 and holds r1-fake, renamed every-month.
  optest::RunOps(cases, server);

  // The policy names its plans as they are now.
  backup_policies::BackupPolicyParams get;
  // Reads the policy back through the client to check the plan list it embeds.
  get.ID = "bp-1";
  auto policy = policies.GetBackupPolicy(get);
  ASSERT_TRUE(policy && policy->Payload);
  // The single remaining plan's href is built on the server's base URL, and its name reflects the
  // rename. The expected JSON carries a "deleted" object with null more_info.
  EXPECT_EQ(api::ToJSON(policy->Payload->Plans),
            R"([{"deleted":{"more_info":null},"href":")" + server.BaseUrl() +
                R"(/v1/backup_policies/bp-1/plans/r1-fake","id":"r1-fake","name":"every-month",)"
                R"("resource_type":"backup_policy_plan"}])");
}

TEST_F(StorageOps, Shares) {
  using C = shares::Client;
  using shares::ShareParams;
  // Shares answer a delete with either 202 or 204, so the shared DeleteSum tells the two apart.
  auto deleted = DeleteSum<shares::DeleteShareAcceptedOrNoContent>;
  // Every share made here is 100 GB in zone us-south-2, with one target in vpc-s. Only the name
  // and profile vary.
  auto new_share = [](const char* name, const char* profile) {
    return [name, profile](shares::CreateShareParams& p) {
      auto& b = p.Body.emplace();
      b.Name = name;
      b.Profile.emplace().Name = profile;
      b.Size = 100;
      b.Zone.emplace().Name = "us-south-2";
      // The targets element is wrapped like the policy plans: emplace_back adds it and emplace
      // builds the target before its VPC is set.
      b.Targets.emplace_back().emplace().Vpc.emplace().ID = "vpc-s";
    };
  };
  // logs becomes r1-fake. The name data is already in use in the fake, giving 409, and tier-99iops
  // is not a share profile, giving 400. r1-fake is deleted at the end, which also removes its
  // targets.
  const OpCase cases[] = {
      {"ListShares", Op<shares::ListSharesParams>(shares, &C::ListShares), "GET", "/v1/shares", kStdQuery, "",
       "[share-1]", Listed()},
      {"CreateShare with a target",
       Op<shares::CreateShareParams>(shares, &C::CreateShare, new_share("logs", "tier-5iops")), "POST", "/v1/shares",
       kStdQuery,
       R"({"name":"logs","profile":{"name":"tier-5iops"},"size":100,"targets":[{"vpc":{"id":"vpc-s"}}],)"
       R"("zone":{"name":"us-south-2"}})",
       "r1-fake", Listed({400, 409})},
      {"CreateShare of a name in use",
       Op<shares::CreateShareParams>(shares, &C::CreateShare, new_share("data", "tier-5iops")), "POST", "/v1/shares",
       kStdQuery, nullptr, "CreateShareConflict 409"},
      {"CreateShare of no profile",
       Op<shares::CreateShareParams>(shares, &C::CreateShare, new_share("more", "tier-99iops")), "POST", "/v1/shares",
       kStdQuery, nullptr, "CreateShareBadRequest 400"},
      {"ListShares every filter, empty name not sent",
       Op<shares::ListSharesParams>(shares, &C::ListShares,
                                    [](auto& p) {
                                      // Start and Name are empty, so neither is sent. With limit 1
                                      // over share-1 and r1-fake, the first page holds share-1 and
                                      // has a next link.
                                      p.Limit = 1;
                                      p.Name = "";
                                      p.ResourceGroupID = "0f1e2d3c4b5a69788796a5b4c3d2e1f0";
                                      p.Sort = "name";
                                      p.Start = "";
                                    }),
       "GET", "/v1/shares",
       "generation=2&limit=1&resource_group.id=0f1e2d3c4b5a69788796a5b4c3d2e1f0&sort=name&"
       "version=2021-01-19",
       "", "[share-1] next"},
      {"ListShares negative limit sent signed",
       Op<shares::ListSharesParams>(shares, &C::ListShares, [](auto& p) { p.Limit = -1; }), "GET", "/v1/shares",
       "generation=2&limit=-1&version=2021-01-19", "", "container 400"},
      {"GetShare", Op<ShareParams>(shares, &C::GetShare, Id("r1-fake")), "GET", "/v1/shares/r1-fake", kStdQuery, "",
       "r1-fake", Listed({404})},
      {"UpdateShare",
       Op<shares::UpdateShareParams>(shares, &C::UpdateShare,
                                     [](auto& p) {
                                       // Renames r1-fake; the reply is the same share.
                                       p.ID = "r1-fake";
                                       p.Body.emplace().Name = "old-logs";
                                     }),
       "PATCH", "/v1/shares/r1-fake", kStdQuery, R"({"name":"old-logs"})", "r1-fake", Listed({400, 404})},
      {"DeleteShare: the share being deleted", OpWith<ShareParams>(shares, &C::DeleteShare, Id("r1-fake"), deleted),
       "DELETE", "/v1/shares/r1-fake", kStdQuery, "", "accepted r1-fake", Listed({404})},
      {"DeleteShare took its targets",
       Op<shares::ListShareTargetsParams>(shares, &C::ListShareTargets, [](auto& p) { p.ShareID = "r1-fake"; }), "GET",
       "/v1/shares/r1-fake/targets", kStdQuery, "", "ListShareTargetsNotFound 404"},
  };
  optest::RunOps(cases, server);
  // Checks the fake's store directly: the deleted share's target collection is empty, not merely
  // hidden behind the 404.
  EXPECT_TRUE(api.Items("/v1/shares/r1-fake/targets").empty());
}

TEST_F(StorageOps, ShareTargets) {
  using C = shares::Client;
  using shares::ShareTargetParams;
  // The targets of share-1, which starts with target-1 in vpc-s.
  const char* targets = "/v1/shares/share-1/targets";
  auto deleted = DeleteSum<shares::DeleteShareTargetAcceptedOrNoContent>;
  // Each new target is named mount-b on share-1, and only the VPC varies between cases.
  auto new_target = [](const char* vpc) {
    return [vpc](shares::CreateShareTargetParams& p) {
      p.ShareID = "share-1";
      auto& b = p.Body.emplace();
      b.Name = "mount-b";
      b.Vpc.emplace().ID = vpc;
    };
  };
  // Order matters. The target in vpc-2 becomes r1-fake, and a second target in vpc-s conflicts
  // with target-1. r1-fake is then renamed mount-c and target-1 is deleted, leaving one target.
  const OpCase cases[] = {
      {"ListShareTargets: no paging",
       Op<shares::ListShareTargetsParams>(shares, &C::ListShareTargets, [](auto& p) { p.ShareID = "share-1"; }), "GET",
       targets, kStdQuery, "", "[target-1]", Listed({404})},
      {"CreateShareTarget", Op<shares::CreateShareTargetParams>(shares, &C::CreateShareTarget, new_target("vpc-2")),
       "POST", targets, kStdQuery, R"({"name":"mount-b","vpc":{"id":"vpc-2"}})", "r1-fake", Listed({400, 404, 409})},
      {"CreateShareTarget in a VPC that has one",
       Op<shares::CreateShareTargetParams>(shares, &C::CreateShareTarget, new_target("vpc-s")), "POST", targets,
       kStdQuery, nullptr, "CreateShareTargetConflict 409"},
      {"CreateShareTarget without a VPC",
       Op<shares::CreateShareTargetParams>(shares, &C::CreateShareTarget,
                                           [](auto& p) {
                                             // An empty body is sent as "{}" with no VPC, and the
                                             // fake answers 400.
                                             p.ShareID = "share-1";
                                             p.Body.emplace();
                                           }),
       "POST", targets, kStdQuery, "{}", "CreateShareTargetBadRequest 400"},
      {"CreateShareTarget of no share",
       Op<shares::CreateShareTargetParams>(shares, &C::CreateShareTarget,
                                           [](auto& p) {
                                             // share-x does not exist, so the fake answers 404
                                             // before looking at the VPC.
                                             p.ShareID = "share-x";
                                             p.Body.emplace().Vpc.emplace().ID = "vpc-2";
                                           }),
       "POST", "/v1/shares/share-x/targets", kStdQuery, nullptr, "CreateShareTargetNotFound 404"},
      {"ListShareTargets by name",
       Op<shares::ListShareTargetsParams>(shares, &C::ListShareTargets,
                                          [](auto& p) {
                                            // Finds only r1-fake, the target named mount-b.
                                            p.ShareID = "share-1";
                                            p.Name = "mount-b";
                                          }),
       "GET", targets, "generation=2&name=mount-b&version=2021-01-19", "", "[r1-fake]"},
      {"GetShareTarget: share first, target second",
       Op<ShareTargetParams>(shares, &C::GetShareTarget, Target("share-1", "r1-fake")), "GET",
       "/v1/shares/share-1/targets/r1-fake", kStdQuery, "", "r1-fake", Listed({404})},
      {"UpdateShareTarget",
       Op<shares::UpdateShareTargetParams>(shares, &C::UpdateShareTarget,
                                           [](auto& p) {
                                             // Reuses the Target filler for both IDs, then sets
                                             // the new name.
                                             Target("share-1", "r1-fake")(p);
                                             p.Body.emplace().Name = "mount-c";
                                           }),
       "PATCH", "/v1/shares/share-1/targets/r1-fake", kStdQuery, R"({"name":"mount-c"})", "r1-fake",
       Listed({400, 404})},
      {"DeleteShareTarget",
       OpWith<ShareTargetParams>(shares, &C::DeleteShareTarget, Target("share-1", "target-1"), deleted), "DELETE",
       "/v1/shares/share-1/targets/target-1", kStdQuery, "", "accepted target-1", Listed({404})},
  };
  optest::RunOps(cases, server);

  // The share names its targets as they are now.
  Json share = api.Item("/v1/shares", "share-1");
  ASSERT_EQ(share["targets"].size(), 1u);
  EXPECT_EQ(share["targets"][0]["name"], "mount-c");
  // The remaining target's VPC must equal the fake's reference to vpc-2, the VPC it was created
  // in.
  EXPECT_EQ(share["targets"][0]["vpc"], fake::Reference(api.Item("/v1/vpcs", "vpc-2")));
}

TEST_F(StorageOps, ShareProfiles) {
  using C = shares::Client;
  // Reads the profile's name, or "?" when absent.
  auto name = [](const shares::GetShareProfileOK& r) { return r.Payload->Name.value_or("?"); };
  // Joins the names, each followed by a comma, and adds " next" when the page links to another.
  auto page = [](const shares::ListShareProfilesOK& r) {
    std::string names;
    for (const auto& p : *r.Payload->Profiles) names += p->Name.value_or("?") + ",";
    return names + (r.Payload->Next ? " next" : "");
  };
  const OpCase cases[] = {
      {"ListShareProfiles", OpWith<shares::ListShareProfilesParams>(shares, &C::ListShareProfiles, {}, page), "GET",
       "/v1/share/profiles", kStdQuery, "", "tier-3iops,tier-5iops,tier-10iops,", Listed()},
      {"ListShareProfiles page",
       OpWith<shares::ListShareProfilesParams>(
           shares, &C::ListShareProfiles,
           [](auto& p) {
             // Starting at tier-5iops with limit 1 and name sort gives a one-profile page that
             // still links onward.
             p.Limit = 1;
             p.Sort = "name";
             p.Start = "tier-5iops";
           },
           page),
       "GET", "/v1/share/profiles", "generation=2&limit=1&sort=name&start=tier-5iops&version=2021-01-19", "",
       "tier-5iops, next"},
      {"GetShareProfile by name",
       OpWith<shares::ShareProfileParams>(shares, &C::GetShareProfile, Named("tier-10iops"), name), "GET",
       "/v1/share/profiles/tier-10iops", kStdQuery, "", "tier-10iops", Listed({404})},
      {"GetShareProfile of no name", Op<shares::ShareProfileParams>(shares, &C::GetShareProfile, Named("tier 1?")),
       "GET", "/v1/share/profiles/tier%201%3F", kStdQuery, "", "GetShareProfileNotFound 404"},
  };
  optest::RunOps(cases, server);
}

// Replies the fake does not give by itself, scripted: what the readers make of them.
TEST_F(StorageOps, ReplyShapes) {
  auto share_deleted = DeleteSum<shares::DeleteShareAcceptedOrNoContent>;
  auto target_deleted = DeleteSum<shares::DeleteShareTargetAcceptedOrNoContent>;
  // Prints the Accepted record as JSON, or "absent" when there is none.
  auto empty_target = [](const shares::DeleteShareTargetAcceptedOrNoContent& r) {
    return r.Accepted ? api::ToJSON(*r.Accepted) : "absent";
  };
  // Each of these prints the whole payload, so an empty reply can be compared with a default-built
  // model.
  auto empty_plan = [](const backup_policies::DeleteBackupPolicyPlanAccepted& r) { return api::ToJSON(*r.Payload); };
  auto empty_snapshot = [](const snapshots::GetSnapshotOK& r) { return api::ToJSON(*r.Payload); };
  auto empty_volume = [](const storage::CreateVolumeCreated& r) { return api::ToJSON(*r.Payload); };
  // Each case scripts one reply for a method and path, then runs a call against it and compares
  // its summary.
  struct Case {
    const char* name;
    const char* method;
    const char* path;
    fake::Reply reply;
    optest::Call call;
    std::string want;
  };
  // Patterns worth keeping: the volume and snapshot deletes report "accepted" whether the 202 body
  // is bad JSON or valid. A 201 or 200 with an empty body reads as a default-built model. Statuses
  // an operation does not list show as "server" plus the code. A share delete with 202 and
  // non-JSON fails with the parser's text. A 204 body is ignored. A limit past the int32 range
  // fails to decode.
  const Case cases[] = {
      {"volume delete 202, body unread", "DELETE", "/v1/volumes/vol-1", fake::Reply::Json(202, "not json"),
       Op<storage::VolumeParams>(volumes, &storage::Client::DeleteVolume, Id("vol-1")), "accepted"},
      {"volume create 201 empty", "POST", "/v1/volumes", fake::Reply::Json(201, ""),
       OpWith<storage::CreateVolumeParams>(volumes, &storage::Client::CreateVolume, {}, empty_volume),
       api::ToJSON(models::Volume{})},
      {"volume profiles 403 with an error reply", "GET", "/v1/volume/profiles",
       fake::Reply::Json(403, optest::kErrorReply),
       Op<storage::ListVolumeProfilesParams>(volumes, &storage::Client::ListVolumeProfiles), "container 403"},
      {"snapshot delete 202 with a body", "DELETE", "/v1/snapshots/snap-1", fake::Reply::Json(202, R"({"id":"x"})"),
       Op<snapshots::SnapshotParams>(snaps, &snapshots::Client::DeleteSnapshot, Id("snap-1")), "accepted"},
      {"snapshot delete 200 is unlisted", "DELETE", "/v1/snapshots/snap-1", fake::Reply::Json(200, ""),
       Op<snapshots::SnapshotParams>(snaps, &snapshots::Client::DeleteSnapshot, Id("snap-1")), "server 200"},
      {"snapshots delete 202 is unlisted", "DELETE", "/v1/snapshots", fake::Reply::Json(202, ""),
       Op<snapshots::DeleteSnapshotsParams>(snaps, &snapshots::Client::DeleteSnapshots,
                                            [](auto& p) { p.SourceVolumeID = "vol-1"; }),
       "server 202"},
      {"snapshot read 200 empty", "GET", "/v1/snapshots/snap-1", fake::Reply::Json(200, ""),
       OpWith<snapshots::SnapshotParams>(snaps, &snapshots::Client::GetSnapshot, Id("snap-1"), empty_snapshot),
       api::ToJSON(models::Snapshot{})},
      {"snapshot create 400 empty", "POST", "/v1/snapshots", fake::Reply::Json(400, ""),
       Op<snapshots::CreateSnapshotParams>(snaps, &snapshots::Client::CreateSnapshot), "CreateSnapshotBadRequest 400"},
      {"snapshots 404 with an error reply", "GET", "/v1/snapshots", fake::Reply::Json(404, optest::kErrorReply),
       Op<snapshots::ListSnapshotsParams>(snaps, &snapshots::Client::ListSnapshots), "container 404"},
      {"policy delete 204 is unlisted", "DELETE", "/v1/backup_policies/bp-1", fake::Reply::Json(204, ""),
       Op<backup_policies::BackupPolicyParams>(policies, &backup_policies::Client::DeleteBackupPolicy, Id("bp-1")),
       "server 204"},
      {"plan delete 202 empty", "DELETE", "/v1/backup_policies/bp-1/plans/plan-1", fake::Reply::Json(202, ""),
       OpWith<backup_policies::BackupPolicyPlanParams>(policies, &backup_policies::Client::DeleteBackupPolicyPlan,
                                                       Plan("bp-1", "plan-1"), empty_plan),
       api::ToJSON(models::PolicyPlan{})},
      {"policies 404 with an error reply", "GET", "/v1/backup_policies", fake::Reply::Json(404, optest::kErrorReply),
       Op<backup_policies::ListBackupPoliciesParams>(policies, &backup_policies::Client::ListBackupPolicies),
       "container 404"},
      {"share delete 202 with a share", "DELETE", "/v1/shares/share-1", fake::Reply::Json(202, R"({"id":"share-1"})"),
       OpWith<shares::ShareParams>(shares, &shares::Client::DeleteShare, Id("share-1"), share_deleted),
       "accepted share-1"},
      {"share delete 204", "DELETE", "/v1/shares/share-1", fake::Reply::Json(204, ""),
       OpWith<shares::ShareParams>(shares, &shares::Client::DeleteShare, Id("share-1"), share_deleted), "no content"},
      {"share delete 202 not JSON", "DELETE", "/v1/shares/share-1", fake::Reply::Json(202, "<html>"),
       OpWith<shares::ShareParams>(shares, &shares::Client::DeleteShare, Id("share-1"), share_deleted),
       "error 202: Response HTTP Status Code: 202\ninvalid JSON: parse error at line 1, column 1: syntax error while "
       "parsing value - invalid literal; last read: '<'"},
      {"share delete 200 is unlisted", "DELETE", "/v1/shares/share-1", fake::Reply::Json(200, ""),
       OpWith<shares::ShareParams>(shares, &shares::Client::DeleteShare, Id("share-1"), share_deleted), "server 200"},
      {"target delete 202 empty", "DELETE", "/v1/shares/share-1/targets/target-1", fake::Reply::Json(202, ""),
       OpWith<shares::ShareTargetParams>(shares, &shares::Client::DeleteShareTarget, Target("share-1", "target-1"),
                                         empty_target),
       api::ToJSON(models::ShareTarget{})},
      {"target delete 204 with a body", "DELETE", "/v1/shares/share-1/targets/target-1",
       fake::Reply::Json(204, R"({"id":"ignored"})"),
       OpWith<shares::ShareTargetParams>(shares, &shares::Client::DeleteShareTarget, Target("share-1", "target-1"),
                                         target_deleted),
       "no content"},
      {"shares 404 with an error reply", "GET", "/v1/shares", fake::Reply::Json(404, optest::kErrorReply),
       Op<shares::ListSharesParams>(shares, &shares::Client::ListShares), "container 404"},
      {"share read with a number too big for a 32-bit limit", "GET", "/v1/shares",
       fake::Reply::Json(200, R"({"limit":2147483648})"),
       Op<shares::ListSharesParams>(shares, &shares::Client::ListShares),
       "error 200: Response HTTP Status Code: 200\njson: cannot decode number 2147483648 into a value of type int32 at "
       "\"limit\""},
  };
  // Each case's reply is scripted right before its call, so the call meets that reply.
  for (const auto& c : cases) {
    server.Script(c.method, c.path, c.reply);
    // The case name goes into the failure message, since one loop checks them all.
    EXPECT_EQ(c.call(), c.want) << c.name;
  }
}

// A listed conflict carries the server's error text.
TEST_F(StorageOps, ConflictText) {
  // vpc-s already holds target-1 of share-1, so this create gets the fake's 409.
  shares::CreateShareTargetParams p;
  p.ShareID = "share-1";
  p.Body.emplace().Vpc.emplace().ID = "vpc-s";
  auto r = shares.CreateShareTarget(p);
  ASSERT_FALSE(r);
  // The message carries the status, the error code, the server's message and its trace ID, each on
  // its own line.
  EXPECT_EQ(r.error().Message(),
            "Response HTTP Status Code: 409\nError code: share_target_vpc_conflict\nError message: The share has a "
            "target in VPC vpc-s\nTrace ID: fake-trace\n");
}

}  // namespace
}  // namespace qv::client

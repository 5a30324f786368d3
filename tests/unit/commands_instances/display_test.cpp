// The pure pieces of the instance printers: the list order, the floating IP join, the
// view after an update and the profile storage texts.
#include <algorithm>

#include "commands/instances/display.hpp"
#include "models/floating_ip.hpp"
#include "models/instance.hpp"
#include "models/instance_profile.hpp"
#include "unit/commands_common/helpers_fixture.hpp"

namespace qv::testing {
namespace {

using namespace commands::instances;

// The VPC reference gets the ID v- plus its name, with an empty CRN and href; a nullopt vpc or
// zone leaves that field absent.
std::optional<models::Instance> Instance(const std::string& id, std::optional<std::string> name,
                                         std::optional<std::string> vpc, std::optional<std::string> zone) {
  models::Instance i;
  i.ID = id;
  i.Name = name;
  if (vpc) i.Vpc = api::ResourceReference{.Crn = "", .Href = "", .ID = "v-" + *vpc, .Name = *vpc};
  if (zone) i.Zone = models::ZoneReference{.Href = std::nullopt, .Name = *zone};
  return i;
}

TEST(InstanceOrder, VPCThenZoneThenNameAStrictWeakOrder) {
  InstanceList list = {Instance("i1", "web", "b", "z-1"),    Instance("i2", "web", "A", "z-2"),
                       Instance("i3", "app", "b", "z-1"),    Instance("i4", std::nullopt, "b", "z-1"),
                       Instance("i5", "db", std::nullopt, "z-1"), Instance("i6", "db", "b", std::nullopt),
                       std::nullopt,                         Instance("i0", "web", "b", "z-1")};
  // In VPC b and zone z-1, app comes first, then the two webs by ID, then the nameless i4; i6
  // lacks a zone and i5 a VPC, so i5 goes after every record that has one.
  std::sort(list.begin(), list.end(), InstanceLess);
  std::string order;
  for (const auto& i : list) order += (i ? *i->ID : std::string("null")) + " ";
  // Upper case first; a record without VPC, zone or name after those with one; ties by ID.
  EXPECT_EQ(order, "i2 i3 i0 i1 i4 i6 i5 null ");
}

TEST(InstanceFloatingIPs, JoinedByInterfaceIDInListOrder) {
  models::Instance instance;
  models::NetworkInterfaceInstanceContextReference a, b, unnamed;
  a.ID = "nic-a";
  b.ID = "nic-b";
  models::FloatingIPReference kept;
  kept.Address = "1.1.1.1";
  unnamed.FloatingIps = std::vector<std::optional<models::FloatingIPReference>>{kept};
  b.FloatingIps = std::vector<std::optional<models::FloatingIPReference>>{kept};
  // Interface a has no IPs of its own, while b and the ID-less interface each carry 1.1.1.1.
  instance.NetworkInterfaces = {a, b, unnamed};
  auto ip = [](const std::string& id, const std::string& address, std::optional<std::string> target) {
    models::FloatingIP f;
    f.ID = id;
    f.Address = address;
    if (target) f.Target.emplace().ID = target;
    return std::optional(f);
  };
  FloatingIPList ips = {ip("f1", "9.0.0.1", "nic-a"), ip("f2", "9.0.0.2", std::nullopt), ip("f3", "9.0.0.3", "NIC-A"),
                        ip("f4", "9.0.0.4", "nic-a"), std::nullopt};
  // Each interface with an ID gets the floating IPs whose target ID equals it exactly, in list
  // order: f1 and f4 match nic-a, while f3's NIC-A, the untargeted f2 and the empty entry match
  // none.
  SetFloatingIPsForInstance(instance, ips);
  const auto& nics = *instance.NetworkInterfaces;
  ASSERT_EQ(nics[0]->FloatingIps->size(), 2u);
  EXPECT_EQ(*(*nics[0]->FloatingIps)[0]->ID, "f1");
  EXPECT_EQ(*(*nics[0]->FloatingIps)[1]->ID, "f4");
  EXPECT_TRUE(nics[1]->FloatingIps->empty());       // replaced, also by nothing
  EXPECT_EQ(nics[2]->FloatingIps->size(), 1u);      // an interface without ID keeps its own
  EXPECT_EQ(GetFloatingIps(instance), "9.0.0.1,9.0.0.4,1.1.1.1");
  EXPECT_EQ(GetFloatingIps(models::Instance{}), "-");
}

TEST(InstanceView, OnlyGetShowsTheInterfaces) {
  plugin::CurrentGeneration = 2;
  sdk::terminal::SetColorsOff(true);
  models::Instance instance;
  instance.ID = "i1";
  // The interface list exists but is empty, so the not-found message is what marks that section as
  // printed.
  instance.NetworkInterfaces.emplace();
  for (const char* mode : {"get", "post", "update"}) {
    Console console;
    // The last argument is null; only the mode differs between the three prints.
    PrintInstance(*console.ui, instance, mode, nullptr);
    const bool shown = console.out.str().find("No network interface were found.") != std::string::npos;
    EXPECT_EQ(shown, std::string(mode) == "get") << mode;
  }
}

TEST(ProfileStorage, DisksWithQuantityAndSize) {
  models::InstanceProfile p;
  EXPECT_EQ(GetDiskProfilesStr(p), "-");
  EXPECT_EQ(PrintDiskProfiles(p), "-");
  EXPECT_EQ(PrintDiskProfiles(std::nullopt), "-");
  auto disk = [](int64_t quantity, std::optional<int64_t> size) {
    models::InstanceProfileDisk d;
    d.Quantity.emplace().Value = quantity;
    if (size) d.Size.emplace().Value = *size;
    return std::optional(d);
  };
  // The third disk has a quantity but no size.
  p.Disks = {disk(1, 300), disk(2, 600), disk(3, std::nullopt)};
  // The summary leaves out the sizeless disk, while the table keeps it with - in the size column;
  // an empty profile, or none at all, gives - in both.
  EXPECT_EQ(GetDiskProfilesStr(p), "1x300, 2x600");
  EXPECT_EQ(PrintDiskProfiles(p),
            "Quantity   Size   Supported interface types   \n"
            "1          300    -   \n"
            "2          600    -   \n"
            "3          -      -   \n");
}

}  // namespace
}  // namespace qv::testing

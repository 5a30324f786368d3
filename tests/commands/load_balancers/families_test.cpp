// The load balancer families in the real binary against the fake: the profile a create
// with --family network picks, the one-subnet rule of any profile, and the views and
// commands without the network family switch.
#include "commands/load_balancers/lb_fixture.hpp"

namespace qv::e2e::lb_family_cases {
namespace {

// Collection path of the fake's load balancer profiles, which ListProfiles empties and refills for
// each row.
const char* const kProfiles = "/v1/load_balancer/profiles";

// Seeds sub-1 and sub-2 once in SetUp, after the base fixture's own setup, for every test of this
// fixture.
class LBFamilyE2E : public LoadBalancerE2E {
 protected:
  void SetUp() override {
    LoadBalancerE2E::SetUp();
    AddSubnet("sub-1", "web", "vpc-1");
    AddSubnet("sub-2", "db", "vpc-1");
  }
  // The region lists exactly these profiles ({name, family}), in this order.
  void ListProfiles(const std::vector<std::pair<std::string, std::string>>& profiles) {
    // Removing every listed profile first makes the row's list all that the fake holds. An empty
    // vector leaves no profile listed at all.
    for (const auto& p : api_.Items(kProfiles)) api_.Remove(kProfiles, p["id"]);
    // Both security-group support fields of every seeded profile are fixed to false.
    auto fixed = [](bool value) { return nlohmann::json{{"type", "fixed"}, {"value", value}}; };
    // Each profile's id equals its name, and the family string is stored as given, so NETWORK
    // stays in upper case.
    for (const auto& [name, family] : profiles)
      api_.Seed(kProfiles, {{"id", name},
                            {"name", name},
                            {"family", family},
                            {"security_group_supported", fixed(false)},
                            {"security_groups_supported", fixed(false)}});
  }
};

// The create takes the first profile whose family is network in any case, skipping an application
// profile listed before it, so net-dyn wins over network-fixed. With no network profile, or no
// profile at all, the body names network-fixed, and the fake, which knows only listed profiles,
// answers with status 1.
TEST_F(LBFamilyE2E, NetworkFamilyTakesTheFirstListedNetworkProfile) {
  struct Row {
    const char* name;
    std::vector<std::pair<std::string, std::string>> profiles;
    std::string profile;  // the profile the body names
    int status;           // the fake knows only the profiles it lists
  };
  const Row rows[] = {
      {"an application profile listed first is passed over",
       {{"app-2", "application"}, {"net-dyn", "NETWORK"}, {"network-fixed", "network"}},
       "net-dyn",
       0},
      {"no network profile listed", {{"application", "application"}}, "network-fixed", 1},
      {"no profile listed", {}, "network-fixed", 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ListProfiles(row.profiles);
    // Clearing the recorded requests keeps each row's check to its own single POST.
    server_.ClearRequests();
    // The name carries the expected profile, e.g. lb-net-dyn, so each row's body differs.
    RunResult r = home_.Qv(
        {"lbc", "lb-" + row.profile, "private", "--subnet", "sub-1", "--family", "network", "-q", "--output", "JSON"});
    EXPECT_EQ(Bodies("POST", "/v1/load_balancers"),
              std::vector<std::string>{"{\"is_public\":false,\"name\":\"lb-" + row.profile +
                                       "\",\"profile\":{\"name\":\"" + row.profile +
                                       "\"},\"resource_group\":{\"id\":\"rg-e2e\"},\"subnets\":[{\"id\":"
                                       "\"sub-1\"}]}"});
    // Both checks apply to every row, so the rows refused by the fake are also expected to have
    // sent exactly one POST.
    EXPECT_EQ(r.status, row.status) << r.err;
  }
}

// The one-subnet rule also stops an application profile with two subnets, with the same network
// wording in the message. A single subnet with --profile network-fixed then goes through, and its
// body names that profile.
TEST_F(LBFamilyE2E, AnyProfileTakesOneSubnet) {
  RunCases({
      {.name = "an application profile with two subnets",
       .args = {"lbc", "my-lb", "public", "--subnet", "sub-1", "--subnet", "sub-2", "--profile", "application"},
       .err = "FAILED\nIncorrect Usage: Only one subnet can be specified for network load balancer.\n\n",
       .status = 2,
       .help = "load-balancer-create"},
  });
  // sub-2 is seeded again before this direct run, which uses it as its only subnet.
  AddSubnet("sub-2", "db", "vpc-1");
  RunResult r = home_.Qv({"lbc", "my-lb", "public", "--subnet", "sub-2", "--profile", "network-fixed", "--json"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Bodies("POST", "/v1/load_balancers"),
            std::vector<std::string>{"{\"is_public\":true,\"name\":\"my-lb\",\"profile\":{\"name\":\"network-fixed\"},"
                                     "\"resource_group\":{\"id\":\"rg-e2e\"},\"subnets\":[{\"id\":\"sub-2\"}]}"});
}

// Turns the network-family feature off through the environment. The list drops the Family column,
// and the view drops the Family row even for a network-profile load balancer. The profile commands
// and their aliases become unknown help topics with status 3.
TEST_F(LBFamilyE2E, WithoutTheNetworkFamilySwitch) {
  home_.SetEnv("CORVANECLOUD_QV_FEATURE_NETWORK_LOADBALANCER", "false");
  auto one = [this] { AddLB("lb-1", "net-lb", {{"profile", {{"family", "network"}, {"name", "network-fixed"}}}}); };
  RunCases({
      {.name = "no Family column",
       .args = {"lbs", "-q"},
       .seed = one,
       .out = "ID     Name     Subnets   Is public   Provision status   Operating status   Resource group   \n"
              "lb-1   net-lb   web       false       active             online             Default   \n"},
      {.name = "no Family row",
       .args = {"lb", "lb-1", "-q"},
       .seed = one,
       .out =
           "                               \nID                          lb-1   \nName                        net-lb   "
           "\nCRN                         crn:v1:fake:public:is::a/fake::lb-1   \nDatapath logging active     false   "
           "\nHost name                   lb-1.lb.fake.example   \nSubnets                     ID      Name      \n   "
           "                         sub-1   web      \n                               \nPublic IPs                    "
           " \nPrivate IPs                 10.240.0.4   \nProvision status            active   \nOperating status      "
           "      online   \nIs public                   false   \nListeners                      \nPools              "
           "         ID   Name      \n                               \nResource group              ID       Name      "
           "\n                            rg-e2e   Default      \n                               \nCreated            "
           "         2024-01-02T03:04:05+00:00   \nSecurity groups supported   true   \n"},
      {.name = "no profile commands",
       .args = {"load-balancer-profiles"},
       .err = "No help topic for 'load-balancer-profiles'\n",
       .status = 3},
      {.name = "nor their aliases",
       .args = {"lb-pr", "network-fixed"},
       .err = "No help topic for 'lb-pr'\n",
       .status = 3},
  });
}

}  // namespace
}  // namespace qv::e2e::lb_family_cases

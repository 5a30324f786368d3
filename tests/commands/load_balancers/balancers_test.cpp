// The load balancer commands (load-balancers, load-balancer, load-balancer-statistics,
// load-balancer-create, load-balancer-update, load-balancer-delete and the hidden
// profile commands) in the real binary against the fake: one table of cases per command.
#include "commands/load_balancers/lb_fixture.hpp"

// Its own namespace: the cases of all families share one unity build.
namespace qv::e2e::lb_cases {
namespace {

// Banner for the default listing. Cases run with -q or with another group omit it.
const std::string kListing =
    "Listing load balancers for generation 2 compute in resource group Default and region us-south" + kWho;
// Header row for IDs of four characters such as lb-1. The paging case builds its own header
// because IDs like lb-10 widen the ID column.
const std::string kHead =
    "ID     Name     Family        Subnets   Is public   Provision status   Operating status   Resource group   \n";

// Three seeded balancers cover the default application profile, a public network profile and
// another group. Only the first two fall in the targeted group Default.
TEST_F(LoadBalancerE2E, List) {
  auto three = [this] {
    AddLB("lb-1", "web-lb");
    AddLB("lb-2", "net-lb", {{"profile", {{"family", "network"}, {"name", "network-fixed"}}}, {"is_public", true}});
    AddLB("lb-3", "other", {{"resource_group", {{"id", "rg-other"}}}});
  };
  RunCases({
      {.name = "the targeted group only",
       .args = {"load-balancers"},
       .seed = three,
       .out = kListing + kHead +
              "lb-1   web-lb   application   web       false       active             online             Default   \n"
              "lb-2   net-lb   network       web       true        active             online             Default   \n"},
      {.name = "all groups; no profile is Application, a profile without family a dash",
       .args = {"lbs", "--all-resource-groups", "-q"},
       .seed =
           [this] {
             // The first subnet has no name and the second an empty name, and the expected row
             // shows them joined as sub-1, with nothing after the comma.
             AddLB("lb-1", "web-lb", {{"subnets", {{{"id", "sub-1"}}, {{"id", "sub-2"}, {"name", ""}}}}});
             // Null subnets and a null group print as dashes, and the expected name column shows
             // lb-4.
             lbs_.AddLoadBalancer({{"id", "lb-4"}, {"subnets", nullptr}, {"resource_group", nullptr}});
             // Erasing the profile after the add sends the row down the no-profile path, which
             // prints Application capitalised, unlike the lowercase family read from a profile.
             api_.Update("/v1/load_balancers", "lb-4", [](nlohmann::json& lb) { lb.erase("profile"); });
             // A profile with a name but no family prints a dash for the family, and the empty
             // name prints a dash too.
             AddLB("lb-5", "", {{"profile", {{"name", "x"}}}});
           },
       .out = kHead +
              "lb-1   web-lb   application   sub-1,    false       active             online             Default   \n"
              "lb-4   lb-4     Application   -         false       active             online             -   \n"
              "lb-5   -        -             web       false       active             online             Default   \n"},
      {.name = "paging past one page",
       .args = {"lbs", "-q"},
       .seed =
           [this] {
             // Fifty-two balancers, lb-10 through lb-61, need more than one page, and every row
             // must still appear once in order.
             for (int i = 10; i < 62; ++i) AddLB("lb-" + std::to_string(i), "n" + std::to_string(i));
           },
       .out =
           [] {
             // The header here is wider than kHead because the ID column grows to fit
             // five-character IDs.
             std::string out =
                 "ID      Name   Family        Subnets   Is public   Provision status   Operating status   Resource "
                 "group   \n";
             for (int i = 10; i < 62; ++i)
               out += "lb-" + std::to_string(i) + "   n" + std::to_string(i) +
                      "    application   web       false       active             online             Default   \n";
             return out;
           }()},
      {.name = "none", .args = {"load-balancers"}, .out = kListing + "No load balancers were found.\n"},
      {.name = "none as JSON", .args = {"load-balancers", "--output", "JSON"}, .out = "[]"},
      {.name = "API error",
       .args = {"load-balancers"},
       .seed =
           [this] {
             // Scripting a 500 on the list path makes the command print its banner, then fail on
             // stderr with status 1.
             server_.Script("GET", "/v1/load_balancers", fake::RegionalApi::Error(500, "internal_error", "down"));
           },
       .out = kListing,
       .err = "FAILED\nFailed to list load balancers.\n\n" + APIFailure(500, "internal_error", "down"),
       .status = 1},
  });
}

// Two GETs are expected for 52 balancers: the first carries no start token and the second carries
// the one taken from the first page's next link.
TEST_F(LoadBalancerE2E, ListFollowsTheNextLink) {
  for (int i = 10; i < 62; ++i) AddLB("lb-" + std::to_string(i), "n" + std::to_string(i));
  RunResult r = home_.Qv({"lbs", "--json"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(nlohmann::json::parse(r.out).size(), 52u);
  auto gets = server_.RequestsTo("GET", "/v1/load_balancers");
  ASSERT_EQ(gets.size(), 2u);
  EXPECT_EQ(gets[0].query.find("start="), std::string::npos);
  EXPECT_NE(gets[1].query.find("start="), std::string::npos);
}

// In the key/value views, an empty list prints a blank value while a null one prints a dash, as
// the Public IPs rows of the first two cases show. Nested lists such as subnets and groups print
// as small tables.
TEST_F(LoadBalancerE2E, Get) {
  RunCases({
      {.name = "application",
       .args = {"load-balancer", "lb-1"},
       .seed = [this] { AddLB("lb-1", "web-lb"); },
       .out = "Getting load balancer lb-1" + kWho +
              "                               \nID                          lb-1   \nName                        "
              "web-lb   \nCRN                         crn:v1:fake:public:is::a/fake::lb-1   \nFamily                   "
              "   application   \nDatapath logging active     false   \nHost name                   "
              "lb-1.lb.fake.example   \nSubnets                     ID      Name      \n                            "
              "sub-1   web      \n                               \nPublic IPs                     \nPrivate IPs        "
              "         10.240.0.4   \nProvision status            active   \nOperating status            online   "
              "\nIs public                   false   \nListeners                      \nPools                       ID "
              "  Name      \n                               \nResource group              ID       Name      \n        "
              "                    rg-e2e   Default      \n                               \nCreated                    "
              " 2024-01-02T03:04:05+00:00   \nSecurity groups             ID   Name      \n                            "
              "   \nSecurity groups supported   true   \n"},
      {.name = "network: no logging row, no security groups",
       .args = {"lb", "lb-2", "-q"},
       .seed =
           [this] {
             // The network family drops the datapath logging row and the security groups table. A
             // null public_ips prints a dash, and listeners print as IDs joined by a comma and a
             // space.
             AddLB("lb-2", "net-lb",
                   {{"profile", {{"family", "network"}}},
                    {"security_groups_supported", nullptr},
                    {"listeners", {{{"id", "l-1"}}, {{"id", "l-2"}}}},
                    {"public_ips", nullptr}});
           },
       .out =
           "                               \nID                          lb-2   \nName                        net-lb   "
           "\nCRN                         crn:v1:fake:public:is::a/fake::lb-2   \nFamily                      network  "
           " \nHost name                   lb-2.lb.fake.example   \nSubnets                     ID      Name      \n   "
           "                         sub-1   web      \n                               \nPublic IPs                  - "
           "  \nPrivate IPs                 10.240.0.4   \nProvision status            active   \nOperating status     "
           "       online   \nIs public                   false   \nListeners                   l-1, l-2   \nPools     "
           "                  ID   Name      \n                               \nResource group              ID       "
           "Name      \n                            rg-e2e   Default      \n                               \nCreated   "
           "                  2024-01-02T03:04:05+00:00   \nSecurity groups supported   true   \n"},
      {.name = "family in capitals is still the application family",
       .args = {"lb", "lb-3", "-q"},
       .seed =
           [this] {
             // APPLICATION in capitals still gets the logging row, now true, and a security groups
             // table listing sg-1. The family itself is printed as given.
             AddLB("lb-3", "caps",
                   {{"profile", {{"family", "APPLICATION"}}},
                    {"logging", {{"datapath", {{"active", true}}}}},
                    {"security_groups", {{{"id", "sg-1"}, {"name", "web-sg"}}}}});
           },
       .out = "                               \nID                          lb-3   \nName                        caps  "
              " \nCRN                         crn:v1:fake:public:is::a/fake::lb-3   \nFamily                      "
              "APPLICATION   \nDatapath logging active     true   \nHost name                   lb-3.lb.fake.example   "
              "\nSubnets                     ID      Name      \n                            sub-1   web      \n       "
              "                        \nPublic IPs                     \nPrivate IPs                 10.240.0.4   "
              "\nProvision status            active   \nOperating status            online   \nIs public               "
              "    false   \nListeners                      \nPools                       ID   Name      \n            "
              "                   \nResource group              ID       Name      \n                            "
              "rg-e2e   Default      \n                               \nCreated                     "
              "2024-01-02T03:04:05+00:00   \nSecurity groups             ID     Name      \n                           "
              " sg-1   web-sg      \n                               \nSecurity groups supported   true   \n"},
      {.name = "by name",
       .args = {"lb", "-n", "web-lb", "--output", "JSON"},
       .seed = [this] { AddLB("lb-1", "web-lb"); },
       .out =
           "{\n    \"created_at\": \"2024-01-02T03:04:05.000Z\",\n    \"crn\": "
           "\"crn:v1:fake:public:is::a/fake::lb-1\",\n    \"hostname\": \"lb-1.lb.fake.example\",\n    \"href\": \"" +
           Base() +
           "/v1/load_balancers/lb-1\",\n    \"id\": \"lb-1\",\n    \"is_public\": false,\n    \"listeners\": "
           "[],\n    \"logging\": {\n        \"datapath\": {\n            \"active\": false\n        }\n    },\n    "
           "\"name\": \"web-lb\",\n    \"operating_status\": \"online\",\n    \"pools\": [],\n    \"private_ips\": [\n "
           "       {\n            \"address\": \"10.240.0.4\"\n        }\n    ],\n    \"profile\": {\n        "
           "\"family\": \"application\",\n        \"href\": \"" +
           Base() +
           "/v1/load_balancer/profiles/application\",\n  "
           "      \"name\": \"application\"\n    },\n    \"provisioning_status\": \"active\",\n    \"public_ips\": "
           "[],\n    \"resource_group\": {\n        \"href\": null,\n        \"id\": \"rg-e2e\",\n        \"name\": "
           "\"Default\"\n    },\n    \"security_group_supported\": true,\n    \"security_groups\": [],\n    "
           "\"security_groups_supported\": true,\n    \"subnets\": [\n        {\n            \"deleted\": {\n          "
           "      \"more_info\": null\n            },\n            \"href\": null,\n            \"id\": \"sub-1\",\n   "
           "         \"name\": \"web\"\n        }\n    ]\n}"},
      {.name = "a name given as the argument is sent as an ID",
       .args = {"lb", "web-lb"},
       .seed = [this] { AddLB("lb-1", "web-lb"); },
       .out = "Getting load balancer web-lb" + kWho,
       .err = "FAILED\nFailed to show load balancer.\n\n" + APIFailure(404, "not_found", "Resource web-lb not found"),
       .status = 1},
      {.name = "no load balancer",
       .args = {"lb"},
       .err = "FAILED\nIncorrect Usage: Missing required parameters. Please check help.\n\n",
       .status = 2,
       .help = "load-balancer"},
      {.name = "an unknown name",
       .args = {"lb", "-n", "nope"},
       .err = "FAILED\nCan not find the resource with name: nope\n\n",
       .status = 1},
  });
}

// Statistics print in a key/value view. The connection rate 12.5 prints with six decimals as
// 12.500000, and 9000000000 does not fit in 32 bits. An absent throughput prints as a dash, or as
// null in JSON.
TEST_F(LoadBalancerE2E, Statistics) {
  RunCases({
      {.name = "figures",
       .args = {"load-balancer-statistics", "lb-1"},
       .seed =
           [this] {
             AddLB("lb-1", "web-lb");
             // These figures are set on the fake for lb-1 before the command runs and are compared
             // with the first case's expected view.
             lbs_.SetStatistics(
                 "lb-1",
                 {{"active_connections", 42}, {"connection_rate", 12.5}, {"data_processed_this_month", 9000000000}});
           },
       .out = "Listing statistics of load balancer lb-1" + kWho +
              "                               \nActive connections          42   \nConnection rate             "
              "12.500000   \nDate processed this month   9000000000   \nThroughput                  -   \n"},
      {.name = "zeros",
       .args = {"lb-statistics", "lb-1", "-q"},
       .seed = [this] { AddLB("lb-1", "web-lb"); },
       .out = "                               \nActive connections          42   \nConnection rate             "
              "12.500000   \nDate processed this month   9000000000   \nThroughput                  -   \n"},
      {.name = "JSON",
       .args = {"lb-statistics", "lb-1", "--json"},
       .seed = [this] { AddLB("lb-1", "web-lb"); },
       .out = "{\n    \"active_connections\": 42,\n    \"connection_rate\": 12.5,\n    \"data_processed_this_month\": "
              "9000000000,\n    \"throughput\": null\n}"},
      {.name = "unknown",
       .args = {"lb-statistics", "lb-9"},
       .out = "Listing statistics of load balancer lb-9" + kWho,
       .err = APIFailure(404, "not_found", "Load balancer lb-9 not found"),
       .status = 1},
  });
}

// The profile listing's banner names only generation and region, with no resource group. Passing
// two profile names is a usage error with status 2 and help.
TEST_F(LoadBalancerE2E, Profiles) {
  // The two failure cases run with -q and expect stderr to start at the failure message, with no
  // FAILED line before it.
  RunCases({
      {.name = "list",
       .args = {"load-balancer-profiles"},
       .out = "Listing load balancer profiles for generation 2 compute in region us-south" + kWho +
              "Name            Family        Supported logging types   Security groups supported   \napplication     "
              "application   datapath                  true   \nnetwork-fixed   network                                "
              " false   \n"},
      {.name = "list as JSON",
       .args = {"lb-prs", "--json"},
       .out =
           "[\n    {\n        \"family\": \"application\",\n        \"href\": \"http://127.0.0.1:0"
           "/v1/load_balancer/profiles/application\",\n        \"logging_supported\": {\n            \"type\": "
           "\"fixed\",\n            \"value\": [\n                \"datapath\"\n            ]\n        },\n        "
           "\"name\": \"application\",\n        \"security_group_supported\": {\n            \"type\": \"fixed\",\n    "
           "        \"value\": true\n        },\n        \"security_groups_supported\": {\n            \"type\": "
           "\"fixed\",\n            \"value\": true\n        }\n    },\n    {\n        \"family\": \"network\",\n      "
           "  \"href\": \"http://127.0.0.1:0/v1/load_balancer/profiles/network-fixed\",\n        "
           "\"logging_supported\": {\n  "
           "          \"type\": \"fixed\",\n            \"value\": []\n        },\n        \"name\": "
           "\"network-fixed\",\n        \"security_group_supported\": {\n            \"type\": \"fixed\"\n        },\n "
           "       \"security_groups_supported\": {\n            \"type\": \"fixed\"\n        }\n    }\n]"},
      {.name = "get",
       .args = {"lb-pr", "application"},
       .out = "Getting load balancer profile application" + kWho +
              "                               \nName                        application   \nFamily                     "
              " application   \nSupported logging types     datapath   \nSecurity groups supported   true   \n"},
      {.name = "get: two names",
       .args = {"lb-pr", "application", "network-fixed"},
       .err = "FAILED\nIncorrect Usage: PROFILE_NAME is required.\n\n",
       .status = 2,
       .help = "load-balancer-profile"},
      {.name = "get: unknown",
       .args = {"lb-pr", "nope", "-q"},
       .err = "Failed to show load balancer profile.\n"
              "Response HTTP Status Code: 404\nError code: not_found\nError "
              "message: Profile nope not found\nTrace ID: fake-trace\n\n",
       .status = 1},
      {.name = "list fails",
       .args = {"lb-prs", "-q"},
       .seed =
           [this] {
             // A 500 on the profiles path makes the list command fail with status 1 and print
             // nothing to stdout.
             server_.Script("GET", "/v1/load_balancer/profiles",
                            fake::RegionalApi::Error(500, "internal_error", "down"));
           },
       .err =
           "Failed to list profiles.\n"
           "Response HTTP Status Code: 500\nError code: internal_error\nError message: down\nTrace ID: fake-trace\n\n",
       .status = 1},
  });
}

}  // namespace
}  // namespace qv::e2e::lb_cases

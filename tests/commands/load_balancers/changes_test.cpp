// load-balancer-create, load-balancer-update and load-balancer-delete in the real binary
// against the fake: the bodies sent, the profile choice and the refusals.
#include "commands/load_balancers/lb_fixture.hpp"

namespace qv::e2e::lb_change_cases {
namespace {

// Prefix of every usage refusal in this file. Each case that uses it also expects exit status 2
// and a help topic, while the refusals that come back from the fake expect status 1 and name no
// help topic.
const std::string kUsage = "FAILED\nIncorrect Usage: ";

// Create runs through the lbc alias. The type argument is taken in any case: PUBLIC gives
// is_public true, private gives false, and open is refused. --family Network and
// --logging-datapath-active TRUE are likewise accepted whatever their case. Two subnets for the
// network family, logging or --profile together with that family, a missing --subnet and a logging
// value of yes each expect usage status 2 and list no write.
TEST_F(LoadBalancerE2E, Create) {
  // Seeds sub-1 and sub-2 in vpc-1. The bodies sent name sub-1 only, whose name web is what the
  // created views show under Subnets. The security-group case's seed calls this lambda before
  // adding its group.
  auto subnets = [this] {
    AddSubnet("sub-1", "web", "vpc-1");
    AddSubnet("sub-2", "db", "vpc-1");
  };
  // The expected bodies carry their keys in sorted order, e.g. is_public, logging, name, profile,
  // resource_group, security_groups, subnets, and each write must match that exact string. Without
  // --resource-group-name the body names rg-e2e. The -q cases expect stdout to hold only the
  // created view, whose IDs run lb-1, lb-2, lb-3 across the successful creates. The network-family
  // view has no Datapath logging row and no Security groups table, and shows Security groups
  // supported false.
  RunCases({
      {.name = "public in one subnet",
       .args = {"lbc", "my-lb", "PUBLIC", "--subnet", "sub-1", "-q"},
       .seed = subnets,
       .out = "                               \nID                          lb-1   \nName                        my-lb "
              "  \nCRN                         crn:v1:fake:public:is::a/fake::lb-1   \nFamily                      "
              "application   \nDatapath logging active     false   \nHost name                   lb-1.lb.fake.example  "
              " \nSubnets                     ID      Name      \n                            sub-1   web      \n      "
              "                         \nPublic IPs                  192.0.2.4   \nPrivate IPs                 "
              "10.0.0.4   \nProvision status            active   \nOperating status            online   \nIs public  "
              "                 true   \nListeners                      \nPools                       ID   Name      "
              "\n                               \nResource group              rg-e2e   \nCreated                     "
              "2024-01-02T03:04:05+00:00   \nSecurity groups             ID   Name      \n                             "
              "  \nSecurity groups supported   true   \n",
       .writes = {"POST /v1/load_balancers "
                  "{\"is_public\":true,\"name\":\"my-lb\",\"resource_group\":{\"id\":\"rg-e2e\"},\"subnets\":[{\"id\":"
                  "\"sub-1\"}]}"}},
      {.name = "network family takes the listed network profile",
       .args = {"lbc", "my-lb", "private", "--subnet", "sub-1", "--family", "Network", "-q"},
       .seed = subnets,
       .out =
           "                               \nID                          lb-2   \nName                        my-lb   "
           "\nCRN                         crn:v1:fake:public:is::a/fake::lb-2   \nFamily                      network  "
           " \nHost name                   lb-2.lb.fake.example   \nSubnets                     ID      Name      \n   "
           "                         sub-1   web      \n                               \nPublic IPs                    "
           " \nPrivate IPs                 10.0.0.4   \nProvision status            active   \nOperating status      "
           "      online   \nIs public                   false   \nListeners                      \nPools              "
           "         ID   Name      \n                               \nResource group              rg-e2e   \nCreated  "
           "                   2024-01-02T03:04:05+00:00   \nSecurity groups supported   false   \n",
       .writes = {"POST /v1/load_balancers "
                  "{\"is_public\":false,\"name\":\"my-lb\",\"profile\":{\"name\":\"network-fixed\"},\"resource_group\":"
                  "{\"id\":\"rg-e2e\"},\"subnets\":[{\"id\":\"sub-1\"}]}"}},
      {.name = "network family with two subnets",
       .args = {"lbc", "my-lb", "private", "--subnet", "sub-1", "--subnet", "sub-2", "--family", "network"},
       .seed = subnets,
       .err = kUsage + "Only one subnet can be specified for network load balancer.\n\n",
       .status = 2,
       .help = "load-balancer-create"},
      {.name = "logging with the network family",
       .args = {"lbc", "my-lb", "private", "--subnet", "sub-1", "--family", "network", "--logging-datapath-active",
                "true"},
       .err = kUsage + "--data-log is only applicable for application load balancer.\n\n",
       .status = 2,
       .help = "load-balancer-create"},
      {.name = "profile and family",
       .args = {"lbc", "my-lb", "private", "--subnet", "sub-1", "--family", "network", "--profile", "network-fixed"},
       .err = kUsage + "Options '--profile', '--family' are exclusive.\n\n",
       .status = 2,
       .help = "load-balancer-create"},
      {.name = "a bad type",
       .args = {"lbc", "my-lb", "open", "--subnet", "sub-1"},
       .err = kUsage + "options for load balancer type are public and private\n\n",
       .status = 2,
       .help = "load-balancer-create"},
      {.name = "no subnet",
       .args = {"lbc", "my-lb", "public"},
       .err = kUsage + "option for --subnet is required.\n\n",
       .status = 2,
       .help = "load-balancer-create"},
      {.name = "a bad logging value",
       .args = {"lbc", "my-lb", "public", "--subnet", "sub-1", "--logging-datapath-active", "yes"},
       .err = kUsage + "Options for logging-datapath-active are false, true.\n\n",
       .status = 2,
       .help = "load-balancer-create"},
      {.name = "logging, security group names and a group",
       .args = {"lbc", "my-lb", "public", "--subnet", "sub-1", "--logging-datapath-active", "TRUE",
                "--security-group-name", "web-sg", "--resource-group-name", "Other", "-q"},
       .seed =
           [this, subnets] {
             // Runs the shared subnet seeding, then adds sg-1 named web-sg in the same vpc-1.
             // --security-group-name web-sg is expected to reach the body as the id sg-1, and
             // --resource-group-name Other as rg-other.
             subnets();
             Seed("/v1/security_groups", {{"id", "sg-1"}, {"name", "web-sg"}, {"vpc", {{"id", "vpc-1"}}}});
           },
       .out = "                               \nID                          lb-3   \nName                        my-lb "
              "  \nCRN                         crn:v1:fake:public:is::a/fake::lb-3   \nFamily                      "
              "application   \nDatapath logging active     true   \nHost name                   lb-3.lb.fake.example   "
              "\nSubnets                     ID      Name      \n                            sub-1   web      \n       "
              "                        \nPublic IPs                  192.0.2.4   \nPrivate IPs                 "
              "10.0.0.4   \nProvision status            active   \nOperating status            online   \nIs public  "
              "                 true   \nListeners                      \nPools                       ID   Name      "
              "\n                               \nResource group              rg-other   \nCreated                     "
              "2024-01-02T03:04:05+00:00   \nSecurity groups             ID     Name      \n                           "
              " sg-1   web-sg      \n                               \nSecurity groups supported   true   \n",
       .writes =
           {"POST /v1/load_balancers "
            "{\"is_public\":true,\"logging\":{\"datapath\":{\"active\":true}},\"name\":\"my-lb\",\"resource_group\":{"
            "\"id\":\"rg-other\"},\"security_groups\":[{\"id\":\"sg-1\"}],\"subnets\":[{\"id\":\"sub-1\"}]}"}},
      {.name = "refused by the API",
       .args = {"lbc", "my-lb", "public", "--subnet", "sub-1"},
       .seed =
           [this, subnets] {
             // Seeds lb-0, already named my-lb, next to the subnets. The case expects the POST to
             // be sent anyway and answered with a 409 load_balancer_name_conflict, so this refusal
             // comes from the fake and not from the argument checks. Without -q the creation
             // banner on stdout names resource group Default, while the body carries rg-e2e.
             subnets();
             AddLB("lb-0", "my-lb");
           },
       .out = "Creating load balancer my-lb in resource group Default" + kWho + "",
       .err = "FAILED\nFailed to create load balancer.\n\n" +
              APIFailure(409, "load_balancer_name_conflict", "A load balancer named my-lb exists"),
       .status = 1,
       .writes = {"POST /v1/load_balancers "
                  "{\"is_public\":true,\"name\":\"my-lb\",\"resource_group\":{\"id\":\"rg-e2e\"},\"subnets\":[{\"id\":"
                  "\"sub-1\"}]}"}},
  });
}

// Update runs through the lbu alias and sends a PATCH holding only the fields given. A rename
// sends just name, and logging True sends the nested datapath active flag. The ID may come
// positionally or through --id. A bare ID is refused with usage status 2, yet --id with only -q
// passes that check, sends the empty patch {} and prints the unchanged view.
TEST_F(LoadBalancerE2E, Update) {
  // A single load balancer, lb-1 named web-lb. The unknown-ID case has no seed, and the fixture's
  // RunCases clears every load balancer first. So lb-9 meets a 404 after the PATCH is sent, with
  // nothing on stdout and no FAILED line on stderr.
  auto one = [this] { AddLB("lb-1", "web-lb"); };
  // The update views show the resource group as an ID and Name table, rg-e2e and Default, as AddLB
  // seeds it. The create views show only the group ID.
  RunCases({
      {.name = "rename",
       .args = {"lbu", "lb-1", "--name", "new-lb", "-q"},
       .seed = one,
       .out = "                               \nID                          lb-1   \nName                        "
              "new-lb   \nCRN                         crn:v1:fake:public:is::a/fake::lb-1   \nFamily                   "
              "   application   \nDatapath logging active     false   \nHost name                   "
              "lb-1.lb.fake.example   \nSubnets                     ID      Name      \n                            "
              "sub-1   web      \n                               \nPublic IPs                     \nPrivate IPs        "
              "         10.240.0.4   \nProvision status            active   \nOperating status            online   "
              "\nIs public                   false   \nListeners                      \nPools                       ID "
              "  Name      \n                               \nResource group              ID       Name      \n        "
              "                    rg-e2e   Default      \n                               \nCreated                    "
              " 2024-01-02T03:04:05+00:00   \nSecurity groups             ID   Name      \n                            "
              "   \nSecurity groups supported   true   \n",
       .writes = {"PATCH /v1/load_balancers/lb-1 {\"name\":\"new-lb\"}"}},
      {.name = "only --id and -q: an empty patch",
       .args = {"lbu", "--id", "lb-1", "-q"},
       .seed = one,
       .out = "                               \nID                          lb-1   \nName                        "
              "web-lb   \nCRN                         crn:v1:fake:public:is::a/fake::lb-1   \nFamily                   "
              "   application   \nDatapath logging active     false   \nHost name                   "
              "lb-1.lb.fake.example   \nSubnets                     ID      Name      \n                            "
              "sub-1   web      \n                               \nPublic IPs                     \nPrivate IPs        "
              "         10.240.0.4   \nProvision status            active   \nOperating status            online   "
              "\nIs public                   false   \nListeners                      \nPools                       ID "
              "  Name      \n                               \nResource group              ID       Name      \n        "
              "                    rg-e2e   Default      \n                               \nCreated                    "
              " 2024-01-02T03:04:05+00:00   \nSecurity groups             ID   Name      \n                            "
              "   \nSecurity groups supported   true   \n",
       .writes = {"PATCH /v1/load_balancers/lb-1 {}"}},
      {.name = "no flag",
       .args = {"lbu", "lb-1"},
       .seed = one,
       .err = kUsage + "Please pass at least one of the flags\n\n",
       .status = 2,
       .help = "load-balancer-update"},
      {.name = "logging",
       .args = {"lbu", "lb-1", "--logging-datapath-active", "True", "-q"},
       .seed = one,
       .out = "                               \nID                          lb-1   \nName                        "
              "web-lb   \nCRN                         crn:v1:fake:public:is::a/fake::lb-1   \nFamily                   "
              "   application   \nDatapath logging active     true   \nHost name                   "
              "lb-1.lb.fake.example   \nSubnets                     ID      Name      \n                            "
              "sub-1   web      \n                               \nPublic IPs                     \nPrivate IPs        "
              "         10.240.0.4   \nProvision status            active   \nOperating status            online   "
              "\nIs public                   false   \nListeners                      \nPools                       ID "
              "  Name      \n                               \nResource group              ID       Name      \n        "
              "                    rg-e2e   Default      \n                               \nCreated                    "
              " 2024-01-02T03:04:05+00:00   \nSecurity groups             ID   Name      \n                            "
              "   \nSecurity groups supported   true   \n",
       .writes = {"PATCH /v1/load_balancers/lb-1 {\"logging\":{\"datapath\":{\"active\":true}}}"}},
      {.name = "unknown",
       .args = {"lbu", "lb-9", "--name", "x", "-q"},
       .out = "",
       .err = "Failed to update load balancer.\nResponse HTTP Status Code: 404\nError code: not_found\nError message: "
              "Load balancer lb-9 not found\nTrace ID: fake-trace\n\n",
       .status = 1,
       .writes = {"PATCH /v1/load_balancers/lb-9 {\"name\":\"x\"}"}},
  });
}

// Delete runs through the lbd alias and takes several IDs. Without -f one question covers all of
// them, and after y one DELETE is sent per ID in argument order. Answering n prints Aborted and
// lists no write. With -f the question is skipped, lb-1 is still reported deleted when lb-9 fails,
// and the exit status is 1. With --output JSON every ID gets an entry with its result and, for a
// failure, the status code and the fake's error payload.
TEST_F(LoadBalancerE2E, Delete) {
  // Seeds lb-1 and lb-2 only. lb-9 is never seeded, which gives the failing cases their 404.
  auto two = [this] {
    AddLB("lb-1", "web-lb");
    AddLB("lb-2", "db-lb");
  };
  // The confirmation joins the IDs with commas, e.g. lb-1, lb-2. The closing line is singular for
  // one ID (balancer is deleted) and plural for two (balancers are deleted).
  RunCases({
      {.name = "two after one question",
       .args = {"lbd", "lb-1", "lb-2"},
       .seed = two,
       .input = "y\n",
       .out = "This will delete load balancer lb-1, lb-2 and cannot be undone. Continue [y/N] ?> y\nDeleting load "
              "balancer lb-1, lb-2" +
              kWho + "OK\nLoad balancers lb-1, lb-2 are deleted.\n",
       .writes = {"DELETE /v1/load_balancers/lb-1 ", "DELETE /v1/load_balancers/lb-2 "}},
      {.name = "aborted",
       .args = {"lbd", "lb-1"},
       .seed = two,
       .input = "n\n",
       .out = "This will delete load balancer lb-1 and cannot be undone. Continue [y/N] ?> n\nAborted.\n"},
      {.name = "JSON reports all, then status 1",
       .args = {"lbd", "lb-1", "lb-9", "--output", "JSON"},
       .seed = two,
       .out =
           "[\n    {\n        \"id\": \"lb-1\",\n        \"result\": true,\n        \"Error\": null\n    },\n    {\n   "
           "     \"id\": \"lb-9\",\n        \"result\": false,\n        \"Error\": {\n            \"StatusCode\": "
           "404,\n            \"RawError\": {\n                \"Payload\": {\n                    \"errors\": [\n     "
           "                   {\n                            \"code\": \"not_found\",\n                            "
           "\"message\": \"Load balancer lb-9 not found\"\n                        }\n                    ],\n         "
           "           \"trace\": \"fake-trace\"\n                }\n            }\n        }\n    }\n]",
       .status = 1,
       .writes = {"DELETE /v1/load_balancers/lb-1 ", "DELETE /v1/load_balancers/lb-9 "}},
      {.name = "one fails",
       .args = {"lbd", "lb-1", "lb-9", "-f"},
       .seed = two,
       .out = "Deleting load balancer lb-1, lb-9" + kWho + "OK\nLoad balancer lb-1 is deleted.\n",
       .err = "FAILED\nFailed to delete load balancer lb-9.\n\n" +
              APIFailure(404, "not_found", "Load balancer lb-9 not found"),
       .status = 1,
       .writes = {"DELETE /v1/load_balancers/lb-1 ", "DELETE /v1/load_balancers/lb-9 "}},
  });
}

}  // namespace
}  // namespace qv::e2e::lb_change_cases

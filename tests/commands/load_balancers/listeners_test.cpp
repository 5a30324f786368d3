// The listener, listener policy and policy rule commands in the real binary against
// the fake: one table of cases per command.
#include "commands/load_balancers/lb_fixture.hpp"

namespace qv::e2e::lb_listener_cases {
namespace {

// Prefix of the usage refusals, whose cases expect status 2 and the alias as help topic. Refusals
// without it, such as the https certificate check or the network-only option check, expect status
// 1 and no help topic.
const std::string kUsage = "FAILED\nIncorrect Usage: ";
// Path of lb-1, under which Seed and the per-case seeds add pools, listeners, policies and rules.
const std::string kLB = "/v1/load_balancers/lb-1";

// Each case passes Seeded() as its seed. The fixture's RunCases first clears every load balancer
// and everything below it, so no case sees the writes of the case before.
class LBListenerE2E : public LoadBalancerE2E {
 protected:
  // lb-1 of the application family with listener l-1 (port 80, default pool p-1) and
  // its policy po-1 with rule r-1; lb-2 of the network family.
  void Seed() {
    // AddLB gives lb-1 no profile, and the created listeners, policies and rules of these tests
    // all hang under it.
    AddLB("lb-1", "web-lb");
    // lb-2 gets the network profile merged in through extra. It has no listeners, so listing them
    // prints none. Its network family is what drives the tcp-only and unsupported-option refusals.
    AddLB("lb-2", "net-lb", {{"profile", {{"family", "network"}, {"name", "network-fixed"}}}});
    // Pool p-1 is seeded before the listener that names it as default pool. The forward-policy
    // case later targets it, and the view shows it with the name web-pool.
    lbs_.Add(kLB + "/pools", {{"id", "p-1"}, {"name", "web-pool"}, {"created_at", "2024-01-02T03:04:05Z"}});
    // l-1 takes port 80, and a create on port 80 is answered with 409 listener_duplicate_port.
    lbs_.Add(kLB + "/listeners", {{"id", "l-1"},
                                  {"port", 80},
                                  {"protocol", "http"},
                                  {"default_pool", {{"id", "p-1"}, {"name", "web-pool"}}},
                                  {"created_at", "2024-01-02T03:04:05Z"}});
    // Priority 5 is what the policy update cases change, e.g. 08 to 8, and what the unchanged
    // views still show.
    lbs_.Add(kLB + "/listeners/l-1/policies", {{"id", "po-1"},
                                               {"name", "deny"},
                                               {"action", "reject"},
                                               {"priority", 5},
                                               {"created_at", "2024-01-02T03:04:05Z"}});
    // The rule has no field, which the rule list shows as an empty cell and the view as a blank
    // Field row.
    lbs_.Add(kLB + "/listeners/l-1/policies/po-1/rules", {{"id", "r-1"},
                                                          {"condition", "equals"},
                                                          {"type", "hostname"},
                                                          {"value", "example.com"},
                                                          {"created_at", "2024-01-02T03:04:05Z"}});
  }
  // Returns a fresh seeding lambda for a case. The IDs the fake gives created items run on across
  // the cases of one test: r1-fake for the first created listener, then r2-fake and r3-fake for
  // the next listener and its inline policy, then r4-fake. Refused creates take no ID.
  std::function<void()> Seeded() {
    // Capturing this lets the lambda call Seed when the case runs, after the clearing that the
    // fixture's RunCases puts in front of it.
    return [this] { Seed(); };
  }
};

// Updates send a PATCH of only the flags given. Flags alone with both IDs send {}, a port or
// connection limit of 0 is left out, and HTTP goes as http. The expected view after those patches
// is the seeded one. A proxy-protocol value other than true or false is refused with usage status
// 2, and proxy protocol on the network lb-2 with status 1. Deletes with -f report the request as
// accepted. Without -f one question covers every ID, and --json lists each result and exits 1 on a
// failure.
TEST_F(LBListenerE2E, Listeners) {
  // Writes policies.json into the configuration home, and the create passes it as @ followed by
  // the path; its keys reach the body sorted as action, name, priority. The l1_view string is what
  // a get expects by positional IDs or by --load-balancer-name and --id. A list prints an account
  // banner before its table, an empty list prints No listeners were found or [] as JSON, and an
  // unknown listener gets the fake's 404 with empty stdout.
  const std::string policies = File("policies.json", R"([{"name":"deny","priority":2,"action":"reject"}])");
  // The view of the seeded listener l-1.
  const std::string l1_view =
      "                           \nID                      l-1   \nCertificate instance    -   \nConnection "
      "limit        -   \nPort                    80   \nProtocol                http   \nDefault pool         "
      "   p-1   \nAccept proxy protocol   false   \nPolicies                ID     Href      \n                "
      "        po-1   " +
      Base() +
      "/v1/load_balancers/lb-1/listeners/l-1/policies/po-1      \n                           \nProvision "
      "status        active   \nCreated                 2024-01-02T03:04:05+00:00   \n";
  // Creates take the protocol in any case and send it in lower case. https requires
  // --certificate-instance-crn and is refused with status 1 without it. Without --policies the
  // body carries policies null, and with [] an empty list. On the network lb-2 only tcp is
  // allowed, the refusal naming PROTOCOL or protocol after the form used, and even a connection
  // limit of 0 is refused as unsupported. Policies given as an object, as an empty string or as a
  // missing file are each refused with status 1 and list no write.
  RunCases({
      {.name = "list",
       .args = {"lb-ls", "lb-1"},
       .seed = Seeded(),
       .out = "Listing listeners of load balancer lb-1 under account E2E Account as user e2e@example.test...\nID    "
              "Certificate instance   Connection limit   Port   Protocol   Default pool   Provision status   Accept "
              "proxy protocol   \nl-1   -                      -                  80     http       p-1            "
              "active             false   \n"},
      {.name = "list none",
       .args = {"lb-ls", "lb-2"},
       .seed = Seeded(),
       .out = "Listing listeners of load balancer lb-2 under account E2E Account as user e2e@example.test...\nNo "
              "listeners were found.\n"},
      {.name = "list none as JSON", .args = {"lb-ls", "lb-2", "--json"}, .seed = Seeded(), .out = "[]"},
      {.name = "get",
       .args = {"lb-l", "lb-1", "l-1", "-q"},
       .seed = Seeded(),
       .out = l1_view},
      {.name = "get by flags, the load balancer by name",
       .args = {"lb-l", "--load-balancer-name", "web-lb", "--id", "l-1", "-q"},
       .seed = Seeded(),
       .out = l1_view},
      {.name = "get unknown",
       .args = {"lb-l", "lb-1", "l-9", "-q"},
       .seed = Seeded(),
       .out = "",
       .err = "Failed to get listener.\nResponse HTTP Status Code: 404\nError code: not_found\nError message: Listener "
              "l-9 not found\nTrace ID: fake-trace\n\n",
       .status = 1},
      {.name = "create https lower-cased needs a certificate",
       .args = {"lb-lc", "lb-1", "443", "HTTPS"},
       .seed = Seeded(),
       .out = "",
       .err = "FAILED\n--certificate-instance-crn is required when protocol is https.\n\n",
       .status = 1},
      {.name = "create https with a certificate",
       .args = {"lb-lc", "lb-1", "443", "HTTPS", "--certificate-instance-crn", "crn:cert", "-q"},
       .seed = Seeded(),
       .out = "                           \nID                      r1-fake   \nCertificate instance    crn:cert   "
              "\nConnection limit        -   \nPort                    443   \nProtocol                https   "
              "\nDefault pool            -   \nAccept proxy protocol   false   \nProvision status        active   "
              "\nCreated                 2024-01-02T03:04:05+00:00   \n",
       .writes =
           {"POST /v1/load_balancers/lb-1/listeners "
            "{\"certificate_instance\":{\"crn\":\"crn:cert\"},\"policies\":null,\"port\":443,\"protocol\":\"https\"}"}},
      {.name = "create: a port with a letter",
       .args = {"lb-lc", "lb-1", "8o", "http"},
       .seed = Seeded(),
       .out = "",
       .err = "FAILED\nIncorrect Usage: port should be a number.\n\n",
       .status = 2,
       .help = "lb-lc"},
      {.name = "create on a network load balancer: positional protocol",
       .args = {"lb-lc", "lb-2", "90", "http"},
       .seed = Seeded(),
       .out = "",
       .err = "FAILED\nIncorrect Usage: Options for PROTOCOL of network load balancer are tcp.\n\n",
       .status = 2,
       .help = "lb-lc"},
      {.name = "create on a network load balancer: the protocol flag",
       .args = {"lb-lc", "--id", "lb-2", "--port", "90", "--protocol", "http"},
       .seed = Seeded(),
       .out = "",
       .err = "FAILED\nIncorrect Usage: Options for protocol of network load balancer are tcp.\n\n",
       .status = 2,
       .help = "lb-lc"},
      {.name = "create on a network load balancer: a connection limit of 0",
       .args = {"lb-lc", "lb-2", "90", "tcp", "--connection-limit", "0"},
       .seed = Seeded(),
       .out = "",
       .err = "FAILED\nOptions certificate-instance-crn, connection-limit, policies, accept-proxy-protocol are not "
              "supported for network load balancer\n\n",
       .status = 1},
      {.name = "create with policies from a file, proxy protocol TRUE, limit and pool",
       .args = {"lb-lc", "lb-1", "8080", "http", "--policies", "@" + policies, "--accept-proxy-protocol", "TRUE",
                "--connection-limit", "2000", "--default-pool", "p-1", "--json"},
       .seed = Seeded(),
       .out =
           "{\n    \"accept_proxy_protocol\": true,\n    \"connection_limit\": 2000,\n    \"created_at\": "
           "\"2024-01-02T03:04:05.000Z\",\n    \"default_pool\": {\n        \"deleted\": {\n            \"more_info\": "
           "null\n        },\n        \"href\": \"" +
           Base() +
           "/v1/load_balancers/lb-1/pools/p-1\",\n        \"id\": \"p-1\",\n        \"name\": \"web-pool\"\n    },\n   "
           " \"href\": \"" +
           Base() +
           "/v1/load_balancers/lb-1/listeners/r2-fake\",\n    \"id\": \"r2-fake\",\n    \"policies\": [\n        {\n   "
           "         \"deleted\": {\n                \"more_info\": null\n            },\n            \"href\": \"" +
           Base() +
           "/v1/load_balancers/lb-1/listeners/r2-fake/policies/r3-fake\",\n            \"id\": \"r3-fake\"\n        "
           "}\n    ],\n    \"port\": 8080,\n    \"protocol\": \"http\",\n    \"provisioning_status\": \"active\"\n}",
       .writes =
           {"POST /v1/load_balancers/lb-1/listeners "
            "{\"accept_proxy_protocol\":true,\"connection_limit\":2000,\"default_pool\":{\"id\":\"p-1\"},\"policies\":["
            "{\"action\":\"reject\",\"name\":\"deny\",\"priority\":2}],\"port\":8080,\"protocol\":\"http\"}"}},
      {.name = "create with an empty policy list and proxy protocol False",
       .args = {"lb-lc", "lb-1", "8080", "tcp", "--policies", "[]", "--accept-proxy-protocol", "False", "-q"},
       .seed = Seeded(),
       .out = "                           \nID                      r4-fake   \nCertificate instance    -   "
              "\nConnection limit        -   \nPort                    8080   \nProtocol                tcp   "
              "\nDefault pool            -   \nAccept proxy protocol   false   \nProvision status        active   "
              "\nCreated                 2024-01-02T03:04:05+00:00   \n",
       .writes = {"POST /v1/load_balancers/lb-1/listeners "
                  "{\"accept_proxy_protocol\":false,\"policies\":[],\"port\":8080,\"protocol\":\"tcp\"}"}},
      {.name = "create with policies that are no list",
       .args = {"lb-lc", "lb-1", "8080", "tcp", "--policies", "{}"},
       .seed = Seeded(),
       .out = "",
       .err = "FAILED\nUnable to unmarshal listener policies json: json: cannot decode object into a value of type "
              "array of LoadBalancerListenerPolicyPrototype\n\n\n",
       .status = 1},
      {.name = "create with empty policies: no JSON",
       .args = {"lb-lc", "lb-1", "8080", "tcp", "--policies", ""},
       .seed = Seeded(),
       .out = "",
       .err = "FAILED\nUnable to unmarshal listener policies json: invalid JSON: parse error at line 1, column 1: "
              "syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal\n\n\n",
       .status = 1},
      {.name = "create with a missing policies file",
       .args = {"lb-lc", "lb-1", "8080", "tcp", "--policies", "@/nonexistent/p.json"},
       .seed = Seeded(),
       .out = "",
       .err =
           "FAILED\nfailed reading file @/nonexistent/p.json: open /nonexistent/p.json: no such file or directory\n\n",
       .status = 1},
      {.name = "create on a port in use",
       .args = {"lb-lc", "lb-1", "80", "tcp", "-q"},
       .seed = Seeded(),
       .out = "",
       .err = "Failed to create Listener listener.\nResponse HTTP Status Code: 409\nError code: "
              "listener_duplicate_port\nError message: A listener of this load balancer has that port\nTrace ID: "
              "fake-trace\n\n",
       .status = 1,
       .writes = {"POST /v1/load_balancers/lb-1/listeners {\"policies\":null,\"port\":80,\"protocol\":\"tcp\"}"}},
      {.name = "update without a flag",
       .args = {"lb-lu", "lb-1", "l-1"},
       .seed = Seeded(),
       .out = "",
       .err = "FAILED\nIncorrect Usage: Please pass at least one of the flags\n\n",
       .status = 2,
       .help = "lb-lu"},
      {.name = "update by flags alone: an empty patch",
       .args = {"lb-lu", "--load-balancer-id", "lb-1", "--id", "l-1", "-q"},
       .seed = Seeded(),
       .out = l1_view,
       .writes = {"PATCH /v1/load_balancers/lb-1/listeners/l-1 {}"}},
      {.name = "update: port and limit 0 are not sent, the protocol goes in lower case",
       .args = {"lb-lu", "lb-1", "l-1", "--port", "0", "--connection-limit", "0", "--protocol", "HTTP", "-q"},
       .seed = Seeded(),
       .out = l1_view,
       .writes = {"PATCH /v1/load_balancers/lb-1/listeners/l-1 {\"protocol\":\"http\"}"}},
      {.name = "update: a proxy protocol that is no boolean is refused, nothing sent",
       .args = {"lb-lu", "lb-1", "l-1", "--accept-proxy-protocol", "nope"},
       .seed = Seeded(),
       .out = "",
       .err = "FAILED\nIncorrect Usage: options for accept-proxy-protocol are true, false\n\n",
       .status = 2,
       .help = "lb-lu"},
      {.name = "update the port and the pool",
       .args = {"lb-lu", "lb-1", "l-1", "--port", "81", "--default-pool", "p-1", "-q"},
       .seed = Seeded(),
       .out = "                           \nID                      l-1   \nCertificate instance    -   \nConnection "
              "limit        -   \nPort                    81   \nProtocol                http   \nDefault pool         "
              "   p-1   \nAccept proxy protocol   false   \nPolicies                ID     Href      \n                "
              "        po-1   " +
              Base() +
              "/v1/load_balancers/lb-1/listeners/l-1/policies/po-1      \n                           \nProvision "
              "status        active   \nCreated                 2024-01-02T03:04:05+00:00   \n",
       .writes = {"PATCH /v1/load_balancers/lb-1/listeners/l-1 {\"default_pool\":{\"id\":\"p-1\"},\"port\":81}"}},
      {.name = "update a network listener's proxy protocol",
       .args = {"lb-lu", "lb-2", "l-2", "--accept-proxy-protocol", "false"},
       .seed = Seeded(),
       .out = "",
       .err = "FAILED\nOptions certificate-instance-crn, connection-limit, accept-proxy-protocol are not supported for "
              "network load balancer\n\n",
       .status = 1},
      {.name = "delete one: no wait",
       .args = {"lb-ld", "lb-1", "l-1", "-f"},
       .seed = Seeded(),
       .out = "Deleting listener l-1 from load balancer lb-1 under account E2E Account as user "
              "e2e@example.test...\nOK\nDeletion request for listener l-1 has been accepted.\n",
       .writes = {"DELETE /v1/load_balancers/lb-1/listeners/l-1 "}},
      {.name = "delete asks once for all",
       .args = {"lb-ld", "lb-1", "l-1", "l-2"},
       .seed = Seeded(),
       .input = "n\n",
       .out = "This will delete listener l-1, l-2 and cannot be undone. Continue [y/N] ?> n\nAborted.\n"},
      {.name = "delete as JSON reports the failure, then status 1",
       .args = {"lb-ld", "lb-1", "l-9", "--json"},
       .seed = Seeded(),
       .out =
           "[\n    {\n        \"id\": \"l-9\",\n        \"result\": false,\n        \"Error\": {\n            "
           "\"StatusCode\": 404,\n            \"RawError\": {\n                \"Payload\": {\n                    "
           "\"errors\": [\n                        {\n                            \"code\": \"not_found\",\n           "
           "                 \"message\": \"Listener l-9 not found\"\n                        }\n                    "
           "],\n                    \"trace\": \"fake-trace\"\n                }\n            }\n        }\n    }\n]",
       .status = 1,
       .writes = {"DELETE /v1/load_balancers/lb-1/listeners/l-9 "}},
  });
}

// Priorities are read as decimal, so 05 is sent as 5 and 08 as 8, while 0x5 and abc are refused
// with usage status 2, as is a create lacking priority or action. The action is sent as typed.
// forward carries its target id p-1 and leaves out the non-numeric status code abc, while Forward
// goes without any target and is refused by the fake with 400.
TEST_F(LBListenerE2E, Policies) {
  // Writes rules.json into the configuration home for the redirect case, passed as @ and the path.
  // The rule reaches the body with its keys sorted as condition, type, value.
  const std::string rules = File("rules.json", R"([{"condition":"contains","type":"path","value":"/api"}])");
  // Listing by flags takes the listener from --id next to --load-balancer-id, and a get finds the
  // policy by name with -n. Rules given as [] are left out of the body, unlike listener policies,
  // which go as []. Rules given as an object or an empty string are refused with status 1. An
  // update needs at least one flag, but --output JSON alone counts and sends {}, and a status code
  // alone goes as target http_status_code.
  RunCases({
      {.name = "list",
       .args = {"lb-lps", "lb-1", "l-1"},
       .seed = Seeded(),
       .out = "Listing policies of load balancer listener l-1 under account E2E Account as user "
              "e2e@example.test...\nID     Name   Action   Priority   Provision status   Rules   Created   \npo-1   "
              "deny   reject   5          active             r-1     2024-01-02T03:04:05+00:00   \n"},
      {.name = "list by flags: the listener is --id",
       .args = {"lb-lps", "--load-balancer-id", "lb-1", "--id", "l-1", "--json"},
       .seed = Seeded(),
       .out = "[\n    {\n        \"action\": \"reject\",\n        \"created_at\": \"2024-01-02T03:04:05.000Z\",\n      "
              "  \"href\": \"" +
              Base() +
              "/v1/load_balancers/lb-1/listeners/l-1/policies/po-1\",\n        \"id\": \"po-1\",\n        \"name\": "
              "\"deny\",\n        \"priority\": 5,\n        \"provisioning_status\": \"active\",\n        \"rules\": "
              "[\n            {\n                \"deleted\": {\n                    \"more_info\": null\n             "
              "   },\n                \"href\": \"" +
              Base() +
              "/v1/load_balancers/lb-1/listeners/l-1/policies/po-1/rules/r-1\",\n                \"id\": \"r-1\"\n     "
              "       }\n        ]\n    }\n]"},
      {.name = "list none",
       .args = {"lb-lps", "lb-1", "l-2"},
       .seed =
           [this] {
             // Adds listener l-2 on port 81 with no policy next to the usual tree, so the policy
             // list of l-2 has nothing to show.
             Seed();
             lbs_.Add(kLB + "/listeners", {{"id", "l-2"}, {"port", 81}, {"protocol", "tcp"}});
           },
       .out = "Listing policies of load balancer listener l-2 under account E2E Account as user "
              "e2e@example.test...\nNo policies were found.\n"},
      {.name = "get by name",
       .args = {"lb-lp", "--load-balancer-id", "lb-1", "--listener-id", "l-1", "-n", "deny", "-q"},
       .seed = Seeded(),
       .out = "                      \nID                 po-1   \nName               deny   \nAction             "
              "reject   \nPriority           5   \nProvision status   active   \nRules              ID    Href      \n "
              "                  r-1   " +
              Base() +
              "/v1/load_balancers/lb-1/listeners/l-1/policies/po-1/rules/r-1      \n                      \nCreated    "
              "        2024-01-02T03:04:05+00:00   \n"},
      {.name = "create without a priority",
       .args = {"lb-lpc", "lb-1", "l-1", "--action", "reject"},
       .seed = Seeded(),
       .out = "",
       .err = "FAILED\nIncorrect Usage: priority are required.\n\n",
       .status = 2,
       .help = "lb-lpc"},
      {.name = "create: 0x5 is no decimal priority",
       .args = {"lb-lpc", "lb-1", "l-1", "--action", "reject", "--priority", "0x5"},
       .seed = Seeded(),
       .out = "",
       .err = "FAILED\nIncorrect Usage: Priority should be a number.\n\n",
       .status = 2,
       .help = "lb-lpc"},
      {.name = "create without an action",
       .args = {"lb-lpc", "lb-1", "l-1", "--priority", "3"},
       .seed = Seeded(),
       .out = "",
       .err = "FAILED\nIncorrect Usage: action are required.\n\n",
       .status = 2,
       .help = "lb-lpc"},
      {.name = "create a forward policy, priority 05",
       .args = {"lb-lpc", "lb-1", "l-1", "--action", "forward", "--priority", "05", "--target-id", "p-1",
                "--target-http-status-code", "abc", "-q"},
       .seed = Seeded(),
       .out = "                      \nID                 r1-fake   \nName               -   \nAction             "
              "forward   \nPriority           5   \nProvision status   active   \nTarget             ID    Name       "
              "HTTP status code   URL      \n                   p-1   web-pool   -                  -      \n          "
              "            \nCreated            2024-01-02T03:04:05+00:00   \n",
       .writes = {"POST /v1/load_balancers/lb-1/listeners/l-1/policies "
                  "{\"action\":\"forward\",\"priority\":5,\"target\":{\"id\":\"p-1\"}}"}},
      {.name = "create: Forward goes as typed, without target, and the API refuses it",
       .args = {"lb-lpc", "lb-1", "l-1", "--action", "Forward", "--priority", "2", "--target-id", "p-1", "-q"},
       .seed = Seeded(),
       .out = "",
       .err = "Failed to create policy.\nResponse HTTP Status Code: 400\nError code: bad_field\nError message: The "
              "action is forward, redirect or reject\nTrace ID: fake-trace\n\n",
       .status = 1,
       .writes = {"POST /v1/load_balancers/lb-1/listeners/l-1/policies {\"action\":\"Forward\",\"priority\":2}"}},
      {.name = "create a redirect with rules from a file",
       .args = {"lb-lpc", "lb-1", "l-1", "--action", "redirect", "--priority", "1", "--target-http-status-code", "301",
                "--target-url", "https://example.com", "--rules", "@" + rules, "--json"},
       .seed = Seeded(),
       .out = "{\n    \"action\": \"redirect\",\n    \"created_at\": \"2024-01-02T03:04:05.000Z\",\n    \"href\": \"" +
              Base() +
              "/v1/load_balancers/lb-1/listeners/l-1/policies/r2-fake\",\n    \"id\": \"r2-fake\",\n    \"name\": "
              "null,\n    \"priority\": 1,\n    \"provisioning_status\": \"active\",\n    \"rules\": [\n        {\n    "
              "        \"deleted\": {\n                \"more_info\": null\n            },\n            \"href\": \"" +
              Base() +
              "/v1/load_balancers/lb-1/listeners/l-1/policies/r2-fake/rules/r3-fake\",\n            \"id\": "
              "\"r3-fake\"\n        }\n    ],\n    \"target\": {\n        \"http_status_code\": 301,\n        \"url\": "
              "\"https://example.com\"\n    }\n}",
       .writes = {"POST /v1/load_balancers/lb-1/listeners/l-1/policies "
                  "{\"action\":\"redirect\",\"priority\":1,\"rules\":[{\"condition\":\"contains\",\"type\":\"path\","
                  "\"value\":\"/api\"}],\"target\":{\"http_status_code\":301,\"url\":\"https://example.com\"}}"}},
      {.name = "create: an empty rule list sends no rules",
       .args = {"lb-lpc", "lb-1", "l-1", "--action", "reject", "--priority", "4", "--rules", "[]", "-q"},
       .seed = Seeded(),
       .out = "                      \nID                 r4-fake   \nName               -   \nAction             "
              "reject   \nPriority           4   \nProvision status   active   \nCreated            "
              "2024-01-02T03:04:05+00:00   \n",
       .writes = {"POST /v1/load_balancers/lb-1/listeners/l-1/policies {\"action\":\"reject\",\"priority\":4}"}},
      {.name = "create: rules that are no list",
       .args = {"lb-lpc", "lb-1", "l-1", "--action", "reject", "--priority", "4", "--rules", "{\"a\":1}"},
       .seed = Seeded(),
       .out = "",
       .err = "FAILED\nUnable to unmarshal listener policy rules json: json: cannot decode object into a value of type "
              "array of LoadBalancerListenerPolicyRulePrototype\n\n\n",
       .status = 1},
      {.name = "create: empty rules, no JSON",
       .args = {"lb-lpc", "lb-1", "l-1", "--action", "reject", "--priority", "4", "--rules", ""},
       .seed = Seeded(),
       .out = "",
       .err = "FAILED\nUnable to unmarshal listener policy rules json: invalid JSON: parse error at line 1, column 1: "
              "syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal\n\n\n",
       .status = 1},
      {.name = "update without a flag",
       .args = {"lb-lpu", "lb-1", "l-1", "po-1"},
       .seed = Seeded(),
       .out = "",
       .err = "FAILED\nIncorrect Usage: Please pass at least one of the flags.\n\n",
       .status = 2,
       .help = "lb-lpu"},
      {.name = "update: 08 is priority 8",
       .args = {"lb-lpu", "lb-1", "l-1", "po-1", "--priority", "08", "-q"},
       .seed = Seeded(),
       .out = "                      \nID                 po-1   \nName               deny   \nAction             "
              "reject   \nPriority           8   \nProvision status   active   \nRules              ID    Href      \n "
              "                  r-1   " +
              Base() +
              "/v1/load_balancers/lb-1/listeners/l-1/policies/po-1/rules/r-1      \n                      \nCreated    "
              "        2024-01-02T03:04:05+00:00   \n",
       .writes = {"PATCH /v1/load_balancers/lb-1/listeners/l-1/policies/po-1 {\"priority\":8}"}},
      {.name = "update: a priority that is no number",
       .args = {"lb-lpu", "lb-1", "l-1", "po-1", "--priority", "abc"},
       .seed = Seeded(),
       .out = "",
       .err = "FAILED\nIncorrect Usage: Priority should be a number.\n\n",
       .status = 2,
       .help = "lb-lpu"},
      {.name = "update: only a status code",
       .args = {"lb-lpu", "lb-1", "l-1", "po-1", "--target-http-status-code", "302", "--output", "JSON"},
       .seed = Seeded(),
       .out =
           "{\n    \"action\": \"reject\",\n    \"created_at\": \"2024-01-02T03:04:05.000Z\",\n    \"href\": \"" +
           Base() +
           "/v1/load_balancers/lb-1/listeners/l-1/policies/po-1\",\n    \"id\": \"po-1\",\n    \"name\": \"deny\",\n   "
           " \"priority\": 5,\n    \"provisioning_status\": \"active\",\n    \"rules\": [\n        {\n            "
           "\"deleted\": {\n                \"more_info\": null\n            },\n            \"href\": \"" +
           Base() +
           "/v1/load_balancers/lb-1/listeners/l-1/policies/po-1/rules/r-1\",\n            \"id\": \"r-1\"\n        }\n "
           "   ],\n    \"target\": {\n        \"http_status_code\": 302\n    }\n}",
       .writes = {"PATCH /v1/load_balancers/lb-1/listeners/l-1/policies/po-1 {\"target\":{\"http_status_code\":302}}"}},
      {.name = "update: only the output format sends an empty patch",
       .args = {"lb-lpu", "lb-1", "l-1", "po-1", "--output", "JSON"},
       .seed = Seeded(),
       .out =
           "{\n    \"action\": \"reject\",\n    \"created_at\": \"2024-01-02T03:04:05.000Z\",\n    \"href\": \"" +
           Base() +
           "/v1/load_balancers/lb-1/listeners/l-1/policies/po-1\",\n    \"id\": \"po-1\",\n    \"name\": \"deny\",\n   "
           " \"priority\": 5,\n    \"provisioning_status\": \"active\",\n    \"rules\": [\n        {\n            "
           "\"deleted\": {\n                \"more_info\": null\n            },\n            \"href\": \"" +
           Base() +
           "/v1/load_balancers/lb-1/listeners/l-1/policies/po-1/rules/r-1\",\n            \"id\": \"r-1\"\n        }\n "
           "   ]\n}",
       .writes = {"PATCH /v1/load_balancers/lb-1/listeners/l-1/policies/po-1 {}"}},
      {.name = "delete one",
       .args = {"lb-lpd", "lb-1", "l-1", "po-1", "-f"},
       .seed = Seeded(),
       .out = "Deleting policy po-1 from listener l-1 under account E2E Account as user "
              "e2e@example.test...\nOK\nDeletion request for policy po-1 has been accepted.\n",
       .writes = {"DELETE /v1/load_balancers/lb-1/listeners/l-1/policies/po-1 "}},
  });
}

// A rule create checks its flags before sending: with all of them missing, condition is reported
// first, and type header in lower case demands a field. Header with a capital passes that check,
// is sent as typed and is refused by the fake with 400, while a query rule needs no field. An
// update leaves an empty value out of the patch, sends the other flags given and needs at least
// one flag.
TEST_F(LBListenerE2E, Rules) {
  // The rule table shows an empty cell for the missing field, and the view a blank Field row. A
  // create or update view prints the rule's href built on Base(), and a delete with -f reports the
  // request as accepted.
  RunCases({
      {.name = "list: no field is an empty cell",
       .args = {"lb-lprs", "lb-1", "l-1", "po-1"},
       .seed = Seeded(),
       .out = "Listing rules of load balancer listener policy po-1 under account E2E Account as user "
              "e2e@example.test...\nID    Condition   Type       Field   Value         Created                     "
              "Provision status   \nr-1   equals      hostname           example.com   2024-01-02T03:04:05+00:00   "
              "active   \n"},
      {.name = "list none as JSON",
       .args = {"lb-lprs", "lb-1", "l-1", "po-2", "--json"},
       .seed =
           [this] {
             // Adds policy po-2 under l-1 with no rules, only for this case, so its rule list
             // prints [] as JSON.
             Seed();
             lbs_.Add(kLB + "/listeners/l-1/policies", {{"id", "po-2"}, {"action", "reject"}, {"priority", 6}});
           },
       .out = "[]"},
      {.name = "get",
       .args = {"lb-lpr", "lb-1", "l-1", "po-1", "r-1", "-q"},
       .seed = Seeded(),
       .out = "                      \nID                 r-1   \nHref               " + Base() +
              "/v1/load_balancers/lb-1/listeners/l-1/policies/po-1/rules/r-1   \nCondition          equals   \nType    "
              "           hostname   \nField                 \nValue              example.com   \nProvision status   "
              "active   \nCreated            2024-01-02T03:04:05+00:00   \n"},
      {.name = "create: condition is reported first",
       .args = {"lb-lprc", "lb-1", "l-1", "po-1"},
       .seed = Seeded(),
       .out = "",
       .err = "FAILED\nIncorrect Usage: condition are required.\n\n",
       .status = 2,
       .help = "lb-lprc"},
      {.name = "create: header needs a field",
       .args = {"lb-lprc", "lb-1", "l-1", "po-1", "--condition", "equals", "--type", "header", "--value", "v"},
       .seed = Seeded(),
       .out = "",
       .err = "FAILED\nIncorrect Usage: field are required.\n\n",
       .status = 2,
       .help = "lb-lprc"},
      {.name = "create: Header passes the check, the API refuses it",
       .args = {"lb-lprc", "lb-1", "l-1", "po-1", "--condition", "equals", "--type", "Header", "--value", "v", "-q"},
       .seed = Seeded(),
       .out = "",
       .err = "Failed to create rule.\nResponse HTTP Status Code: 400\nError code: bad_field\nError message: The "
              "condition or the type of the rule is unknown\nTrace ID: fake-trace\n\n",
       .status = 1,
       .writes = {"POST /v1/load_balancers/lb-1/listeners/l-1/policies/po-1/rules "
                  "{\"condition\":\"equals\",\"type\":\"Header\",\"value\":\"v\"}"}},
      {.name = "create a query rule without field",
       .args = {"lb-lprc", "lb-1", "l-1", "po-1", "--condition", "contains", "--type", "query", "--value", "v", "-q"},
       .seed = Seeded(),
       .out = "                      \nID                 r1-fake   \nHref               " + Base() +
              "/v1/load_balancers/lb-1/listeners/l-1/policies/po-1/rules/r1-fake   \nCondition          contains   "
              "\nType               query   \nField                 \nValue              v   \nProvision status   "
              "active   \nCreated            2024-01-02T03:04:05+00:00   \n",
       .writes = {"POST /v1/load_balancers/lb-1/listeners/l-1/policies/po-1/rules "
                  "{\"condition\":\"contains\",\"type\":\"query\",\"value\":\"v\"}"}},
      {.name = "update: an empty value is not sent",
       .args = {"lb-lpru", "lb-1", "l-1", "po-1", "r-1", "--value", "", "--condition", "contains", "-q"},
       .seed = Seeded(),
       .out = "                      \nID                 r-1   \nHref               " + Base() +
              "/v1/load_balancers/lb-1/listeners/l-1/policies/po-1/rules/r-1   \nCondition          contains   \nType  "
              "             hostname   \nField                 \nValue              example.com   \nProvision status   "
              "active   \nCreated            2024-01-02T03:04:05+00:00   \n",
       .writes = {"PATCH /v1/load_balancers/lb-1/listeners/l-1/policies/po-1/rules/r-1 {\"condition\":\"contains\"}"}},
      {.name = "update without a flag",
       .args = {"lb-lpru", "lb-1", "l-1", "po-1", "r-1"},
       .seed = Seeded(),
       .out = "",
       .err = "FAILED\nIncorrect Usage: Please pass at least one of the flags.\n\n",
       .status = 2,
       .help = "lb-lpru"},
      {.name = "delete one",
       .args = {"lb-lprd", "lb-1", "l-1", "po-1", "r-1", "-f"},
       .seed = Seeded(),
       .out = "Deleting rule r-1 from listener policy po-1 under account E2E Account as user "
              "e2e@example.test...\nOK\nDeletion request for rule r-1 has been accepted.\n",
       .writes = {"DELETE /v1/load_balancers/lb-1/listeners/l-1/policies/po-1/rules/r-1 "}},
  });
}

}  // namespace
}  // namespace qv::e2e::lb_listener_cases

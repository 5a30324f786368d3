// The pool and pool member commands in the real binary against the fake: one table of
// cases per command.
#include "commands/load_balancers/lb_fixture.hpp"

namespace qv::e2e::lb_pool_cases {
namespace {

// Base path of lb-1, the only load balancer that gets pools and members in Seed. Pools live under
// kLB + "/pools" and members under kLB + "/pools/p-1/members". Since lb-2 gets no pools, listing
// its pools prints "No pools were found.". The update and delete rows expect these same paths in
// their PATCH and DELETE lines.
const std::string kLB = "/v1/load_balancers/lb-1";

// Adds a fixed starting state to LoadBalancerE2E, plus closures that build it. Every row of the
// three tables below passes one of these closures as .seed. The members it uses (AddLB, lbs_,
// home_, File, RunCases, Base) come from the base fixture. The expected outputs in the tables are
// only correct against the exact pools, members and health monitors that Seed adds here.
class LBPoolE2E : public LoadBalancerE2E {
 protected:
  // lb-1 of the application family with pool p-1 (app_cookie c1, members m-1 and m-2)
  // and pool p-2 without session persistence; lb-2 of the network family.
  void Seed() {
    // No profile override, so this is the application family load balancer named in the comment
    // above. The pool create, update and member rows run against it.
    AddLB("lb-1", "web-lb");
    // Overrides the profile with the network family. Two pool-create rows name lb-2 to reach the
    // network branches. An http PROTOCOL is refused with "Options for PROTOCOL of network load
    // balancer are tcp", with status 2. --proxy-protocol is refused with status 1, before any
    // write.
    AddLB("lb-2", "net-lb", {{"profile", {{"family", "network"}, {"name", "network-fixed"}}}});
    // p-1's health monitor is kept in one value because its numbers recur in many expected
    // outputs. The get rows show Delay 10, Retries 3, Timeout 5 and URL "/". The "a new URL alone"
    // row expects a PATCH that repeats delay 10, max_retries 3, timeout 5 and type http next to
    // the new url_path. This shows that the command merges the stored monitor into the patch
    // rather than sending the URL alone.
    nlohmann::json monitor = {{"delay", 10}, {"max_retries", 3}, {"timeout", 5}, {"type", "http"}, {"url_path", "/"}};
    // p-1 carries the app_cookie type with cookie name c1 and proxy_protocol disabled. Several
    // cases depend on this. The cookie-name-alone update keeps the type app_cookie and replaces c1
    // with c2. With the cookie switch off, the get table shows only the Type column. Proxy
    // protocol shows "disabled" rather than "-".
    lbs_.Add(kLB + "/pools", {{"id", "p-1"},
                              {"name", "web-pool"},
                              {"algorithm", "round_robin"},
                              {"protocol", "http"},
                              {"proxy_protocol", "disabled"},
                              {"health_monitor", monitor},
                              {"session_persistence", {{"type", "app_cookie"}, {"cookie_name", "c1"}}},
                              {"created_at", "2024-01-02T03:04:05Z"}});
    // p-2 has no proxy_protocol, no session_persistence, no members and a tcp monitor without
    // url_path, so its get output shows "-" in those places. The update rows use it for the
    // missing-persistence cases. A cookie name alone is refused, in different words, depending on
    // the switch. A URL alone is refused because the monitor type is tcp. A port alone expects a
    // PATCH repeating delay 5, max_retries 2, timeout 2 and type tcp.
    lbs_.Add(kLB + "/pools", {{"id", "p-2"},
                              {"name", "db-pool"},
                              {"algorithm", "least_connections"},
                              {"protocol", "tcp"},
                              {"health_monitor", {{"delay", 5}, {"max_retries", 2}, {"timeout", 2}, {"type", "tcp"}}},
                              {"created_at", "2024-01-02T03:04:05Z"}});
    for (const char* id : {"m-1", "m-2"})
      lbs_.Add(kLB + "/pools/p-1/members", {{"id", id},
                                            {"port", 80},
                                            {"target", {{"address", std::string("10.0.0.") + id[2]}}},
                                            {"created_at", "2024-01-02T03:04:05Z"}});
  }
  // Returns the seeding step as a closure rather than running it, so each table row carries its
  // own setup. Seed runs whenever the closure is invoked. The closure captures this, so it is only
  // valid while the fixture object is alive.
  std::function<void()> Seeded() {
    // The lambda only forwards to Seed, so Seeded()() in the Members table has the same effect as
    // calling Seed() directly.
    return [this] { Seed(); };
  }
  // Seeded() with the persistent-cookie switch on or off; it stays so for the next rows.
  std::function<void()> SeededWithCookies(bool on) {
    // on is captured by value, so a row built with SeededWithCookies(true) still sets the switch
    // even if the row runs later. In the Pools table, the single true row is followed at once by a
    // false row. That keeps the switch off for the rows after it, such as the two members-parsing
    // failures and the network proxy refusal.
    return [this, on] {
      // Setting the switch to "true" makes app_cookie and cookie names available. It also adds the
      // "Cookie name" column to the session persistence table. The row that creates a pool with
      // source_ip and c1 expects that column, showing "source_ip   c1".
      if (on)
        home_.SetEnv(kCookieSwitch, "true");
      else
        home_.UnsetEnv(kCookieSwitch);
      // Seed runs after the environment change, inside the same closure, so both are done before
      // the row's command runs. The pools themselves do not depend on the switch. Only the
      // command's validation and output do.
      Seed();
    };
  }
  // This is the environment variable that the refusal message kCookieNameRefused calls
  // LB_COOKIE_PERSISTENT. The PoolUpdate table sets the same string by its literal value rather
  // than through this constant.
  static constexpr const char* kCookieSwitch = "CORVANECLOUD_QV_FEATURE_LB_COOKIE_PERSISTENT";
};

// Shared expected stderr for every row that passes --session-persistence-cookie-name while the
// switch is off. That covers two create rows and three update rows. It applies whether the type is
// source_ip, absent, or already app_cookie on the pool. Each of those rows also expects status 2,
// names a .help command, and lists no .writes.
const std::string kCookieNameRefused =
    "FAILED\nIncorrect Usage: --session-persistence-cookie-name needs the session persistence type app_cookie, which "
    "is not offered: the feature switch LB_COOKIE_PERSISTENT is off.\n\n";

// Covers listing, getting and creating pools. The created IDs r1-fake, r2-fake and r4-fake show
// the fake's counter running on from row to row within this test. r3-fake is the member created
// inside the r2-fake pool, so it appears in that pool's Members line. The refused POST with delay
// 100 takes no number. The JSON rows print created_at with ".000Z", while the tables print
// "+00:00" for the same seeded instant.
TEST_F(LBPoolE2E, Pools) {
  const std::string members = File("members.json", R"([{"port":80,"target":{"address":"10.0.0.9"},"weight":20}])");
  // Each row gives the CLI arguments, a seed closure, and the expected stdout, stderr, exit status
  // and writes. In this file every status 2 row names a .help command and no status 1 row does.
  // Status 2 rows are usage errors found before any request is sent. Status 1 rows are failures
  // during the run: a members file that will not parse, a network proxy refusal, or an API error.
  // Of these, only the API error rows list a write.
  RunCases({
      {.name = "list",
       .args = {"lb-ps", "lb-1"},
       .seed = Seeded(),
       .out =
           "Listing pools of load balancer lb-1 under account E2E Account as user e2e@example.test...\nID    Name      "
           " Algorithm           Protocol   Type         Provision status   Instance group   Proxy protocol   \np-1   "
           "web-pool   round_robin         http       app_cookie   active             -                disabled   "
           "\np-2   db-pool    least_connections   tcp        -            active             -                -   \n"},
      {.name = "list none",
       .args = {"lb-ps", "lb-2"},
       .seed = Seeded(),
       .out = "Listing pools of load balancer lb-2 under account E2E Account as user e2e@example.test...\nNo pools "
              "were found.\n"},
      {.name = "get",
       .args = {"lb-p", "lb-1", "p-1", "-q"},
       .seed = Seeded(),
       .out =
           "                         \nID                    p-1   \nName                  web-pool   \nProtocol       "
           "       http   \nAlgorithm             round_robin   \nInstance group        ID   Name      \n              "
           "        -    -      \n                         \nProxy protocol        disabled   \nHealth monitor        "
           "Type   Port   Health monitor URL   Delay   Retries   Timeout      \n                      http   -      /  "
           "                  10      3         5      \n                         \nSession persistence   Type      \n "
           "                     app_cookie      \n                         \nMembers               m-1,m-2   "
           "\nProvision status      active   \nCreated               2024-01-02T03:04:05+00:00   \n"},
      {.name = "get by name",
       .args = {"lb-p", "--load-balancer-id", "lb-1", "-n", "db-pool", "-q"},
       .seed = Seeded(),
       .out = "                         \nID                    p-2   \nName                  db-pool   \nProtocol     "
              "         tcp   \nAlgorithm             least_connections   \nInstance group        ID   Name      \n    "
              "                  -    -      \n                         \nProxy protocol        -   \nHealth monitor   "
              "     Type   Port   Health monitor URL   Delay   Retries   Timeout      \n                      tcp    - "
              "                          5       2         2      \n                         \nSession persistence   "
              "Type      \n                      -      \n                         \nMembers                  "
              "\nProvision status      active   \nCreated               2024-01-02T03:04:05+00:00   \n"},
      {.name = "create: values lower-cased",
       .args = {"lb-pc", "my-pool", "lb-1", "ROUND_ROBIN", "HTTP", "20", "2", "5", "HTTP", "--json"},
       .seed = Seeded(),
       .out = "{\n    \"algorithm\": \"round_robin\",\n    \"created_at\": \"2024-01-02T03:04:05.000Z\",\n    "
              "\"health_monitor\": {\n        \"delay\": 20,\n        \"max_retries\": 2,\n        \"timeout\": 5,\n   "
              "     \"type\": \"http\"\n    },\n    \"href\": \"" +
              Base() +
              "/v1/load_balancers/lb-1/pools/r1-fake\",\n    \"id\": \"r1-fake\",\n    \"members\": null,\n    "
              "\"name\": \"my-pool\",\n    \"protocol\": \"http\",\n    \"provisioning_status\": \"active\"\n}",
       .writes = {"POST /v1/load_balancers/lb-1/pools "
                  "{\"algorithm\":\"round_robin\",\"health_monitor\":{\"delay\":20,\"max_retries\":2,\"timeout\":5,"
                  "\"type\":\"http\"},\"name\":\"my-pool\",\"protocol\":\"http\"}"}},
      {.name = "create: a delay that is no number",
       .args = {"lb-pc", "my-pool", "lb-1", "round_robin", "http", "abc", "2", "5", "http"},
       .seed = Seeded(),
       .out = "",
       .err = "FAILED\nIncorrect Usage: Health delay should be a number.\n\n",
       .status = 2,
       .help = "lb-pc"},
      {.name = "create on a network load balancer",
       .args = {"lb-pc", "my-pool", "lb-2", "round_robin", "http", "20", "2", "5", "tcp"},
       .seed = Seeded(),
       .out = "",
       .err = "FAILED\nIncorrect Usage: Options for PROTOCOL of network load balancer are tcp.\n\n",
       .status = 2,
       .help = "lb-pc"},
      {.name = "create: a URL with tcp",
       .args = {"lb-pc", "my-pool", "lb-1", "round_robin", "http", "20", "2", "5", "tcp", "--health-monitor-url", "/"},
       .seed = Seeded(),
       .out = "",
       .err = "FAILED\nIncorrect Usage: --health-monitor-url is only applicable to http, https HEALTH_TYPE of "
              "application load balancer.\n\n",
       .status = 2,
       .help = "lb-pc"},
      {.name = "create: cookie session persistence without its switch",
       .args = {"lb-pc", "my-pool", "lb-1", "round_robin", "http", "20", "2", "5", "http", "--session-persistence-type",
                "HTTP_COOKIE"},
       .seed = Seeded(),
       .out = "",
       .err = "FAILED\nIncorrect Usage: Options for session-persistence-type are source_ip.\n\n",
       .status = 2,
       .help = "lb-pc"},
      {.name = "create: a cookie name without its switch, beside source_ip: refused, nothing sent",
       .args = {"lb-pc", "my-pool", "lb-1", "round_robin", "http", "20", "2", "5", "http", "--session-persistence-type",
                "source_ip", "--session-persistence-cookie-name", "c1"},
       .seed = Seeded(),
       .err = kCookieNameRefused,
       .status = 2,
       .help = "lb-pc"},
      {.name = "create: a cookie name without its switch and without a type: refused, not dropped",
       .args = {"lb-pc", "my-pool", "lb-1", "round_robin", "http", "20", "2", "5", "http",
                "--session-persistence-cookie-name", "c1"},
       .seed = Seeded(),
       .err = kCookieNameRefused,
       .status = 2,
       .help = "lb-pc"},
      {.name = "create with members from a file, source_ip and a cookie name, proxy V1",
       .args = {"lb-pc",       "my-pool",
                "lb-1",        "weighted_round_robin",
                "http",        "20",
                "2",           "5",
                "http",        "--session-persistence-type",
                "source_ip",   "--session-persistence-cookie-name",
                "c1",          "--proxy-protocol",
                "V1",          "--members",
                "@" + members, "--health-monitor-url",
                "/health",     "--health-monitor-port",
                "8080",        "-q"},
       .seed = SeededWithCookies(true),
       .out =
           "                         \nID                    r2-fake   \nName                  my-pool   \nProtocol    "
           "          http   \nAlgorithm             weighted_round_robin   \nInstance group        ID   Name      \n  "
           "                    -    -      \n                         \nProxy protocol        v1   \nHealth monitor   "
           "     Type   Port   Health monitor URL   Delay   Retries   Timeout      \n                      http   8080 "
           "  /health              20      2         5      \n                         \nSession persistence   Type    "
           "    "
           "Cookie name      \n                      source_ip   c1      \n                         \nMembers          "
           "     r3-fake   "
           "\nProvision status      active   \nCreated               2024-01-02T03:04:05+00:00   \n",
       .writes = {"POST /v1/load_balancers/lb-1/pools "
                  "{\"algorithm\":\"weighted_round_robin\",\"health_monitor\":{\"delay\":20,\"max_retries\":2,\"port\":"
                  "8080,\"timeout\":5,\"type\":\"http\",\"url_path\":\"/"
                  "health\"},\"members\":[{\"port\":80,\"target\":{\"address\":\"10.0.0.9\"},\"weight\":20}],\"name\":"
                  "\"my-pool\",\"protocol\":\"http\",\"proxy_protocol\":\"v1\",\"session_persistence\":{\"cookie_"
                  "name\":\"c1\",\"type\":\"source_ip\"}}"}},
      {.name = "create: members that are no list",
       .args = {"lb-pc", "my-pool", "lb-1", "round_robin", "http", "20", "2", "5", "http", "--members", "{}"},
       .seed = SeededWithCookies(false),
       .out = "Creating pool my-pool of load balancer lb-1 under account E2E Account as user e2e@example.test...\n",
       .err = "FAILED\nUnable to unmarshal members json: json: cannot decode object into a value of type array of "
              "LoadBalancerPoolMemberPrototype\n\n",
       .status = 1},
      {.name = "create: empty members, no JSON",
       .args = {"lb-pc", "my-pool", "lb-1", "round_robin", "http", "20", "2", "5", "http", "--members", ""},
       .seed = Seeded(),
       .out = "Creating pool my-pool of load balancer lb-1 under account E2E Account as user e2e@example.test...\n",
       .err = "FAILED\nUnable to unmarshal members json: invalid JSON: parse error at line 1, column 1: syntax error "
              "while parsing value - unexpected end of input; expected '[', '{', or a literal\n\n",
       .status = 1},
      {.name = "create: proxy protocol on a network load balancer",
       .args = {"lb-pc", "my-pool", "lb-2", "round_robin", "tcp", "20", "2", "5", "tcp", "--proxy-protocol", "v1"},
       .seed = Seeded(),
       .out = "",
       .err = "FAILED\nOption proxy-protocol is not supported for network load balancer\n\n",
       .status = 1},
      {.name = "create: a health monitor outside its limits is the API's to refuse",
       .args = {"lb-pc", "my-pool", "lb-1", "round_robin", "http", "100", "2", "5", "http", "-q"},
       .seed = Seeded(),
       .out = "",
       .err = "Failed to create pool.\nResponse HTTP Status Code: 400\nError code: bad_field\nError message: The "
              "health monitor needs a delay of 2 to 60, 1 to 10 retries, a timeout of 1 to 59 and a type\nTrace ID: "
              "fake-trace\n\n",
       .status = 1,
       .writes = {"POST /v1/load_balancers/lb-1/pools "
                  "{\"algorithm\":\"round_robin\",\"health_monitor\":{\"delay\":100,\"max_retries\":2,\"timeout\":5,"
                  "\"type\":\"http\"},\"name\":\"my-pool\",\"protocol\":\"http\"}"}},
      {.name = "create by flags without a name",
       .args = {"lb-pc", "--id", "lb-1", "--algorithm", "round_robin", "--protocol", "tcp", "--health-delay", "20",
                "--health-max-retries", "2", "--health-timeout", "5", "--health-type", "tcp", "-q"},
       .seed = Seeded(),
       .out = "                         \nID                    r4-fake   \nName                  pool-1   \nProtocol  "
              "            tcp   \nAlgorithm             round_robin   \nInstance group        ID   Name      \n       "
              "               -    -      \n                         \nProxy protocol        -   \nHealth monitor      "
              "  Type   Port   Health monitor URL   Delay   Retries   Timeout      \n                      tcp    -    "
              "                       20      2         5      \n                         \nSession persistence   Type "
              "     \n                      -      \n                         \nMembers                  \nProvision "
              "status      active   \nCreated               2024-01-02T03:04:05+00:00   \n",
       .writes = {"POST /v1/load_balancers/lb-1/pools "
                  "{\"algorithm\":\"round_robin\",\"health_monitor\":{\"delay\":20,\"max_retries\":2,\"timeout\":5,"
                  "\"type\":\"tcp\"},\"protocol\":\"tcp\"}"}},
  });
}

// Covers pool update and delete. Update needs at least one flag, and the four health flags go
// together: all set, or none. A URL or port alone is merged with the stored monitor, so the PATCH
// carries the full monitor. Values such as TCP and Round_Robin are lower-cased before sending.
// NONE clears session persistence by sending null. Deleting several pools sends one DELETE per ID
// in argument order, which the .ordered row checks.
TEST_F(LBPoolE2E, PoolUpdate) {
  // In the "all four health flags" row, the PATCH carries no url_path. Yet the expected output
  // still shows URL "/" from p-1's seeded monitor. In the "only the output format" row, the patch
  // is the empty object "{}", and the JSON printed is the pool as the PATCH returns it. That
  // includes each member's weight 50 and its deleted.more_info null.
  RunCases({
      {.name = "without a flag",
       .args = {"lb-pu", "lb-1", "p-1"},
       .seed = Seeded(),
       .out = "",
       .err = "FAILED\nIncorrect Usage: Please pass at least one of the flags.\n\n",
       .status = 2,
       .help = "lb-pu"},
      {.name = "only the output format: an empty patch, the pool unread",
       .args = {"lb-pu", "lb-1", "p-1", "--output", "JSON"},
       .seed = Seeded(),
       .out =
           "{\n    \"algorithm\": \"round_robin\",\n    \"created_at\": \"2024-01-02T03:04:05.000Z\",\n    "
           "\"health_monitor\": {\n        \"delay\": 10,\n        \"max_retries\": 3,\n        \"timeout\": 5,\n      "
           "  \"type\": \"http\",\n        \"url_path\": \"/\"\n    },\n    \"href\": \"" +
           Base() +
           "/v1/load_balancers/lb-1/pools/p-1\",\n    \"id\": \"p-1\",\n    \"members\": [\n        {\n            "
           "\"deleted\": {\n                \"more_info\": null\n            },\n            \"href\": \"" +
           Base() +
           "/v1/load_balancers/lb-1/pools/p-1/members/m-1\",\n            \"id\": \"m-1\",\n            \"port\": "
           "80,\n            \"target\": {\n                \"address\": \"10.0.0.1\"\n            },\n            "
           "\"weight\": 50\n        },\n        {\n            \"deleted\": {\n                \"more_info\": null\n   "
           "         },\n            \"href\": \"" +
           Base() +
           "/v1/load_balancers/lb-1/pools/p-1/members/m-2\",\n            \"id\": \"m-2\",\n            \"port\": "
           "80,\n            \"target\": {\n                \"address\": \"10.0.0.2\"\n            },\n            "
           "\"weight\": 50\n        }\n    ],\n    \"name\": \"web-pool\",\n    \"protocol\": \"http\",\n    "
           "\"provisioning_status\": \"active\",\n    \"proxy_protocol\": \"disabled\",\n    \"session_persistence\": "
           "{\n        \"cookie_name\": \"c1\",\n        \"type\": \"app_cookie\"\n    }\n}",
       .writes = {"PATCH /v1/load_balancers/lb-1/pools/p-1 {}"}},
      {.name = "one health flag",
       .args = {"lb-pu", "lb-1", "p-1", "--health-delay", "5"},
       .seed = Seeded(),
       .out = "",
       .err = "FAILED\nIncorrect Usage: Either all of --health-delay, --health-max-retries, --health-type, "
              "--health-timeout should be set, or neither.\n\n",
       .status = 2,
       .help = "lb-pu"},
      {.name = "all four health flags",
       .args = {"lb-pu", "lb-1", "p-1", "--health-delay", "20", "--health-max-retries", "2", "--health-timeout", "5",
                "--health-type", "TCP", "-q"},
       .seed = Seeded(),
       .out =
           "                         \nID                    p-1   \nName                  web-pool   \nProtocol       "
           "       http   \nAlgorithm             round_robin   \nInstance group        ID   Name      \n              "
           "        -    -      \n                         \nProxy protocol        disabled   \nHealth monitor        "
           "Type   Port   Health monitor URL   Delay   Retries   Timeout      \n                      tcp    -      /  "
           "                  20      2         5      \n                         \nSession persistence   Type      \n "
           "                     app_cookie      \n                         \nMembers               m-1,m-2   "
           "\nProvision status      active   \nCreated               2024-01-02T03:04:05+00:00   \n",
       .writes = {"PATCH /v1/load_balancers/lb-1/pools/p-1 "
                  "{\"health_monitor\":{\"delay\":20,\"max_retries\":2,\"timeout\":5,\"type\":\"tcp\"}}"}},
      {.name = "a new URL alone keeps the rest of the health monitor",
       .args = {"lb-pu", "lb-1", "p-1", "--health-monitor-url", "/health", "-q"},
       .seed = Seeded(),
       .out =
           "                         \nID                    p-1   \nName                  web-pool   \nProtocol       "
           "       http   \nAlgorithm             round_robin   \nInstance group        ID   Name      \n              "
           "        -    -      \n                         \nProxy protocol        disabled   \nHealth monitor        "
           "Type   Port   Health monitor URL   Delay   Retries   Timeout      \n                      http   -      "
           "/health              10      3         5      \n                         \nSession persistence   Type      "
           "\n                      app_cookie      \n                         \nMembers               m-1,m-2   "
           "\nProvision status      active   \nCreated               2024-01-02T03:04:05+00:00   \n",
       .writes = {"PATCH /v1/load_balancers/lb-1/pools/p-1 "
                  "{\"health_monitor\":{\"delay\":10,\"max_retries\":3,\"timeout\":5,\"type\":\"http\",\"url_path\":\"/"
                  "health\"}}"}},
      {.name = "a new port alone",
       .args = {"lb-pu", "lb-1", "p-2", "--health-monitor-port", "8080", "-q"},
       .seed = Seeded(),
       .out = "                         \nID                    p-2   \nName                  db-pool   \nProtocol     "
              "         tcp   \nAlgorithm             least_connections   \nInstance group        ID   Name      \n    "
              "                  -    -      \n                         \nProxy protocol        -   \nHealth monitor   "
              "     Type   Port   Health monitor URL   Delay   Retries   Timeout      \n                      tcp    "
              "8080                        5       2         2      \n                         \nSession persistence   "
              "Type      \n                      -      \n                         \nMembers                  "
              "\nProvision status      active   \nCreated               2024-01-02T03:04:05+00:00   \n",
       .writes = {"PATCH /v1/load_balancers/lb-1/pools/p-2 "
                  "{\"health_monitor\":{\"delay\":5,\"max_retries\":2,\"port\":8080,\"timeout\":2,\"type\":\"tcp\"}}"}},
      {.name = "a URL alone on a tcp health monitor",
       .args = {"lb-pu", "lb-1", "p-2", "--health-monitor-url", "/health"},
       .seed = Seeded(),
       .out = "",
       .err = "FAILED\nIncorrect Usage: --health-monitor-url is only applicable to http, https health-type of "
              "application load balancer.\n\n",
       .status = 2,
       .help = "lb-pu"},
      {.name = "session persistence NONE: null, the pool unread",
       .args = {"lb-pu", "lb-1", "p-1", "--session-persistence-type", "NONE", "-q"},
       .seed = Seeded(),
       .out = "                         \nID                    p-1   \nName                  web-pool   \nProtocol    "
              "          http   \nAlgorithm             round_robin   \nInstance group        ID   Name      \n        "
              "              -    -      \n                         \nProxy protocol        disabled   \nHealth "
              "monitor        Type   Port   Health monitor URL   Delay   Retries   Timeout      \n                     "
              " http   -      /                    10      3         5      \n                         \nSession "
              "persistence   Type      \n                      -      \n                         \nMembers             "
              "  m-1,m-2   \nProvision status      active   \nCreated               2024-01-02T03:04:05+00:00   \n",
       .writes = {"PATCH /v1/load_balancers/lb-1/pools/p-1 {\"session_persistence\":null}"}},
      {.name = "a cookie name without its switch on a pool without session persistence: refused",
       .args = {"lb-pu", "lb-1", "p-2", "--session-persistence-cookie-name", "zz"},
       .seed = Seeded(),
       .err = kCookieNameRefused,
       .status = 2,
       .help = "lb-pu"},
      {.name = "a cookie name without its switch beside source_ip: refused, not dropped",
       .args = {"lb-pu", "lb-1", "p-2", "--session-persistence-type", "source_ip", "--session-persistence-cookie-name",
                "zz"},
       .seed = Seeded(),
       .err = kCookieNameRefused,
       .status = 2,
       .help = "lb-pu"},
      {.name = "a cookie name without its switch on a cookie pool: refused too",
       .args = {"lb-pu", "lb-1", "p-1", "--session-persistence-cookie-name", "zz"},
       .seed = Seeded(),
       .err = kCookieNameRefused,
       .status = 2,
       .help = "lb-pu"},
      // LB_COOKIE_PERSISTENT stays on from here: the Cookie name column shows.
      {.name = "a cookie name alone keeps the type",
       .args = {"lb-pu", "lb-1", "p-1", "--session-persistence-cookie-name", "c2", "-q"},
       .seed =
           [this] {
             // Same variable as kCookieSwitch. No later row in this table unsets it, which is why
             // the rows that follow, including the p-2 rename, expect a "Cookie name" column. It
             // is also why "a cookie name alone on a pool without session persistence" gets a
             // different usage error than kCookieNameRefused.
             home_.SetEnv("CORVANECLOUD_QV_FEATURE_LB_COOKIE_PERSISTENT", "true");
             // Reseeds after the switch, so p-1 again has app_cookie with c1. The PATCH then
             // expects cookie_name c2 with the type app_cookie carried over from the stored pool.
             Seed();
           },
       .out =
           "                         \nID                    p-1   \nName                  web-pool   \nProtocol       "
           "       http   \nAlgorithm             round_robin   \nInstance group        ID   Name      \n              "
           "        -    -      \n                         \nProxy protocol        disabled   \nHealth monitor        "
           "Type   Port   Health monitor URL   Delay   Retries   Timeout      \n                      http   -      /  "
           "                  10      3         5      \n                         \nSession persistence   Type         "
           "Cookie name      \n                      app_cookie   c2      \n                         \nMembers         "
           "      m-1,m-2   \nProvision status      active   \nCreated               2024-01-02T03:04:05+00:00   \n",
       .writes = {"PATCH /v1/load_balancers/lb-1/pools/p-1 "
                  "{\"session_persistence\":{\"cookie_name\":\"c2\",\"type\":\"app_cookie\"}}"}},
      {.name = "source_ip drops the cookie name",
       .args = {"lb-pu", "lb-1", "p-1", "--session-persistence-type", "source_ip", "-q"},
       .seed = Seeded(),
       .out =
           "                         \nID                    p-1   \nName                  web-pool   \nProtocol       "
           "       http   \nAlgorithm             round_robin   \nInstance group        ID   Name      \n              "
           "        -    -      \n                         \nProxy protocol        disabled   \nHealth monitor        "
           "Type   Port   Health monitor URL   Delay   Retries   Timeout      \n                      http   -      /  "
           "                  10      3         5      \n                         \nSession persistence   Type        "
           "Cookie name      \n                      source_ip   c1      \n                         \nMembers          "
           "     m-1,m-2   \nProvision status      active   \nCreated               2024-01-02T03:04:05+00:00   \n",
       .writes = {"PATCH /v1/load_balancers/lb-1/pools/p-1 {\"session_persistence\":{\"type\":\"source_ip\"}}"}},
      {.name = "a cookie name alone on a pool without session persistence: refused, nothing sent",
       .args = {"lb-pu", "lb-1", "p-2", "--session-persistence-cookie-name", "c2"},
       .seed = Seeded(),
       .out = "",
       .err = "FAILED\nIncorrect Usage: --session-persistence-type is required to set a cookie name on a pool without "
              "session persistence.\n\n",
       .status = 2,
       .help = "lb-pu"},
      {.name = "rename and algorithm",
       .args = {"lb-pu", "lb-1", "p-2", "--name", "new-pool", "--algorithm", "Round_Robin", "-q"},
       .seed = Seeded(),
       .out = "                         \nID                    p-2   \nName                  new-pool   \nProtocol    "
              "          tcp   \nAlgorithm             round_robin   \nInstance group        ID   Name      \n         "
              "             -    -      \n                         \nProxy protocol        -   \nHealth monitor        "
              "Type   Port   Health monitor URL   Delay   Retries   Timeout      \n                      tcp    -      "
              "                     5       2         2      \n                         \nSession persistence   Type   "
              "Cookie name      \n                      -      -      \n                         \nMembers             "
              "     \nProvision status      active   \nCreated               2024-01-02T03:04:05+00:00   \n",
       .writes = {"PATCH /v1/load_balancers/lb-1/pools/p-2 {\"algorithm\":\"round_robin\",\"name\":\"new-pool\"}"}},
      {.name = "a bad algorithm",
       .args = {"lb-pu", "lb-1", "p-2", "--algorithm", "random"},
       .seed = Seeded(),
       .out = "",
       .err = "FAILED\nIncorrect Usage: Options for algorithm are round_robin, weighted_round_robin, "
              "least_connections.\n\n",
       .status = 2,
       .help = "lb-pu"},
      {.name = "delete one",
       .args = {"lb-pd", "lb-1", "p-2", "-f"},
       .seed = Seeded(),
       .out = "Deleting pool p-2 from load balancer lb-1 under account E2E Account as user "
              "e2e@example.test...\nOK\nDeletion request for pool p-2 has been accepted.\n",
       .writes = {"DELETE /v1/load_balancers/lb-1/pools/p-2 "}},
      {.name = "delete two: one after another, in the order given",
       .args = {"lb-pd", "lb-1", "p-2", "p-1", "-f"},
       .seed = Seeded(),
       .out = "Deleting pool p-2, p-1 from load balancer lb-1 under account E2E Account as user "
              "e2e@example.test...\nOK\nDeletion request for pool p-2, p-1 has been accepted.\n",
       .writes = {"DELETE /v1/load_balancers/lb-1/pools/p-2 ", "DELETE /v1/load_balancers/lb-1/pools/p-1 "},
       .ordered = true},
      {.name = "delete a pool in use",
       .args = {"lb-pd", "lb-1", "p-1", "-f"},
       .seed =
           [this] {
             // The standard pools come first. Then a listener that names p-1 as its default pool
             // is added, so the delete reaches the API and is refused there.
             Seed();
             // The fake answers the DELETE with 409 pool_in_use, naming listener l-1. The row
             // expects the progress line on stdout, then both the "Failed to delete pool p-1."
             // line and the API error block on stderr. The status is 1, and the DELETE is still
             // recorded as a write.
             lbs_.Add(kLB + "/listeners",
                      {{"id", "l-1"}, {"port", 80}, {"protocol", "http"}, {"default_pool", {{"id", "p-1"}}}});
           },
       .out = "Deleting pool p-1 from load balancer lb-1 under account E2E Account as user e2e@example.test...\n",
       .err = "FAILED\nFailed to delete pool p-1.\n\nFAILED\nResponse HTTP Status Code: 409\nError code: "
              "pool_in_use\nError message: The pool is the default pool of listener l-1\nTrace ID: fake-trace\n\n\n",
       .status = 1,
       .writes = {"DELETE /v1/load_balancers/lb-1/pools/p-1 "}},
  });
}

// Covers listing, getting, creating, updating, replacing and deleting pool members. The IDs start
// again at r1-fake in this test: r1 for the address create, r2 for the instance create, and r3 for
// the member that the file replacement creates. The health status ok and provision status active
// appear on every member row. Weight 0 is sent and shown both on create and on update, so a zero
// weight is never dropped from the request.
TEST_F(LBPoolE2E, Members) {
  const std::string members = File("set.json", R"([{"port":81,"target":{"address":"10.0.0.7"},"weight":0,"extra":1}])");
  // Member replacement sends the whole list in one PUT wrapped as {"members": ...}. "[]" goes
  // through and prints only the header row. "null" is sent as is and refused by the API with 400
  // and status 1. An object or empty text fails to parse before any request, with status 1 and no
  // write. Leaving out --members is a usage error with status 2.
  RunCases({
      {.name = "list",
       .args = {"lb-pms", "lb-1", "p-1"},
       .seed = Seeded(),
       .out = "Listing members of load balancer pool p-1 under account E2E Account as user e2e@example.test...\nID    "
              "Port   Target     Weight   Health   Created                     Provision status   \nm-1   80     "
              "10.0.0.1   50       ok       2024-01-02T03:04:05+00:00   active   \nm-2   80     10.0.0.2   50       ok "
              "      2024-01-02T03:04:05+00:00   active   \n"},
      {.name = "list none",
       .args = {"lb-pms", "lb-1", "p-2"},
       .seed = Seeded(),
       .out = "Listing members of load balancer pool p-2 under account E2E Account as user e2e@example.test...\nNo "
              "members were found.\n"},
      {.name = "get by flags, the pool by name",
       .args = {"lb-pm", "--load-balancer-id", "lb-1", "--pool-name", "web-pool", "--id", "m-1", "-q"},
       .seed = Seeded(),
       .out = "                      \nID                 m-1   \nPort               80   \nTarget             "
              "10.0.0.1   \nWeight             50   \nHealth             ok   \nCreated            "
              "2024-01-02T03:04:05+00:00   \nProvision status   active   \n"},
      {.name = "create with an address and weight 0",
       .args = {"lb-pmc", "lb-1", "p-1", "8080", "192.168.100.5", "--weight", "0", "-q"},
       .seed = Seeded(),
       .out = "                      \nID                 r1-fake   \nPort               8080   \nTarget             "
              "192.168.100.5   \nWeight             0   \nHealth             ok   \nCreated            "
              "2024-01-02T03:04:05+00:00   \nProvision status   active   \n",
       .writes = {"POST /v1/load_balancers/lb-1/pools/p-1/members "
                  "{\"port\":8080,\"target\":{\"address\":\"192.168.100.5\"},\"weight\":0}"}},
      {.name = "create with an instance ID",
       .args = {"lb-pmc", "lb-1", "p-1", "8080", "0736_63b9", "--json"},
       .seed =
           [this] {
             // Builds the standard seeding closure and calls it at once, leaving pools p-1 and p-2
             // in place before the instance is added.
             Seeded()();
             // Registers an instance with this ID. The row's POST expects a target with "id"
             // rather than "address", and the argument string is passed through unchanged. No
             // --weight is given, so the body has no weight, yet the created member prints weight
             // 50.
             api_.Seed("/v1/instances", {{"id", "0736_63b9"}, {"name", "web-1"}});
           },
       .out = "{\n    \"created_at\": \"2024-01-02T03:04:05.000Z\",\n    \"health\": \"ok\",\n    \"href\": \"" +
              Base() +
              "/v1/load_balancers/lb-1/pools/p-1/members/r2-fake\",\n    \"id\": \"r2-fake\",\n    \"port\": 8080,\n   "
              " \"provisioning_status\": \"active\",\n    \"target\": {\n        \"id\": \"0736_63b9\"\n    },\n    "
              "\"weight\": 50\n}",
       .writes = {"POST /v1/load_balancers/lb-1/pools/p-1/members {\"port\":8080,\"target\":{\"id\":\"0736_63b9\"}}"}},
      {.name = "create: a port of letters",
       .args = {"lb-pmc", "lb-1", "p-1", "http", "10.0.0.5"},
       .seed = Seeded(),
       .out = "",
       .err = "FAILED\nIncorrect Usage: port should be a number.\n\n",
       .status = 2,
       .help = "lb-pmc"},
      {.name = "update: weight 0 drains",
       .args = {"lb-pmu", "lb-1", "p-1", "m-1", "--weight", "0", "-q"},
       .seed = Seeded(),
       .out = "                      \nID                 m-1   \nPort               80   \nTarget             "
              "10.0.0.1   \nWeight             0   \nHealth             ok   \nCreated            "
              "2024-01-02T03:04:05+00:00   \nProvision status   active   \n",
       .writes = {"PATCH /v1/load_balancers/lb-1/pools/p-1/members/m-1 {\"weight\":0}"}},
      {.name = "update: an IPv6 target",
       .args = {"lb-pmu", "lb-1", "p-1", "m-1", "--target", "fd00::5", "--port", "81", "-q"},
       .seed = Seeded(),
       .out = "                      \nID                 m-1   \nPort               81   \nTarget             fd00::5 "
              "  \nWeight             50   \nHealth             ok   \nCreated            2024-01-02T03:04:05+00:00   "
              "\nProvision status   active   \n",
       .writes =
           {"PATCH /v1/load_balancers/lb-1/pools/p-1/members/m-1 {\"port\":81,\"target\":{\"address\":\"fd00::5\"}}"}},
      {.name = "update: both targets",
       .args = {"lb-pmu", "lb-1", "p-1", "m-1", "--target", "a", "--target-address", "b"},
       .seed = Seeded(),
       .out = "",
       .err = "FAILED\nIncorrect Usage: Options '--target-address', '--target' are exclusive.\n\n",
       .status = 2,
       .help = "lb-pmu"},
      {.name = "update without a flag",
       .args = {"lb-pmu", "lb-1", "p-1", "m-1"},
       .seed = Seeded(),
       .out = "",
       .err = "FAILED\nIncorrect Usage: Please pass at least one of the flags.\n\n",
       .status = 2,
       .help = "lb-pmu"},
      {.name = "replace the members from a file",
       .args = {"lb-pmsu", "lb-1", "p-1", "--members", "@" + members},
       .seed = Seeded(),
       .out = "Updating members of load balancer pool p-1 under account E2E Account as user e2e@example.test...\nID    "
              "    Port   Target     Weight   Health   Created                     Provision status   \nr3-fake   81   "
              "  10.0.0.7   0        ok       2024-01-02T03:04:05+00:00   active   \n",
       .writes = {"PUT /v1/load_balancers/lb-1/pools/p-1/members "
                  "{\"members\":[{\"port\":81,\"target\":{\"address\":\"10.0.0.7\"},\"weight\":0}]}"}},
      {.name = "replace with an empty list",
       .args = {"lb-pmsu", "lb-1", "p-1", "--members", "[]", "-q"},
       .seed = Seeded(),
       .out = "ID   Port   Target   Weight   Health   Created   Provision status   \n",
       .writes = {"PUT /v1/load_balancers/lb-1/pools/p-1/members {\"members\":[]}"}},
      {.name = "replace with null: the API refuses it",
       .args = {"lb-pmsu", "lb-1", "p-1", "--members", "null", "-q"},
       .seed = Seeded(),
       .out = "",
       .err = "Failed to update members.\nResponse HTTP Status Code: 400\nError code: bad_members\nError message: The "
              "member set is a list of members\nTrace ID: fake-trace\n\n",
       .status = 1,
       .writes = {"PUT /v1/load_balancers/lb-1/pools/p-1/members {\"members\":null}"}},
      {.name = "replace with an object",
       .args = {"lb-pmsu", "lb-1", "p-1", "--members", "{}"},
       .seed = Seeded(),
       .out = "",
       .err = "FAILED\nUnable to unmarshal members json: json: cannot decode object into a value of type array of "
              "LoadBalancerPoolMemberTemplateCommon\n\n",
       .status = 1},
      {.name = "replace with an empty text: no JSON",
       .args = {"lb-pmsu", "lb-1", "p-1", "--members", ""},
       .seed = Seeded(),
       .out = "",
       .err = "FAILED\nUnable to unmarshal members json: invalid JSON: parse error at line 1, column 1: syntax error "
              "while parsing value - unexpected end of input; expected '[', '{', or a literal\n\n",
       .status = 1},
      {.name = "replace without --members",
       .args = {"lb-pmsu", "lb-1", "p-1"},
       .seed = Seeded(),
       .out = "",
       .err = "FAILED\nIncorrect Usage: option for '--members' is required.\n\n",
       .status = 2,
       .help = "lb-pmsu"},
      {.name = "delete one",
       .args = {"lb-pmd", "lb-1", "p-1", "m-2", "-f"},
       .seed = Seeded(),
       .out = "Deleting member m-2 from pool p-1 under account E2E Account as user e2e@example.test...\nOK\nDeletion "
              "request for member m-2 has been accepted.\n",
       .writes = {"DELETE /v1/load_balancers/lb-1/pools/p-1/members/m-2 "}},
  });
}

}  // namespace
}  // namespace qv::e2e::lb_pool_cases

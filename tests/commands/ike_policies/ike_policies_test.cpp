// The IKE policy commands (ike-policies, ike-policy, ike-policy-create,
// ike-policy-update, ike-policy-delete, ike-policy-connections) in the real binary
// against the fake: one table of cases per command, the request bodies exact.
#include "commands/vpn_gateways/vpn_fixture.hpp"

namespace qv::e2e::ike_cases {
namespace {

// Collection path of the fake's IKE policies, used both for seeding and for the expected writes.
const std::string kPolicies = "/v1/ike_policies";
// Heading widths fit the Four seed. "ike-b" (5) plus 3 gives 8, "Name" (4) plus 3 gives 7,
// "Resource group" (14) plus 3 gives 17, and "conn-cn-1,conn-cn-2" (19) plus 3 gives 22.
const std::string kHeads =
    "ID      Name   Authentication algorithm   Diffie-Hellman group   Encryption algorithm   IKE protocol version   "
    "Key lifetime(seconds)   Resource group   VPN connections       IKE negotiation mode   \n";
// A row of the list, but for its ID, name, group and connections.
std::string Row(const std::string& id, const std::string& name, const std::string& group,
                const std::string& connections) {
  // Pads text to the given width with trailing spaces. The widths used match the heading computed
  // above.
  auto padded = [](std::string text, size_t width) { return text + std::string(width - text.size(), ' '); };
  // The middle columns are fixed because AddPolicy gives every policy the same algorithms, DH
  // group, version, lifetime and mode. The last column, mode, is not padded to a width.
  return padded(id, 8) + padded(name, 7) +
         "sha256                     14                     aes256                 2                      28800      "
         "             " +
         padded(group, 17) + padded(connections, 22) + "main   \n";
}

// SetUp turns the stronger suites on, so sha512 and DH group 19 are accepted unless a test
// switches them back off.
class IKEPolicyE2E : public VpnGatewayE2E {
 protected:
  void SetUp() override {
    VpnGatewayE2E::SetUp();
    home_.SetEnv("CORVANECLOUD_QV_FEATURE_VPN_ENC_SHA512_DH19", "true");
  }
  // Seeds a policy whose group is an ID only, so the list has to resolve group names itself. The
  // name is set only when non-empty, which is how ike-n ends up nameless.
  nlohmann::json AddPolicy(const std::string& id, const std::string& name, const std::string& group = "rg-e2e") {
    nlohmann::json p = {{"id", id},
                        {"authentication_algorithm", "sha256"},
                        {"dh_group", 14},
                        {"encryption_algorithm", "aes256"},
                        {"ike_version", 2},
                        {"key_lifetime", 28800},
                        {"negotiation_mode", "main"},
                        {"resource_group", {{"id", group}}},
                        {"connections", nlohmann::json::array()}};
    if (!name.empty()) p["name"] = name;
    return api_.Seed(kPolicies, p);
  }
  // ike-a "a" used by two connections, ike-b "B", ike-n without a name (and without a
  // connections list), ike-o of the group Other.
  void Four() {
    AddPolicy("ike-a", "a");
    AddPolicy("ike-b", "B");
    AddPolicy("ike-n", "");
    AddPolicy("ike-o", "o", "rg-other");
    // gw-r hosts the two connections that use ike-a, which gives ike-a its joined connection
    // names.
    AddGateway("gw-r", "r");
    for (const char* id : {"cn-1", "cn-2"})
      vpn_.AddConnection("gw-r", {{"id", id},
                                  {"name", std::string("conn-") + id},
                                  {"peer_address", "198.51.100.7"},
                                  {"psk", "s3cret-key"},
                                  {"ike_policy", {{"id", "ike-a"}}}});
    // Erasing the member after the connections are added leaves ike-n with no connections key at
    // all. The list shows that as "-", while ike-b's empty list shows as blank.
    api_.Update(kPolicies, "ike-n", [](nlohmann::json& p) { p.erase("connections"); });
  }
};

// Formats a write the way the fake records it: method, path and body separated by single spaces.
std::string Sent(const std::string& method, const std::string& path, const std::string& body) {
  return method + " " + path + " " + body;
}

// Blank padded line that frames the view and ends the nested connections table.
const std::string kPad = "                              \n";
// connections is the rendered nested table including its closing kPad, so each caller decides the
// table's column widths.
std::string View(const std::string& id, const std::string& name, const std::string& connections) {
  return kPad + "ID                         " + id + "   \nName                       " + name +
         "   \n"
         "Authentication algorithm   sha256   \n"
         "Diffie-Hellman group       14   \n"
         "Encryption algorithm       aes256   \n"
         "IKE protocol version       2   \n"
         "Key lifetime(seconds)      28800   \n"
         "Resource group             rg-e2e   \n"
         "VPN connections            " +
         connections + "IKE negotiation mode       main   \n";
}

// Names sort by bytes: "B" (0x42) comes before "a" (0x61), and unnamed ike-n comes last. With all
// groups, ike-o ("o") falls between a and the nameless one.
TEST_F(IKEPolicyE2E, List) {
  RunCases({
      {.name = "the targeted group, by bytes, no name last; connection names joined",
       .args = {"ike-policies"},
       .seed = [this] { Four(); },
       .out = "Listing IKE policies for generation 2 compute in resource group Default and region us-south" + kWho +
              kHeads + Row("ike-b", "B", "Default", "") + Row("ike-a", "a", "Default", "conn-cn-1,conn-cn-2") +
              Row("ike-n", "-", "Default", "-")},
      {.name = "all groups: the other group's name filled in",
       .args = {"ikes", "--all-resource-groups", "-q"},
       .seed = [this] { Four(); },
       .out = kHeads + Row("ike-b", "B", "Default", "") + Row("ike-a", "a", "Default", "conn-cn-1,conn-cn-2") +
              Row("ike-o", "o", "Other", "") + Row("ike-n", "-", "Default", "-")},
      {.name = "none", .args = {"ike-policies", "-q"}, .out = "No ike policies were found.\n"},
      {.name = "none as JSON", .args = {"ike-policies", "--json"}, .out = "[]"},
      {.name = "two group options",
       .args = {"ike-policies", "--resource-group-id", "rg-e2e", "--resource-group-name", "Other"},
       .err = "FAILED\nIncorrect Usage: Options '--resource-group-id', '--resource-group-name' are exclusive.\n\n",
       .status = 2,
       .help = "ike-policies"},
      {.name = "a page fails",
       .args = {"ike-policies", "-q"},
       .seed = [this] { server_.Script("GET", kPolicies, fake::RegionalApi::Error(500, "internal", "down")); },
       .err = "Failed to list IKE Policies.\nResponse HTTP Status Code: 500\nError code: internal\n"
              "Error message: down\nTrace ID: fake-trace\n\n",
       .status = 1},
  });
}

// The view nests the policy's connections as a table, indented 27 spaces to line up with the
// values.
TEST_F(IKEPolicyE2E, Get) {
  // ike-a's table is widened by "cn-1" and "conn-cn-1". ike-b's empty table keeps the heading's
  // own widths. A positional "B" is used as an ID, so the fake answers 404.
  RunCases({
      {.name = "its connections as a table",
       .args = {"ike-policy", "ike-a"},
       .seed = [this] { Four(); },
       .out = "Getting IKE policy ike-a" + kWho +
              View("ike-a", "a",
                   "ID     Name      \n"
                   "                           cn-1   conn-cn-1      \n"
                   "                           cn-2   conn-cn-2      \n" +
                       kPad)},
      {.name = "by name; no connections list: the heading line alone",
       .args = {"ike", "-n", "B", "-q"},
       .seed = [this] { Four(); },
       .out = View("ike-b", "B", "ID   Name      \n" + kPad)},
      {.name = "a positional name is taken as an ID",
       .args = {"ike-policy", "B", "-q"},
       .seed = [this] { Four(); },
       .err = "Failed to show IKE policy.\nResponse HTTP Status Code: 404\nError code: not_found\n"
              "Error message: Resource B not found\nTrace ID: fake-trace\n\n",
       .status = 1},
  });
}

// Create checks each value against the allowed set before sending. Errors name the argument in
// capitals for the positional form and by flag for the flag form.
TEST_F(IKEPolicyE2E, Create) {
  const std::string refused =
      "Failed to create IKE policy.\nResponse HTTP Status Code: 400\nError code: bad\n"
      "Error message: refused\nTrace ID: fake-trace\n\n";
  // Making the POST fail records the request body without needing a view of the result.
  auto refuse = [this] { server_.Script("POST", kPolicies, fake::RegionalApi::Error(400, "bad", "refused")); };
  // Capital values are sent lower-cased, and key_lifetime is sent only when given. The --dh-group
  // flag accepts 02 and sends 2, while the same text as a positional argument is refused. 86400 is
  // accepted and 1799, just under 1800, is not. One positional argument with flags, or four
  // positional arguments, is reported as missing parameters.
  RunCases({
      {.name = "positional, in capitals: sent lower-cased, no key lifetime",
       .args = {"ike-policy-create", "p1", "SHA512", "19", "AES128", "1"},
       .seed = refuse,
       .out = "Creating IKE policy p1 in resource group Default" + kWho,
       .err = "FAILED\nFailed to create IKE policy.\n\n" + APIFailure(400, "bad", "refused"),
       .status = 1,
       .writes = {Sent("POST", kPolicies,
                       R"({"authentication_algorithm":"sha512","dh_group":19,"encryption_algorithm":"aes128",)"
                       R"("ike_version":1,"name":"p1","resource_group":{"id":"rg-e2e"}})")}},
      {.name = "flags only, without a name; the edges of the key lifetime",
       .args = {"ikec", "--authentication-algorithm", "md5", "--dh-group", "02", "--encryption-algorithm", "triple_des",
                "--ike-version", "2", "--key-lifetime", "86400", "--resource-group-name", "Other", "-q"},
       .seed = refuse,
       .err = refused,
       .status = 1,
       .writes = {Sent("POST", kPolicies,
                       R"({"authentication_algorithm":"md5","dh_group":2,"encryption_algorithm":"triple_des",)"
                       R"("ike_version":2,"key_lifetime":86400,"resource_group":{"id":"rg-other"}})")}},
      {.name = "a positional DH group of 02 is refused",
       .args = {"ike-policy-create", "p1", "md5", "02", "aes128", "2"},
       .err = "FAILED\nIncorrect Usage: Options for DH_GROUP are 2, 5, 14, 19.\n\n",
       .status = 2,
       .help = "ike-policy-create"},
      {.name = "a wrong positional algorithm names the argument",
       .args = {"ike-policy-create", "p1", "sha3", "2", "aes128", "2"},
       .err = "FAILED\nIncorrect Usage: Options for AUTHENTICATION_ALGORITHM are md5, sha1, sha256, sha512.\n\n",
       .status = 2,
       .help = "ike-policy-create"},
      {.name = "a wrong flag names the flag",
       .args = {"ike-policy-create", "--authentication-algorithm", "md5", "--dh-group", "7", "--encryption-algorithm",
                "aes128", "--ike-version", "2"},
       .err = "FAILED\nIncorrect Usage: Options for --dh-group are 2, 5, 14, 19.\n\n",
       .status = 2,
       .help = "ike-policy-create"},
      {.name = "a key lifetime below the range",
       .args = {"ike-policy-create", "p1", "md5", "2", "aes128", "2", "--key-lifetime", "1799"},
       .err = "FAILED\nIncorrect Usage: options for --key-lifetime: Maximum: 86400, Minimum: 1800\n\n",
       .status = 2,
       .help = "ike-policy-create"},
      {.name = "one argument with the flags is the positional form",
       .args = {"ike-policy-create", "p1", "--authentication-algorithm", "md5", "--dh-group", "2",
                "--encryption-algorithm", "aes128", "--ike-version", "2"},
       .err = "FAILED\nIncorrect Usage: Missing required parameters. Please check help.\n\n",
       .status = 2,
       .help = "ike-policy-create"},
      {.name = "four arguments",
       .args = {"ike-policy-create", "p1", "md5", "2", "aes128"},
       .err = "FAILED\nIncorrect Usage: Missing required parameters. Please check help.\n\n",
       .status = 2,
       .help = "ike-policy-create"},
      {.name = "two group options: status 1 without help",
       .args = {"ike-policy-create", "p1", "md5", "2", "aes128", "2", "--resource-group-id", "rg-e2e",
                "--resource-group-name", "Other"},
       .err = "FAILED\nIncorrect Usage: Options '--resource-group-id', '--resource-group-name' are exclusive.\n\n",
       .status = 1},
  });
}

// With no scripted failure the fake creates the policy under the ID r1-fake. The view shows an
// empty connections table heading.
TEST_F(IKEPolicyE2E, CreateShowsThePolicy) {
  RunCases({
      {.name = "the view of the created policy",
       .args = {"ike-policy-create", "p1", "sha256", "14", "aes256", "2", "-q"},
       .out = View("r1-fake", "p1", "ID   Name      \n" + kPad),
       .writes = {Sent("POST", kPolicies,
                       R"({"authentication_algorithm":"sha256","dh_group":14,"encryption_algorithm":"aes256",)"
                       R"("ike_version":2,"name":"p1","resource_group":{"id":"rg-e2e"}})")}},
  });
}

TEST_F(IKEPolicyE2E, WithoutStrongerSuites) {
  // Overrides SetUp's true, so neither 19 nor sha512 is offered and both are refused before any
  // request.
  home_.SetEnv("CORVANECLOUD_QV_FEATURE_VPN_ENC_SHA512_DH19", "false");
  RunCases({
      {.name = "update: 19 is not offered",
       .args = {"ike-policy-update", "ike-a", "--dh-group", "19"},
       .seed = [this] { Four(); },
       .err = "FAILED\nIncorrect Usage: Options for --dh-group are 2, 5, 14.\n\n",
       .status = 2,
       .help = "ike-policy-update"},
      {.name = "create: sha512 is not offered",
       .args = {"ike-policy-create", "p1", "sha512", "2", "aes128", "2"},
       .err = "FAILED\nIncorrect Usage: Options for AUTHENTICATION_ALGORITHM are md5, sha1, sha256.\n\n",
       .status = 2,
       .help = "ike-policy-create"},
  });
}

// The help lists exactly the values that the checks accept.
TEST_F(IKEPolicyE2E, HelpFollowsTheStrongerSuites) {
  // Runs the same checks with the stronger suites switched on and switched off.
  for (const char* on : {"true", "false"}) {
    // SCOPED_TRACE tags each failure with the switch value.
    SCOPED_TRACE(on);
    home_.SetEnv("CORVANECLOUD_QV_FEATURE_VPN_ENC_SHA512_DH19", on);
    // Suffixes added to the value lists only when the switch is on.
    const std::string stronger = std::string(on) == "true" ? ", sha512" : "";
    const std::string group = std::string(on) == "true" ? ", 19" : "";
    const std::string create = home_.Qv({"ike-policy-create", "--help"}).out;
    EXPECT_NE(create.find("AUTHENTICATION_ALGORITHM: The authentication algorithm. One of: md5, sha1, sha256" +
                          stronger + ".\n"),
              std::string::npos)
        << create;
    EXPECT_NE(create.find("DH_GROUP:                 The Diffie-Hellman group. One of: 2, 5, 14" + group + ".\n"),
              std::string::npos)
        << create;
    const std::string update = home_.Qv({"ike-policy-update", "--help"}).out;
    // The update synopsis lists DH groups separated by " | " rather than by commas.
    EXPECT_NE(update.find("[--dh-group 2 | 5 | 14" + (group.empty() ? "" : std::string(" | 19")) + "]"),
              std::string::npos)
        << update;
    // In the flag list a tab separates the flag from its description.
    EXPECT_NE(update.find("--authentication-algorithm value\tThe authentication algorithm. One of: md5, sha1, sha256" +
                          stronger + ".\n"),
              std::string::npos)
        << update;
  }
}

// Update sends a PATCH with alphabetically ordered keys and lower-cased values, then shows the
// returned policy. An empty --name still sends an empty patch.
TEST_F(IKEPolicyE2E, Update) {
  // Every case here targets ike-b, either by ID or by the name "B".
  const std::string path = kPolicies + "/ike-b";
  RunCases({
      {.name = "every option, lower-cased",
       .args = {"ike-policy-update", "ike-b", "--name", "bee", "--authentication-algorithm", "SHA1", "--dh-group", "5",
                "--encryption-algorithm", "AES128", "--ike-version", "1", "--key-lifetime", "1800"},
       .seed = [this] { Four(); },
       .out = "Updating IKE policy ike-b" + kWho + kPad +
              "ID                         ike-b   \nName                       bee   \n"
              "Authentication algorithm   sha1   \n"
              "Diffie-Hellman group       5   \n"
              "Encryption algorithm       aes128   \n"
              "IKE protocol version       1   \n"
              "Key lifetime(seconds)      1800   \n"
              "Resource group             rg-e2e   \n"
              "VPN connections            ID   Name      \n" +
              kPad + "IKE negotiation mode       main   \n",
       .writes = {Sent("PATCH", path,
                       R"({"authentication_algorithm":"sha1","dh_group":5,"encryption_algorithm":"aes128",)"
                       R"("ike_version":1,"key_lifetime":1800,"name":"bee"})")}},
      {.name = "an empty name alone: an empty patch",
       .args = {"ike-policy-update", "--id", "ike-b", "--name", "", "--json"},
       .seed =
           [this, path] {
             // Seeds first so that ike-b exists. The scripted 400 then makes the empty PATCH fail
             // after it has been recorded.
             Four();
             server_.Script("PATCH", path, fake::RegionalApi::Error(400, "bad", "refused"));
           },
       .err = "Failed to update IKE policy.\nResponse HTTP Status Code: 400\nError code: bad\n"
              "Error message: refused\nTrace ID: fake-trace\n\n",
       .status = 1,
       .writes = {Sent("PATCH", path, "{}")}},
      {.name = "only the output option",
       .args = {"ike-policy-update", "ike-b", "--output", "JSON"},
       .seed = [this] { Four(); },
       .err = "Incorrect Usage: Please pass at least one of the flags\n",
       .status = 2,
       .help = "ike-policy-update"},
      {.name = "by name, then a DH group refused",
       .args = {"ikeu", "-n", "B", "--dh-group", "7"},
       .seed = [this] { Four(); },
       .err = "FAILED\nIncorrect Usage: Options for --dh-group are 2, 5, 14, 19.\n\n",
       .status = 2,
       .help = "ike-policy-update"},
      {.name = "a key lifetime of 0",
       .args = {"ike-policy-update", "ike-b", "--key-lifetime", "0"},
       .seed = [this] { Four(); },
       .err = "FAILED\nIncorrect Usage: options for --key-lifetime: Maximum: 86400, Minimum: 1800\n\n",
       .status = 2,
       .help = "ike-policy-update"},
  });
}

// Each ID is deleted in turn, and one failure does not stop the rest. ike-a is refused with 409
// because connections use it, ike-b is still deleted, and the status is 1.
TEST_F(IKEPolicyE2E, Delete) {
  RunCases({
      {.name = "two, confirmed",
       .args = {"ike-policy-delete", "ike-b", "ike-o"},
       .seed = [this] { Four(); },
       .input = "y\n",
       .out = "This will delete IKE policy ike-b, ike-o and cannot be undone. Continue [y/N] ?> y\n"
              "Deleting IKE policy ike-b, ike-o" +
              kWho + "OK\nIKE policies ike-b, ike-o are deleted.\n",
       .writes = {"DELETE /v1/ike_policies/ike-b ", "DELETE /v1/ike_policies/ike-o "}},
      {.name = "one in use fails, the other goes",
       .args = {"iked", "ike-a", "ike-b", "-f", "-q"},
       .seed = [this] { Four(); },
       .out = "IKE policy ike-b is deleted.\n",
       .err = "Failed to delete IKE policy ike-a.\nResponse HTTP Status Code: 409\nError code: policy_in_use\n"
              "Error message: The policy is in use by a VPN gateway connection\nTrace ID: fake-trace\n\n",
       .status = 1,
       .writes = {"DELETE /v1/ike_policies/ike-a ", "DELETE /v1/ike_policies/ike-b "}},
  });
}

// Lists the gateway connections that use a policy, with the preshared key masked.
TEST_F(IKEPolicyE2E, Connections) {
  // "cn-1" (4) plus 3 gives the ID width of 7, and "conn-cn-1" (9) plus 3 gives the Name width of
  // 12.
  const std::string heads =
      "ID     Name        Status   Admin state up   IKE policy   IPsec policy   Peer IP address   Preshared key   "
      "Authentication mode   Dead peer detection action   \n";
  // Shared by both connections because they differ only in ID and name. The "Name" column's
  // padding ends just before this text.
  const std::string row =
      "   down     true             ike-a        -              198.51.100.7      ********        psk                 "
      "  restart   \n";
  RunCases({
      {.name = "the connections that use it, every page, the keys masked",
       .args = {"ike-policy-connections", "ike-a"},
       .seed =
           [this] {
             Four();
             // A page limit of 1 puts each connection on its own page, so both rows appear only if
             // every page is fetched.
             api_.SetDefaultLimit(1);
           },
       .out = "Listing connections of IKE policy ike-a" + kWho + heads + "cn-1   conn-cn-1" + row + "cn-2   conn-cn-2" +
              row},
      {.name = "none: the heading line alone",
       .args = {"ike-connections", "-n", "B", "-q"},
       .seed = [this] { Four(); },
       .out = "ID   Name   Status   Admin state up   IKE policy   IPsec policy   Peer IP address   Preshared key   "
              "Authentication mode   Dead peer detection action   \n"},
      {.name = "an unknown policy",
       .args = {"ike-policy-connections", "ike-x", "-q"},
       .err = "Failed to list IKE policy connections.\nResponse HTTP Status Code: 404\nError code: not_found\n"
              "Error message: Policy ike-x not found\nTrace ID: fake-trace\n\n",
       .status = 1},
  });
}

}  // namespace
}  // namespace qv::e2e::ike_cases

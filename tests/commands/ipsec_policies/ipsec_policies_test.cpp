// The IPsec policy commands (ipsec-policies, ipsec-policy, ipsec-policy-create,
// ipsec-policy-update, ipsec-policy-delete, ipsec-policy-connections) in the real
// binary against the fake: one table of cases per command, the request bodies exact.
// The flow they share with the IKE policy commands is covered there; these cases
// cover what differs.
#include "commands/vpn_gateways/vpn_fixture.hpp"

namespace qv::e2e::ipsec_cases {
namespace {

// Base path of the policy requests. Expected writes append the policy ID for update and delete.
const std::string kPolicies = "/v1/ipsec_policies";
// The list header, ending with the encapsulation mode and transform protocol columns.
const std::string kHeads =
    "ID        Name   Authentication algorithm   Encryption algorithm   Key lifetime(seconds)   Perfect forward "
    "secrecy   Resource group   VPN connections   Encapsulation mode   Transform protocol   \n";

class IPsecPolicyE2E : public VpnGatewayE2E {
 protected:
  // The base SetUp runs first, then the VPN_ENC_SHA512_DH19 switch is turned on for every case.
  // The create and update cases send sha512 and group_19 under it.
  void SetUp() override {
    VpnGatewayE2E::SetUp();
    home_.SetEnv("CORVANECLOUD_QV_FEATURE_VPN_ENC_SHA512_DH19", "true");
  }
  // Seeds a policy with sha256, aes256, PFS group_14, lifetime 3600, tunnel, esp and no
  // connections. The resource group defaults to rg-e2e.
  void AddPolicy(const std::string& id, const std::string& name, const std::string& group = "rg-e2e") {
    nlohmann::json p = {{"id", id},
                        {"authentication_algorithm", "sha256"},
                        {"encryption_algorithm", "aes256"},
                        {"pfs", "group_14"},
                        {"key_lifetime", 3600},
                        {"encapsulation_mode", "tunnel"},
                        {"transform_protocol", "esp"},
                        {"resource_group", {{"id", group}}},
                        {"connections", nlohmann::json::array()}};
    // An empty name leaves the key out, so a nameless policy can be seeded.
    if (!name.empty()) p["name"] = name;
    api_.Seed(kPolicies, p);
  }
  // ipsec-a used by cn-1, ipsec-b, ipsec-o of the group Other.
  void Three() {
    AddPolicy("ipsec-a", "a");
    AddPolicy("ipsec-b", "B");
    AddPolicy("ipsec-o", "o", "rg-other");
    // cn-1 on gateway gw-r refers to ipsec-a, which puts ipsec-a in use: its delete gets a 409 and
    // its connection listing shows cn-1.
    AddGateway("gw-r", "r");
    vpn_.AddConnection("gw-r", {{"id", "cn-1"},
                                {"name", "one"},
                                {"peer_address", "198.51.100.7"},
                                {"psk", "s3cret-key"},
                                {"ipsec_policy", {{"id", "ipsec-a"}}}});
  }
};

// Formats an expected write as "METHOD path body" for the writes field.
std::string Sent(const std::string& method, const std::string& path, const std::string& body) {
  return method + " " + path + " " + body;
}

// The blank row of 30 spaces that opens the policy view and closes the nested connections table.
const std::string kPad = "                              \n";

// Only policies of the targeted group are listed, so ipsec-o of rg-other is absent, and the group
// shows by its name Default. Names compare byte by byte: "B" (0x42) sorts before "a" (0x61), so
// ipsec-b comes first. ipsec-a's row names its connection, one.
TEST_F(IPsecPolicyE2E, List) {
  RunCases({
      {.name = "the targeted group, by bytes",
       .args = {"ipsec-policies"},
       .seed = [this] { Three(); },
       .out = "Listing IPsec policies for generation 2 compute in resource group Default and region us-south" + kWho +
              kHeads +
              "ipsec-b   B      sha256                     aes256                 3600                    group_14   "
              "               Default                            tunnel               esp   \n"
              "ipsec-a   a      sha256                     aes256                 3600                    group_14   "
              "               Default          one               tunnel               esp   \n"},
      {.name = "none", .args = {"ipsecs", "-q"}, .out = "No ipsec policies were found.\n"},
      {.name = "a page fails",
       .args = {"ipsec-policies", "-q"},
       .seed = [this] { server_.Script("GET", kPolicies, fake::RegionalApi::Error(500, "internal", "down")); },
       .err = "Failed to list IPsec policies.\nResponse HTTP Status Code: 500\nError code: internal\n"
              "Error message: down\nTrace ID: fake-trace\n\n",
       .status = 1},
  });
}

// The view shows the group by its ID rg-e2e where the list shows Default. It nests the connections
// as an ID and name table framed by kPad. A failed get with -q prints the error without a FAILED
// line.
TEST_F(IPsecPolicyE2E, Get) {
  RunCases({
      {.name = "the view",
       .args = {"ipsec-policy", "ipsec-a"},
       .seed = [this] { Three(); },
       .out = "Getting IPsec policy ipsec-a" + kWho + kPad +
              "ID                         ipsec-a   \nName                       a   \n"
              "Authentication algorithm   sha256   \n"
              "Encryption algorithm       aes256   \n"
              "Key lifetime(seconds)      3600   \n"
              "Perfect forward secrecy    group_14   \n"
              "Resource group             rg-e2e   \n"
              "VPN connections            ID     Name      \n"
              "                           cn-1   one      \n" +
              kPad +
              "Encapsulation mode         tunnel   \n"
              "Transform protocol         esp   \n"},
      {.name = "an unknown policy",
       .args = {"ipsec", "ipsec-x", "-q"},
       .err = "Failed to show IPsec policy.\nResponse HTTP Status Code: 404\nError code: not_found\n"
              "Error message: Resource ipsec-x not found\nTrace ID: fake-trace\n\n",
       .status = 1},
  });
}

TEST_F(IPsecPolicyE2E, Create) {
  // Makes every POST fail with 400, so the create cases check the exact body sent without a policy
  // being made.
  auto refuse = [this] { server_.Script("POST", kPolicies, fake::RegionalApi::Error(400, "bad", "refused")); };
  const std::string refused =
      "Failed to create IPsec policy.\nResponse HTTP Status Code: 400\nError code: bad\n"
      "Error message: refused\nTrace ID: fake-trace\n\n";
  // Positional algorithm values are lower-cased before sending, and key_lifetime is left out
  // unless given. Without a name, the progress line holds an empty name and the body has no name
  // key. The PFS message says PFS for the positional value and --pfs for the flag. The key
  // lifetime must lie from 1800 to 86400, so 86401 is refused with status 2 and no request.
  RunCases({
      {.name = "positional in capitals: sent lower-cased, no key lifetime",
       .args = {"ipsec-policy-create", "p1", "MD5", "AES256", "GROUP_19"},
       .seed = refuse,
       .out = "Creating IPsec policy p1 in resource group Default" + kWho,
       .err = "FAILED\nFailed to create IPsec policy.\n\n" + APIFailure(400, "bad", "refused"),
       .status = 1,
       .writes = {Sent("POST", kPolicies,
                       R"({"authentication_algorithm":"md5","encryption_algorithm":"aes256","name":"p1",)"
                       R"("pfs":"group_19","resource_group":{"id":"rg-e2e"}})")}},
      {.name = "flags only, without a name, with a key lifetime",
       .args = {"ipsecc", "--authentication-algorithm", "sha1", "--encryption-algorithm", "aes128", "--pfs", "disabled",
                "--key-lifetime", "1800"},
       .seed = refuse,
       .out = "Creating IPsec policy  in resource group Default" + kWho,
       .err = "FAILED\nFailed to create IPsec policy.\n\n" + APIFailure(400, "bad", "refused"),
       .status = 1,
       .writes = {Sent("POST", kPolicies,
                       R"({"authentication_algorithm":"sha1","encryption_algorithm":"aes128","key_lifetime":1800,)"
                       R"("pfs":"disabled","resource_group":{"id":"rg-e2e"}})")}},
      {.name = "a wrong positional PFS",
       .args = {"ipsec-policy-create", "p1", "md5", "aes256", "group_3"},
       .err = "FAILED\nIncorrect Usage: Options for PFS are disabled, group_2, group_5, group_14, group_19.\n\n",
       .status = 2,
       .help = "ipsec-policy-create"},
      {.name = "the same given with --pfs",
       .args = {"ipsec-policy-create", "--authentication-algorithm", "md5", "--encryption-algorithm", "aes256", "--pfs",
                "group_3"},
       .err = "FAILED\nIncorrect Usage: Options for --pfs are disabled, group_2, group_5, group_14, group_19.\n\n",
       .status = 2,
       .help = "ipsec-policy-create"},
      {.name = "a key lifetime above the range",
       .args = {"ipsec-policy-create", "p1", "md5", "aes256", "group_2", "--key-lifetime", "86401"},
       .err = "FAILED\nIncorrect Usage: options for --key-lifetime: Maximum: 86400, Minimum: 1800\n\n",
       .status = 2,
       .help = "ipsec-policy-create"},
  });
}

// Values are lower-cased (SHA512 to sha512, Group_5 to group_5), and the PATCH carries exactly the
// given fields. With no option, the progress line is printed before the usage error. -n B finds
// ipsec-b by its name.
TEST_F(IPsecPolicyE2E, Update) {
  const std::string path = kPolicies + "/ipsec-b";
  RunCases({
      {.name = "every option",
       .args = {"ipsec-policy-update", "ipsec-b", "--name", "bee", "--authentication-algorithm", "SHA512", "--pfs",
                "Group_5", "--encryption-algorithm", "triple_des", "--key-lifetime", "7200", "-q"},
       .seed = [this] { Three(); },
       .out = kPad +
              "ID                         ipsec-b   \nName                       bee   \n"
              "Authentication algorithm   sha512   \n"
              "Encryption algorithm       triple_des   \n"
              "Key lifetime(seconds)      7200   \n"
              "Perfect forward secrecy    group_5   \n"
              "Resource group             rg-e2e   \n"
              "VPN connections            ID   Name      \n" +
              kPad +
              "Encapsulation mode         tunnel   \n"
              "Transform protocol         esp   \n",
       .writes = {Sent("PATCH", path,
                       R"({"authentication_algorithm":"sha512","encryption_algorithm":"triple_des",)"
                       R"("key_lifetime":7200,"name":"bee","pfs":"group_5"})")}},
      {.name = "no option: the progress line first",
       .args = {"ipsec-policy-update", "ipsec-b"},
       .seed = [this] { Three(); },
       .out = "Updating IPsec policy ipsec-b" + kWho,
       .err = "FAILED\nIncorrect Usage: Please pass at least one of the flags\n\n",
       .status = 2,
       .help = "ipsec-policy-update"},
      {.name = "a wrong PFS names the flag",
       .args = {"ipsecu", "-n", "B", "--pfs", "group_3"},
       .seed = [this] { Three(); },
       .err = "FAILED\nIncorrect Usage: Options for --pfs are disabled, group_2, group_5, group_14, group_19.\n\n",
       .status = 2,
       .help = "ipsec-policy-update"},
  });
}

// In JSON, each ID gets an entry with its result and, on failure, the error payload. ipsec-a, used
// by cn-1, gets 409 policy_in_use while ipsec-b is deleted; both DELETEs are sent, and the status
// is 1.
TEST_F(IPsecPolicyE2E, Delete) {
  RunCases({
      {.name = "one",
       .args = {"ipsec-policy-delete", "ipsec-b", "-f"},
       .seed = [this] { Three(); },
       .out = "Deleting IPsec policy ipsec-b" + kWho + "OK\nIPsec policy ipsec-b is deleted.\n",
       .writes = {"DELETE /v1/ipsec_policies/ipsec-b "}},
      {.name = "two as JSON, one in use: both results, status 1",
       .args = {"ipsecd", "ipsec-a", "ipsec-b", "--output", "JSON"},
       .seed = [this] { Three(); },
       .out = "[\n    {\n        \"id\": \"ipsec-a\",\n        \"result\": false,\n        \"Error\": {\n"
              "            \"StatusCode\": 409,\n            \"RawError\": {\n                \"Payload\": {\n"
              "                    \"errors\": [\n                        {\n"
              "                            \"code\": \"policy_in_use\",\n"
              "                            \"message\": \"The policy is in use by a VPN gateway connection\"\n"
              "                        }\n                    ],\n                    \"trace\": \"fake-trace\"\n"
              "                }\n            }\n        }\n    },\n    {\n        \"id\": \"ipsec-b\",\n"
              "        \"result\": true,\n        \"Error\": null\n    }\n]",
       .status = 1,
       .writes = {"DELETE /v1/ipsec_policies/ipsec-a ", "DELETE /v1/ipsec_policies/ipsec-b "}},
  });
}

// The preshared key of cn-1 shows as eight asterisks, and its IKE policy as "-" since the
// connection names none. ipsec-b has no connections, so --json prints [].
TEST_F(IPsecPolicyE2E, Connections) {
  RunCases({
      {.name = "the connections that use it, the key masked",
       .args = {"ipsec-policy-connections", "ipsec-a", "-q"},
       .seed = [this] { Three(); },
       .out = "ID     Name   Status   Admin state up   IKE policy   IPsec policy   Peer IP address   Preshared key   "
              "Authentication mode   Dead peer detection action   \n"
              "cn-1   one    down     true             -            ipsec-a        198.51.100.7      ********        "
              "psk                   restart   \n"},
      {.name = "as JSON", .args = {"ipsec-connections", "ipsec-b", "--json"}, .seed = [this] { Three(); }, .out = "[]"},
  });
}

}  // namespace
}  // namespace qv::e2e::ipsec_cases

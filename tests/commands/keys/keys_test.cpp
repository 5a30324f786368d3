// The key commands (keys, key, key-create, key-update, key-delete) in the real binary
// against the fake: one table of cases per command. Public and private keys for
// key-create are made by ssh-keygen in the case's home.
#include "commands/images/image_fixture.hpp"

namespace qv::e2e::image_cases {
namespace {

// Banner the keys command prints before its table unless -q is given. Cases expecting it start
// their out with this prefix, while the case that targets the Other group spells out its own
// banner.
const std::string kListingKeys =
    "Listing keys for generation 2 compute in resource group Default and region us-south" + kWho;

// The key/value view of a key of the fake; `key` is its public key.
std::string KeyView(const std::string& id, const std::string& name, const std::string& key, const std::string& group) {
  // The first line holds blanks only, and every label is padded to the width of Resource group
  // with three spaces ending each row. The CRN and fingerprint are built from the id, so
  // KeyView("key-a", ...) gives the fingerprint SHA256:fake-key-a, the same value GetKeyJSON reads
  // from the JSON reply. Type rsa and length 2048 are fixed for every key.
  return "                    \n"
         "ID               " +
         id + "   \nName             " + name + "   \nCRN              crn:v1:fake:public:is::a/fake::" + id +
         "   \n"
         "Type             rsa   \n"
         "Length           2048   \n"
         "FingerPrint      " +
         "SHA256:fake-" + id + "   \nKey              " + key +
         "   \n"
         "Created          2024-01-02T03:04:05+00:00   \n"
         "Resource group   " +
         group + "   \n";
}

// The six seeded keys cover names out of byte order, odd fingerprints, null fields, another group
// and a key without a group, so each listing case can check sorting, cutting and group filtering
// against the same data.
TEST_F(ImageE2E, ListKeys) {
  // Insertion order differs from the expected order (b, a, B, n), so the rows as printed show the
  // command's own sorting: byte order puts B before a and b, and the key with no name comes last.
  auto spread = [this] {
    AddKey("key-b", "b");
    // A fingerprint without a colon is cut to its first 16 characters plus two dots, so the 26
    // letters show as abcdefghijklmnop.. in the table.
    AddKey("key-a", "a", "rg-e2e", {{"fingerprint", "abcdefghijklmnopqrstuvwxyz"}});
    // With a prefix, the expected rows keep only the text between the first colon and the next
    // one: MD5:aa:bb:cc shows as aa.., and the default SHA256:fake-key-b shows as fake-key-b..
    AddKey("key-B", "B", "rg-e2e", {{"fingerprint", "MD5:aa:bb:cc"}});
    // Null fields print as a dash, and a null fingerprint gets no trailing dots. An empty name
    // also prints as a dash and sorts after every named key.
    AddKey("key-n", "", "rg-e2e", {{"fingerprint", nullptr}, {"length", nullptr}});
    // This key is only listed with --all-resource-groups or with --resource-group-name Other, and
    // its group column then reads Other.
    AddKey("key-o", "other", "rg-other");
    // An empty group id keeps the key out of the default listing. With --all-resource-groups its
    // group column is a dash.
    AddKey("key-x", "loose", "");
  };
  // Each case runs the binary with its args after its seed, if any. It then compares stdout,
  // stderr and exit status, plus the recorded writes and the help text where these are set. Usage
  // errors exit 2 and API or lookup failures exit 1.
  RunCases({
      {.name = "the targeted group's, by name: bytes, named first; fingerprints cut",
       .args = {"keys"},
       .seed = spread,
       .out = kListingKeys + "ID      Name   Type   Length   FingerPrint          Resource group   \n"
                             "key-B   B      rsa    2048     aa..                 Default   \n"
                             "key-a   a      rsa    2048     abcdefghijklmnop..   Default   \n"
                             "key-b   b      rsa    2048     fake-key-b..         Default   \n"
                             "key-n   -      rsa    -        -                    Default   \n"},
      {.name = "all groups, those without one too",
       .args = {"keys", "--all-resource-groups", "-q"},
       .seed = spread,
       .out = "ID      Name    Type   Length   FingerPrint          Resource group   \n"
              "key-B   B       rsa    2048     aa..                 Default   \n"
              "key-a   a       rsa    2048     abcdefghijklmnop..   Default   \n"
              "key-b   b       rsa    2048     fake-key-b..         Default   \n"
              "key-x   loose   rsa    2048     fake-key-x..         -   \n"
              "key-o   other   rsa    2048     fake-key-o..         Other   \n"
              "key-n   -       rsa    -        -                    Default   \n"},
      {.name = "a group by name",
       .args = {"keys", "--resource-group-name", "Other"},
       .seed = spread,
       .out = "Listing keys for generation 2 compute in resource group Other and region us-south" + kWho +
              "ID      Name    Type   Length   FingerPrint    Resource group   \n"
              "key-o   other   rsa    2048     fake-key-o..   Other   \n"},
      {.name = "none", .args = {"keys"}, .out = kListingKeys + "No keys were found.\n"},
      {.name = "none as JSON", .args = {"keys", "--output", "JSON"}, .out = "[]"},
      {.name = "API error",
       .args = {"keys"},
       .seed = [this] { server_.Script("GET", "/v1/keys", fake::RegionalApi::Error(500, "internal_error", "down")); },
       .out = kListingKeys,
       .err = "FAILED\nFailed to list SSH keys.\n\n" + APIFailure(500, "internal_error", "down"),
       .status = 1},
      {.name = "no group of that name",
       .args = {"keys", "--resource-group-name", "Nope"},
       .err = "FAILED\nNo resource group found\n\n",
       .status = 1},
      {.name = "two group options",
       .args = {"keys", "--resource-group-name", "Other", "--all-resource-groups"},
       .err = Usage("Options '--resource-group-name', '--all-resource-groups' are exclusive."),
       .status = 2,
       .help = "keys"},
  });
}

// Every page: 120 keys over three pages of 50, JSON sorted by name.
TEST_F(ImageE2E, ListKeysPastOnePage) {
  // Counting down stores the keys in reverse name order, so the ascending order checked below has
  // to come from the command, not from insertion order.
  for (int i = 119; i >= 0; --i) {
    char id[16];
    // %03d pads to three digits, so i = 7 gives key-007. id + 4 skips the four characters of key-,
    // which makes the name k007. The 16-byte buffer fits key-119 and its terminator.
    std::snprintf(id, sizeof id, "key-%03d", i);
    AddKey(id, std::string("k") + (id + 4));
  }
  // -q drops the banner so stdout is JSON alone and can be parsed whole.
  RunResult r = home_.Qv({"keys", "--json", "-q"});
  ASSERT_EQ(r.status, 0) << r.err;
  auto list = nlohmann::json::parse(r.out);
  ASSERT_EQ(list.size(), 120u);
  EXPECT_EQ(list[0]["name"], "k000");
  EXPECT_EQ(list[119]["name"], "k119");
  EXPECT_EQ(list[0]["resource_group"]["name"], "Default");
  // At 50 keys per page, 120 keys take pages of 50, 50 and 20, so exactly three GETs prove every
  // page was fetched and none twice.
  EXPECT_EQ(server_.RequestsTo("GET", "/v1/keys").size(), 3u);
}

TEST_F(ImageE2E, GetKey) {
  auto one = [this] { AddKey("key-a", "alpha"); };
  // The public key here is the one the fake reports for key-a when none is seeded. UpdateKey
  // expects the same value.
  const std::string view = KeyView("key-a", "alpha", "ssh-rsa AAAAB3NzaC1yc2Ekey-a", "rg-e2e");
  // Lookup by -n that finds nothing fails with the command's own message. An unknown positional ID
  // instead reaches the API and gets its 404 after the banner.
  RunCases({
      {.name = "by ID", .args = {"key", "key-a"}, .seed = one, .out = "Getting key key-a" + kWho + view},
      {.name = "by name", .args = {"key", "-n", "alpha", "-q"}, .seed = one, .out = view},
      {.name = "unknown",
       .args = {"key", "key-x"},
       .out = "Getting key key-x" + kWho,
       .err = APIFailure(404, "not_found", "Resource key-x not found"),
       .status = 1},
      {.name = "no key of that name",
       .args = {"key", "-n", "nope"},
       .err = "FAILED\nCan not find the resource with name: nope\n\n",
       .status = 1},
      {.name = "no key",
       .args = {"key"},
       .err = Usage("Missing required parameters. Please check help."),
       .status = 2,
       .help = "key"},
  });
}

// JSON output is parsed rather than compared as text, and length must come back as the number
// 2048, not a string.
TEST_F(ImageE2E, GetKeyJSON) {
  AddKey("key-a", "alpha");
  RunResult r = home_.Qv({"key", "key-a", "--output", "JSON"});
  ASSERT_EQ(r.status, 0) << r.err;
  auto key = nlohmann::json::parse(r.out);
  EXPECT_EQ(key["id"], "key-a");
  EXPECT_EQ(key["fingerprint"], "SHA256:fake-key-a");
  EXPECT_EQ(key["length"], 2048);
}

TEST_F(ImageE2E, CreateKey) {
  // MakeKeyPair returns the private key's path, and ssh-keygen writes the public half beside it
  // with .pub added.
  const std::string pair = MakeKeyPair("id_rsa", "me@box");
  const std::string pub_file = pair + ".pub";
  std::string pub = Slurp(pub_file);
  // The assertion makes sure the pop_back below strips the line break and never the key's last
  // character.
  ASSERT_TRUE(pub.ends_with("\n"));
  pub.pop_back();  // the file's line break is not sent
  // The default target group Default has the id rg-e2e, and this suffix also closes the JSON body
  // of each expected POST.
  const std::string group = R"(,"resource_group":{"id":"rg-e2e"}})";
  // The private key's text is passed verbatim through --key-contents in one case, to check that it
  // is refused and never echoed.
  const std::string private_key = Slurp(pair);
  // File and typed input get the same refusal, and it names the flag without showing any key
  // material.
  const std::string refused =
      "FAILED\nThe key given by KEY (--key-contents) is a private key; give the public key instead.\n\n";
  // A leading @ makes the argument a file path. The expected IDs key-1, key-2 and key-3 count up
  // over this table's successful creates, so reordering those cases changes which ID each one
  // expects.
  RunCases({
      {.name = "from the file ssh-keygen wrote",
       .args = {"key-create", "my-key", "@" + pub_file},
       .out = "Creating key my-key in resource group Default" + kWho + KeyView("key-1", "my-key", pub, "rg-e2e"),
       .writes = {R"(POST /v1/keys {"name":"my-key","public_key":")" + pub + "\"" + group}},
      {.name = "the flags: only --key-contents, so no name is sent",
       .args = {"key-create", "--key-contents", "@" + pub_file, "-q"},
       .out = KeyView("key-2", "key-2", pub, "rg-e2e"),
       .writes = {R"(POST /v1/keys {"public_key":")" + pub + "\"" + group}},
      {.name = "typed in: sent as typed, blanks and all",
       .args = {"key-create", "typed", pub + "  ", "--resource-group-name", "Other", "-q"},
       .out = KeyView("key-3", "typed", pub + "  ", "rg-other"),
       .writes = {R"(POST /v1/keys {"name":"typed","public_key":")" + pub +
                  R"(  ","resource_group":{"id":"rg-other"}})"}},
      {.name = "a private key file is refused before anything is sent",
       .args = {"key-create", "my-key", "@" + pair},
       .err = refused,
       .status = 1},
      {.name = "a private key typed in is refused, and not shown",
       .args = {"key-create", "--name", "my-key", "--key-contents", private_key},
       .err = refused,
       .status = 1},
      {.name = "a file that cannot be read",
       .args = {"key-create", "my-key", "@" + home_.Dir() + "/nope.pub"},
       .err = "FAILED\nfailed reading file @" + home_.Dir() + "/nope.pub: open " + home_.Dir() +
              "/nope.pub: no such file or directory\n\n",
       .status = 1},
      {.name = "the key already stored",
       .args = {"key-create", "again", "@" + pub_file},
       .seed =
           [&, this] {
             // Seeding a stored key with the very same public key makes the fake answer 409
             // key_duplicate. The POST is still recorded, showing the check happens on the server
             // side. pub is captured by reference and outlives RunCases.
             AddKey("key-s", "stored", "rg-e2e", {{"public_key", pub}});
           },
       .out = "Creating key again in resource group Default" + kWho,
       .err = FieldFailure(409, "key_duplicate", "The public key is in use by key stored", "public_key"),
       .status = 1,
       .writes = {R"(POST /v1/keys {"name":"again","public_key":")" + pub + "\"" + group}},
      {.name = "no group of that name: a plain failure",
       .args = {"key-create", "my-key", "@" + pub_file, "--resource-group-name", "Nope"},
       .err = "FAILED\nNo resource group found\n\n",
       .status = 1},
      {.name = "a name but no key",
       .args = {"key-create", "my-key"},
       .err = Usage("Missing required parameters. Please check help."),
       .status = 2,
       .help = "key-create"},
      {.name = "nothing",
       .args = {"key-create"},
       .err = Usage("Missing required parameters. Please check help."),
       .status = 2,
       .help = "key-create"},
  });
}

TEST_F(ImageE2E, CreateKeyJSONIsTheReply) {
  // No comment argument is given here, so the key carries the comment e2e@host that the checks
  // below look for at its end.
  const std::string pub_file = MakeKeyPair("id_json") + ".pub";
  // The JSON printed is the server's reply to the POST. The name and key checked below are the
  // ones the fake stored from it.
  RunResult r = home_.Qv({"key-create", "my-key", "@" + pub_file, "--output", "JSON"});
  ASSERT_EQ(r.status, 0) << r.err;
  auto key = nlohmann::json::parse(r.out);
  EXPECT_EQ(key["name"], "my-key");
  EXPECT_TRUE(key["public_key"].get<std::string>().starts_with("ssh-rsa "));
  EXPECT_TRUE(key["public_key"].get<std::string>().ends_with(" e2e@host"));
}

// Renaming goes through a PATCH with only the new name in its body, whether the key is chosen by
// ID or by -n.
TEST_F(ImageE2E, UpdateKey) {
  auto one = [this] { AddKey("key-a", "alpha"); };
  // Leaving out --name is a usage error and sends nothing. An unknown ID still gets its PATCH
  // sent, and the 404 is then reported.
  RunCases({
      {.name = "a new name",
       .args = {"key-update", "key-a", "--name", "beta"},
       .seed = one,
       .out = "Updating key key-a" + kWho + KeyView("key-a", "beta", "ssh-rsa AAAAB3NzaC1yc2Ekey-a", "rg-e2e"),
       .writes = {R"(PATCH /v1/keys/key-a {"name":"beta"})"}},
      {.name = "by name",
       .args = {"key-update", "-n", "alpha", "--name", "beta", "-q"},
       .seed = one,
       .out = KeyView("key-a", "beta", "ssh-rsa AAAAB3NzaC1yc2Ekey-a", "rg-e2e"),
       .writes = {R"(PATCH /v1/keys/key-a {"name":"beta"})"}},
      {.name = "no new name",
       .args = {"key-update", "key-a"},
       .seed = one,
       .err = Usage("option for --name is required."),
       .status = 2,
       .help = "key-update"},
      {.name = "unknown",
       .args = {"key-update", "key-x", "--name", "beta"},
       .out = "Updating key key-x" + kWho,
       .err = APIFailure(404, "not_found", "Resource key-x not found"),
       .status = 1,
       .writes = {R"(PATCH /v1/keys/key-x {"name":"beta"})"}},
  });
}

// A single confirmation covers every key named, and -f skips it. A failure on one key does not
// stop the others from being deleted.
TEST_F(ImageE2E, DeleteKeys) {
  auto two = [this] {
    AddKey("key-a", "alpha");
    AddKey("key-b", "beta");
  };
  // The recorded write lines end in a space followed by nothing, because a DELETE carries no body.
  const std::string del_a = "DELETE /v1/keys/key-a ", del_b = "DELETE /v1/keys/key-b ";
  // The answer read from input is echoed after the prompt in stdout. Declining prints Aborted and
  // sends no DELETE.
  RunCases({
      {.name = "two, asked once",
       .args = {"key-delete", "key-a", "key-b"},
       .seed = two,
       .input = "y\n",
       .out = "This will delete key key-a, key-b and cannot be undone. Continue [y/N] ?> y\n"
              "Deleting key key-a, key-b" +
              kWho + "OK\nKeys key-a, key-b are deleted.\n",
       .writes = {del_a, del_b}},
      {.name = "declined",
       .args = {"key-delete", "key-a", "key-b"},
       .seed = two,
       .input = "n\n",
       .out = "This will delete key key-a, key-b and cannot be undone. Continue [y/N] ?> n\nAborted.\n"},
      {.name = "one by name, forced",
       .args = {"key-delete", "-n", "beta", "-f"},
       .seed = two,
       .out = "Deleting key key-b" + kWho + "OK\nKey key-b is deleted.\n",
       .writes = {del_b}},
      {.name = "one of two unknown",
       .args = {"key-delete", "key-a", "key-x", "-f"},
       .seed = two,
       .out = "Deleting key key-a, key-x" + kWho + "OK\nKey key-a is deleted.\n",
       .err = "FAILED\nFailed to delete key key-x.\n\n" + APIFailure(404, "not_found", "Resource key-x not found"),
       .status = 1,
       .writes = {del_a, "DELETE /v1/keys/key-x "}},
      {.name = "no key",
       .args = {"key-delete"},
       .err = Usage("Missing required parameters. Please check help."),
       .status = 2,
       .help = "key-delete"},
  });
}

}  // namespace
}  // namespace qv::e2e::image_cases

namespace qv::e2e::image_cases {
namespace {

// Generation 1: the create line names no resource group, and the image examples use
// a VHD file.
TEST_F(ImageE2E, GenerationOne) {
  // The plugin config switches the case's home to generation 1 before any command runs, so every
  // case below and the help check see it.
  home_.WritePluginConfig({{"generation", "1"}});
  const std::string pub_file = MakeKeyPair("id_gen1") + ".pub";
  std::string pub = Slurp(pub_file);
  pub.pop_back();  // the line break
  // Under generation 1 the listing banner names generation 1. The create line drops the group,
  // though the POST body still sends rg-e2e.
  RunCases({
      {.name = "key list: group names from the listing of groups",
       .args = {"keys"},
       .seed = [this] { AddKey("key-a", "alpha"); },
       .out = "Listing keys for generation 1 compute in resource group Default and region us-south" + kWho +
              "ID      Name    Type   Length   FingerPrint    Resource group   \n"
              "key-a   alpha   rsa    2048     fake-key-a..   Default   \n"},
      {.name = "key create",
       .args = {"key-create", "my-key", "@" + pub_file},
       .out = "Creating key my-key" + kWho + KeyView("key-1", "my-key", pub, "rg-e2e"),
       .writes = {R"(POST /v1/keys {"name":"my-key","public_key":")" + pub + R"(","resource_group":{"id":"rg-e2e"}})"}},
  });
  RunResult help = home_.Qv({"image-create", "--help"});
  // A plain substring search is used, and the full help is printed on failure so the surrounding
  // text can be inspected.
  EXPECT_NE(help.out.find("--file stovan://na-south/custom-image-vpc-bucket/customImage-0.vhd --os-name"),
            std::string::npos)
      << help.out;
}

}  // namespace
}  // namespace qv::e2e::image_cases

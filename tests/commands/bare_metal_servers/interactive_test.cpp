// The interactive creation of a server (bmc -i) in the real binary against the fake,
// with the answers on standard input; one run in tmux on a terminal.
#include "commands/bare_metal_servers/bms_fixture.hpp"
#include "e2e/dialogue_kit.hpp"
#include "fake/image_api.hpp"

namespace qv::e2e::bms_cases {

namespace {

using dialogue_kit::Between;
using dialogue_kit::Lines;

// The prompt text ends and the summary begins at this string, so DefaultsEverywhere compares
// everything before it as the prompt transcript and everything from it up to kReady as the
// summary.
const std::string kSummaryStart = "Summary of the bare metal server configuration:";
// The closing confirmation prompt, including its trailing "> ". Tests look for it followed by the
// answer as printed ("n\n") or by the created server's view, so the exact spacing matters.
const std::string kReady = "Are you ready to create this bare metal server? [Y/n]> ";
// The expected POST bodies list their keys in alphabetical order, so profile, resource_group,
// trusted_platform_module and zone always come last. With the default profile, resource group and
// zone and TPM off, every us-south-1 run ends with this same text.
const std::string kBodyTail =
    R"("profile":{"name":"bx2-metal-192x768"},"resource_group":{"id":"rg-e2e"},)"
    R"("trusted_platform_module":{"enabled":false},"zone":{"name":"us-south-1"}})";

}  // namespace

// Fixture for the interactive create. It seeds one account, then runs `bmc -i` with the answers
// piped to standard input, so the tests compare the prompts, the summary and the POST that
// follows.
class BareMetalDialogueE2E : public BareMetalE2E {
 protected:
  void SetUp() override {
    BareMetalE2E::SetUp();
    // With this switch "true" the dialogue asks the source IP spoofing question and sends
    // allow_ip_spoofing. The last Branches row sets it to "false" to check that both go away.
    home_.SetEnv("CORVANECLOUD_QV_FEATURE_ALLOW_IP_SPOOFING", "true");
    api_.SetPendingRequests(0);
  }
  // A VPC "main" (its default group vpc-1-sg, "main-sg"), a group "web" in it, subnets
  // sn-a (us-south-1) and sn-b (us-south-2) in it, and a key.
  void SeedAccount() {
    // The VPC must exist before SeedDialogueAccount, which is given its name "main" and puts the
    // default group, the group web and the subnets into it.
    AddVpc("vpc-1", "main");
    dialogue_kit::SeedDialogueAccount(api_, images_, "main");
  }
  // `more` holds extra command-line words such as "--output JSON". Lines joins the answers, then
  // 40 blank lines follow, so every prompt past the given answers takes its default. For example,
  // DefaultsEverywhere passes only "web-1", and the other 16 prompts, up to and including the
  // confirmation, each read an empty line.
  RunResult Dialogue(const std::vector<std::string>& answers, std::vector<std::string> more = {}) {
    std::vector<std::string> args = {"bmc", "-i"};
    args.insert(args.end(), more.begin(), more.end());
    // Recorded requests are dropped before each run, so Bodies afterwards holds only what this
    // dialogue sent. Tests that call Run several times therefore check Bodies after each call.
    server_.ClearRequests();
    // Empty answers after the given ones take every default that is left.
    return home_.Qv(args, Lines(answers) + std::string(40, '\n'));
  }
  // Shares the same fake server and API store as the fixture. SeedAccount passes it on to
  // SeedDialogueAccount, which gives the image step its one listed image.
  fake::ImageApi images_{server_, api_};
};

// Every answer the default but the server's name: what each step shows, the summary,
// the command line and the server made.
TEST_F(BareMetalDialogueE2E, DefaultsEverywhere) {
  // Only the server name is typed. Image 1, profile 1 (bx2-metal-192x768), eth0, subnet 1 (sn-a),
  // group 1 (vpc-1-sg), key 1 and resource group 1 are all defaults.
  SeedAccount();
  RunResult r = Dialogue({"web-1"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const std::string y = "";
  // Piped answers are not echoed, so each prompt runs straight into the next table. Only the
  // yes/no prompts end with a line break. The spoofing question appears between the groups and NAT
  // because SetUp turns its switch on.
  EXPECT_EQ(r.out.substr(0, r.out.find(kSummaryStart)),
            "Enter a unique name for your bare metal server:>     ID              Name                Status      Arch  "
            "  OS name           OS version      File size(GB)   Visibility   Owner type   Encryption   Resource group  "
            " \n"
            "1   img-debian-12   debian-12-amd64-1   available   amd64   debian-12-amd64   12.x Bookworm   1               "
            "public       provider     none         Default   \n"
            "Enter the number of the image that you want to select: [1]>     Name                Architecture   Family  "
            "   CPU socket count   CPU core count   Memory(GiB)   Network(Gbps)   Storage(GB)   \n"
            "1   bx2-metal-192x768   amd64          balanced   4                  96               768           100    "
            "         1x960   \n"
            "2   cx2-metal-96x192    amd64          compute    4                  48               192           100    "
            "         1x960   \n"
            "Enter the number of the bare metal server profile that you want to select: [1]> Enter a unique name for "
            "your primary network interface: [eth0]>     ID         Name   Status      Subnet CIDR   Addresses   ACL   "
            "Public Gateway   VPC    Zone         Resource group   \n"
            "1   subnet-a   sn-a   available   10.0.0.0/24   251/-       -     -                main   us-south-1   "
            "rg-e2e   \n"
            "2   subnet-c   sn-c   available   10.0.0.0/24   251/-       -     -                main   us-south-1   "
            "rg-e2e   \n"
            "3   subnet-b   sn-b   available   10.0.0.0/24   251/-       -     -                main   us-south-2   "
            "rg-e2e   \n"
            "Enter the number of the subnet that you want to select for the primary network interface: [1]> "
            "Optionally, enter the private IP address for your network interface:>     ID         Name      Rules   "
            "Network interfaces   VPC    Resource group   \n"
            "1   vpc-1-sg   main-sg   2       0                    main   Default   \n"
            "2   sg-web     web       0       0                    main   -   \n"
            "Optionally, enter the numbers (separated by a space) of the security groups that you want to select: [1]> "
            "Do you want to enable the source IP spoofing for the interface? [y/N]> \n"
            "Do you want to enable VPC infrastructure to perform any needed NAT operations? [y/N]> \n"
            "Optionally, enter the VLAN IDs seperated by whitespace can be used for this physical network interface, "
            "VLAN ID should be between 1 and 4094:> Do you want to add a secondary network interface? [y/N]> \n"
            "Optionally, enter user data for your instance:>     ID      Name   Type   Length   FingerPrint    Resource "
            "group   \n"
            "1   key-1   mine   rsa    2048     fake-key-1..   Default   \n"
            "Enter one to ten numbers (separated by a space) of the keys that you want to select: [1]>     ID         "
            "Name      Default   \n"
            "1   rg-e2e     Default   false   \n"
            "2   rg-other   Other     false   \n"
            "Enter the number of the resource group that you want to select: [1]> Do you want to enable secure boot? "
            "[y/N]> \n"
            "Do you want to enable trusted platform module? [y/N]> \n");
  // The summary ends with the equivalent silent-mode command. That command carries only values
  // that were set: for example, there is no --pnic-ip because the address was left empty, and no
  // VLAN option because the VLAN prompt was empty.
  EXPECT_EQ(Between(r.out, kSummaryStart, kReady),
            "Summary of the bare metal server configuration:\n"
            "                        \n"
            "Name                 web-1   \n"
            "Image                ID              Name      \n"
            "                     img-debian-12   debian-12-amd64-1      \n"
            "                        \n"
            "Profile              bx2-metal-192x768   \n"
            "VPC                  ID      Name      \n"
            "                     vpc-1   main      \n"
            "                        \n"
            "Zone                 us-south-1   \n"
            "Network Interfaces   Interface   Name   Type   Subnet   Private IP   Security Groups   Enable NAT   Allow "
            "float   IP Spoofing   Vlans   Vlan      \n"
            "                     Primary     eth0   pci    sn-a                  main-sg           false        -    "
            "         false                 -      \n"
            "                        \n"
            "User data                    \n"
            "Secure boot               false   \n"
            "Trusted platform module   Enabled   Mode      \n"
            "                          false     -      \n"
            "                             \n"
            "SSH keys                  ID      Name      \n"
            "                          key-1   mine      \n"
            "                             \n"
            "Resource group            ID       Name      \n"
            "                          rg-e2e   Default      \n"
            "                             \n"
            "\n"
            "To run in silent mode, use the following command:\n"
            "corvanecloud qv bare-metal-server-create --zone us-south-1 --profile bx2-metal-192x768 --image "
            "img-debian-12 --keys key-1 --pnic-subnet subnet-a --name web-1 --pnic-name eth0 --pnic-sgs vpc-1-sg "
            "--pnic-ais false --pnic-ein false --enable-secure-boot false --enable-tpm false --resource-group-id "
            "rg-e2e\n"
            "\n");
  // The empty answer to kReady prints as a line break, and the created server's view follows. Only
  // its first rows (ID bms-1, the name web-1) are pinned, by a substring search.
  EXPECT_NE(r.out.find(kReady + "\n                             \nID                        bms-1   \nName         "
                                "             web-1   \n"),
            std::string::npos)
      << r.out;
  // Exactly one create request is expected. Because the feature switch is on,
  // allow_ip_spoofing:false is sent even though it is the default, and allowed_vlans is absent
  // because no VLAN was entered.
  EXPECT_EQ(Bodies("POST", "/v1/bare_metal_servers"),
            std::vector<std::string>{
                R"({"enable_secure_boot":false,"initialization":{"image":{"id":"img-debian-12"},"keys":[{"id":"key-1"}]},)"
                R"("name":"web-1","primary_network_interface":{"allow_ip_spoofing":false,"enable_infrastructure_nat":false,)"
                R"("name":"eth0","security_groups":[{"id":"vpc-1-sg"}],"subnet":{"id":"subnet-a"}},)" +
                kBodyTail});
}

// One dialogue: what the account holds, the answers, and what must come of them.
struct DialogueRow {
  // Printed by SCOPED_TRACE, so a failed check names its row.
  std::string name;
  // Runs after Run has wiped the account. Left null, the account stays empty, as in the "--output"
  // row, which fails before any question is asked.
  std::function<void()> seed = nullptr;
  std::vector<std::string> more = {};  // further words after bmc -i
  // Fed in order, one per prompt, including re-asked prompts. Any prompt beyond the list gets a
  // blank line from Dialogue's padding, and so takes its default.
  std::vector<std::string> answers = {};
  // Each entry must appear somewhere in standard output as a substring; order between entries is
  // not checked.
  std::vector<std::string> shown = {};     // texts the output holds
  std::vector<std::string> not_shown = {};  // texts it must not hold
  // Compared as the whole list, so leaving it empty asserts that no create request was sent at
  // all.
  std::vector<std::string> bodies = {};    // of POST /v1/bare_metal_servers
  // Standard error must equal this exactly; the defaults here mean a clean run with exit status 0.
  std::string err = "";
  int status = 0;
};

// Runs a table of DialogueRow cases in one test, wiping the shared fake between rows so one row's
// seed cannot leak into the next.
class BareMetalDialogueCasesE2E : public BareMetalDialogueE2E {
 protected:
  // For each row: clear reserved IPs, servers, VPCs, subnets, groups and keys; turn the spoofing
  // switch back on; run the row's seed; run the dialogue; then check the status, stderr, the
  // wanted and unwanted texts and the create bodies.
  void Run(const std::vector<DialogueRow>& rows) {
    for (const DialogueRow& row : rows) {
      SCOPED_TRACE(row.name);
      // Reserved IPs are found through each subnet's path, so they must be removed while the
      // subnets are still listed, before the loop below deletes the subnets.
      for (const auto& subnet : api_.Items("/v1/subnets")) {
        const std::string ips = "/v1/subnets/" + subnet["id"].get<std::string>() + "/reserved_ips";
        for (const auto& ip : api_.Items(ips)) api_.Remove(ips, ip["id"]);
      }
      // Images, profiles and resource groups are not cleared, so those seeded by earlier rows stay
      // for later ones.
      for (const char* path : {"/v1/bare_metal_servers", "/v1/vpcs", "/v1/subnets", "/v1/security_groups", "/v1/keys"})
        for (const auto& item : api_.Items(path)) api_.Remove(path, item["id"]);
      // Environment variables set on home_ last across rows, so a seed that turned the switch off
      // would otherwise change every later row.
      home_.SetEnv("CORVANECLOUD_QV_FEATURE_ALLOW_IP_SPOOFING", "true");
      // Seeding happens after the wipe, so the row sees only what its own seed adds.
      if (row.seed) row.seed();
      RunResult r = Dialogue(row.answers, row.more);
      EXPECT_EQ(r.status, row.status) << r.err;
      EXPECT_EQ(r.err, row.err);
      for (const std::string& text : row.shown) EXPECT_NE(r.out.find(text), std::string::npos) << text << "\n" << r.out;
      for (const std::string& text : row.not_shown) EXPECT_EQ(r.out.find(text), std::string::npos) << text;
      EXPECT_EQ(Bodies("POST", "/v1/bare_metal_servers"), row.bodies);
    }
  }
  // Rows are built before Run starts, so seeding must be deferred. Calling SeedAccount while
  // building the table would seed before the wipe removed it; the lambda instead runs at the row's
  // turn.
  std::function<void()> Account() {
    return [this] { SeedAccount(); };
  }
};

TEST_F(BareMetalDialogueCasesE2E, Branches) {
  // The initialization part that every row taking the default image and key expects, spliced
  // between enable_secure_boot and name.
  const std::string init = R"("initialization":{"image":{"id":"img-debian-12"},"keys":[{"id":"key-1"}]})";
  // In the first row, "1 2 2" picks the groups main-sg and web, and the duplicate 2 is sent only
  // once (vpc-1-sg, sg-web). "Y" in capitals counts as yes. The single quote in the user data
  // shows up in the command line as 'echo "it'\''s" $HOME'. In the "maybe" row the eighth answer
  // lands on the spoofing question, so the NAT question is never shown. In the "wrong numbers"
  // row, "0 5" is refused as a whole and only "5" is sent.
  Run({
      {.name = "two secondary interfaces, every question answered",
       .seed = Account(),
       .answers = {"my server", "", "2", "", "1", "10.0.0.5", "1 2 2", "y", "yes", "10 20",
                   // eth1: pci on sn-c, no address, the group web, no spoofing, NAT, VLAN 7
                   "y", "", "1", "2", "", "2", "n", "y", "7",
                   // eth2: vlan, VLAN 1 by default, floats
                   "Y", "", "2", "1", "10.0.0.8", "", "", "n", "", "y",
                   "n", R"(echo "it's" $HOME)", "", "", "y", "y", "2"},
       .shown = {"Do you want to add more secondary network interfaces? [y/N]",
                 "    Interafce type   \n1   pci   \n2   vlan   \n",
                 "Enter a unique name for your secondary network interface: [eth2]>",
                 "Enter the VLAN ID tag to be used for this interface, VLAN ID should be between 1 and 4094: [1]>",
                 "    TPM mode   \n1   tpm_2   \n2   tpm_2_with_txt   \n",
                 "Network Interfaces   Interface   Name   Type   Subnet   Private IP   Security Groups   Enable NAT   "
                 "Allow float   IP Spoofing   Vlans    Vlan      \n"
                 "                     Primary     eth0   pci    sn-a     10.0.0.5     main-sg,web       true         "
                 "-             true          10, 20   -      \n"
                 "                     Secondary   eth1   pci    sn-c                  web               true         "
                 "false         false         7        -      \n"
                 "                     Secondary   eth2   vlan   sn-a     10.0.0.8     main-sg           false        "
                 "true          false                  1      \n",
                 "User data                 echo \"it's\" $HOME   \n"
                 "Secure boot               true   \n"
                 "Trusted platform module   Enabled   Mode      \n"
                 "                          true      tpm_2_with_txt      \n",
                 "2   subnet-c   sn-c   available   10.0.0.0/24   251/-       -     -                main   us-south-1   "
                 "rg-e2e   \nEnter the number of the subnet that you want to select for your secondary",
                 "corvanecloud qv bare-metal-server-create --zone us-south-1 --profile cx2-metal-96x192 --image "
                 "img-debian-12 --keys key-1 --pnic-subnet subnet-a --name 'my server' --user-data 'echo \"it'\\''s\" "
                 "$HOME' --pnic-name eth0 --pnic-ip 10.0.0.5 --pnic-sgs vpc-1-sg,sg-web --pnic-ais true --pnic-ein "
                 "true --pnic-allowed-vlans 10,20 --network-interfaces "
                 "'[{\"allow_ip_spoofing\":false,\"allowed_vlans\":[7],\"enable_infrastructure_nat\":true,"
                 "\"interface_type\":\"pci\",\"name\":\"eth1\",\"security_groups\":[{\"id\":\"sg-web\"}],"
                 "\"subnet\":{\"id\":\"subnet-c\"}},{\"allow_interface_to_float\":true,\"allow_ip_spoofing\":false,"
                 "\"enable_infrastructure_nat\":false,\"interface_type\":\"vlan\",\"name\":\"eth2\","
                 "\"primary_ipv4_address\":\"10.0.0.8\",\"security_groups\":[{\"id\":\"vpc-1-sg\"}],"
                 "\"subnet\":{\"id\":\"subnet-a\"},\"vlan\":1}]' --enable-secure-boot true --enable-tpm true "
                 "--tpm-mode tpm_2_with_txt --resource-group-id rg-e2e\n"},
       .bodies = {R"({"enable_secure_boot":true,"initialization":{"image":{"id":"img-debian-12"},"keys":[{"id":"key-1"}],)"
                  R"("user_data":"echo \"it's\" $HOME"},"name":"my server","network_interfaces":[)"
                  R"({"allow_ip_spoofing":false,"allowed_vlans":[7],"enable_infrastructure_nat":true,"interface_type":"pci",)"
                  R"("name":"eth1","security_groups":[{"id":"sg-web"}],"subnet":{"id":"subnet-c"}},)"
                  R"({"allow_interface_to_float":true,"allow_ip_spoofing":false,"enable_infrastructure_nat":false,)"
                  R"("interface_type":"vlan","name":"eth2","primary_ipv4_address":"10.0.0.8",)"
                  R"("security_groups":[{"id":"vpc-1-sg"}],"subnet":{"id":"subnet-a"},"vlan":1}],)"
                  R"("primary_network_interface":{"allow_ip_spoofing":true,"allowed_vlans":[10,20],)"
                  R"("enable_infrastructure_nat":true,"name":"eth0","primary_ipv4_address":"10.0.0.5",)"
                  R"("security_groups":[{"id":"vpc-1-sg"},{"id":"sg-web"}],"subnet":{"id":"subnet-a"}},)"
                  R"("profile":{"name":"cx2-metal-96x192"},"resource_group":{"id":"rg-e2e"},)"
                  R"("trusted_platform_module":{"enabled":true,"mode":"tpm_2_with_txt"},"zone":{"name":"us-south-1"}})"}},
      {.name = "no at the end creates nothing",
       .seed = Account(),
       .answers = {"web-1", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "n"},
       .shown = {kReady + "n\n"},
       .not_shown = {"bms-1"}},
      {.name = "a yes/no answer that is neither ends the dialogue",
       .seed = Account(),
       .answers = {"web-1", "", "", "", "", "", "", "maybe"},
       .not_shown = {"NAT operations"},
       .err = "FAILED\ninput must be 'y', 'n', 'yes' or 'no'\n\n",
       .status = 1},
      {.name = "wrong numbers and VLANs are asked again",
       .seed = Account(),
       .answers = {"", "web-1", "9", "1", "", "", "0", "", "", "", "", "", "0 5", "4095", "5"},
       .shown = {"Please enter value, it can not be empty.", "Please enter a number between 1 to 1.",
                 "Please enter a number between 1 to 3.", "Each input number should be between 1 to 4094."},
       .bodies = {R"({"enable_secure_boot":false,)" + init +
                  R"(,"name":"web-1","primary_network_interface":{"allow_ip_spoofing":false,"allowed_vlans":[5],)"
                  R"("enable_infrastructure_nat":false,"name":"eth0","security_groups":[{"id":"vpc-1-sg"}],)"
                  R"("subnet":{"id":"subnet-a"}},)" +
                  kBodyTail}},
      {.name = "with an output format",
       .more = {"--output", "JSON"},
       .err = "Incorrect Usage: Options '--interactive', '--output' are exclusive.\n",
       .status = 2},
      {.name = "no profile",
       .seed =
           [this] {
             // The account is seeded in full so the dialogue gets past the name and image prompts
             // and fails only at the profile step.
             SeedAccount();
             // This scripted reply answers the profile listing in place of the fake's own data, so
             // the list comes back empty.
             server_.Script("GET", "/v1/bare_metal_server/profiles", fake::Reply::Json(200, R"({"profiles":[]})"));
           },
       .answers = {"web-1", ""},
       .err = "FAILED\nNo bare metal server profiles were found\n\n",
       .status = 1},
      {.name = "no image",
       .seed =
           [this] {
             // With the images empty, the dialogue stops right after the name, which is why only
             // one answer is given.
             SeedAccount();
             server_.Script("GET", "/v1/images", fake::Reply::Json(200, R"({"images":[]})"));
           },
       .answers = {"web-1"},
       .err = "FAILED\nNo image is found\n\n",
       .status = 1},
      {.name = "a failed list",
       .seed =
           [this] {
             // No account is seeded, and "Enter" must not appear. The subnet listing that fails
             // here is therefore requested before the first question, and its error is printed
             // under a second FAILED block.
             server_.Script("GET", "/v1/subnets",
                            fake::Reply::Json(500, R"({"errors":[{"code":"internal","message":"down"}],"trace":"t"})"));
           },
       .not_shown = {"Enter"},
       .err = "FAILED\nFailed to list subnets.\n\nFAILED\nResponse HTTP Status Code: 500\nError code: internal\nError "
              "message: down\nTrace ID: t\n\n\n",
       .status = 1},
      {.name = "the API refuses the server",
       .seed =
           [this] {
             SeedAccount();
             // The refused POST is still recorded, so the row expects its body and exit status 1
             // with the API error on stderr.
             server_.Script("POST", "/v1/bare_metal_servers",
                            fake::Reply::Json(400, R"({"errors":[{"code":"bad","message":"no"}],"trace":"t"})"));
           },
       .answers = {"web-1"},
       .bodies = {R"({"enable_secure_boot":false,)" + init +
                  R"(,"name":"web-1","primary_network_interface":{"allow_ip_spoofing":false,)"
                  R"("enable_infrastructure_nat":false,"name":"eth0","security_groups":[{"id":"vpc-1-sg"}],)"
                  R"("subnet":{"id":"subnet-a"}},)" +
                  kBodyTail},
       .err = "FAILED\nResponse HTTP Status Code: 400\nError code: bad\nError message: no\nTrace ID: t\n\n\n",
       .status = 1},
      {.name = "no spoofing question with the switch off; the default group first (last: the group stays)",
       .seed =
           [this] {
             SeedAccount();
             // With the switch off there is no spoofing question, so the resource group prompt
             // becomes the 13th answer. The "2" there picks rg-e2e, and the body has no
             // allow_ip_spoofing key.
             home_.SetEnv("CORVANECLOUD_QV_FEATURE_ALLOW_IP_SPOOFING", "false");
             // A second group marked default; the listing shows it first, as "1 rg-zeta", even
             // though rg-e2e was there before.
             platform_.AddResourceGroup({{"id", "rg-zeta"}, {"name", "Zeta"}, {"account_id", "acct-e2e"},
                                         {"default", true}});
           },
       .answers = {"web-1", "", "", "", "", "", "", "", "", "", "", "", "2"},
       .shown = {"1   rg-zeta    Zeta      true   \n2   rg-e2e     Default   false   \n"},
       .not_shown = {"source IP spoofing"},
       .bodies = {R"({"enable_secure_boot":false,)" + init +
                  R"(,"name":"web-1","primary_network_interface":{"enable_infrastructure_nat":false,"name":"eth0",)"
                  R"("security_groups":[{"id":"vpc-1-sg"}],"subnet":{"id":"subnet-a"}},)" +
                  kBodyTail}},
  });
}

// An account without VPC, subnet or key: the dialogue makes them on the way.
TEST_F(BareMetalDialogueCasesE2E, CreatesWhatIsMissing) {
  // The key file has leading blanks and trailing blank lines. The later check on POST /v1/keys
  // shows they are trimmed. The answer "~/id.pub" reaches this file, so ~ stands for home_.Dir() +
  // "/home".
  Spit(home_.Dir() + "/home/id.pub", "  ssh-rsa FROMFILE me@host\n\n");
  // The new subnet is available at once, so that no wait is needed; it is stored already
  // in VPC `vpc` (for the server create to find) but left out of the dialogue's listing.
  auto subnet_made = [this](const std::string& vpc = "vpc-new") {
    // The reply always names vpc-new whatever `vpc` is. Only the seeded record below follows the
    // argument.
    server_.Script("POST", "/v1/subnets",
                   fake::Reply::Json(201, R"({"id":"subnet-new","name":"new-sn","status":"available",)"
                                          R"("vpc":{"id":"vpc-new","name":"new-vpc"},"zone":{"name":"us-south-2"}})"));
    // The listing is forced empty so the dialogue finds no subnet and offers to create one.
    server_.Script("GET", "/v1/subnets", fake::Reply::Json(200, R"({"subnets":[]})"));
    api_.Seed("/v1/subnets",
              {{"id", "subnet-new"}, {"name", "new-sn"}, {"vpc", {{"id", vpc}}}, {"zone", {{"name", "us-south-2"}}}});
  };
  // Scripts the VPC create; the reply's default_security_group is sg-new.
  auto vpc_made = [this] {
    server_.Script("POST", "/v1/vpcs",
                   fake::Reply::Json(201, R"({"id":"vpc-new","name":"new-vpc","status":"available",)"
                                          R"("default_security_group":{"id":"sg-new"}})"));
    // Seeds sg-new so the group listing after the new VPC shows "1 sg-new new-sg" and the server
    // gets that group.
    api_.Seed("/v1/security_groups", {{"id", "sg-new"}, {"name", "new-sg"}, {"vpc", {{"id", "vpc-new"}}}});
  };
  // The zone is us-south-2 here because the answer "2" at the zone prompt puts the new subnet
  // there, and the server follows the subnet.
  const std::string tail = R"("profile":{"name":"bx2-metal-192x768"},"resource_group":{"id":"rg-e2e"},)"
                           R"("trusted_platform_module":{"enabled":false},"zone":{"name":"us-south-2"}})";
  // The answers are: name, three defaults, the VPC name, the subnet name, zone 2, seven defaults
  // (IP, groups, spoofing, NAT, VLAN, secondary, user data), then the key's name and its file.
  Run({
      {.name = "a VPC, a subnet, and a key from a file under ~",
       .seed =
           [&] {
             vpc_made();
             subnet_made();
           },
       .answers = {"web-1", "", "", "", "new-vpc", "new-sn", "2", "", "", "", "", "", "", "", "me", "~/id.pub"},
       .shown = {"Optionally, enter a unique name for your new vpc:> This will create a new subnet under VPC new-vpc\n"
                 "Optionally, enter a unique name for your new subnet:>     Name         Region     Status   \n"
                 "1   us-south-1   us-south   available   \n",
                 "3   us-south-3   us-south   available   \nEnter the number of the zone where you want to create "
                 "subnet: [1]> Optionally, enter the private IP address",
                 "Enter the number of the zone where you want to create subnet: [1]> ",
                 "No keys were found.\nOptionally, enter a unique name for your new ssh key:> Enter public key file "
                 "path or content:> ",
                 "1   sg-new   new-sg"},
       .bodies = {R"({"enable_secure_boot":false,"initialization":{"image":{"id":"img-debian-12"},"keys":[{"id":"key-1"}]},)"
                  R"("name":"web-1","primary_network_interface":{"allow_ip_spoofing":false,)"
                  R"("enable_infrastructure_nat":false,"name":"eth0","security_groups":[{"id":"sg-new"}],)"
                  R"("subnet":{"id":"subnet-new"}},)" +
                  tail}},
  });
  // Dialogue clears requests at the start of each run, so these bodies come from the row just run.
  EXPECT_EQ(Bodies("POST", "/v1/vpcs"), std::vector<std::string>{R"({"name":"new-vpc"})"});
  EXPECT_EQ(Bodies("POST", "/v1/subnets"),
            std::vector<std::string>{R"({"name":"new-sn","total_ipv4_address_count":256,"vpc":{"id":"vpc-new"},)"
                                     R"("zone":{"name":"us-south-2"}})"});
  EXPECT_EQ(Bodies("POST", "/v1/keys"), std::vector<std::string>{R"({"name":"me","public_key":"ssh-rsa FROMFILE me@host"})"});
  // vpc-a is listed first though added second, so "2" picks beta (vpc-b). An empty subnet name and
  // an empty key name leave "name" out of their bodies. The key gets id key-2, after key-1 from
  // the row before.
  Run({
      {.name = "VPCs but no subnet: the VPC from a list; a key pasted as text",
       .seed =
           [&] {
             AddVpc("vpc-b", "beta");
             AddVpc("vpc-a", "alpha");
             // The new subnet is stored under vpc-b, so the server create finds it there, while
             // the POST reply still names vpc-new.
             subnet_made("vpc-b");
           },
       .answers = {"web-1", "", "", "", "2", "", "2", "", "", "", "", "", "", "", "", "ssh-rsa AAAA pasted"},
       .shown = {"1   vpc-a   alpha", "2   vpc-b   beta",
                 "Enter the number of the vpc where you want to create subnet: [1]> "},
       .not_shown = {"This will create a new subnet under VPC"},
       .bodies = {R"({"enable_secure_boot":false,"initialization":{"image":{"id":"img-debian-12"},"keys":[{"id":"key-2"}]},)"
                  R"("name":"web-1","primary_network_interface":{"allow_ip_spoofing":false,)"
                  R"("enable_infrastructure_nat":false,"name":"eth0","security_groups":[{"id":"vpc-b-sg"}],)"
                  R"("subnet":{"id":"subnet-new"}},)" +
                  tail}},
  });
  EXPECT_EQ(Bodies("POST", "/v1/subnets"),
            std::vector<std::string>{R"({"total_ipv4_address_count":256,"vpc":{"id":"vpc-b"},"zone":{"name":"us-south-2"}})"});
  EXPECT_EQ(Bodies("POST", "/v1/keys"), std::vector<std::string>{R"({"public_key":"ssh-rsa AAAA pasted"})"});
  Run({
      {.name = "a subnet that ends failed stops the dialogue",
       .seed =
           [this] {
             // No subnet is listed and none is scripted as made. The POST answers with status
             // "failed", and the dialogue stops before the private IP question.
             AddVpc("vpc-b", "beta");
             server_.Script("POST", "/v1/subnets",
                            fake::Reply::Json(201, R"({"id":"subnet-bad","status":"failed"})"));
           },
       .answers = {"web-1", "", "", "", "", "", ""},
       .not_shown = {"private IP address"},
       .err = "FAILED\nFailed to create subnet.\n\n",
       .status = 1},
  });
}

// On a terminal: each question waits for its answer, typed as a user would.
TEST_F(BareMetalDialogueE2E, OnATerminal) {
  SeedAccount();
  // Each pair holds the end of a prompt to wait for on screen and the text to type after it. A ""
  // step is just Enter, taking the default.
  const std::vector<std::pair<const char*, const char*>> steps = {
      {"bare metal server:>", "web-1"},
      {"image that you want to select: [1]>", ""},
      {"profile that you want to select: [1]>", "2"},
      {"primary network interface: [eth0]>", ""},
      {"for the primary network interface: [1]>", ""},
      {"for your network interface:>", ""},
      {"security groups that you want to select: [1]>", ""},
      {"source IP spoofing for the interface? [y/N]>", "n"},
      {"NAT operations? [y/N]>", "y"},
      {"between 1 and 4094:>", ""},
      {"secondary network interface? [y/N]>", ""},
      {"user data for your instance:>", ""},
      {"keys that you want to select: [1]>", ""},
      {"resource group that you want to select: [1]>", ""},
      {"secure boot? [y/N]>", ""},
      {"trusted platform module? [y/N]>", ""},
      {"Are you ready to create this bare metal server? [Y/n]>", "y"},
  };
  // Runs the binary in a tmux session rooted at the test's home directory, so the dialogue reads
  // from a real terminal instead of a pipe.
  Tmux tmux(home_.Dir());
  // Skips rather than fails where tmux cannot run.
  if (!dialogue_kit::AnswerOnTerminal(home_, "bmc -i", steps, tmux)) GTEST_SKIP() << "tmux is missing or cannot start";
  auto bodies = Bodies("POST", "/v1/bare_metal_servers");
  ASSERT_EQ(bodies.size(), 1u);
  // Only the fields that differ from the defaults are checked: profile 2 gives cx2-metal-96x192,
  // and "y" to NAT gives true.
  auto body = nlohmann::json::parse(bodies[0]);
  EXPECT_EQ(body["profile"]["name"], "cx2-metal-96x192");
  EXPECT_EQ(body["primary_network_interface"]["enable_infrastructure_nat"], true);
  EXPECT_EQ(body["primary_network_interface"]["allow_ip_spoofing"], false);
}

}  // namespace qv::e2e::bms_cases

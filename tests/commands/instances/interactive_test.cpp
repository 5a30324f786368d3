// The interactive creation of an instance (instance-create -i) and of an instance
// template (itc -i) in the real binary against the fake, with the answers on standard
// input; one run in tmux on a terminal.
#include <algorithm>

#include "build_paths.hpp"
#include "commands/instances/instance_fixture.hpp"
#include "e2e/dialogue_kit.hpp"
#include "fake/dedicated_host_api.hpp"
#include "fake/image_api.hpp"
#include "fake/storage_api.hpp"

namespace qv::e2e::instance_cases {

namespace {

using dialogue_kit::Between;
using dialogue_kit::Lines;
using dialogue_kit::Occurrences;

// Marks the start of the summary: the output before it is the questions and their listings, and
// Between cuts from it up to kReady.
const std::string kSummary = "Summary of the instance configuration:";
// The last question of the instance dialogue; the tests look for what qv prints right after it.
const std::string kReady = "Are you ready to create this instance? [Y/n]> ";

}  // namespace

// The dialogue fixture: the instance fixture plus the image, storage and dedicated host fakes,
// with the optional steps switched off and sub-1 removed.
class InstanceDialogueE2E : public InstanceE2E {
 protected:
  void SetUp() override {
    InstanceE2E::SetUp();
    api_.SetPendingRequests(0);
    // Each switch is set to false explicitly, so the spoofing, dedicated host, snapshot and
    // template steps stay out of the dialogue until a test turns them on.
    for (const char* flag : {"ALLOW_IP_SPOOFING", "DEDICATED_HOST", "SNAPSHOT", "AUTOSCALE"})
      home_.SetEnv(std::string("CORVANECLOUD_QV_FEATURE_") + flag, "false");
    // sub-1 from InstanceE2E::SetUp would otherwise be listed with sn-a, sn-c and sn-b and shift
    // the subnet numbers the answers rely on.
    api_.Remove("/v1/subnets", "sub-1");
  }
  // The VPC "web-vpc" (vpc-1, its default group vpc-1-sg "web-vpc-sg"), a group "web" in
  // it, the subnets sn-a and sn-c in us-south-1 and sn-b in us-south-2, and a key.
  void SeedAccount() {
    // The VPC comes first; the account helper is given its name, web-vpc, for what it seeds under
    // it.
    AddVpc("vpc-1", "web-vpc");
    dialogue_kit::SeedDialogueAccount(api_, images_, "web-vpc");
  }
  // args defaults to the instance dialogue; passing {"itc", "-i"} runs the template dialogue
  // instead. A dialogue that asks more questions than the given answers plus the 40 padding lines
  // runs out of input.
  RunResult Dialogue(const std::vector<std::string>& answers, std::vector<std::string> args = {"instance-create",
                                                                                              "-i"}) {
    // Clearing the requests first makes Bodies afterwards see only this run's requests.
    server_.ClearRequests();
    // Empty answers after the given ones take every default that is left.
    return home_.Qv(args, Lines(answers) + std::string(40, '\n'));
  }
  // These fakes take server_ and api_ from the base class, which is constructed before any of
  // these members.
  fake::ImageApi images_{server_, api_};
  fake::StorageApi storage_{server_, api_};
  fake::DedicatedHostApi hosts_{server_, api_};
};

// Every answer the default but the name: what each step shows, the summary, the
// command line and the instance made.
TEST_F(InstanceDialogueE2E, DefaultsEverywhere) {
  // The account gives one image, four profiles, three subnets, two groups, one key and two
  // resource groups to list.
  SeedAccount();
  // Only the name is answered; every later question gets an empty line and takes its default.
  RunResult r = Dialogue({"web-1"});
  // ASSERT, so the output checks below are skipped when the dialogue fails.
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  // Answers come from a pipe and are not echoed, so each prompt runs straight into the next
  // listing. The bracketed default is what an empty line picks: [1] takes the first row, and the
  // groups' [2] takes vpc-1-sg, the VPC's default group, which the body below sends.
  EXPECT_EQ(r.out.substr(0, r.out.find(kSummary)),
            "Enter a unique name for your instance:>     ID              Name                Status      Arch    OS name  "
            "         OS version      File size(GB)   Visibility   Owner type   Encryption   Resource group   \n"
            "1   img-debian-12   debian-12-amd64-1   available   amd64   debian-12-amd64   12.x Bookworm   1            "
            "   public       provider     none         Default   \n"
            "Enter the number of the image that you want to select: [1]>     Name             Architecture   Family     "
            "vCPUs   Memory(GiB)   Network(Gbps)   GPUs   Storage(GB)   \n"
            "1   bx2-2x8          amd64          balanced   2       8             4               -      -   \n"
            "2   bx2d-2x8         amd64          balanced   2       8             4               -      1x75   \n"
            "3   cx2-flex         amd64          compute    0       0             -               -      0x0   \n"
            "4   gx2-8x64x1v100   amd64          gpu        8       64            16              1      -   \n"
            "Enter the number of the instance profile that you want to select: [1]> Enter a unique name for your "
            "primary network interface: [eth0]>     ID         Name   Status      Subnet CIDR   Addresses   ACL   "
            "Public Gateway   VPC       Zone         Resource group   \n"
            "1   subnet-a   sn-a   available   10.0.0.0/24   251/-       -     -                web-vpc   us-south-1   "
            "rg-e2e   \n"
            "2   subnet-c   sn-c   available   10.0.0.0/24   251/-       -     -                web-vpc   us-south-1   "
            "rg-e2e   \n"
            "3   subnet-b   sn-b   available   10.0.0.0/24   251/-       -     -                web-vpc   us-south-2   "
            "rg-e2e   \n"
            "Enter the number of the subnet that you want to select for the primary network interface: [1]> "
            "Optionally, enter the private IP address for your network interface:>     ID         Name         Rules   "
            "Network interfaces   VPC       Resource group   \n"
            "1   sg-web     web          0       0                    web-vpc   -   \n"
            "2   vpc-1-sg   web-vpc-sg   2       0                    web-vpc   Default   \n"
            "Optionally, enter the numbers (separated by a space) of the security groups that you want to select: [2]> "
            "Do you want to add a secondary network interface? [y/N]> \n"
            "Do you want to customize the boot volume setting? [y/N]> \n"
            "Do you want to add a data volume? [y/N]> \n"
            "Optionally, enter user data for your instance:>     ID      Name   Type   Length   FingerPrint    Resource "
            "group   \n"
            "1   key-1   mine   rsa    2048     fake-key-1..   Default   \n"
            "Enter one to ten numbers (separated by a space) of the keys that you want to select: [1]>     ID         "
            "Name      Default   \n"
            "1   rg-e2e     Default   false   \n"
            "2   rg-other   Other     false   \n"
            "Enter the number of the resource group that you want to select: [1]> ");
  // The summary up to the confirmation, ending with the silent-mode command line that repeats
  // every choice as an argument or option.
  EXPECT_EQ(Between(r.out, kSummary, kReady),
            "Summary of the instance configuration:\n"
            "                        \n"
            "Name                 web-1   \n"
            "Image                ID              Name      \n"
            "                     img-debian-12   debian-12-amd64-1      \n"
            "                        \n"
            "Profile              bx2-2x8   \n"
            "VPC                  ID      Name      \n"
            "                     vpc-1   web-vpc      \n"
            "                        \n"
            "Zone                 us-south-1   \n"
            "Network Interfaces   Interface   Name   Subnet   Private IP   Security Groups      \n"
            "                     Primary     eth0   sn-a                  web-vpc-sg      \n"
            "                        \n"
            "Volumes              Type   Name   Capacity   Profile   IOPS   Encryption key      \n"
            "                        \n"
            "User data               \n"
            "SSH keys             ID      Name      \n"
            "                     key-1   mine      \n"
            "                        \n"
            "Resource group       ID       Name      \n"
            "                     rg-e2e   Default      \n"
            "                        \n"
            "\n"
            "To run in silent mode, use the following command:\n"
            "\n"
            "corvanecloud qv instance-create web-1 vpc-1 us-south-1 bx2-2x8 --image-id img-debian-12 "
            "--primary-network-interface '{\"name\":\"eth0\",\"security_groups\":[{\"id\":\"vpc-1-sg\"}],"
            "\"subnet\":{\"id\":\"subnet-a\"}}' --key-ids key-1 --resource-group-id rg-e2e\n"
            "\n");
  // After the confirmation qv prints the created instance; the fake gives it the ID instance-1.
  EXPECT_NE(r.out.find(kReady + "\n                    \nID               instance-1   \nName             web-1   \n"),
            std::string::npos)
      << r.out;
  // Exactly one create request is expected; its keys are in sorted order and hold the same choices
  // as the command line above.
  EXPECT_EQ(Bodies("POST", "/v1/instances"),
            std::vector<std::string>{
                R"({"image":{"id":"img-debian-12"},"keys":[{"id":"key-1"}],"name":"web-1",)"
                R"("primary_network_interface":{"name":"eth0","security_groups":[{"id":"vpc-1-sg"}],)"
                R"("subnet":{"id":"subnet-a"}},"profile":{"name":"bx2-2x8"},"resource_group":{"id":"rg-e2e"},)"
                R"("vpc":{"id":"vpc-1"},"zone":{"name":"us-south-1"}})"});
}

// One dialogue: the switches on, what the account holds, the answers, and what must
// come of them.
struct DialogueRow {
  // Used as the trace label for every failure in the row.
  std::string name;
  // Names are given without the feature prefix, which Run adds.
  std::vector<std::string> flags = {};  // feature switches turned on
  // Runs after the store, the scripts and the switches are reset; null leaves the account empty.
  std::function<void()> seed = nullptr;
  std::vector<std::string> args = {"instance-create", "-i"};
  // Fed to the dialogue line by line; Dialogue pads them with blank lines.
  std::vector<std::string> answers = {};
  std::vector<std::string> shown = {};                     // texts the output holds
  std::vector<std::string> not_shown = {};                 // texts it must not hold
  // Counted with Occurrences over the whole standard output.
  std::vector<std::pair<std::string, size_t>> counts = {};  // how often a text is shown
  // Compared whole and in order with what was POSTed to created, so an empty list asserts that
  // nothing was created.
  std::vector<std::string> bodies = {};                    // of the create POST
  // Compared exactly with standard error unless err_one_of has entries.
  std::string err = "";
  std::vector<std::string> err_one_of = {};  // instead of err: any one of these
  // In these rows 1 stands for a dialogue failure and 2 for a usage error.
  int status = 0;
  // The path whose POST bodies are checked; template rows set /v1/instance/templates.
  std::string created = "/v1/instances";
};

// Runs dialogues from a table: each row resets the fake, seeds it, runs the binary, and checks
// status, output and create bodies.
class InstanceDialogueCasesE2E : public InstanceDialogueE2E {
 protected:
  void Run(const std::vector<DialogueRow>& rows) {
    for (const DialogueRow& row : rows) {
      // Labels every failure in this iteration with the row's name.
      SCOPED_TRACE(row.name);
      // A dialogue that ends at its first failed list gives the others up: what was
      // scripted for them may never have been asked for.
      server_.ClearScripts();
      // Instances go through the server's DELETE as in the fixture; the collections below are
      // emptied straight from the store, so each seed starts from nothing there.
      DeleteInstances();
      // Only these collections are emptied; anything a seed adds elsewhere stays for the later
      // rows.
      for (const char* path : {"/v1/instance/templates", "/v1/vpcs", "/v1/subnets",
                               "/v1/security_groups", "/v1/keys", "/v1/placement_groups",
                               "/v1/dedicated_hosts", "/v1/dedicated_host/groups"})
        for (const auto& item : api_.Items(path)) api_.Remove(path, item["id"]);
      // Reset before every row so that no row's flags carry into the next; the list includes
      // PLACEMENT_GROUP and SNAPSHOT_INSTANCE_TEMPLATE, which SetUp leaves alone.
      for (const char* flag : {"ALLOW_IP_SPOOFING", "DEDICATED_HOST", "PLACEMENT_GROUP", "SNAPSHOT",
                               "SNAPSHOT_INSTANCE_TEMPLATE", "AUTOSCALE"})
        home_.SetEnv(std::string("CORVANECLOUD_QV_FEATURE_") + flag, "false");
      // Then only the row's own switches are turned on.
      for (const std::string& flag : row.flags) home_.SetEnv("CORVANECLOUD_QV_FEATURE_" + flag, "true");
      if (row.seed) row.seed();
      RunResult r = Dialogue(row.answers, row.args);
      EXPECT_EQ(r.status, row.status) << r.err;
      // With err_one_of set, any one of the listed texts passes; this is used where the failing
      // list reached first is not fixed.
      if (row.err_one_of.empty())
        EXPECT_EQ(r.err, row.err);
      else
        EXPECT_NE(std::ranges::find(row.err_one_of, r.err), row.err_one_of.end()) << r.err;
      // On a miss the whole output is printed after the text, so the failure shows what came
      // instead.
      for (const std::string& text : row.shown) EXPECT_NE(r.out.find(text), std::string::npos) << text << "\n" << r.out;
      // A match anywhere fails the row, even inside a listing.
      for (const std::string& text : row.not_shown) EXPECT_EQ(r.out.find(text), std::string::npos) << text;
      for (const auto& [text, n] : row.counts) EXPECT_EQ(Occurrences(r.out, text), n) << text;
      // Checked for every row, so a row without bodies asserts that no create was sent.
      EXPECT_EQ(Bodies("POST", row.created), row.bodies);
    }
  }
  // Wraps SeedAccount on this fixture for a row's seed field.
  std::function<void()> Account() {
    return [this] { SeedAccount(); };
  }
  // A host group in us-south-2 with one host that supports two profiles.
  void SeedHost() {
    // Group and host lie in us-south-2, where of the account's subnets only sn-b lies; choosing
    // the host narrows the subnets to it.
    hosts_.AddGroup({{"id", "dhg-1"}, {"name", "group-1"}, {"zone", {{"name", "us-south-2"}}},
                     {"resource_group", {{"id", "rg-e2e"}}}});
    // memory-64x512d is the host's own profile; the dialogue offers the supported ones, bx2d-2x8
    // and cx2-flex, as the placement rows show.
    hosts_.AddHost({{"id", "dh-1"},
                    {"name", "host-1"},
                    {"group", {{"id", "dhg-1"}}},
                    {"profile", {{"name", "memory-64x512d"}}},
                    {"supported_instance_profiles", {{{"name", "bx2d-2x8"}}, {{"name", "cx2-flex"}}}}});
  }
};

// The closing fields of a default body, in the sorted key order the bodies use; rows that add
// volume_attachments cut it before "vpc" and write the rest themselves.
const std::string kDefaultTail =
    R"("profile":{"name":"bx2-2x8"},"resource_group":{"id":"rg-e2e"},"vpc":{"id":"vpc-1"},)"
    R"("zone":{"name":"us-south-1"}})";
// The primary interface of an all-default dialogue: eth0 on subnet-a with the VPC's default group
// vpc-1-sg.
const std::string kDefaultNic =
    R"("primary_network_interface":{"name":"eth0","security_groups":[{"id":"vpc-1-sg"}],"subnet":{"id":"subnet-a"}},)";

// Every question answered, then the command line shown pasted into a shell: it sends
// the very same body, for user data typed in and for user data read from a file (the
// line's "@FILE" reads it as the dialogue did).
TEST_F(InstanceDialogueCasesE2E, EveryQuestionAndTheCommandLinePasted) {
  // Placed in the fixture's home directory, so the dialogue and the pasted line both read it by
  // the same absolute path.
  const std::string cloud_init = home_.Dir() + "/cloud-init.yaml";
  // Its newlines appear in the body as the JSON escape \n.
  Spit(cloud_init, "#cloud-config\nhostname: web\n");
  // answer is what is typed, sent is how it appears in the JSON body, option is how the command
  // line writes it, and shown is the summary's line.
  struct UserData {
    std::string name, answer, sent, option, shown;
  };
  // For the typed row the body escapes the double quotes. The command line wraps the text in
  // single quotes and writes each inner ' as '\'' (close, escaped quote, reopen), so the shell
  // passes it through unchanged and $(id) is never run. For the file row the line keeps "@" and
  // the path.
  const UserData rows[] = {
      {"typed, with quotes and a command substitution", R"x(echo "it's" $(id))x", R"x(echo \"it's\" $(id))x",
       "'echo \"it'\\''s\" $(id)'", "User data            echo \"it's\" $(id)   \n"},
      {"a file", "@" + cloud_init, R"(#cloud-config\nhostname: web\n)", "@" + cloud_init,
       "User data is read from the file " + cloud_init + ".\n"},
  };
  // Each kind of user data runs a full dialogue, and then the command line that dialogue printed
  // is run in a shell.
  for (const UserData& u : rows) {
    SCOPED_TRACE(u.name);
    // data-1 is kept on instance delete removal (true); the second data volume keeps every
    // default: 100 GB, general-purpose, false.
    const std::string body =
        R"({"boot_volume_attachment":{"delete_volume_on_instance_delete":false,"volume":{"encryption_key":)"
        R"({"crn":"crn:v1:key"},"name":"boot-1","profile":{"name":"general-purpose"}}},)"
        R"("image":{"id":"img-debian-12"},"keys":[{"id":"key-1"}],"name":"my web 1","network_interfaces":[)"
        R"({"allow_ip_spoofing":false,"name":"eth1","primary_ipv4_address":"10.0.0.8","security_groups":[{"id":"sg-web"}],)"
        R"("subnet":{"id":"subnet-c"}}],"primary_network_interface":{"allow_ip_spoofing":true,"name":"eth0",)"
        R"("primary_ipv4_address":"10.0.0.5","security_groups":[{"id":"sg-web"},{"id":"vpc-1-sg"}],)"
        R"("subnet":{"id":"subnet-a"}},"profile":{"name":"bx2d-2x8"},"resource_group":{"id":"rg-other"},)"
        R"("user_data":")" + u.sent + R"(","volume_attachments":[{"delete_volume_on_instance_delete":true,)"
        R"("volume":{"capacity":250,"iops":100,"name":"data-1","profile":{"name":"custom"}}},)"
        R"({"delete_volume_on_instance_delete":false,"volume":{"capacity":100,"profile":{"name":"general-purpose"}}}],)"
        R"("vpc":{"id":"vpc-1"},"zone":{"name":"us-south-1"}})";
    // The exact command the summary must show; the JSON values are single-quoted for the shell.
    const std::string line =
        "corvanecloud qv instance-create 'my web 1' vpc-1 us-south-1 bx2d-2x8 --image-id img-debian-12 "
        "--primary-network-interface '{\"allow_ip_spoofing\":true,\"name\":\"eth0\",\"primary_ipv4_address\":"
        "\"10.0.0.5\",\"security_groups\":[{\"id\":\"sg-web\"},{\"id\":\"vpc-1-sg\"}],\"subnet\":{\"id\":"
        "\"subnet-a\"}}' --network-interface '[{\"allow_ip_spoofing\":false,\"name\":\"eth1\",\"primary_ipv4_address\":"
        "\"10.0.0.8\",\"security_groups\":[{\"id\":\"sg-web\"}],\"subnet\":{\"id\":\"subnet-c\"}}]' --boot-volume "
        "'{\"delete_volume_on_instance_delete\":false,\"volume\":{\"encryption_key\":{\"crn\":\"crn:v1:key\"},"
        "\"name\":\"boot-1\",\"profile\":{\"name\":\"general-purpose\"}}}' --volume-attach "
        "'[{\"delete_volume_on_instance_delete\":true,\"volume\":{\"capacity\":250,\"iops\":100,\"name\":\"data-1\","
        "\"profile\":{\"name\":\"custom\"}}},{\"delete_volume_on_instance_delete\":false,\"volume\":{\"capacity\":100,"
        "\"profile\":{\"name\":\"general-purpose\"}}}]' --user-data " +
        u.option + " --key-ids key-1 --resource-group-id rg-other";
    Run({
        {.name = "every question",
         .flags = {"ALLOW_IP_SPOOFING"},
         .seed = Account(),
         .answers = {"my web 1", "", "2", "", "1", "10.0.0.5", "1 2", "y",
                     // eth1 on sn-c with an address, the group web, no spoofing
                     "y", "", "2", "10.0.0.8", "1", "n", "n",
                     // the boot volume
                     "y", "boot-1", "crn:v1:key", "",
                     // a custom data volume after a capacity refused, then a default one
                     "y", "data-1", "9", "250", "4", "", "", "y", "y", "", "", "", "", "", "n", u.answer, "", "2"},
         .shown = {"Enter a unique name for your secondary network interface: [eth1]>",
                   "    ID         Name   Status      Subnet CIDR   Addresses   ACL   Public Gateway   VPC       Zone    "
                   "     Resource group   \n"
                   "1   subnet-a   sn-a   available   10.0.0.0/24   251/-       -     -                web-vpc   "
                   "us-south-1   rg-e2e   \n"
                   "2   subnet-c   sn-c   available   10.0.0.0/24   251/-       -     -                web-vpc   "
                   "us-south-1   rg-e2e   \n"
                   "Enter the number of the subnet that you want to select for your secondary network interface: [1]> ",
                   "Please enter numbers between 10 to 2000.",
                   "Enter the capacity of the data volume (in GB) between 10 and 2000: [100]>",
                   "    Name              Family   \n1   general-purpose",
                   "Please set the custom IOPS between 100 and 6000: [100]>",
                   "Network Interfaces   Interface   Name   Subnet   Private IP   Security Groups   Source IP Spoofing      \n"
                   "                     Primary     eth0   sn-a     10.0.0.5     web,web-vpc-sg    true      \n"
                   "                     Secondary   eth1   sn-c     10.0.0.8     web               false      \n",
                   "Volumes              Type   Name     Capacity   Profile           IOPS   Encryption key      \n"
                   "                     boot   boot-1   100        general-purpose   -      crn:v1:key      \n"
                   "                     data   data-1   250        custom            100    -      \n"
                   "                     data            100        general-purpose   -      -      \n",
                   u.shown, "\n\nTo run in silent mode, use the following command:\n\n" + line + "\n\n" + kReady},
         .not_shown = {"To create instance template", "Boot volume source type", "Virtual server type",
                       "restore data volume from snapshot"},
         .bodies = {body}},
    });
    // The line as a user pastes it, with the host CLI's name standing for qv.
    DeleteInstances();
    // Only the pasted run's requests are compared after this.
    server_.ClearRequests();
    // The fixture's environment plus QV, the path of the binary under test.
    std::map<std::string, std::string> env = home_.Env();
    env["QV"] = qv::testing::QvBinary();
    // The shell function drops its first argument and runs the binary with the rest, so a real
    // shell parses the pasted line's quoting.
    RunResult pasted = RunProcess({"/bin/sh", "-c", "corvanecloud() { shift; \"$QV\" \"$@\"; }\n" + line}, env);
    // A body equal to the dialogue's shows that the line reproduces every choice, the @FILE user
    // data included.
    EXPECT_EQ(pasted.err, "");
    EXPECT_EQ(Bodies("POST", "/v1/instances"), std::vector<std::string>{body});
  }
}

TEST_F(InstanceDialogueCasesE2E, Branches) {
  // Written into the home directory so that the user data answer can name it with "@".
  const std::string latin1 = home_.Dir() + "/latin1.sh";
  // The byte after "echo caf" is not valid UTF-8 on its own; counting from 0 it sits at index 8,
  // the position the expected error names.
  Spit(latin1, "echo caf\xe9\n");
  // Each row either stops the dialogue at a step or checks a variant. User data is the eleventh
  // answer, after name, image, profile, interface name, subnet, address, groups, secondary
  // interface, boot volume and data volume; the yes/no row's "maybe" is the eighth, on the
  // secondary interface question. Rows with status 1 and no bodies show that nothing was created
  // after a failure.
  Run({
      {.name = "user data read from a file that is not UTF-8 ends the dialogue",
       .seed = Account(),
       .answers = {"web-1", "", "", "", "", "", "", "", "", "", "@" + latin1},
       .not_shown = {kSummary},
       .err = "FAILED\nfailed reading file @" + latin1 + ": invalid UTF-8 at byte 8\n\n",
       .status = 1},
      {.name = "no at the end creates nothing",
       .seed = Account(),
       .answers = {"web-1", "", "", "", "", "", "", "", "", "", "", "", "", "n"},
       .shown = {kReady + "n\n"},
       .not_shown = {"instance-1"}},
      {.name = "a yes/no answer that is neither ends the dialogue",
       .seed = Account(),
       .answers = {"web-1", "", "", "", "", "", "", "maybe"},
       .not_shown = {"boot volume"},
       .err = "FAILED\ninput must be 'y', 'n', 'yes' or 'no'\n\n",
       .status = 1},
      {.name = "with an output format",
       .args = {"instance-create", "-i", "--output", "JSON"},
       .err = "Incorrect Usage: Options '--interactive', '--output' are exclusive.\n",
       .status = 2},
      {.name = "four secondary interfaces at most; eth4 the last",
       .flags = {"ALLOW_IP_SPOOFING"},
       .seed = Account(),
       .answers = {"web-1", "", "", "", "", "", "", "",
                   "y", "", "", "", "", "", "y", "", "", "", "", "", "y", "", "", "", "", "", "y", "", "", "", "", "n"},
       .shown = {"Enter a unique name for your secondary network interface: [eth4]>",
                 "Do you want to enable the source IP spoofing for the interface? [y/N]> n\n"
                 "Do you want to customize the boot volume setting?"},
       .counts = {{"Do you want to add more secondary network interfaces? [y/N]", 3},
                  {"                     Secondary   eth", 4}},
       .bodies = {R"({"image":{"id":"img-debian-12"},"keys":[{"id":"key-1"}],"name":"web-1","network_interfaces":[)"
                  R"({"allow_ip_spoofing":false,"name":"eth1","security_groups":[{"id":"vpc-1-sg"}],"subnet":{"id":"subnet-a"}},)"
                  R"({"allow_ip_spoofing":false,"name":"eth2","security_groups":[{"id":"vpc-1-sg"}],"subnet":{"id":"subnet-a"}},)"
                  R"({"allow_ip_spoofing":false,"name":"eth3","security_groups":[{"id":"vpc-1-sg"}],"subnet":{"id":"subnet-a"}},)"
                  R"({"allow_ip_spoofing":false,"name":"eth4","security_groups":[{"id":"vpc-1-sg"}],"subnet":{"id":"subnet-a"}}],)"
                  R"("primary_network_interface":{"allow_ip_spoofing":false,"name":"eth0","security_groups":[{"id":"vpc-1-sg"}],)"
                  R"("subnet":{"id":"subnet-a"}},)" + kDefaultTail}},
      {.name = "four data volumes at most",
       .seed = Account(),
       .answers = {"web-1", "", "", "", "", "", "", "", "",
                   "y", "", "", "", "", "", "y", "", "", "", "", "", "y", "", "", "", "", "", "y", "", "", "", "", "n"},
       .counts = {{"Do you want to add another data volume? [y/N]", 3}, {"                     data          100", 4}},
       .bodies = {R"({"image":{"id":"img-debian-12"},"keys":[{"id":"key-1"}],"name":"web-1",)" + kDefaultNic +
                  kDefaultTail.substr(0, kDefaultTail.find(R"("vpc")")) +
                  R"("volume_attachments":[)"
                  R"({"delete_volume_on_instance_delete":false,"volume":{"capacity":100,"profile":{"name":"general-purpose"}}},)"
                  R"({"delete_volume_on_instance_delete":false,"volume":{"capacity":100,"profile":{"name":"general-purpose"}}},)"
                  R"({"delete_volume_on_instance_delete":false,"volume":{"capacity":100,"profile":{"name":"general-purpose"}}},)"
                  R"({"delete_volume_on_instance_delete":false,"volume":{"capacity":100,"profile":{"name":"general-purpose"}}}],)"
                  R"("vpc":{"id":"vpc-1"},"zone":{"name":"us-south-1"}})"}},
      {.name = "the API refuses the instance",
       .seed =
           [this] {
             SeedAccount();
             // The scripted 400 answers the create POST; the request is still recorded, so bodies
             // checks what was sent.
             server_.Script("POST", "/v1/instances",
                            fake::Reply::Json(400, R"({"errors":[{"code":"bad","message":"no"}],"trace":"t"})"));
           },
       .answers = {"web-1"},
       .bodies = {R"({"image":{"id":"img-debian-12"},"keys":[{"id":"key-1"}],"name":"web-1",)" + kDefaultNic +
                  kDefaultTail},
       .err = "FAILED\nResponse HTTP Status Code: 400\nError code: bad\nError message: no\nTrace ID: t\n\n\n",
       .status = 1},
      {.name = "the API refuses the instance with a page that is no error reply, in Latin-1",
       .seed =
           [this] {
             SeedAccount();
             // A 400 whose body is neither JSON nor UTF-8: the expected error prints it raw, with
             // the bad byte replaced by the UTF-8 encoding of U+FFFD.
             server_.Script("POST", "/v1/instances", fake::Reply::Json(400, "<p>caf\xe9</p>"));
           },
       .answers = {"web-1"},
       .bodies = {R"({"image":{"id":"img-debian-12"},"keys":[{"id":"key-1"}],"name":"web-1",)" + kDefaultNic +
                  kDefaultTail},
       .err = "FAILED\nResponse HTTP Status Code: 400\n<p>caf\xef\xbf\xbd</p>\n\n",
       .status = 1},
      // The first failure ends the dialogue at once, whichever list it is.
      {.name = "both the images and the keys fail: the first to fail is named",
       .seed =
           [this] {
             // Both lists fail with the same 500; which one qv asks for first is not fixed, hence
             // err_one_of.
             for (const char* path : {"/v1/images", "/v1/keys"})
               server_.Script("GET", path,
                              fake::Reply::Json(500, R"({"errors":[{"code":"internal","message":"down"}],"trace":"t"})"));
           },
       .not_shown = {"Enter"},
       .err_one_of = {"FAILED\nFailed to list images.\n\nFAILED\nResponse HTTP Status Code: 500\nError code: internal\n"
                      "Error message: down\nTrace ID: t\n\n\n",
                      "FAILED\nFailed to list SSH keys.\n\nFAILED\nResponse HTTP Status Code: 500\nError code: internal\n"
                      "Error message: down\nTrace ID: t\n\n\n"},
       .status = 1},
      {.name = "the catalog fails",
       .seed = [this] { server_.Script("GET", "/api/v1", fake::Reply::Json(500, R"({"message":"catalog down"})")); },
       .err = "FAILED\nFailed to list instance profiles.\n\nFAILED\nError response from server. Status code: 500; "
              "description: 500 catalog down.\n\n",
       .status = 1},
      {.name = "an instance template, snapshots offered for instances only, one command line",
       .flags = {"AUTOSCALE", "SNAPSHOT"},
       .seed = Account(),
       .args = {"itc", "-i"},
       .answers = {"tmpl-1"},
       .shown = {"Enter a unique name for your instance template:>",
                 "Summary of the instance template configuration:\n",
                 "                        \nTo run in silent mode, use the following command:\n\ncorvanecloud qv "
                 "instance-template-create tmpl-1 vpc-1 us-south-1 bx2-2x8 --image-id img-debian-12 "
                 "--primary-network-interface",
                 "--resource-group-id rg-e2e\n\nAre you ready to create this instance template? [Y/n]> \n"},
       .not_shown = {"instance-create", "Boot volume source type", "restore data volume"},
       .bodies = {R"({"image":{"id":"img-debian-12"},"keys":[{"id":"key-1"}],"name":"tmpl-1",)" + kDefaultNic +
                  kDefaultTail},
       .created = "/v1/instance/templates"},
      {.name = "an instance with templates on: both command lines",
       .flags = {"AUTOSCALE"},
       .seed = Account(),
       .answers = {"web-1"},
       .shown = {"--resource-group-id rg-e2e\n\nTo create instance template with the configuration, use the following "
                 "command:\n\ncorvanecloud qv instance-template-create web-1 vpc-1 ",
                 "To run in silent mode, use the following command:\n\ncorvanecloud qv instance-create web-1 "},
       .bodies = {R"({"image":{"id":"img-debian-12"},"keys":[{"id":"key-1"}],"name":"web-1",)" + kDefaultNic +
                  kDefaultTail}},
      {.name = "an image of another architecture offers that architecture's profiles",
       .seed =
           [this] {
             SeedAccount();
             // An s390x image; answering 2 picks it, and the expected listing then holds cx2-flex
             // alone, without bx2-2x8.
             images_.AddImage({{"id", "img-z"},
                               {"name", "z-linux"},
                               {"operating_system", {{"name", "z-linux-s390x"}, {"architecture", "s390x"}}},
                               {"resource_group", {{"id", "rg-e2e"}}}});
           },
       .answers = {"web-1", "2"},
       .shown = {"Family    vCPUs   Memory(GiB)   Network(Gbps)   GPUs   Storage(GB)   \n1   cx2-flex   amd64   "},
       .not_shown = {"bx2-2x8"},
       .bodies = {R"({"image":{"id":"img-z"},"keys":[{"id":"key-1"}],"name":"web-1",)" + kDefaultNic +
                  R"("profile":{"name":"cx2-flex"},"resource_group":{"id":"rg-e2e"},"vpc":{"id":"vpc-1"},)"
                  R"("zone":{"name":"us-south-1"}})"}},
      {.name = "an instance template without templates on: no command line",
       .seed = Account(),
       .args = {"itc", "-i"},
       .answers = {"tmpl-1"},
       .not_shown = {"corvanecloud qv", "use the following command"},
       .bodies = {R"({"image":{"id":"img-debian-12"},"keys":[{"id":"key-1"}],"name":"tmpl-1",)" + kDefaultNic +
                  kDefaultTail},
       .created = "/v1/instance/templates"},
      {.name = "itc -i with an output format",
       .args = {"itc", "-i", "--output", "JSON"},
       .err = "Incorrect Usage: Options '--interactive', '--output' are exclusive.\n",
       .status = 2,
       .created = "/v1/instance/templates"},
  });
}

// The placement step: a dedicated host fixes the zone and the profiles, groups are refused
// without the switch, a host group must exist.
TEST_F(InstanceDialogueCasesE2E, Placement) {
  // Answers for the host row: name; 2 for custom placement; 3, refused because there are only two
  // target types; 2 for a dedicated host; defaults; and profile 2, which picks cx2-flex, the
  // second of the host's supported profiles.
  Run({
      {.name = "a dedicated host: its zone's subnets and its profiles",
       .flags = {"DEDICATED_HOST"},
       .seed =
           [this] {
             SeedAccount();
             // SeedHost puts the host in us-south-2, so only subnet-b is offered and sent.
             SeedHost();
           },
       .answers = {"web-1", "2", "3", "2", "", "", "2"},
       .shown = {"    Virtual server type   \n1   Public (Multi-tenant)   \n2   Custom placement   \n"
                 "Choose the placement type: [1]> ",
                 "    Target type   \n1   Dedicated host group   \n2   Dedicated host   \nChoose host or group: [1]> ",
                 "Please enter a number between 1 to 2.",
                 "Select a dedicated host: [1]>",
                 "1   bx2d-2x8   amd64          balanced   2       8             4               -      1x75   \n"
                 "2   cx2-flex   amd64          compute    0       0             -               -      0x0   \n"
                 "Enter the number of the instance profile",
                 "Dedicated host       ID     Name      \n                     dh-1   host-1      \n",
                 "--dedicated-host dh-1 "},
       .not_shown = {"subnet-a", "bx2-2x8", "Placement group"},
       .bodies = {R"({"image":{"id":"img-debian-12"},"keys":[{"id":"key-1"}],"name":"web-1",)"
                  R"("placement_target":{"id":"dh-1"},"primary_network_interface":{"name":"eth0",)"
                  R"("security_groups":[{"id":"vpc-1-sg"}],"subnet":{"id":"subnet-b"}},"profile":{"name":"cx2-flex"},)"
                  R"("resource_group":{"id":"rg-e2e"},"vpc":{"id":"vpc-1"},"zone":{"name":"us-south-2"}})"}},
      {.name = "a host group: its zone and the profiles it supports",
       .flags = {"DEDICATED_HOST"},
       .seed =
           [this] {
             SeedAccount();
             // The group supports bx2-2x8 alone, so bx2d-2x8 is never listed.
             hosts_.AddGroup({{"id", "dhg-2"}, {"name", "group-2"}, {"zone", {{"name", "us-south-2"}}},
                              {"supported_instance_profiles", {{{"name", "bx2-2x8"}}}},
                              {"resource_group", {{"id", "rg-e2e"}}}});
           },
       .answers = {"web-1", "2", ""},
       .shown = {"Select a dedicated host group: [1]>",
                 "Dedicated host group   ID      Name      \n                       dhg-2   group-2      \n",
                 "--dedicated-host-group dhg-2 "},
       .not_shown = {"bx2d-2x8", "subnet-a"},
       .bodies = {R"({"image":{"id":"img-debian-12"},"keys":[{"id":"key-1"}],"name":"web-1",)"
                  R"("placement_target":{"id":"dhg-2"},"primary_network_interface":{"name":"eth0",)"
                  R"("security_groups":[{"id":"vpc-1-sg"}],"subnet":{"id":"subnet-b"}},"profile":{"name":"bx2-2x8"},)"
                  R"("resource_group":{"id":"rg-e2e"},"vpc":{"id":"vpc-1"},"zone":{"name":"us-south-2"}})"}},
      {.name = "a host group without a profile list offers memory profiles: none here",
       .flags = {"DEDICATED_HOST"},
       .seed =
           [this] {
             SeedAccount();
             // No supported_instance_profiles: as the row's name says, memory profiles are
             // offered, and with none in the catalog the dialogue fails.
             hosts_.AddGroup({{"id", "dhg-3"}, {"name", "group-3"}, {"zone", {{"name", "us-south-2"}}},
                              {"resource_group", {{"id", "rg-e2e"}}}});
           },
       .answers = {"web-1", "2", "", "", ""},
       .err = "FAILED\nNo instance profiles were found\n\n",
       .status = 1},
      {.name = "no host group",
       .flags = {"DEDICATED_HOST"},
       .seed = Account(),
       .answers = {"web-1", "2", "3", ""},
       .shown = {"Please enter a number between 1 to 2."},
       .err = "FAILED\nNo dedicated host group were found\n\n",
       .status = 1},
      {.name = "a placement group leaves the zone open",
       .flags = {"DEDICATED_HOST", "PLACEMENT_GROUP"},
       .seed =
           [this] {
             SeedAccount();
             // A placement group adds a third placement type; it fixes no zone, so all three
             // subnets are listed and the default subnet-a is sent.
             api_.Seed("/v1/placement_groups", {{"id", "pg-1"}, {"name", "spread-1"}, {"strategy", "host_spread"},
                                                {"lifecycle_state", "stable"}, {"resource_group", {{"id", "rg-e2e"}}}});
           },
       .answers = {"web-1", "2", "3"},
       .shown = {"3   Placement group   \n", "Placement group      ID     Name      \n                     pg-1   spread-1      \n",
                 "3   subnet-b   sn-b", "--placement-group pg-1 "},
       .bodies = {R"({"image":{"id":"img-debian-12"},"keys":[{"id":"key-1"}],"name":"web-1",)"
                  R"("placement_target":{"id":"pg-1"},)" +
                  kDefaultNic + kDefaultTail}},
  });
}

// Boot and data volumes from snapshots.
TEST_F(InstanceDialogueCasesE2E, Snapshots) {
  // Answer 2 picks boot from snapshot, so no image is asked for or sent. Answers 11 and 12 add a
  // data volume and take it from a snapshot. The data row shows capacity 0 because its capacity
  // question is optional and left empty.
  Run({
      {.name = "a boot snapshot, then a data volume from it",
       .flags = {"SNAPSHOT"},
       .seed = Account(),
       .answers = {"web-1", "2", "", "", "", "", "", "", "", "", "y", "y", "", "", "", "", "", "", "n"},
       .shown = {"    Boot volume source type   \n1   Image   \n2   Boot volume from snapshot   \n"
                 "Choose the boot volume source type: [1]> ",
                 "Optionally, enter the capacity of the data volume (in GB) between 10 and 2000:>",
                 "Volumes              Type   Name   Capacity   Profile           IOPS   Encryption key   Source "
                 "snapshot      \n"
                 "                     boot          100        general-purpose   -      -                snap-1   "
                 "   \n"
                 "                     data          0          general-purpose   -      -                snap-1   "
                 "   \n"},
       .not_shown = {"Image                ID", "--image-id", "Enter the number of the image"},
       .counts = {{"Select a snapshot: [1]>", 2}},
       .bodies = {R"({"boot_volume_attachment":{"volume":{"profile":{"name":"general-purpose"},)"
                  R"("source_snapshot":{"id":"snap-1"}}},"keys":[{"id":"key-1"}],"name":"web-1",)" +
                  kDefaultNic + kDefaultTail.substr(0, kDefaultTail.find(R"("vpc")")) +
                  R"("volume_attachments":[{"delete_volume_on_instance_delete":false,"volume":{"profile":)"
                  R"({"name":"general-purpose"},"source_snapshot":{"id":"snap-1"}}}],)"
                  R"("vpc":{"id":"vpc-1"},"zone":{"name":"us-south-1"}})"}},
  });
  // The snapshots are listed once for both questions.
  EXPECT_EQ(Bodies("GET", "/v1/snapshots").size(), 1u);
  // A second Run; the snapshot count above is checked before this one clears the requests.
  Run({
      {.name = "a boot snapshot while templates cannot boot from one: no template line, and why",
       .flags = {"SNAPSHOT", "AUTOSCALE"},
       .seed = Account(),
       .answers = {"web-1", "2"},
       .shown = {"To run in silent mode, use the following command:\n\ncorvanecloud qv instance-create web-1 ",
                 " --resource-group-id rg-e2e\n\nNo instance template command is shown: instance templates booting "
                 "from a snapshot are not available.\n\n" +
                     kReady},
       .not_shown = {"instance-template-create"},
       .bodies = {R"({"boot_volume_attachment":{"volume":{"profile":{"name":"general-purpose"},)"
                  R"("source_snapshot":{"id":"snap-1"}}},"keys":[{"id":"key-1"}],"name":"web-1",)" +
                  kDefaultNic + kDefaultTail}},
      {.name = "no bootable snapshot",
       .flags = {"SNAPSHOT"},
       .seed =
           [this] {
             SeedAccount();
             // The only listed snapshot is not bootable, so the boot step has nothing to offer.
             server_.Script("GET", "/v1/snapshots",
                            fake::Reply::Json(200, R"({"snapshots":[{"id":"s-2","name":"data","bootable":false}]})"));
           },
       .answers = {"web-1", "2"},
       .err = "FAILED\nNo bootable snapshot were found\n\n",
       .status = 1},
      {.name = "no snapshot at all",
       .flags = {"SNAPSHOT"},
       .seed =
           [this] {
             SeedAccount();
             // The empty list fails only where a snapshot is asked for: the empty second answer
             // keeps booting from the image, and the data volume's snapshot question fails.
             server_.Script("GET", "/v1/snapshots", fake::Reply::Json(200, R"({"snapshots":[]})"));
           },
       .answers = {"web-1", "", "", "", "", "", "", "", "", "", "y", "y"},
       .err = "FAILED\nNo snapshot were found\n\n",
       .status = 1},
  });
}

// An account without VPC, subnet or key: the dialogue makes them on the way.
TEST_F(InstanceDialogueCasesE2E, CreatesWhatIsMissing) {
  // The key is padded with spaces and followed by blank lines; the POST to /v1/keys shows it
  // trimmed. The answer "~/id.pub" reaches it, so ~ stands for the home/ directory under the
  // fixture's one.
  Spit(home_.Dir() + "/home/id.pub", "  ssh-rsa FROMFILE me@host\n\n");
  // The new subnet is available at once, so that no wait is needed; it is stored
  // already (for the instance create to find) but left out of the dialogue's listing.
  auto subnet_made = [this](const std::string& vpc, const std::string& vpc_name) {
    // us-south-2 matches the zone the dialogue's zone answer picks, and the zone of the dedicated
    // host in the later row.
    nlohmann::json subnet = {{"id", "subnet-new"},
                             {"name", "new-sn"},
                             {"status", "available"},
                             {"vpc", {{"id", vpc}, {"name", vpc_name}}},
                             {"zone", {{"name", "us-south-2"}}}};
    server_.Script("POST", "/v1/subnets", fake::Reply::Json(201, subnet.dump()));
    server_.Script("GET", "/v1/subnets", fake::Reply::Json(200, R"({"subnets":[]})"));
    api_.Seed("/v1/subnets", subnet);
  };
  // The same for the new VPC and its default group.
  auto vpc_made = [this] {
    server_.Script("POST", "/v1/vpcs",
                   fake::Reply::Json(201, R"({"id":"vpc-new","name":"new-vpc","status":"available",)"
                                          R"("default_security_group":{"id":"sg-new"}})"));
    server_.Script("GET", "/v1/vpcs", fake::Reply::Json(200, R"({"vpcs":[]})"));
    api_.Seed("/v1/vpcs", {{"id", "vpc-new"}, {"name", "new-vpc"}, {"default_security_group", {{"id", "sg-new"}}}});
    api_.Seed("/v1/security_groups", {{"id", "sg-new"}, {"name", "new-sg"}, {"vpc", {{"id", "vpc-new"}}}});
  };
  // Answers: web-1; image, profile and interface defaults; new-vpc as the VPC name; new-sn as the
  // subnet name; 2, which picks us-south-2 for it; defaults; then key name me and the file
  // ~/id.pub. With no VPC, subnet or key the dialogue asks to create each one.
  Run({
      {.name = "a VPC, a subnet in a zone chosen, and a key from a file under ~",
       .seed =
           [&] {
             // VPC first: the subnet's record refers to vpc-new.
             vpc_made();
             subnet_made("vpc-new", "new-vpc");
           },
       .answers = {"web-1", "", "", "", "new-vpc", "new-sn", "2", "", "", "", "", "", "", "me", "~/id.pub"},
       .shown = {"Optionally, enter a unique name for your new vpc:> This will create a new subnet under VPC new-vpc\n"
                 "Optionally, enter a unique name for your new subnet:>     Name         Region     Status   \n",
                 "Enter the number of the zone where you want to create subnet: [1]> ",
                 "No keys were found.\nOptionally, enter a unique name for your new ssh key:> Enter public key file "
                 "path or content:> ",
                 "1   sg-new   new-sg"},
       .bodies = {R"({"image":{"id":"img-debian-12"},"keys":[{"id":"key-1"}],"name":"web-1",)"
                  R"("primary_network_interface":{"name":"eth0","security_groups":[{"id":"sg-new"}],)"
                  R"("subnet":{"id":"subnet-new"}},"profile":{"name":"bx2-2x8"},"resource_group":{"id":"rg-e2e"},)"
                  R"("vpc":{"id":"vpc-new"},"zone":{"name":"us-south-2"}})"}},
  });
  // The last dialogue's requests stay recorded after Run returns, so its creations are checked
  // here.
  EXPECT_EQ(Bodies("POST", "/v1/vpcs"), std::vector<std::string>{R"({"name":"new-vpc"})"});
  // 256 addresses are asked for although no answer gave a count.
  EXPECT_EQ(Bodies("POST", "/v1/subnets"),
            std::vector<std::string>{R"({"name":"new-sn","total_ipv4_address_count":256,"vpc":{"id":"vpc-new"},)"
                                     R"("zone":{"name":"us-south-2"}})"});
  EXPECT_EQ(Bodies("POST", "/v1/keys"), std::vector<std::string>{R"({"name":"me","public_key":"ssh-rsa FROMFILE me@host"})"});
  Run({
      {.name = "a dedicated host's zone without subnets: the subnet goes there, no zone question",
       .flags = {"DEDICATED_HOST"},
       .seed =
           [&] {
             SeedAccount();
             // Removing subnet-b leaves the host's zone, us-south-2, without a subnet, so the
             // dialogue creates one there without asking for a zone.
             api_.Remove("/v1/subnets", "subnet-b");
             SeedHost();
             // The new subnet now belongs to vpc-1, the VPC this account already has.
             subnet_made("vpc-1", "web-vpc");
           },
       .answers = {"web-1", "2", "2", "", "", "", "", "sn-2"},
       .shown = {"This will create a new subnet under VPC web-vpc\n"},
       .not_shown = {"zone where you want to create subnet"},
       .bodies = {R"({"image":{"id":"img-debian-12"},"keys":[{"id":"key-1"}],"name":"web-1",)"
                  R"("placement_target":{"id":"dh-1"},"primary_network_interface":{"name":"eth0",)"
                  R"("security_groups":[{"id":"vpc-1-sg"}],"subnet":{"id":"subnet-new"}},"profile":{"name":"bx2d-2x8"},)"
                  R"("resource_group":{"id":"rg-e2e"},"vpc":{"id":"vpc-1"},"zone":{"name":"us-south-2"}})"}},
  });
  // Dialogue cleared the earlier requests, so only sn-2's POST is left.
  EXPECT_EQ(Bodies("POST", "/v1/subnets"),
            std::vector<std::string>{R"({"name":"sn-2","total_ipv4_address_count":256,"vpc":{"id":"vpc-1"},)"
                                     R"("zone":{"name":"us-south-2"}})"});
  Run({
      {.name = "a subnet that ends failed stops the dialogue",
       .seed =
           [this] {
             // A VPC and no subnets: the dialogue goes on to create a subnet, and the scripted
             // reply reports it failed.
             AddVpc("vpc-b", "beta");
             server_.Script("POST", "/v1/subnets", fake::Reply::Json(201, R"({"id":"subnet-bad","status":"failed"})"));
           },
       .answers = {"web-1", "", "", "", "", "", ""},
       .not_shown = {"private IP address"},
       .err = "FAILED\nFailed to create subnet.\n\n",
       .status = 1},
  });
}

// On a terminal: each question waits for its answer, typed as a user would.
TEST_F(InstanceDialogueE2E, OnATerminal) {
  SeedAccount();
  // Each pair is the text to wait for on the screen and the keys to type then. Profile 2 and group
  // 1 are the answers the body checks below.
  const std::vector<std::pair<const char*, const char*>> steps = {
      {"name for your instance:>", "web-1"},
      {"image that you want to select: [1]>", ""},
      {"instance profile that you want to select: [1]>", "2"},
      {"primary network interface: [eth0]>", ""},
      {"for the primary network interface: [1]>", ""},
      {"for your network interface:>", ""},
      {"security groups that you want to select: [2]>", "1"},
      {"secondary network interface? [y/N]>", ""},
      {"boot volume setting? [y/N]>", ""},
      {"add a data volume? [y/N]>", ""},
      {"user data for your instance:>", ""},
      {"keys that you want to select: [1]>", ""},
      {"resource group that you want to select: [1]>", ""},
      {"Are you ready to create this instance? [Y/n]>", "y"},
  };
  // The tmux session is rooted in the fixture's directory.
  Tmux tmux(home_.Dir());
  // A missing or unstartable tmux skips the test rather than failing it.
  if (!dialogue_kit::AnswerOnTerminal(home_, "instance-create -i", steps, tmux))
    GTEST_SKIP() << "tmux is missing or cannot start";
  auto bodies = Bodies("POST", "/v1/instances");
  ASSERT_EQ(bodies.size(), 1u);
  auto body = nlohmann::json::parse(bodies[0]);
  // Answer 2 in the profile listing is bx2d-2x8.
  EXPECT_EQ(body["profile"]["name"], "bx2d-2x8");
  // Answer 1 picks sg-web alone instead of the default vpc-1-sg.
  EXPECT_EQ(body["primary_network_interface"]["security_groups"], nlohmann::json::parse(R"([{"id":"sg-web"}])"));
}

}  // namespace qv::e2e::instance_cases

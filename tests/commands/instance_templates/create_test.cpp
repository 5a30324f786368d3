// The two template create commands (itc, itc-st): the instance commands' prototype
// builder in template mode, and in the mode where every input is an optional override.
#include "commands/instance_groups/ig_fixture.hpp"

namespace qv::e2e::ig_cases {

const std::string kTemplatePost = "POST /v1/instance/templates ";
const std::string kMyTemplateBody =
    R"({"image":{"id":"img-1"},"name":"my-tpl","primary_network_interface":{"name":"primary","subnet":{"id":"sub-1"}},"profile":{"name":"bx2-2x8"},"resource_group":{"id":"rg-e2e"},"vpc":{"id":"vpc-1"},"zone":{"name":"us-south-1"}})";

const std::string kNoInterfaceJSON =
    "FAILED\nUnable to unmarshal network interface attachment json: invalid JSON: parse error at line 1, column 1: "
    "syntax error while parsing value - unexpected end of input; expected '[', '{', or a literal\n\n\n";

// Each case runs the binary with `args`, seeds the fake first when `seed` is set, and compares
// stdout, stderr, exit status, the help topic printed after a usage error, and the recorded
// writes. A write is the method, the path, a space, then the body.
TEST_F(InstanceGroupE2E, TemplateCreate) {
  // The VPC is seeded with ID vpc-1 and name web-vpc, so `--vpc-name web-vpc` in the second case
  // resolves to vpc-1 in the posted body.
  auto network = [this] { AddVpc("vpc-1", "web-vpc"); };
  // The cases "no image" and "too few inputs" fail as usage errors with status 2 and record no
  // write. The non-UTF-8 user data case fails with status 1 before any request: byte 3 is the 0xE9
  // after "caf", counted from 0.
  RunCases({
      {.name = "positional inputs",
       .args = {"instance-template-create", "my-tpl", "vpc-1", "us-south-1", "bx2-2x8", "sub-1", "--image-id", "img-1"},
       .seed = network,
       .out = "Creating instance template my-tpl in resource group Default" + kWho +
              TemplateView("r1-fake", "my-tpl", "rg-e2e"),
       .writes = {kTemplatePost + kMyTemplateBody}},
      {.name = "by options, the VPC by name, keys",
       .args = {"itc", "--name", "my-tpl", "--vpc-name", "web-vpc", "--zone", "us-south-1", "--profile", "bx2-2x8",
                "--subnet-id", "sub-1", "--image-id", "img-1", "--key-ids", "k1,k2", "-q"},
       .seed = network,
       .out = "                               \n"
              "ID                          r2-fake   \n"
              "Name                        my-tpl   \n"
              "CRN                         crn:v1:fake:public:is::a/fake::r2-fake   \n"
              "Resource group              rg-e2e   \n"
              "Image                       img-1   \n"
              "VPC                         vpc-1   \n"
              "Zone                        us-south-1   \n"
              "Profile                     bx2-2x8   \n"
              "Keys                        Key IDs      \n"
              "                            k1      \n"
              "                            k2      \n"
              "                               \n"
              "Primary Network Interface   Name      Subnet ID   Security Groups   Source IP Spoofing      \n"
              "                            primary   sub-1                         -      \n"
              "                               \n"
              "Created                     2024-01-02T03:04:05+00:00   \n",
       .writes =
           {kTemplatePost +
            R"({"image":{"id":"img-1"},"keys":[{"id":"k1"},{"id":"k2"}],"name":"my-tpl","primary_network_interface":{"name":"primary","subnet":{"id":"sub-1"}},"profile":{"name":"bx2-2x8"},"resource_group":{"id":"rg-e2e"},"vpc":{"id":"vpc-1"},"zone":{"name":"us-south-1"}})"}},
      {.name = "no image",
       .args = {"itc", "my-tpl", "vpc-1", "us-south-1", "bx2-2x8", "sub-1"},
       .seed = network,
       .err = Usage("option for --image-id is required."),
       .status = 2,
       .help = "itc"},
      {.name = "inline user data that is not UTF-8: nothing sent",
       .args = {"itc", "my-tpl", "vpc-1", "us-south-1", "bx2-2x8", "sub-1", "--image-id", "img-1", "--user-data",
                "caf\xe9"},
       .seed = network,
       .err = "FAILED\ninvalid UTF-8 at byte 3\n\n",
       .status = 1},
      {.name = "too few inputs", .args = {"itc", "my-tpl", "vpc-1"}, .err = kMissing, .status = 2, .help = "itc"},
      {.name = "a name already taken: the API error alone",
       .args = {"itc", "my-tpl", "vpc-1", "us-south-1", "bx2-2x8", "sub-1", "--image-id", "img-1"},
       .seed =
           [&] {
             // This case expects the POST to be sent and rejected by the fake with 400
             // name_in_use. The progress line still reaches stdout, and stderr holds the API error
             // with no FAILED wrapper of the command's own.
             network();
             AddTemplate("tpl-1", "my-tpl");
           },
       .out = "Creating instance template my-tpl in resource group Default" + kWho,
       .err = APIError(400, "name_in_use", "A template is named my-tpl"),
       .status = 1,
       .writes = {kTemplatePost + kMyTemplateBody}},
  });
}

// The prototype builder runs here with every input optional. With only the source given, the body
// carries just the source template and the targeted group's ID. The progress line then shows an
// empty name between two spaces.
TEST_F(InstanceGroupE2E, TemplateCreateFromSource) {
  // This seeds vpc-1 and the fixture's default template, which the cases reach as tpl-1.
  auto source = [this] {
    AddVpc("vpc-1", "web-vpc");
    AddTemplate();
  };
  // The last two cases use no seed, so tpl-9 is unknown and the fake answers 400 bad_template.
  // Their bodies are identical, which shows that an empty `--boot-volume` or `--volume-attach` is
  // dropped as if not given. An empty interface flag instead fails to parse with kNoInterfaceJSON.
  RunCases({
      {.name = "only the source: nothing else but the targeted group is sent",
       .args = {"instance-template-create-override-source-template", "--source-template-id", "tpl-1"},
       .seed = source,
       .out = "Creating instance template  in resource group Default" + kWho +
              TemplateView("r1-fake", "template-1", "rg-e2e"),
       .writes = {kTemplatePost + R"({"resource_group":{"id":"rg-e2e"},"source_template":{"id":"tpl-1"}})"}},
      {.name = "overrides",
       .args = {"itc-st", "--source-template-id", "tpl-1", "--name", "copy", "--profile", "bx2d-2x8", "--zone",
                "us-south-2", "--vpc-id", "vpc-2", "--subnet-id", "sub-2", "--image-id", "img-2", "-q"},
       .seed =
           [&] {
             // Every override must name something the fake knows: a second VPC, a subnet that lies
             // in vpc-2 and zone us-south-2 to match the flags, and the image img-2.
             source();
             AddVpc("vpc-2", "db-vpc");
             api_.Seed("/v1/subnets", {{"id", "sub-2"}, {"vpc", {{"id", "vpc-2"}}}, {"zone", {{"name", "us-south-2"}}}});
             api_.Seed("/v1/images", {{"id", "img-2"}, {"name", "other"}});
           },
       .out = TemplateView("r2-fake", "copy", "rg-e2e", "img-2", "vpc-2", "us-south-2", "bx2d-2x8", "sub-2"),
       .writes =
           {kTemplatePost +
            R"({"image":{"id":"img-2"},"name":"copy","primary_network_interface":{"name":"primary","subnet":{"id":"sub-2"}},"profile":{"name":"bx2d-2x8"},"resource_group":{"id":"rg-e2e"},"source_template":{"id":"tpl-1"},"vpc":{"id":"vpc-2"},"zone":{"name":"us-south-2"}})"}},
      {.name = "without the source, after the builder's checks and progress line",
       .args = {"itc-st", "--name", "copy"},
       .seed = source,
       .out = "Creating instance template copy in resource group Default" + kWho,
       .err = Usage("option for --source-template-id is required."),
       .status = 2,
       .help = "itc-st"},
      {.name = "a malformed boot volume is reported before the missing source",
       .args = {"itc-st", "--boot-volume", "{bad"},
       .err = "FAILED\nUnable to unmarshal boot volume attachment json: invalid JSON: parse error at line 1, column "
              "2: syntax error while parsing object key - invalid literal; last read: '{b'; expected string "
              "literal\n\n\n",
       .status = 1},
      {.name = "an empty primary interface: no JSON, nothing sent",
       .args = {"itc-st", "--source-template-id", "tpl-1", "--primary-network-interface", ""},
       .seed = source,
       .err = kNoInterfaceJSON,
       .status = 1},
      {.name = "an empty secondary interface list: no JSON, nothing sent",
       .args = {"itc-st", "--source-template-id", "tpl-1", "--network-interface", ""},
       .seed = source,
       .err = kNoInterfaceJSON,
       .status = 1},
      {.name = "an empty boot volume and volume list are not given",
       .args = {"itc-st", "--source-template-id", "tpl-9", "--boot-volume", "", "--volume-attach", "", "-q"},
       .err = QuietAPIError(400, "bad_template", "Instance template tpl-9 not found"),
       .status = 1,
       .writes = {kTemplatePost + R"({"resource_group":{"id":"rg-e2e"},"source_template":{"id":"tpl-9"}})"}},
      {.name = "an unknown source",
       .args = {"itc-st", "--source-template-id", "tpl-9", "-q"},
       .err = QuietAPIError(400, "bad_template", "Instance template tpl-9 not found"),
       .status = 1,
       .writes = {kTemplatePost + R"({"resource_group":{"id":"rg-e2e"},"source_template":{"id":"tpl-9"}})"}},
  });
}

}  // namespace qv::e2e::ig_cases

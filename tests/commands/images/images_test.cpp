// The image commands (images, image, image-create, image-update, image-delete) in the
// real binary against the fake: one table of cases per command.
#include "commands/images/image_fixture.hpp"

namespace qv::e2e::image_cases {
namespace {

// Printed unless -q is given; the targeted group appears by its name, Default.
const std::string kListing =
    "Listing images for generation 2 compute in resource group Default and region us-south" + kWho;
// The table of the images of List, whose names are at most five letters long.
const std::string kHead =
    "ID      Name    Status      Arch    OS name           OS version      File size(GB)   Visibility   Owner type   "
    "Encryption   Resource group   \n";
// Each row's widths follow kHead: the Name column is the longest name plus three spaces, "alpha"
// giving 5 + 3 = 8. rg-e2e shows as Default, and an image with no file shows "-" for its size.
const std::string kRowB =
    "img-b   beta    available   amd64   debian-12-amd64   12.x Bookworm   -               private      user         "
    "none         Default   \n";
// img-n was seeded without a name, shown as "-".
const std::string kRowN =
    "img-n   -       available   amd64   debian-12-amd64   12.x Bookworm   -               private      user         "
    "none         Default   \n";
const std::string kRowA =
    "img-a   alpha   available   s390x   debian-12-s390x   12.x Bookworm   -               private      user         "
    "none         Default   \n";
// Named "aaa", so it would lead by name alone; its pending status puts it last, showing that
// status outranks name in the sort.
const std::string kRowP =
    "img-p   aaa     pending     amd64   debian-12-amd64   12.x Bookworm   -               private      user         "
    "none         Default   \n";
// The only image in rg-other, listed under that group's name, Other.
const std::string kRowO =
    "img-o   other   available   amd64   debian-12-amd64   12.x Bookworm   -               private      user         "
    "none         Other   \n";

// A public image of the provider, with a file of 1 GB and a group that the list does
// not name (public images keep the group as the API gives it).
nlohmann::json PublicImage() {
  // The size of 1 appears in the File size column; the name, operating system and status come from
  // AddImage's defaults and the fake.
  return {{"owner_type", "provider"},
          {"visibility", "public"},
          {"file", {{"checksums", {{"sha256", "abc123"}}}, {"size", 1}}},
          {"resource_group", {{"id", "rg-provider"}}}};
}

// Bad --owner-type, --visibility, --provisionable or --output values are usage errors that exit 2
// with help. An unknown group name exits 1 without help. A scripted 500 on the list request prints
// the listing line, then the failure.
TEST_F(ImageE2E, List) {
  // Six images spread over two groups, two architectures, two statuses, one missing name and one
  // public provider image.
  auto spread = [this] {
    AddImage("img-a", "alpha", "rg-e2e", {{"operating_system", OS("debian-12-s390x")}});
    AddImage("img-p", "aaa", "rg-e2e", {{"status", "pending"}});
    AddImage("img-n", "", "rg-e2e");
    AddImage("img-b", "beta");
    AddImage("img-o", "other", "rg-other");
    AddImage("img-u", "pub", "", PublicImage());
  };
  // The default listing holds the public image plus the targeted group's: pub, then beta and
  // unnamed img-n (available, amd64), alpha (s390x), aaa (pending). With all groups and private
  // only, other joins and pub drops out. Asking for PUBLIC ignores the group, so pub is the
  // longest name and the Name column narrows to 4 + 3 = 7.
  RunCases({
      {.name = "public images and the targeted group's, by visibility, status, architecture, name",
       .args = {"images"},
       .seed = spread,
       .out = kListing + kHead +
              "img-u   pub     available   amd64   debian-12-amd64   12.x Bookworm   1               public       "
              "provider     none         rg-provider   \n" +
              kRowB + kRowN + kRowA + kRowP},
      {.name = "all groups",
       .args = {"images", "--all-resource-groups", "--visibility", "private", "-q"},
       .seed = spread,
       .out = kHead + kRowB + kRowO + kRowN + kRowA + kRowP},
      {.name = "public only: the line names no group, and none filters",
       .args = {"images", "--visibility", "PUBLIC", "--resource-group-name", "Other"},
       .seed = spread,
       .out = "Listing images for generation 2 compute in region us-south" + kWho +
              "ID      Name   Status      Arch    OS name           OS version      File size(GB)   Visibility   "
              "Owner type   Encryption   Resource group   \n"
              "img-u   pub    available   amd64   debian-12-amd64   12.x Bookworm   1               public       "
              "provider     none         rg-provider   \n"},
      {.name = "a group by name",
       .args = {"images", "--resource-group-name", "Other", "--owner-type", "user", "-q"},
       .seed = spread,
       .out = kHead + kRowO},
      {.name = "none", .args = {"images"}, .out = kListing + "No images were found\n"},
      {.name = "none as JSON", .args = {"images", "--output", "JSON"}, .out = "[]"},
      {.name = "API error",
       .args = {"images"},
       .seed = [this] { server_.Script("GET", "/v1/images", fake::RegionalApi::Error(500, "internal_error", "down")); },
       .out = kListing,
       .err = "FAILED\nFailed to list images.\n\n" + APIFailure(500, "internal_error", "down"),
       .status = 1},
      {.name = "an owner type that is not one",
       .args = {"images", "--owner-type", "vendor"},
       .err = Usage("Options for owner-type are all, provider, user."),
       .status = 2,
       .help = "images"},
      {.name = "a visibility that is not one",
       .args = {"images", "--visibility", "shared"},
       .err = Usage("Options for visibility are all, public, private."),
       .status = 2,
       .help = "images"},
      {.name = "a provisionable value that is not one",
       .args = {"images", "--provisionable", "maybe"},
       .err = Usage("Options for provisionable are true, false, all."),
       .status = 2,
       .help = "images"},
      {.name = "no group of that name",
       .args = {"images", "--resource-group-name", "Nope"},
       .err = "FAILED\nNo resource group found\n\n",
       .status = 1},
      {.name = "bad output format",
       .args = {"images", "--output", "yaml"},
       .err = Usage("Invalid output format, only JSON is supported now."),
       .status = 2,
       .help = "images"},
  });
}

// What the filters send: each only when given, lower-cased; "all" sends none, but
// provisionable "all" asks for both.
TEST_F(ImageE2E, ListFilters) {
  // Each row gives extra arguments and the query expected once version and generation are
  // stripped.
  struct Row {
    std::vector<std::string> args;
    std::string query;
  };
  // The first row, with no filter, shows that only version and generation are sent by default.
  const Row rows[] = {
      {{}, ""},
      {{"--visibility", "PUBLIC"}, "visibility=public"},
      {{"--visibility", "all", "--owner-type", "All"}, ""},
      {{"--owner-type", "Provider"}, "owner_type=provider"},
      {{"--provisionable", "all"}, "provisionable=true%2Cfalse"},
      {{"--provisionable", "FALSE"}, "provisionable=false"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.query);
    // Requests are cleared per row, so the single GET counted below belongs to this run.
    server_.ClearRequests();
    std::vector<std::string> args = {"images", "-q"};
    args.insert(args.end(), row.args.begin(), row.args.end());
    RunResult r = home_.Qv(args);
    ASSERT_EQ(r.status, 0) << r.err;
    auto gets = server_.RequestsTo("GET", "/v1/images");
    ASSERT_EQ(gets.size(), 1u);
    std::string query = gets[0].query;
    // Erases each fixed parameter with its trailing '&'. For
    // "visibility=public&version=v&generation=2", the first pass leaves
    // "visibility=public&generation=2". The second finds no '&' after and erases to the end,
    // leaving "visibility=public&".
    for (const char* fixed : {"version=", "generation="}) {
      size_t at = query.find(fixed);
      ASSERT_NE(at, std::string::npos) << query;
      size_t end = query.find('&', at);
      query.erase(at, end == std::string::npos ? std::string::npos : end - at + 1);
    }
    // Drops the '&' left when the fixed parameters came last, finishing that example as
    // "visibility=public".
    if (!query.empty() && query.back() == '&') query.pop_back();
    EXPECT_EQ(query, row.query);
  }
}

// Every page is read: 120 images over three pages of 50, all in the list.
TEST_F(ImageE2E, ListPastOnePage) {
  // IDs are zero-padded to three digits, img-000 to img-119, so their text order matches their
  // numeric order.
  for (int i = 0; i < 120; ++i) {
    char id[16];
    std::snprintf(id, sizeof id, "img-%03d", i);
    AddImage(id, std::string("n-") + id);
  }
  // Not run through RunCases, so the fake's own provider image survives the seeding and is
  // counted.
  RunResult r = home_.Qv({"images", "--json", "-q"});
  ASSERT_EQ(r.status, 0) << r.err;
  auto list = nlohmann::json::parse(r.out);
  ASSERT_EQ(list.size(), 121u);               // the fake's own provider image too
  EXPECT_EQ(list[0]["id"], "img-debian-12");  // public first
  EXPECT_EQ(list[1]["id"], "img-000");
  EXPECT_EQ(list[120]["id"], "img-119");
  EXPECT_EQ(list[1]["resource_group"]["name"], "Default");  // the names filled in are in the JSON too
  // Three GET requests show that the listing followed every page rather than stopping after the
  // first.
  EXPECT_EQ(server_.RequestsTo("GET", "/v1/images").size(), 3u);
}

// The view of a full image: status reasons, source volume, dates, file and key.
nlohmann::json FullImage() {
  // status_reasons is a list holding one object, hence the triple braces; each member here adds a
  // row to kFullView.
  return {{"status", "deprecated"},
          {"status_reasons",
           {{{"code", "encryption_key_deleted"}, {"message", "The key is gone"}, {"more_info", "https://x"}}}},
          {"source_volume", {{"id", "vol-9"}, {"name", "boot-vol"}}},
          {"deprecated_at", "2025-06-01T00:00:00Z"},
          {"file", {{"checksums", {{"sha256", "abc123"}}}, {"size", 100}}},
          {"encryption", "user_managed"},
          {"encryption_key", {{"crn", "crn:v1:key:1"}}},
          {"required_image_flags", {"flag-a", "flag-b"}}};
}

// Labels pad to "Operating system" plus three; the deprecation time given with Z prints with
// +00:00.
const std::string kFullView =
    "                      \n"
    "ID                 img-f   \n"
    "Name               full   \n"
    "CRN                crn:v1:fake:public:is::a/fake::img-f   \n"
    "Status             deprecated   \n"
    "Status reason      Code                     Message           More info      \n"
    "                   encryption_key_deleted   The key is gone   https://x      \n"
    "                      \n"
    "Operating system   Name              Architecture   Vendor   Version         Dedicated host only      \n"
    "                   debian-12-amd64   amd64          Debian   12.x Bookworm   false      \n"
    "                      \n"
    "Source volume      ID      Name      \n"
    "                   vol-9   boot-vol      \n"
    "                      \n"
    "Created            2024-01-02T03:04:05+00:00   \n"
    "Deprecated at      2025-06-01T00:00:00+00:00   \n"
    "Visibility         private   \n"
    "Owner type         user   \n"
    "SHA256 Checksum    abc123   \n"
    "File size(GB)      100   \n"
    "Encryption         user_managed   \n"
    "Encryption key     crn:v1:key:1   \n"
    "Resource group     rg-e2e   \n";

// A name with no match fails with its own message and no "Getting" line. An unknown ID reaches the
// API, and its 404 is printed with no "Failed to" line.
TEST_F(ImageE2E, Get) {
  auto full = [this] { AddImage("img-f", "full", "rg-e2e", FullImage()); };
  RunCases({
      {.name = "by ID", .args = {"image", "img-f"}, .seed = full, .out = "Getting image img-f" + kWho + kFullView},
      {.name = "by name", .args = {"image", "-n", "full", "-q"}, .seed = full, .out = kFullView},
      {.name = "a bare image: no optional rows, '-' for a file of 0",
       .args = {"image", "--id", "img-b", "-q"},
       .seed =
           [this] {
             // A null operating_system removes the OS rows, and group "" leaves the group to the
             // fake, which shows its default group ID. Labels narrow to "Resource group" plus
             // three, 17 columns.
             AddImage("img-b", "bare", "", {{"operating_system", nullptr}});
           },
       .out = "                    \n"
              "ID               img-b   \n"
              "Name             bare   \n"
              "CRN              crn:v1:fake:public:is::a/fake::img-b   \n"
              "Status           available   \n"
              "Created          2024-01-02T03:04:05+00:00   \n"
              "Visibility       private   \n"
              "Owner type       user   \n"
              "File size(GB)    -   \n"
              "Encryption       none   \n"
              "Resource group   " +
              std::string(fake::kDefaultGroupID) + "   \n"},
      {.name = "unknown",
       .args = {"image", "img-x"},
       .out = "Getting image img-x" + kWho,
       .err = APIFailure(404, "not_found", "Resource img-x not found"),
       .status = 1},
      {.name = "no image of that name",
       .args = {"image", "-n", "nope"},
       .err = "FAILED\nCan not find the resource with name: nope\n\n",
       .status = 1},
      {.name = "no image",
       .args = {"image"},
       .err = Usage("Missing required parameters. Please check help."),
       .status = 2,
       .help = "image"},
  });
}

// The JSON keeps members the table leaves out, such as required_image_flags, in their stored form.
TEST_F(ImageE2E, GetJSONKeepsTheRecord) {
  AddImage("img-f", "full", "rg-e2e", FullImage());
  RunResult r = home_.Qv({"image", "img-f", "--output", "JSON"});
  ASSERT_EQ(r.status, 0) << r.err;
  auto image = nlohmann::json::parse(r.out);
  EXPECT_EQ(image["id"], "img-f");
  EXPECT_EQ(image["status_reasons"][0]["code"], "encryption_key_deleted");
  EXPECT_EQ(image["file"]["size"], 100);
  EXPECT_EQ(image["required_image_flags"], nlohmann::json({"flag-a", "flag-b"}));
}

// The rows that features add: provisionable and the required image flags (an empty
// list is an empty cell).
TEST_F(ImageE2E, GetRowsByFeature) {
  // With encryption off, the Encryption row goes. The longest label becomes "Required image
  // flags", 20 + 3 = 23 columns.
  home_.SetEnv("CORVANECLOUD_QV_FEATURE_IMAGE_OBSOLETE", "true");
  home_.SetEnv("CORVANECLOUD_QV_FEATURE_BARE_METAL_SERVER", "true");
  home_.SetEnv("CORVANECLOUD_QV_FEATURE_ENCRYPTED_IMAGE", "false");
  // provisionable false must print as "false"; with no flags member, the flags cell stays empty.
  AddImage("img-b", "bare", "rg-e2e", {{"operating_system", nullptr}, {"provisionable", false}});
  RunResult r = home_.Qv({"image", "img-b", "-q"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "                          \n"
            "ID                     img-b   \n"
            "Name                   bare   \n"
            "CRN                    crn:v1:fake:public:is::a/fake::img-b   \n"
            "Status                 available   \n"
            "Provisionable          false   \n"
            "Required image flags      \n"
            "Created                2024-01-02T03:04:05+00:00   \n"
            "Visibility             private   \n"
            "Owner type             user   \n"
            "File size(GB)          -   \n"
            "Resource group         rg-e2e   \n");
}

// The numbered list of the creation dialogues: only that architecture, numbered in the
// order returned. The list column of encryption follows its feature.
TEST_F(ImageE2E, ListWithoutEncryptionColumn) {
  // With the encryption feature off, the Encryption column leaves both the header and the rows;
  // Name is 7 wide for "beta".
  home_.SetEnv("CORVANECLOUD_QV_FEATURE_ENCRYPTED_IMAGE", "false");
  AddImage("img-b", "beta");
  RunResult r = home_.Qv({"images", "-q", "--all-resource-groups", "--visibility", "private"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "ID      Name   Status      Arch    OS name           OS version      File size(GB)   Visibility   Owner "
            "type   Resource group   \n"
            "img-b   beta   available   amd64   debian-12-amd64   12.x Bookworm   -               private      user  "
            "       Default   \n");
}

}  // namespace
}  // namespace qv::e2e::image_cases

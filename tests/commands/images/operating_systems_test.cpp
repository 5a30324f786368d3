// The operating system commands (operating-systems, operating-system) in the real
// binary against the fake: one table of cases per command.
#include "commands/images/image_fixture.hpp"

namespace qv::e2e::image_cases {
namespace {

// Progress line printed to stdout before a listing; cases with -q or --json expect none of it,
// while the API-error case still expects it ahead of the failure on stderr.
const std::string kListingOS = "Listing operating systems for generation 2 compute in region us-south" + kWho;

// A page of the operating systems `items`, as the API gives it.
fake::Reply OSPage(nlohmann::json items) {
  // Wraps items under the operating_systems key with a limit of 50; the no-results cases pass an
  // empty array here.
  return fake::JsonReply(200, {{"operating_systems", std::move(items)}, {"limit", 50}});
}

// Six columns are always shown. 'Dedicated host only' appears once some system has that flag, and
// 'GPU supported' appears once some system lists a GPU.
TEST_F(ImageE2E, ListOperatingSystems) {
  // Each case seeds the fake when it needs to, runs the binary with args, and checks stdout,
  // stderr and the exit status. Usage-error cases also name their command in .help.
  RunCases({
      {.name = "the fake's three, in API order",
       .args = {"oses"},
       .out = kListingOS +
              "Name                 Arch    Display name                           Family             OS vendor   OS "
              "version              Dedicated host only   \n"
              "debian-12-amd64      amd64   Debian GNU/Linux 12.x Bookworm         Debian GNU/Linux   Debian      "
              "12.x Bookworm           false   \n"
              "debian-12-s390x      s390x   Debian GNU/Linux 12.x Bookworm         Debian GNU/Linux   Debian      "
              "12.x Bookworm           false   \n"
              "windows-2022-amd64   amd64   Windows Server 2022 Standard Edition   Windows Server     Microsoft   "
              "2022 Standard Edition   false   \n"},
      {.name = "six columns when no one has the optional fields",
       .args = {"oses", "-q"},
       .seed =
           [this] {
             // An empty display_name prints as a blank cell, while the absent family, vendor and
             // version print '-'. No system has the dedicated flag or a GPU list, so the table
             // stops at six columns.
             server_.Script("GET", "/v1/operating_systems",
                            OSPage({{{"name", "a-1"}, {"architecture", "amd64"}, {"display_name", ""}}}));
           },
       .out = "Name   Arch    Display name   Family   OS vendor   OS version   \n"
              "a-1    amd64                  -        -           -   \n"},
      {.name = "one GPU list and one dedicated flag add their columns; the others show '-'",
       .args = {"oses", "-q"},
       .seed =
           [this] {
             // a-1's list is joined with ', ', b-2's empty list leaves its GPU cell blank, and
             // c-3's missing list prints '-'. Only b-2 has the dedicated flag; the others get '-'.
             server_.Script(
                 "GET", "/v1/operating_systems",
                 OSPage({{{"name", "a-1"}, {"gpu_supported", {"nvidia", "amd"}}},
                         {{"name", "b-2"}, {"dedicated_host_only", true}, {"gpu_supported", nlohmann::json::array()}},
                         {{"name", "c-3"}}}));
           },
       .out = "Name   Arch   Display name   Family   OS vendor   OS version   Dedicated host only   GPU supported   \n"
              "a-1    -      -              -        -           -            -                     nvidia, amd   \n"
              "b-2    -      -              -        -           -            true                     \n"
              "c-3    -      -              -        -           -            -                     -   \n"},
      {.name = "none",
       .args = {"oses"},
       .seed = [this] { server_.Script("GET", "/v1/operating_systems", OSPage(nlohmann::json::array())); },
       .out = kListingOS + "No operating system is found\n"},
      {.name = "none as JSON",
       .args = {"oses", "--json"},
       .seed = [this] { server_.Script("GET", "/v1/operating_systems", OSPage(nlohmann::json::array())); },
       .out = "[]"},
      {.name = "API error",
       .args = {"oses"},
       .seed =
           [this] {
             // A 500 leaves the progress line on stdout, puts FAILED, the command's own message
             // and the API failure on stderr, and exits 1.
             server_.Script("GET", "/v1/operating_systems", fake::RegionalApi::Error(500, "internal_error", "down"));
           },
       .out = kListingOS,
       .err = "FAILED\nFailed to list operating systems.\n\n" + APIFailure(500, "internal_error", "down"),
       .status = 1},
      {.name = "bad output format",
       .args = {"oses", "--output", "yaml"},
       .err = Usage("Invalid output format, only JSON is supported now."),
       .status = 2,
       .help = "oses"},
  });
}

// Every page, in API order: 57 more operating systems than the fake's three.
TEST_F(ImageE2E, ListOperatingSystemsPastOnePage) {
  // Names run from os-00 to os-56; %02d keeps two digits, and the 16-byte buffer holds each name
  // plus its terminator.
  for (int i = 0; i < 57; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "os-%02d", i);
    images_.AddOperatingSystem({{"name", name}, {"architecture", "amd64"}});
  }
  // Upper-case JSON is accepted by --output, unlike yaml above.
  RunResult r = home_.Qv({"oses", "--output", "JSON"});
  ASSERT_EQ(r.status, 0) << r.err;
  auto list = nlohmann::json::parse(r.out);
  // The fake's three plus the 57 added gives 60, with the added ones after the fake's own: index 3
  // is os-00 and index 59 is os-56.
  ASSERT_EQ(list.size(), 60u);
  EXPECT_EQ(list[0]["name"], "debian-12-amd64");
  EXPECT_EQ(list[3]["name"], "os-00");
  EXPECT_EQ(list[59]["name"], "os-56");
  // Reading all 60 takes exactly two GET requests, so the command follows past the first page and
  // stops after the second.
  EXPECT_EQ(server_.RequestsTo("GET", "/v1/operating_systems").size(), 2u);
}

// Detail view shared by the positional and -n cases: a padding line, then one label and value per
// row. GPU supported is blank here, unlike the '-' an absent field gets in the 'bare' case.
const std::string kDebianView =
    "                         \n"
    "Name                  debian-12-amd64   \n"
    "Arch                  amd64   \n"
    "Display name          Debian GNU/Linux 12.x Bookworm   \n"
    "Family                Debian GNU/Linux   \n"
    "OS vendor             Debian   \n"
    "OS version            12.x Bookworm   \n"
    "Dedicated host only   false   \n"
    "GPU supported            \n";

// The name comes positionally or from -n. An unknown name prints only the API error, without the
// 'Failed to' line the list command adds. A missing name is a usage error with status 2.
TEST_F(ImageE2E, GetOperatingSystem) {
  RunCases({
      {.name = "by name",
       .args = {"os", "debian-12-amd64"},
       .out = "Getting operating system debian-12-amd64" + kWho + kDebianView},
      {.name = "by the name flag", .args = {"os", "-n", "debian-12-amd64", "-q"}, .out = kDebianView},
      {.name = "absent fields show '-'",
       .args = {"os", "bare", "-q"},
       .seed =
           [this] {
             // Reply holding only the name, so every other row, GPU supported included, shows '-'.
             server_.Script("GET", "/v1/operating_systems/bare", fake::JsonReply(200, {{"name", "bare"}}));
           },
       .out = "                         \n"
              "Name                  bare   \n"
              "Arch                  -   \n"
              "Display name          -   \n"
              "Family                -   \n"
              "OS vendor             -   \n"
              "OS version            -   \n"
              "Dedicated host only   -   \n"
              "GPU supported         -   \n"},
      {.name = "unknown: the API error alone",
       .args = {"os", "beos"},
       .out = "Getting operating system beos" + kWho,
       .err = APIFailure(404, "not_found", "Operating system beos not found"),
       .status = 1},
      {.name = "no name",
       .args = {"os"},
       .err = Usage("Missing required parameters. Please check help."),
       .status = 2,
       .help = "os"},
  });
}

// JSON output keeps the API's field names, such as vendor, and keeps an empty gpu_supported list
// as an empty array.
TEST_F(ImageE2E, GetOperatingSystemJSON) {
  RunResult r = home_.Qv({"os", "windows-2022-amd64", "--json"});
  ASSERT_EQ(r.status, 0) << r.err;
  auto os = nlohmann::json::parse(r.out);
  EXPECT_EQ(os["vendor"], "Microsoft");
  EXPECT_EQ(os["gpu_supported"], nlohmann::json::array());
}

}  // namespace
}  // namespace qv::e2e::image_cases

// The image and key list printers the creation dialogues number and choose from: the
// architecture filter, the orders (strict weak ones whatever the records hold) and
// the fingerprint cell.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>

#include "commands/images/display.hpp"
#include "commands/images/images.hpp"
#include "commands/keys/display.hpp"
#include "commands/keys/keys.hpp"
#include "sdk/config/core_config.hpp"
#include "sdk/plugin/plugin.hpp"
#include "unit/commands_common/helpers_fixture.hpp"

namespace qv::commands {
namespace {

using testing::Console;
using testing::Invocation;

// Builds an image that is private and available unless told otherwise; the operating system is
// only created when an architecture is given, so a nullopt arch leaves the whole OS field absent.
std::optional<models::Image> Img(std::string id, std::optional<std::string> name, std::optional<std::string> arch,
                                 std::optional<std::string> visibility = "private",
                                 std::optional<std::string> status = "available") {
  models::Image i;
  i.ID = std::move(id);
  i.Name = std::move(name);
  if (arch) i.OperatingSystem.emplace().Architecture = std::move(arch);
  i.Visibility = std::move(visibility);
  i.Status = std::move(status);
  return i;
}

// Joins the IDs with a trailing space, writing null for an empty record and ? for a record without
// ID, so expectations read like "i-p i-b ".
std::string IDs(const images::ImageList& list) {
  std::string out;
  for (const auto& i : list) out += (i ? i->ID.value_or("?") : "null") + " ";
  return out;
}

// A temporary host configuration for the command objects, and plain output.
class ListPrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process ID in the directory name keeps test processes run side by side from sharing one
    // configuration home.
    home_ = std::filesystem::temp_directory_path() / ("qv-list-printers-" + std::to_string(getpid()));
    std::filesystem::create_directories(home_);
    setenv("CORVANECLOUD_CONFIG_HOME", home_.c_str(), 1);
    // Created after the variable points at the temporary directory; the callback passed in ignores
    // every error.
    sdk::plugin::SetHostConfig(sdk::config::NewCoreConfig([](const Error&) {}));
    // Colors off keeps escape codes out of the expected text.
    sdk::terminal::SetColorsOff(true);
    plugin::CurrentGeneration = 2;
  }
  void TearDown() override {
    sdk::plugin::SetHostConfig(nullptr);
    unsetenv("CORVANECLOUD_CONFIG_HOME");
    std::filesystem::remove_all(home_);
  }

  Invocation Plain() { return Invocation({testing::TextFlag("output"), testing::SwitchFlag("json")}, {}); }

  std::filesystem::path home_;
  testing::FakeContext context_;
  Console console_;
};

TEST_F(ListPrinterTest, NumberedImagesOfOneArchitecture) {
  // The override holds for this test only; the expected header below is the one with the feature
  // off.
  testing::FeatureOverride encryption("ENCRYPTED_IMAGE", false);
  images::Images object(*console_.ui, context_);
  images::ImageList list{Img("i-s", "s390", "s390x"), Img("i-b", "beta", "amd64"), std::nullopt,
                         Img("i-x", "bare", std::nullopt), Img("i-p", "pub", "amd64", "public")};
  Invocation inv = Plain();
  // With the amd64 filter and numbering on, the s390x image, the empty record and the image
  // without architecture are dropped, and the public image comes before the private one; the
  // returned list holds just the rows printed.
  images::ImageList shown = object.PrintList(*inv.ctx, list, "amd64", true);
  EXPECT_EQ(IDs(shown), "i-p i-b ");
  EXPECT_EQ(
      console_.out.str(),
      "    ID    Name   Status      Arch    OS name   OS version   File size(GB)   Visibility   Owner type   "
      "Resource group   \n"
      "1   i-p   pub    available   amd64   -         -            -               public       -            -   \n"
      "2   i-b   beta   available   amd64   -         -            -               private      -            -   \n");
}

TEST_F(ListPrinterTest, ImagesWithoutArchitectureFilterKeepAll) {
  images::Images object(*console_.ui, context_);
  // The format value is upper case, yet the output below still parses as JSON.
  Invocation inv({testing::TextFlag("output"), testing::SwitchFlag("json")}, {"--output", "JSON"});
  // An empty filter keeps every image, and false prints without numbers.
  images::ImageList shown =
      object.PrintList(*inv.ctx, {Img("i-b", "b", "amd64"), Img("i-a", "a", std::nullopt)}, "", false);
  EXPECT_EQ(IDs(shown), "i-b i-a ");  // amd64 before no architecture
  EXPECT_EQ(nlohmann::json::parse(console_.out.str()).size(), 2u);
}

TEST_F(ListPrinterTest, NumberedKeysSortedInPlace) {
  keys::Keys object(*console_.ui, context_);
  auto key = [](std::string id, std::optional<std::string> name) {
    models::Key k;
    k.ID = std::move(id);
    k.Name = std::move(name);
    k.Fingerprint = "SHA256:" + *k.ID;
    return std::optional<models::Key>(k);
  };
  keys::KeyList list{key("k-3", std::nullopt), key("k-2", "b"), key("k-1", "B"), key("k-0", "b")};
  Invocation inv = Plain();
  // Keys are sorted in the caller's list itself and that same list is returned by reference, as
  // the address check shows.
  keys::KeyList& shown = object.PrintList(*inv.ctx, list, true);
  EXPECT_EQ(&shown, &list);
  std::string ids;
  for (const auto& k : list) ids += *k->ID + " ";
  // B sorts before b, equal names fall back to ID (k-0 before k-2), and the key without a name
  // comes last.
  EXPECT_EQ(ids, "k-1 k-0 k-2 k-3 ");
  // Each fingerprint is SHA256: plus the ID, so its cell is the ID cut after the colon with ..
  // appended.
  EXPECT_EQ(console_.out.str(),
            "    ID    Name   Type   Length   FingerPrint   Resource group   \n"
            "1   k-1   B      -      -        k-1..         -   \n"
            "2   k-0   b      -      -        k-0..         -   \n"
            "3   k-2   b      -      -        k-2..         -   \n"
            "4   k-3   -      -      -        k-3..         -   \n");
}

// Every triple of a mixed set keeps the order consistent, so that std::sort may use it:
// without the records that lack a key going last, public/absent/private would cycle.
TEST(ImageOrder, IsAStrictWeakOrder) {
  // The mix holds every kind of gap: an absent visibility, a record missing name, architecture and
  // status, two records equal but for ID, and an empty optional.
  const std::vector<std::optional<models::Image>> images = {
      Img("1", "z", "amd64", "public", "zz"),
      Img("2", "m", "amd64", std::nullopt, "mm"),
      Img("3", "a", "amd64", "private", "aa"),
      Img("4", std::nullopt, std::nullopt, "shared", std::nullopt),
      Img("5", "a", "s390x", "private", "aa"),
      Img("6", "a", "s390x", "private", "aa"),
      std::nullopt};
  auto less = images::ImageLess;
  for (const auto& a : images) {
    // Irreflexivity first, then over all 343 ordered triples the transitivity of less and of
    // equivalence, the properties std::sort needs.
    EXPECT_FALSE(less(a, a));
    for (const auto& b : images)
      for (const auto& c : images) {
        if (less(a, b) && less(b, c)) {
          EXPECT_TRUE(less(a, c));
        }
        // ab and bc mean the pair is equivalent: neither is less than the other.
        bool ab = !less(a, b) && !less(b, a), bc = !less(b, c) && !less(c, b);
        if (ab && bc) {
          EXPECT_TRUE(!less(a, c) && !less(c, a));
        }
      }
  }
  // Visibility, then status, architecture, name, ID.
  auto sorted = images;
  std::sort(sorted.begin(), sorted.end(), less);
  // Public first, then the private images by architecture then ID, then 2 and 4, and the empty
  // record last.
  EXPECT_EQ(IDs(sorted), "1 3 5 6 2 4 null ");
}

TEST(KeyFingerprintCell, CutAfterTheColon) {
  struct Row {
    std::optional<std::string> fingerprint;
    std::string cell;
  };
  // The cell is the text between the first colon and the next one, at most 16 characters, followed
  // by ..; with no colon the first 16 characters are kept; an empty or absent fingerprint gives -.
  const Row rows[] = {
      {"SHA256:abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnop.."},
      {"SHA256:short", "short.."},
      {"MD5:aa:bb:cc", "aa.."},
      {"SHA256:", ".."},
      {"no colon at all in this one", "no colon at all .."},
      {"", "-"},
      {std::nullopt, "-"},
  };
  for (const Row& row : rows) EXPECT_EQ(keys::ShortFingerprint(row.fingerprint), row.cell) << row.cell;
}

}  // namespace
}  // namespace qv::commands

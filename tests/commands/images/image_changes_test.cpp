// Image create, update and delete in the real binary against the fake: one table of
// cases per command, with the bodies sent.
#include "commands/images/image_fixture.hpp"

namespace qv::e2e::image_cases {
namespace {

// The file location passed with --file in the create cases; every body from such a case expects it
// back as the file href.
const std::string kFile = "stovan://us-south/bucket/image.qcow2";
const std::string kSources =
    "Options1 --source-volume, --encryption-key-volume, Options2 --file, --os-name, --encrypted-data-key, "
    "--encryption-key";

// The view of an image that a create from debian-12-amd64 gives; `extra` rows stand
// before "Created".
std::string NewImageView(const std::string& id, const std::string& name, const std::string& group = "rg-e2e",
                         const std::string& extra = "", const std::string& encryption = "none   \n",
                         const std::string& visibility = "private") {
  // Builds the single-image view with each label padded to the longest label plus three spaces:
  // "Operating system" is 16 characters, so labels take 19 columns. `encryption` carries its own
  // line end, so an encrypted case can put an "Encryption key" row after it. `group` is printed as
  // the ID the image holds, not as a group name.
  return "                      \n"
         "ID                 " +
         id + "   \nName               " + name + "   \nCRN                crn:v1:fake:public:is::a/fake::" + id +
         "   \n"
         "Status             available   \n"
         "Operating system   Name              Architecture   Vendor   Version         Dedicated host only      \n"
         "                   debian-12-amd64   amd64          Debian   12.x Bookworm   false      \n"
         "                      \n" +
         extra +
         "Created            2024-01-02T03:04:05+00:00   \n"
         "Visibility         " +
         visibility +
         "   \n"
         "Owner type         user   \n"
         "File size(GB)      -   \n"
         "Encryption         " +
         encryption + "Resource group     " + group + "   \n";
}

// Printed before the request unless -q is given, so the failing API cases still expect it on
// stdout. The targeted group appears here by its name, Default.
const std::string kCreating = "Creating image my-image in resource group Default" + kWho;

// The successful cases cover several sources. A file: the positional name wins over --name,
// required image flags keep their typed order b then a, and with no name none is sent, so the view
// shows the ID as the name. An encrypted file sends both keys. A volume, with or without a root
// key, takes the volume's operating system, since those bodies send none.
TEST_F(ImageE2E, Create) {
  // Fragments of the expected bodies. Members in every expected body are in alphabetical order:
  // encrypted_data_key, encryption_key, file, name, operating_system, required_image_flags,
  // resource_group, source_volume.
  const std::string file_body = R"("file":{"href":")" + kFile + R"("})";
  // Sent only with --file; a create from a volume leaves the operating system out of the body.
  const std::string os_body = R"("operating_system":{"name":"debian-12-amd64"})";
  // The default group's ID, sent in every body unless --resource-group-id names another, as
  // rg-other does in the no-name case.
  const std::string group_body = R"("resource_group":{"id":"rg-e2e"})";
  // Seeds vol-1 for the volume cases; its operating system is what the created image then reports.
  auto volume = [this] {
    api_.Seed("/v1/volumes", {{"id", "vol-1"}, {"name", "boot"}, {"operating_system", OS("debian-12-amd64")}});
  };
  // The extra rows of an image made from vol-1, placed before "Created".
  const std::string from_volume_view =
      "Source volume      ID      Name      \n"
      "                   vol-1   boot      \n"
      "                      \n";
  // The expected IDs run r1-fake to r6-fake across the six successful cases, so the wipe between
  // cases keeps the fake's ID sequence going. The usage cases exit 2, print help and list no
  // writes: both sources, neither, a root key or OS without its partner flag, and either file key
  // alone. An unmatched group name exits 1 with no "Creating" line. The API failures (404 volume,
  // 400 naming operating_system.name, 409 naming name) print that line, send the POST and then
  // fail.
  RunCases({
      {.name = "from a file",
       .args = {"image-create", "my-image", "--file", kFile, "--os-name", "debian-12-amd64"},
       .out = kCreating + NewImageView("r1-fake", "my-image"),
       .writes = {"POST /v1/images {" + file_body + R"(,"name":"my-image",)" + os_body + "," + group_body + "}"}},
      {.name = "the argument wins over --name; required flags in order",
       .args = {"image-create", "my-image", "--name", "other", "--file", kFile, "--os-name", "debian-12-amd64",
                "--required-image-flag", "b", "--required-image-flag", "a", "-q"},
       .out = NewImageView("r2-fake", "my-image"),
       .writes = {"POST /v1/images {" + file_body + R"(,"name":"my-image",)" + os_body +
                  R"(,"required_image_flags":["b","a"],)" + group_body + "}"}},
      {.name = "no name: none sent",
       .args = {"image-create", "--file", kFile, "--os-name", "debian-12-amd64", "--resource-group-id", "rg-other",
                "-q"},
       .out = NewImageView("r3-fake", "r3-fake", "rg-other"),
       .writes = {"POST /v1/images {" + file_body + "," + os_body + R"(,"resource_group":{"id":"rg-other"}})"}},
      {.name = "an encrypted file: both keys sent",
       .args = {"image-create", "my-image", "--file", kFile, "--os-name", "debian-12-amd64", "--encrypted-data-key",
                "ZGF0YQ==", "--encryption-key", "crn:v1:key:1", "-q"},
       .out =
           NewImageView("r4-fake", "my-image", "rg-e2e", "", "user_managed   \nEncryption key     crn:v1:key:1   \n"),
       .writes = {R"(POST /v1/images {"encrypted_data_key":"ZGF0YQ==","encryption_key":{"crn":"crn:v1:key:1"},)" +
                  file_body + R"(,"name":"my-image",)" + os_body + "," + group_body + "}"}},
      {.name = "from a volume with a root key",
       .args = {"image-create", "my-image", "--source-volume", "vol-1", "--encryption-key-volume", "crn:v1:key:2",
                "-q"},
       .seed = volume,
       .out = NewImageView("r5-fake", "my-image", "rg-e2e", from_volume_view,
                           "user_managed   \nEncryption key     crn:v1:key:2   \n"),
       .writes = {R"(POST /v1/images {"encryption_key":{"crn":"crn:v1:key:2"},"name":"my-image",)" + group_body +
                  R"(,"source_volume":{"id":"vol-1"}})"}},
      {.name = "from a volume: its operating system",
       .args = {"image-create", "my-image", "--source-volume", "vol-1", "-q"},
       .seed = volume,
       .out = NewImageView("r6-fake", "my-image", "rg-e2e", from_volume_view),
       .writes = {R"(POST /v1/images {"name":"my-image",)" + group_body + R"(,"source_volume":{"id":"vol-1"}})"}},
      {.name = "an unknown volume",
       .args = {"image-create", "my-image", "--source-volume", "vol-x"},
       .out = kCreating,
       .err = "FAILED\nFailed to create image.\n\n" + APIFailure(404, "not_found", "Volume vol-x not found"),
       .status = 1,
       .writes = {R"(POST /v1/images {"name":"my-image",)" + group_body + R"(,"source_volume":{"id":"vol-x"}})"}},
      {.name = "an unknown operating system",
       .args = {"image-create", "my-image", "--file", kFile, "--os-name", "beos"},
       .out = kCreating,
       .err = "FAILED\nFailed to create image.\n\n" +
              FieldFailure(400, "bad_operating_system", "Unknown operating system beos", "operating_system.name"),
       .status = 1,
       .writes = {"POST /v1/images {" + file_body + R"(,"name":"my-image","operating_system":{"name":"beos"},)" +
                  group_body + "}"}},
      {.name = "both ways",
       .args = {"image-create", "my-image", "--file", kFile, "--source-volume", "vol-1"},
       .err = Usage("Options for --source-volume, --encryption-key-volume are for creating image from source volume, "
                    "options --file, --os-name, --encrypted-data-key, --encryption-key for are for creating image "
                    "from file, those options are exclusive."),
       .status = 2,
       .help = "image-create"},
      {.name = "neither way",
       .args = {"image-create", "my-image"},
       .err = Usage("Missing the options for --source-volume, --encryption-key-volume are for creating image from "
                    "source volume, or the options --file, --os-name, --encrypted-data-key, --encryption-key for are "
                    "for creating image from file."),
       .status = 2,
       .help = "image-create"},
      {.name = "a root key without a volume",
       .args = {"image-create", "my-image", "--encryption-key-volume", "crn:v1:key:2"},
       .err = Usage("option for --source-volume is required."),
       .status = 2,
       .help = "image-create"},
      {.name = "an operating system without a file",
       .args = {"image-create", "my-image", "--os-name", "debian-12-amd64"},
       .err = Usage("The image file location is required, for example: "
                    "'stovan://na-south/custom-image-vpc-bucket/customImage-0.vhd'. Please check help."),
       .status = 2,
       .help = "image-create"},
      {.name = "a file without an operating system",
       .args = {"image-create", "my-image", "--file", kFile},
       .err = Usage("The operating system name is required, Please check help."),
       .status = 2,
       .help = "image-create"},
      {.name = "a data key without its root key",
       .args = {"image-create", "my-image", "--file", kFile, "--os-name", "debian-12-amd64", "--encrypted-data-key",
                "ZGF0YQ=="},
       .err = Usage("option for '--encryption-key' is required."),
       .status = 2,
       .help = "image-create"},
      {.name = "a root key without its data key",
       .args = {"image-create", "my-image", "--file", kFile, "--os-name", "debian-12-amd64", "--encryption-key",
                "crn:v1:key:1"},
       .err = Usage("option for '--encrypted-data-key' is required."),
       .status = 2,
       .help = "image-create"},
      {.name = "no group of that name: a plain failure",
       .args = {"image-create", "my-image", "--file", kFile, "--os-name", "debian-12-amd64", "--resource-group-name",
                "Nope"},
       .err = "FAILED\nNo resource group found\n\n",
       .status = 1},
      {.name = "a name in use",
       .args = {"image-create", "taken", "--file", kFile, "--os-name", "debian-12-amd64"},
       .seed = [this] { AddImage("img-t", "taken"); },
       .out = "Creating image taken in resource group Default" + kWho,
       .err = "FAILED\nFailed to create image.\n\n" +
              FieldFailure(409, "image_name_duplicate", "The name taken is in use", "name"),
       .status = 1,
       .writes = {"POST /v1/images {" + file_body + R"(,"name":"taken",)" + os_body + "," + group_body + "}"}},
  });
}

// The parsed output carries an operating system although the POST named only the volume, so the
// JSON is the fake's reply, not the request echoed.
TEST_F(ImageE2E, CreateJSONIsTheReply) {
  // Seeded directly, because this test does not go through RunCases and its wipe.
  api_.Seed("/v1/volumes", {{"id", "vol-1"}, {"name", "boot"}, {"operating_system", OS("debian-12-amd64")}});
  RunResult r = home_.Qv({"image-create", "my-image", "--source-volume", "vol-1", "--json"});
  // ASSERT stops before parsing when the command failed, since nlohmann's parse throws on output
  // that is not JSON.
  ASSERT_EQ(r.status, 0) << r.err;
  auto image = nlohmann::json::parse(r.out);
  EXPECT_EQ(image["name"], "my-image");
  EXPECT_EQ(image["source_volume"]["id"], "vol-1");
  EXPECT_EQ(image["operating_system"]["name"], "debian-12-amd64");
}

// By ID or by -n name, the PATCH goes to the image's ID. Without the visibility feature,
// --visibility is still accepted and sent unchanged, keeping the capital of "Shared", and the fake
// rejects it with 400.
TEST_F(ImageE2E, Update) {
  auto mine = [this] { AddImage("img-m", "mine"); };
  // Group "" gives the provider image no resource group; `extra` overrides its owner type and
  // visibility.
  auto provider = [this] { AddImage("img-p", "theirs", "", {{"owner_type", "provider"}, {"visibility", "public"}}); };
  // Printed with the ID as typed before the PATCH, so the failures that follow the request still
  // expect it.
  const std::string updating = "Updating image img-m" + kWho;
  // Both no-option cases name only --name, since visibility is not an update option here. The
  // output-only case expects the usage line without the "FAILED" prefix and trailing blank line
  // that Usage adds. Provider-owned (403) and unknown (404) images still have their PATCH sent.
  RunCases({
      {.name = "a new name",
       .args = {"image-update", "img-m", "--name", "renamed"},
       .seed = mine,
       .out = updating + NewImageView("img-m", "renamed"),
       .writes = {R"(PATCH /v1/images/img-m {"name":"renamed"})"}},
      {.name = "by name",
       .args = {"image-update", "-n", "mine", "--name", "renamed", "-q"},
       .seed = mine,
       .out = NewImageView("img-m", "renamed"),
       .writes = {R"(PATCH /v1/images/img-m {"name":"renamed"})"}},
      {.name = "the hidden visibility is still sent, as typed",
       .args = {"image-update", "img-m", "--visibility", "Shared"},
       .seed = mine,
       .out = updating,
       .err = "FAILED\nFailed to update image.\n\n" +
              FieldFailure(400, "bad_visibility", "The visibility must be private or public", "visibility"),
       .status = 1,
       .writes = {R"(PATCH /v1/images/img-m {"visibility":"Shared"})"}},
      {.name = "no option",
       .args = {"image-update", "img-m"},
       .seed = mine,
       .err = Usage("option for --name is required."),
       .status = 2,
       .help = "image-update"},
      {.name = "only the output option: nothing is sent",
       .args = {"image-update", "img-m", "--output", "JSON"},
       .seed = mine,
       .err = "Incorrect Usage: option for --name is required.\n",
       .status = 2,
       .help = "image-update"},
      {.name = "a provider image",
       .args = {"image-update", "img-p", "--name", "x"},
       .seed = provider,
       .out = "Updating image img-p" + kWho,
       .err = "FAILED\nFailed to update image.\n\n" +
              APIFailure(403, "image_not_owned", "The image img-p belongs to the provider"),
       .status = 1,
       .writes = {R"(PATCH /v1/images/img-p {"name":"x"})"}},
      {.name = "unknown",
       .args = {"image-update", "img-x", "--name", "x"},
       .out = "Updating image img-x" + kWho,
       .err = "FAILED\nFailed to update image.\n\n" + APIFailure(404, "not_found", "Image img-x not found"),
       .status = 1,
       .writes = {R"(PATCH /v1/images/img-x {"name":"x"})"}},
  });
}

// With IMAGE_VENDOR_PATCH the visibility is an update option of its own.
TEST_F(ImageE2E, UpdateVisibility) {
  // Set before RunCases, so every case below runs with the feature on; the usage error then names
  // both flags.
  home_.SetEnv("CORVANECLOUD_QV_FEATURE_IMAGE_VENDOR_PATCH", "true");
  auto mine = [this] { AddImage("img-m", "mine"); };
  // Visibility alone is enough; the view shows public and keeps the name and "none" for
  // encryption.
  RunCases({
      {.name = "visibility alone",
       .args = {"image-update", "img-m", "--visibility", "public", "-q"},
       .seed = mine,
       .out = NewImageView("img-m", "mine", "rg-e2e", "", "none   \n", "public"),
       .writes = {R"(PATCH /v1/images/img-m {"visibility":"public"})"}},
      {.name = "neither option",
       .args = {"image-update", "img-m"},
       .seed = mine,
       .err = Usage("One of these flags is required: '--name', '--visibility'"),
       .status = 2,
       .help = "image-update"},
  });
}

TEST_F(ImageE2E, Delete) {
  // Two user images in rg-e2e, used by every case but the last.
  auto two = [this] {
    AddImage("img-a", "alpha");
    AddImage("img-b", "beta");
  };
  // Each expected write is the method, the path, a space and the body, which is empty for a
  // DELETE.
  const std::string del_a = "DELETE /v1/images/img-a ", del_b = "DELETE /v1/images/img-b ";
  // Several IDs share one "Deleting" line and one confirmation prompt. The success line says
  // "images" only when more than one delete succeeded. Declining prints "Aborted." and sends
  // nothing. The JSON case lists a result per ID, with a null Error for a success, and exits 1
  // because img-x failed.
  RunCases({
      {.name = "two, forced: one line for both",
       .args = {"image-delete", "img-a", "img-b", "-f"},
       .seed = two,
       .out =
           "Deleting image img-a, img-b" + kWho + "OK\nDeletion request for images img-a, img-b has been accepted.\n",
       .writes = {del_a, del_b}},
      {.name = "one by name, confirmed",
       .args = {"image-delete", "-n", "beta"},
       .seed = two,
       .input = "y\n",
       .out = "This will delete image img-b and cannot be undone. Continue [y/N] ?> y\n"
              "Deleting image img-b" +
              kWho + "OK\nDeletion request for image img-b has been accepted.\n",
       .writes = {del_b}},
      {.name = "declined",
       .args = {"image-delete", "img-a", "img-b"},
       .seed = two,
       .input = "n\n",
       .out = "This will delete image img-a, img-b and cannot be undone. Continue [y/N] ?> n\nAborted.\n"},
      {.name = "JSON: every result, then the failure",
       .args = {"image-delete", "img-a", "img-x", "--output", "JSON"},
       .seed = two,
       .out = "[\n    {\n        \"id\": \"img-a\",\n        \"result\": true,\n        \"Error\": null\n    },\n"
              "    {\n        \"id\": \"img-x\",\n        \"result\": false,\n        \"Error\": {\n"
              "            \"StatusCode\": 404,\n            \"RawError\": {\n                \"Payload\": {\n"
              "                    \"errors\": [\n                        {\n"
              "                            \"code\": \"not_found\",\n"
              "                            \"message\": \"Image img-x not found\"\n                        }\n"
              "                    ],\n                    \"trace\": \"fake-trace\"\n                }\n"
              "            }\n        }\n    }\n]",
       .status = 1,
       .writes = {del_a, "DELETE /v1/images/img-x "}},
      {.name = "a pending image and a provider's",
       .args = {"image-delete", "img-a", "img-q", "img-p", "-f"},
       .seed =
           [this] {
             // Only img-a succeeds, so the OK line names it alone. One FAILED line lists both
             // failures, each followed by its own error block. The expected writes list img-p
             // before img-q, although the arguments give img-q first.
             AddImage("img-a", "alpha");
             // Status pending makes the fake answer this image's delete with 409.
             AddImage("img-q", "queued", "rg-e2e", {{"status", "pending"}});
             // Owner type provider draws a 403; group "" leaves it without a resource group.
             AddImage("img-p", "theirs", "", {{"owner_type", "provider"}});
           },
       .out = "Deleting image img-a, img-q, img-p" + kWho + "OK\nDeletion request for image img-a has been accepted.\n",
       .err = "FAILED\nFailed to delete image img-q, img-p.\n\n" +
              std::string("FAILED\nResponse HTTP Status Code: 409\nError code: image_pending\nError message: The "
                          "image img-q is still being created\nTrace ID: fake-trace\n\n"
                          "Response HTTP Status Code: 403\nError code: image_not_owned\nError message: The image "
                          "img-p belongs to the provider\nTrace ID: fake-trace\n\n\n"),
       .status = 1,
       .writes = {del_a, "DELETE /v1/images/img-p ", "DELETE /v1/images/img-q "}},
      {.name = "no image",
       .args = {"image-delete"},
       .err = Usage("Missing required parameters. Please check help."),
       .status = 2,
       .help = "image-delete"},
  });
}

// The create syntax by feature: the volume way and the keys of an encrypted file only
// when their features are on.
TEST_F(ImageE2E, CreateSyntaxByFeatures) {
  // Both features are switched together in each row, so the test checks the two usage shapes, all
  // on or all off, and not each feature alone.
  struct Row {
    const char* from_volume;
    const char* encrypted;
    std::string usage;
  };
  const Row rows[] = {
      {"true", "true",
       "IMAGE_NAME ([--file IMAGE_FILE_LOCATION --os-name OPERATING_SYSTEM_NAME [--encrypted-data-key "
       "ENCRYPTED_DATA_KEY --encryption-key ENCRYPTION_KEY]] | [--source-volume SOURCE_VOLUME --encryption-key-volume "
       "ENCRYPTION_KEY_VOLUME]) [--resource-group-id RESOURCE_GROUP_ID | --resource-group-name RESOURCE_GROUP_NAME] "
       "[--output JSON] [-q, --quiet]"},
      {"false", "false",
       "IMAGE_NAME --file IMAGE_FILE_LOCATION --os-name OPERATING_SYSTEM_NAME [--resource-group-id "
       "RESOURCE_GROUP_ID | --resource-group-name RESOURCE_GROUP_NAME] [--output JSON] [-q, --quiet]"},
  };
  // For each row, the help is read after both environment flags are set. The volume example line
  // and the help of --encrypted-data-key must appear exactly when their feature is "true".
  for (const Row& row : rows) {
    // Labels failures with from_volume, which differs between the two rows.
    SCOPED_TRACE(row.from_volume);
    home_.SetEnv("CORVANECLOUD_QV_FEATURE_IMAGE_FROM_VOLUME", row.from_volume);
    home_.SetEnv("CORVANECLOUD_QV_FEATURE_ENCRYPTED_IMAGE", row.encrypted);
    RunResult r = home_.Qv({"image-create", "--help"});
    // The usage line is matched whole, from the two tabs to the newline, so one extra or missing
    // option fails the row.
    EXPECT_NE(r.out.find("\t\tcorvanecloud qv image-create " + row.usage + "\n"), std::string::npos) << r.out;
    const bool volume = std::string(row.from_volume) == "true";
    EXPECT_EQ(r.out.find("image-create My-image-from-volume --source-volume") != std::string::npos, volume);
    EXPECT_EQ(r.out.find("--encrypted-data-key value") != std::string::npos, std::string(row.encrypted) == "true");
  }
}

}  // namespace
}  // namespace qv::e2e::image_cases

// The volume attachments of an instance (in-vols, in-vol, in-vola, in-volu, in-vold) in
// the real binary against the fake.
#include "commands/instances/instance_fixture.hpp"
#include "fake/storage_api.hpp"

namespace qv::e2e::instance_cases {

class VolumeAttachmentsE2E : public InstanceE2E {
 protected:
  // ins-1 with the data volumes data-1 (dv-1, attached as att-a, deleted with the
  // instance) and, when `second`, data-2 (dv-2, as att-b); the free volume data-3 (dv-3).
  void SeedAttached(bool second = false, bool third = false) {
    // When third is set, dv-3 is attached too as att-c and is no longer free. The listings show
    // the attachments as ins-1-att1, ins-1-att2 and ins-1-att3 in the order pushed below.
    AddNetwork();
    nlohmann::json attachments = nlohmann::json::array();
    // The three volumes get capacities 10, 20 and 30 and the same profile whatever the flags; only
    // the attachments depend on second and third.
    for (int i = 1; i <= 3; i++) {
      std::string n = std::to_string(i);
      SeedOnce("/v1/volumes", {{"id", "dv-" + n}, {"name", "data-" + n}, {"status", "available"}, {"capacity", 10 * i}, {"profile", {{"name", "general-purpose"}}}});
    }
    // att-a always sets auto delete to true. att-b and att-c leave the field out and list as
    // false.
    attachments.push_back({{"name", "att-a"}, {"volume", {{"id", "dv-1"}}}, {"delete_volume_on_instance_delete", true}});
    if (second) attachments.push_back({{"name", "att-b"}, {"volume", {{"id", "dv-2"}}}});
    if (third) attachments.push_back({{"name", "att-c"}, {"volume", {{"id", "dv-3"}}}});
    nlohmann::json made = instances_.AddInstance({{"id", "ins-1"},
                                                  {"name", "web-1"},
                                                  {"profile", {{"name", "bx2-2x8"}}},
                                                  {"zone", {{"name", "us-south-1"}}},
                                                  {"resource_group", {{"id", "rg-e2e"}}},
                                                  {"primary_network_interface", {{"name", "eth0"}, {"subnet", {{"id", "sub-1"}}}}},
                                                  {"volume_attachments", attachments}});
    // Checks that the fake returned the instance it made.
    EXPECT_FALSE(made.is_null());
  }
  // Captures the flags by value and defers the seeding, so the result can be passed as a case's
  // .seed.
  std::function<void()> Seed(bool second = false, bool third = false) {
    return [this, second, third] { SeedAttached(second, third); };
  }
  // Seeds ins-1 with att-a only, then scripts the listing endpoint. The command then prints the
  // given reply rather than the seeded attachments, which lets a case send attachments with
  // missing fields.
  std::function<void()> Listed(const std::string& reply) {
    return [this, reply] {
      SeedAttached();
      server_.Script("GET", "/v1/instances/ins-1/volume_attachments", fake::Reply::Json(200, reply));
    };
  }

  // Takes server_ and api_ from the base fixture. Base subobjects are constructed before derived
  // members, so both exist by then.
  fake::StorageApi storage_{server_, api_};
};

// Expected writes are "METHOD path body". DELETE lines end in a space because their body is empty.
const std::string kAttachPath = "/v1/instances/ins-1/volume_attachments";

// A volume with an empty name shows its ID (vol-9). An attachment with only an ID shows "-" in
// every column and false for auto delete. With JSON output an empty list prints [] and no progress
// line. An attachment is fetched by instance and attachment ID, or by --instance-name with -n,
// which give both names.
TEST_F(VolumeAttachmentsE2E, ListAndGet) {
  // kWho closes every progress line; -q drops the line entirely.
  const std::string listing = "Listing volume attachments of instance ins-1" + kWho;
  RunCases({
      {.name = "list", .args = {"in-vols", "ins-1"}, .seed = Seed(true), .out = listing + "ID           Name    Volume   Created                     Status     Type   Auto delete   \nins-1-att1   att-a   data-1   2024-01-02T03:04:05+00:00   attached   data   true   \nins-1-att2   att-b   data-2   2024-01-02T03:04:05+00:00   attached   data   false   \n"},
      {.name = "a volume without a name shows its ID", .args = {"in-vols", "ins-1", "-q"}, .seed = Listed(R"({"volume_attachments":[{"id":"a-1","name":"x","volume":{"id":"vol-9","name":""},"status":"attached","type":"data"},{"id":"a-2"}]})"), .out = "ID    Name   Volume   Created   Status     Type   Auto delete   \na-1   x      vol-9    -         attached   data   false   \na-2   -      -        -         -          -      false   \n"},
      {.name = "none", .args = {"in-vols", "ins-1"}, .seed = Listed(R"({"volume_attachments":[]})"), .out = listing + "No volume attachments were found.\n"},
      {.name = "none, JSON", .args = {"in-vols", "ins-1", "--output", "JSON"}, .seed = Listed(R"({"volume_attachments":[]})"), .out = "[]"},
      {.name = "get", .args = {"in-vol", "ins-1", "ins-1-att1"}, .seed = Seed(), .out = "Getting volume attachment ins-1-att1 of instance ins-1" + kWho + "                 \nID            ins-1-att1   \nName          att-a   \nVolume        ID     Name      \n              dv-1   data-1      \n                 \nStatus        attached   \nCreated       2024-01-02T03:04:05+00:00   \nType          data   \nAuto delete   true   \n"},
      {.name = "get by names, JSON", .args = {"in-vol", "--instance-name", "web-1", "-n", "att-a", "--output", "JSON"}, .seed = Seed(), .out = AtFake("{\n    \"created_at\": \"2024-01-02T03:04:05.000Z\",\n    \"delete_volume_on_instance_delete\": true,\n    \"device\": {\n        \"id\": \"ins-1-att1-device\"\n    },\n    \"href\": \"{B}/v1/instances/ins-1/volume_attachments/ins-1-att1\",\n    \"id\": \"ins-1-att1\",\n    \"name\": \"att-a\",\n    \"status\": \"attached\",\n    \"type\": \"data\",\n    \"volume\": {\n        \"crn\": \"crn:v1:fake:public:is::a/fake::dv-1\",\n        \"href\": \"{B}/v1/volumes/dv-1\",\n        \"id\": \"dv-1\",\n        \"name\": \"data-1\"\n    }\n}", Base())},
      {.name = "get: unknown attachment", .args = {"in-vol", "ins-1", "att-9"}, .seed = Seed(), .out = "Getting volume attachment att-9 of instance ins-1" + kWho, .err = APIError(404, "not_found", "Volume attachment att-9 not found"), .status = 1},
  });
}

// Generation 1 adds a Device column to the list and a Device row to the view, filled from the
// attachment's device ID.
TEST_F(VolumeAttachmentsE2E, ListInGeneration1) {
  home_.WritePluginConfig({{"generation", "1"}});
  RunCases({
      {.name = "the device column", .args = {"in-vols", "ins-1", "-q"}, .seed = Seed(), .out = "ID           Name    Volume   Device              Created                     Status     Type   Auto delete   \nins-1-att1   att-a   data-1   ins-1-att1-device   2024-01-02T03:04:05+00:00   attached   data   true   \n"},
      {.name = "the device row", .args = {"in-vol", "ins-1", "ins-1-att1", "-q"}, .seed = Seed(), .out = "                 \nID            ins-1-att1   \nName          att-a   \nVolume        ID     Name      \n              dv-1   data-1      \n                 \nDevice        ins-1-att1-device   \nStatus        attached   \nCreated       2024-01-02T03:04:05+00:00   \nType          data   \nAuto delete   true   \n"},
  });
}

// New attachments and volumes take numbers that rise across the cases of this test: attachment-1
// to attachment-4, then volume-5, attachment-6 and volume-7. Reordering the cases, or adding one
// that creates something, shifts the IDs that later cases expect.
TEST_F(VolumeAttachmentsE2E, Add) {
  const std::string creating = "Creating volume attachment data-b for instance ins-1" + kWho;
  // Builds the one expected write line of a case from the exact JSON body.
  auto post = [](const std::string& body) { return "POST " + kAttachPath + " " + body; };
  // A missing --capacity and a missing --profile both give this same message.
  const std::string new_volume_error =
      "FAILED\nIncorrect Usage: --profile is required, --capacity is required if the new volume is not cloned by "
      "supplying the --source-snapshot\n\n";
  // Bodies list their keys in alphabetical order. --auto-delete false is sent as false, and the
  // field is left out when the flag is not given; TRUE is accepted and sent as true, while yes is
  // refused. A new volume without --new-volume-name takes its ID as name (volume-7). A volume
  // already attached still gets the POST, and the API's 400 is shown with status 1.
  RunCases({
      {.name = "an existing volume", .args = {"in-vola", "data-b", "ins-1", "dv-3"}, .seed = Seed(), .out = creating + "                 \nID            attachment-1   \nName          data-b   \nVolume        ID     Name      \n              dv-3   data-3      \n                 \nStatus        attached   \nCreated       2024-01-02T03:04:05+00:00   \nType          data   \nAuto delete   false   \n", .writes = {post(R"({"name":"data-b","volume":{"id":"dv-3"}})")}},
      {.name = "auto-delete false is sent", .args = {"in-vola", "data-b", "ins-1", "dv-3", "--auto-delete", "false", "-q"}, .seed = Seed(), .out = "                 \nID            attachment-2   \nName          data-b   \nVolume        ID     Name      \n              dv-3   data-3      \n                 \nStatus        attached   \nCreated       2024-01-02T03:04:05+00:00   \nType          data   \nAuto delete   false   \n", .writes = {post(R"({"delete_volume_on_instance_delete":false,"name":"data-b","volume":{"id":"dv-3"}})")}},
      {.name = "by options, JSON", .args = {"in-vola", "--name", "data-b", "--instance-name", "web-1", "--volume-name", "data-3", "--auto-delete", "TRUE", "--output", "JSON"}, .seed = Seed(), .out = AtFake("{\n    \"created_at\": \"2024-01-02T03:04:05.000Z\",\n    \"delete_volume_on_instance_delete\": true,\n    \"device\": {\n        \"id\": \"attachment-3-device\"\n    },\n    \"href\": \"{B}/v1/instances/ins-1/volume_attachments/attachment-3\",\n    \"id\": \"attachment-3\",\n    \"name\": \"data-b\",\n    \"status\": \"attached\",\n    \"type\": \"data\",\n    \"volume\": {\n        \"crn\": \"crn:v1:fake:public:is::a/fake::dv-3\",\n        \"href\": \"{B}/v1/volumes/dv-3\",\n        \"id\": \"dv-3\",\n        \"name\": \"data-3\"\n    }\n}", Base()), .writes = {post(R"({"delete_volume_on_instance_delete":true,"name":"data-b","volume":{"id":"dv-3"}})")}},
      {.name = "a new volume", .args = {"in-vola", "data-b", "ins-1", "--profile", "general-purpose", "--capacity", "20", "--iops", "3000", "--new-volume-name", "fresh", "--encryption-key", "crn:v1:key"}, .seed = Seed(), .out = creating + "                 \nID            attachment-4   \nName          data-b   \nVolume        ID         Name      \n              volume-5   fresh      \n                 \nStatus        attached   \nCreated       2024-01-02T03:04:05+00:00   \nType          data   \nAuto delete   false   \n", .writes = {post(R"({"name":"data-b","volume":{"capacity":20,"encryption_key":{"crn":"crn:v1:key"},"iops":3000,"name":"fresh","profile":{"name":"general-purpose"}}})")}},
      {.name = "a new volume from a snapshot, no capacity", .args = {"in-vola", "data-b", "ins-1", "--profile", "general-purpose", "--source-snapshot", "snap-1", "-q"}, .seed = Seed(), .out = "                 \nID            attachment-6   \nName          data-b   \nVolume        ID         Name      \n              volume-7   volume-7      \n                 \nStatus        attached   \nCreated       2024-01-02T03:04:05+00:00   \nType          data   \nAuto delete   false   \n", .writes = {post(R"({"name":"data-b","volume":{"profile":{"name":"general-purpose"},"source_snapshot":{"id":"snap-1"}}})")}},
      {.name = "a new volume without a capacity", .args = {"in-vola", "data-b", "ins-1", "--profile", "general-purpose"}, .seed = Seed(), .err = new_volume_error, .status = 2, .help = "in-vola"},
      {.name = "a new volume without a profile", .args = {"in-vola", "data-b", "ins-1", "--capacity", "20"}, .seed = Seed(), .err = new_volume_error, .status = 2, .help = "in-vola"},
      {.name = "options without a volume", .args = {"in-vola", "--name", "data-b", "--instance-id", "ins-1", "--profile", "general-purpose", "--capacity", "20"}, .seed = Seed(), .err = kMissing, .status = 2, .help = "in-vola"},
      {.name = "auto-delete yes", .args = {"in-vola", "data-b", "ins-1", "dv-3", "--auto-delete", "yes"}, .seed = Seed(), .err = "FAILED\nIncorrect Usage: options for auto-delete are true, false\n\n", .status = 2, .help = "in-vola"},
      {.name = "a volume attached already", .args = {"in-vola", "data-b", "ins-1", "dv-1"}, .seed = Seed(), .out = creating, .err = APIError(400, "volume_in_use", "Volume dv-1 is attached to an instance"), .status = 1, .writes = {post(R"({"name":"data-b","volume":{"id":"dv-1"}})")}},
  });
  // With SNAPSHOT off, --profile and --capacity no longer stand for a new volume, and the command
  // reports the volume as a missing argument. The switch is set after the first table, so those
  // cases run with it at its default.
  home_.SetEnv("CORVANECLOUD_QV_FEATURE_SNAPSHOT", "false");
  RunCases({
      {.name = "without SNAPSHOT the volume is needed", .args = {"in-vola", "data-b", "ins-1", "--profile", "general-purpose", "--capacity", "20"}, .seed = Seed(), .err = kMissing, .status = 2, .help = "in-vola"},
  });
}

// The PATCH body carries only the fields given.
TEST_F(VolumeAttachmentsE2E, Update) {
  const std::string updating = "Updating volume attachment ins-1-att1 of instance ins-1" + kWho;
  const std::string patch = "PATCH " + kAttachPath + "/ins-1-att1 ";
  // An empty --auto-delete alone counts as no flag and gets this message. Next to --name, the same
  // empty value is checked and refused as a value.
  const std::string nothing = "FAILED\nIncorrect Usage: Please pass at least one of the flags.\n\n";
  RunCases({
      {.name = "rename", .args = {"in-volu", "ins-1", "ins-1-att1", "--name", "att-z"}, .seed = Seed(), .out = updating + "                 \nID            ins-1-att1   \nName          att-z   \nVolume        ID     Name      \n              dv-1   data-1      \n                 \nStatus        attached   \nCreated       2024-01-02T03:04:05+00:00   \nType          data   \nAuto delete   true   \n", .writes = {patch + R"({"name":"att-z"})"}},
      {.name = "auto-delete TRUE alone", .args = {"in-volu", "ins-1", "ins-1-att1", "--auto-delete", "TRUE", "--output", "JSON"}, .seed = Seed(), .out = AtFake("{\n    \"created_at\": \"2024-01-02T03:04:05.000Z\",\n    \"delete_volume_on_instance_delete\": true,\n    \"device\": {\n        \"id\": \"ins-1-att1-device\"\n    },\n    \"href\": \"{B}/v1/instances/ins-1/volume_attachments/ins-1-att1\",\n    \"id\": \"ins-1-att1\",\n    \"name\": \"att-a\",\n    \"status\": \"attached\",\n    \"type\": \"data\",\n    \"volume\": {\n        \"crn\": \"crn:v1:fake:public:is::a/fake::dv-1\",\n        \"href\": \"{B}/v1/volumes/dv-1\",\n        \"id\": \"dv-1\",\n        \"name\": \"data-1\"\n    }\n}", Base()), .writes = {patch + R"({"delete_volume_on_instance_delete":true})"}},
      {.name = "nothing", .args = {"in-volu", "ins-1", "ins-1-att1"}, .seed = Seed(), .err = nothing, .status = 2, .help = "in-volu"},
      {.name = "an empty auto-delete alone", .args = {"in-volu", "ins-1", "ins-1-att1", "--auto-delete", ""}, .seed = Seed(), .err = nothing, .status = 2, .help = "in-volu"},
      {.name = "an empty auto-delete with a name", .args = {"in-volu", "ins-1", "ins-1-att1", "--name", "att-z", "--auto-delete", ""}, .seed = Seed(), .err = "FAILED\nIncorrect Usage: options for auto-delete are true, false\n\n", .status = 2, .help = "in-volu"},
  });
}

// Answering n aborts without any request. With several IDs, each gets its own DELETE in the order
// given, even after one fails. The successes are reported together on stdout, the failure on
// stderr, and the status is 1.
TEST_F(VolumeAttachmentsE2E, Detach) {
  // Builds the progress line from the comma-separated IDs, which this test lists in full for the
  // three-ID case.
  auto detaching = [](const std::string& ids) { return "Deleting volume attachment " + ids + " from instance ins-1" + kWho; };
  const std::string del = "DELETE " + kAttachPath + "/";
  RunCases({
      {.name = "one -f", .args = {"in-vold", "ins-1", "ins-1-att1", "-f"}, .seed = Seed(), .out = detaching("ins-1-att1") + "OK\nVolume attachment ins-1-att1 is deleted.\n", .writes = {del + "ins-1-att1 "}},
      {.name = "answered no", .args = {"in-vold", "ins-1", "ins-1-att1"}, .seed = Seed(), .input = "n\n", .out = "This will delete volume attachment ins-1-att1 and cannot be undone. Continue [y/N] ?> n\nAborted.\n"},
      {.name = "three, the second unknown", .args = {"instance-volume-attachment-detach", "ins-1", "ins-1-att1", "att-9", "ins-1-att3", "-f"}, .seed = Seed(true, true), .out = "Deleting volume attachment ins-1-att1, att-9, ins-1-att3 from instance ins-1 under account E2E Account as user e2e@example.test...\nOK\nVolume attachment ins-1-att1, ins-1-att3 are deleted.\n", .err = "FAILED\nFailed to delete volume attachment att-9.\n\nFAILED\nResponse HTTP Status Code: 404\nError code: not_found\nError message: Volume attachment att-9 not found\nTrace ID: fake-trace\n\n\n", .status = 1, .writes = {del + "ins-1-att1 ", del + "att-9 ", del + "ins-1-att3 "}, .ordered = true},
  });
}

}  // namespace qv::e2e::instance_cases

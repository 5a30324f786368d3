// The operating system, image and key records: each kind decoded from a reply and
// written back, and the request bodies as the user fills them.
#include <gtest/gtest.h>

#include "models/image.hpp"
#include "models/key.hpp"
#include "models/operating_system.hpp"
#include "unit/shared/record_trips.hpp"

namespace qv::models {
namespace {

using testing::RoundTrip;
using testing::RunTrips;
using testing::TripCase;

// RoundTrip decodes the input into the record and writes it back. Each row compares that output,
// or the decode error, with the expected text.
TEST(OperatingSystemRecords, RoundTrip) {
  // The OperatingSystem rows show that every member is written even when unset, as null. false, ""
  // and [] survive the trip, and output keys are sorted whatever the input order. A collection
  // writes a missing limit as 0 and keeps a null item in its list. A reference keeps its unset
  // href as null.
  const TripCase cases[] = {
      {"empty: every member required", RoundTrip<OperatingSystem>, "{}",
       R"({"architecture":null,"dedicated_host_only":null,"display_name":null,"family":null,"gpu_supported":null,)"
       R"("href":null,"name":null,"vendor":null,"version":null})"},
      {"false, empty texts and an empty list are kept", RoundTrip<OperatingSystem>,
       R"({"version":"","vendor":"","name":"n","href":"https://h","gpu_supported":[],"family":"",
           "display_name":"N","dedicated_host_only":false,"architecture":""})",
       R"({"architecture":"","dedicated_host_only":false,"display_name":"N","family":"","gpu_supported":[],)"
       R"("href":"https://h","name":"n","vendor":"","version":""})"},
      {"empty collection", RoundTrip<OperatingSystemCollection>, "{}",
       R"({"first":null,"limit":0,"operating_systems":null})"},
      {"collection with next and a null item", RoundTrip<OperatingSystemCollection>,
       R"({"operating_systems":[null],"next":{"href":"https://n"},"limit":1,"first":{"href":"https://f"}})",
       R"({"first":{"href":"https://f"},"limit":1,"next":{"href":"https://n"},"operating_systems":[null]})"},
      {"identity by name", RoundTrip<OperatingSystemIdentityByName>, "{}", R"({"name":null})"},
      {"reference", RoundTrip<OperatingSystemReference>, R"({"name":"n"})", R"({"href":null,"name":"n"})"},
  };
  // Runs each row and reports mismatches by row name.
  RunTrips(cases);
}

TEST(ImageRecords, RoundTrip) {
  // An empty Image writes its required members as null and leaves out the rest. Zero values of
  // plain optional members are dropped: false, 0, "", an empty flag list, and a file size of 0 or
  // an empty checksum, which leaves "file":{"checksums":{}}. status_reasons keeps []. Times are
  // written with three fractional digits, so "12:00:00+02:00" becomes "12:00:00.000+02:00" and
  // ".123456789Z" becomes ".123Z". A nested operating system or source volume is written in full,
  // with nulls and a "deleted" member it did not have. A text that is no date-time fails the whole
  // decode and names the member.
  const TripCase cases[] = {
      {"empty image: optional members left out", RoundTrip<Image>, "{}",
       R"({"created_at":null,"crn":null,"deprecated_at":null,"file":null,"href":null,"id":null,"name":null,)"
       R"("resource_group":null,"status":null,"status_reasons":null,"visibility":null})"},
      {"zero values of the plain members are left out", RoundTrip<Image>,
       R"({"provisionable":false,"minimum_provisioned_size":0,"owner_type":"","required_image_flags":[],
           "status_reasons":[],"file":{"size":0,"checksums":{"sha256":""}}})",
       R"({"created_at":null,"crn":null,"deprecated_at":null,"file":{"checksums":{}},"href":null,"id":null,)"
       R"("name":null,"resource_group":null,"status":null,"status_reasons":[],"visibility":null})"},
      {"full image in another key order", RoundTrip<Image>,
       R"({"visibility":"public","status_reasons":[{"more_info":"https://m","message":"m","code":"encryption_key_deleted"}],
           "status":"unusable","source_volume":{"id":"v","name":"boot"},"resource_group":{"id":"g","href":"https://g"},
           "required_image_flags":["uefi"],"provisionable":true,"owner_type":"user",
           "operating_system":{"name":"debian-12-amd64"},"name":"img","minimum_provisioned_size":100,"id":"i",
           "href":"https://i","file":{"size":-1,"checksums":{"sha256":"ab"}},"encryption_key":{"crn":"crn:k"},
           "encryption":"user_managed","deprecated_at":"2024-05-06T07:08:09.123456789Z","crn":"crn:i",
           "created_at":"2021-01-19T12:00:00+02:00"})",
       R"({"created_at":"2021-01-19T12:00:00.000+02:00","crn":"crn:i","deprecated_at":"2024-05-06T07:08:09.123Z",)"
       R"("encryption":"user_managed","encryption_key":{"crn":"crn:k"},"file":{"checksums":{"sha256":"ab"},"size":-1},)"
       R"("href":"https://i","id":"i","minimum_provisioned_size":100,"name":"img",)"
       R"("operating_system":{"architecture":null,"dedicated_host_only":null,"display_name":null,"family":null,)"
       R"("gpu_supported":null,"href":null,"name":"debian-12-amd64","vendor":null,"version":null},)"
       R"("owner_type":"user","provisionable":true,"required_image_flags":["uefi"],)"
       R"("resource_group":{"href":"https://g","id":"g"},)"
       R"("source_volume":{"crn":null,"deleted":{"more_info":null},"href":null,"id":"v","name":"boot"},)"
       R"("status":"unusable","status_reasons":[{"code":"encryption_key_deleted","message":"m","more_info":"https://m"}],)"
       R"("visibility":"public"})"},
      {"status reason without more information", RoundTrip<ImageStatusReason>, R"({"more_info":""})",
       R"({"code":null,"message":null})"},
      {"empty collection", RoundTrip<ImageCollection>, "{}", R"({"first":null,"images":null,"limit":0})"},
      {"file template", RoundTrip<ImageFileTemplate>, "{}", R"({"href":null})"},
      {"reference without deleted", RoundTrip<ImageReference>, R"({"id":"i"})",
       R"({"crn":null,"deleted":{"more_info":null},"href":null,"id":"i","name":null})"},
      {"a date-time that is no date-time fails the reply", RoundTrip<Image>, R"({"created_at":"yesterday"})",
       "error: parsing time \"yesterday\": parsing time \"yesterday\" as \"2006-01-02T15:04:05Z07:00\": cannot parse "
       "\"yesterday\" at \"created_at\""},
  };
  // Same runner as above.
  RunTrips(cases);
}

TEST(ImageRecords, Bodies) {
  // Only the fields set here appear in the body, in key order.
  ImagePrototype from_file;
  from_file.File.emplace().Href = "stovan://b/o.qcow2";
  from_file.OperatingSystem.emplace().Name = "debian-12-amd64";
  from_file.RequiredImageFlags = {"uefi"};
  from_file.ResourceGroup.emplace().ID = "g";
  // The empty name is left out of the patch, so only visibility is sent.
  ImagePatch visibility_only{.Name = "", .Visibility = "private"};
  // A default prototype writes "{}", so none of its members is required on output.
  EXPECT_EQ(api::ToJSON(ImagePrototype{}), "{}");
  EXPECT_EQ(api::ToJSON(from_file),
            R"({"file":{"href":"stovan://b/o.qcow2"},"operating_system":{"name":"debian-12-amd64"},)"
            R"("required_image_flags":["uefi"],"resource_group":{"id":"g"}})");
  EXPECT_EQ(api::ToJSON(visibility_only), R"({"visibility":"private"})");
  // A default patch also writes "{}".
  EXPECT_EQ(api::ToJSON(ImagePatch{}), "{}");
}

TEST(KeyRecords, RoundTrip) {
  // A Key writes all its members as null when empty, except resource_group, which is left out. An
  // empty public_key text is kept and the time gets .000. length must be a JSON number that fits
  // in 32 bits: the text "2048" fails, and 2147483648, one above the largest int32, fails too.
  // KeyCollection writes total_count 0 as well as limit 0. The instance key array keeps its null
  // item in place.
  const TripCase cases[] = {
      {"empty key: resource group left out", RoundTrip<Key>, "{}",
       R"({"created_at":null,"crn":null,"fingerprint":null,"href":null,"id":null,"length":null,"name":null,)"
       R"("public_key":null,"type":null})"},
      {"full key in another key order", RoundTrip<Key>,
       R"({"type":"rsa","resource_group":{"name":"Default","id":"g","href":"https://g"},"public_key":"",
           "name":"k","length":4096,"id":"i","href":"https://k","fingerprint":"SHA256:x","crn":"crn:k",
           "created_at":"2021-01-19T12:00:00Z"})",
       R"({"created_at":"2021-01-19T12:00:00.000Z","crn":"crn:k","fingerprint":"SHA256:x","href":"https://k",)"
       R"("id":"i","length":4096,"name":"k","public_key":"","resource_group":{"href":"https://g","id":"g",)"
       R"("name":"Default"},"type":"rsa"})"},
      {"a length as text fails the reply", RoundTrip<Key>, R"({"length":"2048"})",
       "error: json: cannot decode string into a value of type int32 at \"length\""},
      {"a length beyond 32 bits fails the reply", RoundTrip<Key>, R"({"length":2147483648})",
       "error: json: cannot decode number 2147483648 into a value of type int32 at \"length\""},
      {"empty collection", RoundTrip<KeyCollection>, "{}", R"({"first":null,"keys":null,"limit":0,"total_count":0})"},
      {"reference without deleted", RoundTrip<KeyReference>, R"({"fingerprint":"f"})",
       R"({"crn":null,"deleted":{"more_info":null},"fingerprint":"f","href":null,"id":null,"name":null})"},
      {"keys of an instance, a null item kept", RoundTrip<KeyIdentityByIDForInstanceArray>, R"([null,{"id":"a"}])",
       R"([null,{"id":"a"}])"},
  };
  // Same runner as above.
  RunTrips(cases);
}

TEST(KeyRecords, Bodies) {
  KeyPrototype only_key;
  // Only the public key is set, so it is the only member written.
  only_key.PublicKey = "ssh-rsa AAAA";
  KeyPrototype empty_type;
  empty_type.PublicKey = "";
  empty_type.Type = "";
  EXPECT_EQ(api::ToJSON(only_key), R"({"public_key":"ssh-rsa AAAA"})");
  // public_key is required on output: a default prototype writes it as null.
  EXPECT_EQ(api::ToJSON(KeyPrototype{}), R"({"public_key":null})");
  // Empty texts are kept for both public_key and type, which is why the table's empty-type create
  // sends "type":"".
  EXPECT_EQ(api::ToJSON(empty_type), R"({"public_key":"","type":""})");
  // A default key patch sends no members.
  EXPECT_EQ(api::ToJSON(KeyPatch{}), "{}");
}

}  // namespace
}  // namespace qv::models

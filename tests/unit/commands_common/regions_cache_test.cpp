/*
 * Tests the region cache file's JSON form and the volume capacity help text. Encoding writes a
 * fixed two-space layout, with null for absent fields, features in key order and the digest as
 * sixteen numbers. Decoding keeps whatever reads and leaves the rest at defaults. The capacity
 * case sets an environment variable before SetVolumeCapacityMax, which is the call that raises the
 * limits.
 */
#include <gtest/gtest.h>

#include "commands/common/capacity.hpp"
#include "commands/common/regions_cache.hpp"
#include "platform/platform.hpp"

namespace qv::commands::common {
namespace {

// Sets endpoint, name and status only, so href encodes as null. Features stay absent unless given.
RegionData Region(std::string name, std::optional<std::map<std::string, bool>> features = std::nullopt) {
  RegionData d;
  d.Region.emplace();
  d.Region->Endpoint = "https://" + name + ".example";
  d.Region->Name = name;
  d.Region->Status = "available";
  d.Features = std::move(features);
  return d;
}

TEST(RegionCacheFile, ExactLayout) {
  RegionCache c;
  c.Regions = {Region("b-1", std::map<std::string, bool>{{"Z", true}, {"A", false}}), Region("a-1")};
  c.Update_at = 1700000000;
  // The final 255 shows the digest is written as unsigned numbers.
  c.IAMToken_md5 = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 255};
  c.IsDefaultFallback = true;
  EXPECT_EQ(EncodeRegionCache(c), R"({
  "regions": [
    {
      "region": {
        "endpoint": "https://b-1.example",
        "href": null,
        "name": "b-1",
        "status": "available"
      },
      "features": {
        "A": false,
        "Z": true
      }
    },
    {
      "region": {
        "endpoint": "https://a-1.example",
        "href": null,
        "name": "a-1",
        "status": "available"
      },
      "features": null
    }
  ],
  "update_at": 1700000000,
  "iam_token_md5": [
    0,
    1,
    2,
    3,
    4,
    5,
    6,
    7,
    8,
    9,
    10,
    11,
    12,
    13,
    14,
    255
  ],
  "isDefaultFallback": true
})");
  // Decoding and re-encoding reproduces the same text.
  RegionCache back = DecodeRegionCache(EncodeRegionCache(c));
  EXPECT_EQ(EncodeRegionCache(back), EncodeRegionCache(c));

  // An empty cache still writes an empty regions array, not null.
  RegionCache empty;
  EXPECT_NE(EncodeRegionCache(empty).find("\"regions\": [],"), std::string::npos) << EncodeRegionCache(empty);
}

// Text that is not JSON, or not an object, gives an empty cache. A string update_at stays 0 while
// regions still decode. Unknown keys are ignored, and a digest of the wrong length leaves the
// array at its default.
TEST(RegionCacheFile, DecodingKeepsWhatReads) {
  struct Case {
    const char* text;
    size_t regions;
    int64_t update_at;
  };
  const Case cases[] = {
      {"not json", 0, 0},
      {"[]", 0, 0},
      {R"({"regions": [{"region": {"name": "x"}}], "update_at": "soon"})", 1, 0},
      {R"({"update_at": 5, "unknown": 1, "iam_token_md5": [1, 2]})", 0, 5},
  };
  for (const Case& c : cases) {
    RegionCache got = DecodeRegionCache(c.text);
    EXPECT_EQ(got.Regions.size(), c.regions) << c.text;
    EXPECT_EQ(got.Update_at, c.update_at) << c.text;
    EXPECT_EQ(got.IAMToken_md5, (std::array<uint8_t, 16>{})) << c.text;
  }
}

// The usage text still reads 10-2000 with the variable set, until SetVolumeCapacityMax runs. The
// maximum stays 16000 after the variable is unset again.
TEST(VolumeCapacity, SixteenTerabytesWhenAllowed) {
  ::setenv("CORVANECLOUD_QV_FEATURE_VOLUME_16TB", "true", 1);
  std::string before = VolumeCapacityUsage();
  EXPECT_EQ(before, "The capacity of the volume in gigabytes. Range 10-2000.");
  SetVolumeCapacityMax();
  ::unsetenv("CORVANECLOUD_QV_FEATURE_VOLUME_16TB");
  EXPECT_EQ(VolumeCapacityMax, 16000);
  EXPECT_EQ(VolumeCapacityUsage(),
            "The capacity of the volume in gigabytes. Range 10-16000 for custom and general-purpose profile volumes, "
            "10-9600 for 5iops-tier profile volumes, 10-4800 for 10iops-tier profile volumes,");
  EXPECT_EQ(VolumeExpandCapacityUsage(),
            "The capacity of the volume in gigabytes. It can be expanded only up to 250 for volumes less than 250 GB. "
            "Volumes greater than 250 GB can be expanded up to 16000 for custom and general-purpose profile volumes, "
            "9600 for 5iops-tier profile volumes and 4800 for 10iops-tier profile volumes.");
}

}  // namespace
}  // namespace qv::commands::common

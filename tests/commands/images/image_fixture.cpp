/*
 * Extends the VPC fixture for image cases. Setup zeroes the fake's pending-request count after the
 * base setup, and each case runs against a fake emptied of images, keys and volumes. Helpers seed
 * images and keys with a default operating system and group, and describe an operating system as
 * the fake serves it. Another makes SSH key pairs with ssh-keygen in the test home.
 */
#include "commands/images/image_fixture.hpp"

#include <filesystem>

namespace qv::e2e {

void ImageE2E::SetUp() {
  VpcE2E::SetUp();
  // Runs after the base setup, so this value is the one the image cases see.
  api_.SetPendingRequests(0);
}

void ImageE2E::RunCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    // The wipe runs before each case, not once, so no case sees another's seed. It also removes
    // what the fake holds on its own, which is why a listing with no seed finds no images.
    for (const char* path : {"/v1/images", "/v1/keys", "/v1/volumes"})
      for (const auto& item : api_.Items(path)) api_.Remove(path, item["id"]);
    // Passes one case at a time, so the wipe above falls between cases.
    VpcE2E::RunCases({c});
  }
}

nlohmann::json ImageE2E::AddImage(const std::string& id, const std::string& name, const std::string& group,
                                  nlohmann::json extra) {
  nlohmann::json image = {{"id", id}, {"operating_system", OS("debian-12-amd64")}};
  if (!name.empty()) image["name"] = name;
  if (!group.empty()) image["resource_group"] = {{"id", group}, {"href", Base() + "/v2/resource_groups/" + group}};
  // merge_patch follows JSON Merge Patch: members of `extra` replace the defaults, and a null
  // member, such as operating_system: null, removes that member.
  image.merge_patch(extra);
  return images_.AddImage(image);
}

nlohmann::json ImageE2E::AddKey(const std::string& id, const std::string& name, const std::string& group,
                                nlohmann::json extra) {
  nlohmann::json key = {{"id", id}};
  if (!name.empty()) key["name"] = name;
  if (!group.empty()) key["resource_group"] = {{"id", group}, {"href", Base() + "/v2/resource_groups/" + group}};
  key.merge_patch(extra);
  nlohmann::json stored = images_.AddKey(key);
  // The fake fills in what a key lacks; a null in `extra`, no name or no group takes it
  // out again.
  std::vector<std::string> absent;
  for (const auto& [member, value] : extra.items())
    if (value.is_null()) absent.push_back(member);
  if (name.empty()) absent.push_back("name");
  if (group.empty()) absent.push_back("resource_group");
  if (absent.empty()) return stored;
  return api_.Update("/v1/keys", id, [&](nlohmann::json& k) {
    for (const std::string& member : absent) k.erase(member);
  });
}

nlohmann::json ImageE2E::OS(const std::string& name) const {
  // Only names ending in amd64 or s390x are known. "debian-12-s390x" gives architecture s390x with
  // every other field as for amd64, and any other name gives null.
  for (const char* arch : {"amd64", "s390x"})
    if (name.ends_with(arch))
      return {{"architecture", arch},
              {"dedicated_host_only", false},
              {"display_name", "Debian GNU/Linux 12.x Bookworm"},
              {"family", "Debian GNU/Linux"},
              {"gpu_supported", nlohmann::json::array()},
              {"href", Base() + "/v1/operating_systems/" + name},
              {"name", name},
              {"vendor", "Debian"},
              {"version", "12.x Bookworm"}};
  return nullptr;
}

std::string ImageE2E::MakeKeyPair(const std::string& name, const std::string& comment) {
  const std::string path = home_.Dir() + "/" + name;
  // Removes any old files at the path first, so ssh-keygen never finds a key there already.
  std::filesystem::remove(path);
  std::filesystem::remove(path + ".pub");
  RunResult r =
      RunProcess({"/usr/bin/ssh-keygen", "-q", "-t", "rsa", "-b", "2048", "-N", "", "-C", comment, "-f", path},
                 {{"PATH", "/usr/bin:/bin"}});
  // EXPECT rather than ASSERT, so the path is returned even when ssh-keygen failed.
  EXPECT_EQ(r.status, 0) << r.err;
  return path;
}

}  // namespace qv::e2e

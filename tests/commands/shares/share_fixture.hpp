// The fixture of the file share family's end-to-end cases: the subnet family's fixture
// (the fake, a logged-in home, the case runner) with the storage families of the fake,
// FILESHARE on, and no share left from the case before.
#pragma once

#include <string>

#include "commands/subnets/subnet_fixture.hpp"
#include "fake/storage_api.hpp"

namespace qv::e2e {

// Removes every resource of `parents` ("/v1/shares") with its children under `segment`.
void ClearParents(fake::RegionalApi& api, const std::string& parents, const std::string& segment);

class ShareE2E : public SubnetE2E {
 protected:
  void SetUp() override;
  void RunCases(const std::vector<Case>& cases);

  // A stable share of 200 GB in us-south-1 with profile tier-3iops, in the Default
  // group; `extra` members are merged in.
  nlohmann::json AddShare(const std::string& id, const std::string& name, const nlohmann::json& extra = {});
  // A stable target of share `share`, its VPC named after its ID; the share names it.
  nlohmann::json AddTarget(const std::string& share, const std::string& id, const std::string& name,
                           const std::string& vpc, const nlohmann::json& extra = {});

  fake::StorageApi storage_{server_, api_};
};

}  // namespace qv::e2e

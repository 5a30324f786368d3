// The fixture of the volume and snapshot families' end-to-end cases: the subnet
// family's fixture (the fake, a logged-in home, the case runner) with the storage
// family of the fake, every volume and snapshot removed before each case.
#pragma once

#include <string>

#include "commands/subnets/subnet_fixture.hpp"
#include "fake/storage_api.hpp"

namespace qv::e2e {

class VolumeE2E : public SubnetE2E {
 protected:
  // Each case in a fake without volumes and snapshots, then as SubnetE2E runs it.
  void RunCases(const std::vector<Case>& cases);

  // A volume as the fake completes it (general-purpose, 100 GB, IOPS 300), in zone
  // `zone` of group `group` ("" for none); an empty name leaves it out; `extra`
  // members are merged in.
  nlohmann::json AddVolume(const std::string& id, const std::string& name, const std::string& zone = "us-south-1",
                           const std::string& group = "rg-e2e", const nlohmann::json& extra = {});
  // A stable snapshot of volume `volume` in group `group` ("" for none); an empty name
  // leaves it out; `extra` members are merged in.
  nlohmann::json AddSnapshot(const std::string& id, const std::string& name, const std::string& volume = "vol-a",
                             const std::string& group = "rg-e2e", const nlohmann::json& extra = {});

  fake::StorageApi storage_{server_, api_};
};

}  // namespace qv::e2e

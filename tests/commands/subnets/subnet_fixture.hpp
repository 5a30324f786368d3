// The fixture of the subnet family's end-to-end cases: the VPC family's fixture (the
// fake with the VPC and network families, a logged-in home, the case runner) with the
// subnets of each case seeded afresh.
#pragma once

#include <set>
#include <string>

#include "commands/vpc/vpc_fixture.hpp"

namespace qv::e2e {

// The failure lines of an API error reply of the fake.
std::string APIFailure(int status, const std::string& code, const std::string& message);

class SubnetE2E : public VpcE2E {
 protected:
  // As VpcE2E::RunCases, with no subnet, nor its reserved IPs, left from the case before.
  void RunCases(const std::vector<Case>& cases);

  // Stores a resource as RegionalApi::Seed does; the collection is emptied before
  // the next case.
  nlohmann::json Seed(const std::string& collection, const nlohmann::json& resource);

  // A subnet of 256 addresses in VPC `vpc` (seeded too, named after its ID), in the
  // Default group; `extra` members are merged in.
  nlohmann::json AddSubnet(const std::string& id, const std::string& name, const std::string& vpc,
                           const std::string& zone = "us-south-1", const nlohmann::json& extra = {});

 private:
  std::set<std::string> seeded_ = {"/v1/subnets"};
};

}  // namespace qv::e2e

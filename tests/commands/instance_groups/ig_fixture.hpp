// The fixture of the instance group and instance template end-to-end cases: the VPC
// family's fixture with the instance, instance group and load balancer families of the
// fake, the subnet sub-1, the image img-1 and the keys k1 and k2 that templates name;
// every template, group and instance is removed before each case, so a case sees only
// what it seeds.
#pragma once

#include "commands/vpc/vpc_fixture.hpp"
#include "fake/instance_api.hpp"
#include "fake/instance_groups_api.hpp"
#include "fake/load_balancers_api.hpp"

namespace qv::e2e {

class InstanceGroupE2E : public VpcE2E {
 protected:
  void SetUp() override;

  // Each case in a fake without templates, groups and instances, then as VpcE2E runs it.
  void RunCases(const std::vector<Case>& cases);

  // The template "web-tpl" (tpl-1) of group rg-e2e, in us-south-1 on vpc-1 and sub-1.
  nlohmann::json AddTemplate(const std::string& id = "tpl-1", const std::string& name = "web-tpl",
                             nlohmann::json extra = nlohmann::json::object());
  // The group "web-group" (ig-1) made from tpl-1 in sub-1, with `count` members.
  nlohmann::json AddGroup(const std::string& id = "ig-1", const std::string& name = "web-group", int64_t count = 0,
                          nlohmann::json extra = nlohmann::json::object());
  // A manager of ig-1; returns it.
  nlohmann::json AddManager(const std::string& id, const std::string& name, const std::string& type,
                            nlohmann::json extra = nlohmann::json::object());

  fake::InstanceApi instances_{server_, api_};
  fake::LoadBalancersApi lbs_{server_, api_};
  fake::InstanceGroupsApi groups_{server_, api_, instances_, lbs_};
};

// What the cases of the family share. A named namespace: the test files are built as
// one unit with the other families' helpers of the same names.
namespace ig_cases {

inline const std::string kWho = " under account E2E Account as user e2e@example.test...\n";

inline std::string APIError(int status, const std::string& code, const std::string& message) {
  return "FAILED\nResponse HTTP Status Code: " + std::to_string(status) + "\nError code: " + code +
         "\nError message: " + message + "\nTrace ID: fake-trace\n\n\n";
}

// The same in quiet runs (-q, or JSON output): no "FAILED" line, no blank line after.
inline std::string QuietAPIError(int status, const std::string& code, const std::string& message) {
  std::string all = APIError(status, code, message);
  return all.substr(7, all.size() - 8);
}

inline std::string Usage(const std::string& message) { return "FAILED\nIncorrect Usage: " + message + "\n\n"; }

inline const std::string kBadFormat = Usage("Invalid output format, only JSON is supported now.");
inline const std::string kMissing = Usage("Missing required parameters. Please check help.");
inline const std::string kAtLeastOne = Usage("Please pass at least one of the flags.");

// The view of a template seeded by AddTemplate (or made like one).
inline std::string TemplateView(const std::string& id, const std::string& name, const std::string& group = "Default",
                                const std::string& image = "img-1", const std::string& vpc = "vpc-1",
                                const std::string& zone = "us-south-1", const std::string& profile = "bx2-2x8",
                                const std::string& subnet = "sub-1") {
  return "                               \n"
         "ID                          " +
         id +
         "   \n"
         "Name                        " +
         name +
         "   \n"
         "CRN                         crn:v1:fake:public:is::a/fake::" +
         id +
         "   \n"
         "Resource group              " +
         group +
         "   \n"
         "Image                       " +
         image +
         "   \n"
         "VPC                         " +
         vpc +
         "   \n"
         "Zone                        " +
         zone +
         "   \n"
         "Profile                     " +
         profile +
         "   \n"
         "Primary Network Interface   Name      Subnet ID   Security Groups   Source IP Spoofing      \n"
         "                            primary   " +
         subnet +
         "                         -      \n"
         "                               \n"
         "Created                     2024-01-02T03:04:05+00:00   \n";
}

// The view of a group made by AddGroup (or like one): `managers` and `pool` are the
// lines of those rows ("" for no managers row).
inline std::string GroupView(const std::string& id, const std::string& name, const std::string& count = "0",
                             const std::string& managers = "",
                             const std::string& pool = "Load balancer pool            -   \n",
                             const std::string& group = "rg-e2e") {
  return "                                 \n"
         "ID                            " +
         id +
         "   \n"
         "Name                          " +
         name +
         "   \n"
         "Status                        healthy   \n"
         "Instances(Membership count)   " +
         count +
         "   \n"
         "Instance template             tpl-1   \n" +
         managers + pool +
         "VPC                           ID      Name      \n"
         "                              vpc-1   -      \n"
         "                                 \n"
         "Subnets                       ID      Name      \n"
         "                              sub-1   web-sub      \n"
         "                                 \n"
         "Resource group                " +
         group +
         "   \n"
         "Created at                    2024-01-02T03:04:05+00:00   \n";
}

}  // namespace ig_cases

}  // namespace qv::e2e

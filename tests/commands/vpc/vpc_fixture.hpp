// The fixture of the VPC family's end-to-end cases: the fake provider with the VPC and
// network families and the platform services, a logged-in configuration home, and
// a table runner that checks a case's standard output, standard error and status.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "e2e/harness.hpp"
#include "fake/fake_server.hpp"
#include "fake/network_api.hpp"
#include "fake/platform_services.hpp"
#include "fake/regional_api.hpp"
#include "fake/vpc_api.hpp"

namespace qv::e2e {

// The end of every progress line of these runs.
inline const std::string kWho = " under account E2E Account as user e2e@example.test...\n";

// A case's `out` that stands for any JSON document: a record that names the fake's
// port, whose request the case checks instead.
inline const std::string kAnyJSON = "<any JSON>";

// One run of qv: its words, what the fake holds first, the answers piped in, and
// everything it must print and end with.
struct Case {
  std::string name;
  std::vector<std::string> args;
  std::function<void()> seed = nullptr;
  std::string input = "";
  std::string out = "";
  std::string err = "";
  int status = 0;
  // The help of this command follows `out` (a usage error shows it).
  std::string help = "";
  // "METHOD path body" of every request that changes something: sorted, since a command
  // that sends several side by side (a delete of several IDs) gives them in no order;
  // with `ordered`, in the order sent, where the command promises one (a delete one
  // after another, a detach that tries one path and then the other).
  std::vector<std::string> writes = {};
  bool ordered = false;
};

class VpcE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server_.Start());
    home_.WriteHostConfig(Home::LoggedInConfig());
    home_.UseProvider(server_.BaseUrl());
    platform_.AddResourceGroup({{"id", "rg-e2e"}, {"name", "Default"}, {"account_id", "acct-e2e"}});
    platform_.AddResourceGroup({{"id", "rg-other"}, {"name", "Other"}, {"account_id", "acct-e2e"}});
  }

  // Runs every case in a fresh fake state (seeded by the case) and compares exactly.
  void RunCases(const std::vector<Case>& cases);

  // Runs qv for the steps a case's seed takes before the case's own run (each must
  // succeed), then forgets their requests: a case's writes stay those of its own run.
  void Steps(const std::vector<std::vector<std::string>>& runs);

  // A VPC of the Default group, as a fake list and get show it.
  nlohmann::json AddVpc(const std::string& id, const std::string& name, const std::string& group = "rg-e2e");

  std::string Base() const { return server_.BaseUrl(); }
  // The bodies of the requests with this method and path.
  std::vector<std::string> Bodies(const std::string& method, const std::string& path) const;

  fake::FakeServer server_;
  fake::RegionalApi api_{server_};
  fake::VpcApi vpcs_{server_, api_};
  fake::NetworkApi network_{server_, api_};
  fake::PlatformServices platform_{server_};
  Home home_;
};

}  // namespace qv::e2e

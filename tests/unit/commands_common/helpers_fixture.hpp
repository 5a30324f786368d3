// What the command helper tests share: the fake regional API on loopback with the
// VPC, network and load balancer families, the endpoint override pointing at it, a
// terminal UI over piped input and captured output, and a host configuration of a
// logged-in user in a temporary directory.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "fake/fake_server.hpp"
#include "fake/load_balancers_api.hpp"
#include "fake/network_api.hpp"
#include "fake/regional_api.hpp"
#include "fake/vpc_api.hpp"
#include "plugin/cli/cli.hpp"
#include "plugin/generation/generation.hpp"
#include "sdk/config/core_config.hpp"
#include "sdk/terminal/color.hpp"
#include "sdk/terminal/ui.hpp"
#include "unit/shared/fake_context.hpp"

namespace qv::testing {

// A terminal UI whose standard input is `input` and whose output is kept.
struct Console {
  explicit Console(std::string input = "") : in(std::move(input)), ui(sdk::terminal::NewTerminalUI(in, out, err)) {}
  io::StringReader in;
  io::StringWriter out, err;
  std::unique_ptr<sdk::terminal::UI> ui;
};

class HelpersTest : public ::testing::Test {
 protected:
  HelpersTest() { started_ = server.Start(); }
  void SetUp() override {
    ASSERT_TRUE(started_);
    sdk::terminal::SetColorsOff(true);
    plugin::CurrentGeneration = 2;
    setenv("CORVANECLOUD_QV_API_ENDPOINT", server.BaseUrl().c_str(), 1);
    context.region = {"", "us-south"};
    context.account = {"acct-1", "Account One", ""};
  }
  // The server stops before the families it serves go: a request given up by a walk
  // may still be in a handler of theirs.
  void TearDown() override {
    server.Stop();
    unsetenv("CORVANECLOUD_QV_API_ENDPOINT");
  }

  // The GET requests to this path, in order.
  size_t Gets(const std::string& path) const { return server.RequestsTo("GET", path).size(); }

  fake::FakeServer server;
  fake::RegionalApi api{server};
  fake::VpcApi vpcs{server, api};
  fake::NetworkApi net{server, api};
  fake::LoadBalancersApi lbs{server, api};
  FakeContext context;

 private:
  bool started_ = false;
};

// A leaf command with these flags, and the invocation of it with `words`.
struct Invocation {
  Invocation(std::vector<plugin::cli::FlagPtr> flags, const std::vector<std::string>& words) {
    command.Name = "cmd";
    command.Flags = std::move(flags);
    auto made = plugin::cli::InvocationContext::ForCommand(app, command, words);
    if (!made) throw FatalError(made.error().Message());
    ctx = std::make_unique<plugin::cli::InvocationContext>(std::move(*made));
  }
  plugin::cli::CommandLineApp app;
  plugin::cli::CommandRecord command;
  std::unique_ptr<plugin::cli::InvocationContext> ctx;
};

// A switch whose environment override is set for the life of the object.
struct FeatureOverride {
  FeatureOverride(const char* name, bool on) : var(std::string("CORVANECLOUD_QV_FEATURE_") + name) {
    setenv(var.c_str(), on ? "true" : "false", 1);
  }
  ~FeatureOverride() { unsetenv(var.c_str()); }
  std::string var;
};

}  // namespace qv::testing

namespace qv::testing {

inline plugin::cli::FlagPtr TextFlag(const std::string& name) {
  plugin::cli::StringFlagDefinition f;
  f.Name = name;
  return plugin::cli::MakeFlag(std::move(f));
}
inline plugin::cli::FlagPtr ListFlag(const std::string& name) {
  plugin::cli::StringSliceFlagDefinition f;
  f.Name = name;
  return plugin::cli::MakeFlag(std::move(f));
}
inline plugin::cli::FlagPtr SwitchFlag(const std::string& name) {
  plugin::cli::BoolFlagDefinition f;
  f.Name = name;
  return plugin::cli::MakeFlag(std::move(f));
}

}  // namespace qv::testing

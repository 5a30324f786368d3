// What the end-to-end cases of the interactive creation dialogues share: the answers
// as standard input, pieces of the output, and one run on a terminal in tmux where
// each question waits for its answer, typed as a user would.
#pragma once

#include <cstdlib>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "build_paths.hpp"
#include "e2e/console_kit.hpp"
#include "e2e/harness.hpp"
#include "fake/image_api.hpp"
#include "fake/regional_api.hpp"

namespace qv::e2e::dialogue_kit {

// The answers, one line each.
inline std::string Lines(const std::vector<std::string>& answers) {
  std::string text;
  for (const std::string& a : answers) text += a + "\n";
  return text;
}

// What a dialogue offers in the VPC vpc-1 named `vpc_name` (which the caller adds): a
// group "web" in it, the subnets sn-a and sn-c in us-south-1 and sn-b in us-south-2, and
// a key "mine".
inline void SeedDialogueAccount(fake::RegionalApi& api, fake::ImageApi& images, const std::string& vpc_name) {
  const nlohmann::json vpc = {{"id", "vpc-1"}, {"name", vpc_name}};
  api.Seed("/v1/security_groups", {{"id", "sg-web"}, {"name", "web"}, {"vpc", vpc}});
  for (auto [id, name, zone] : {std::tuple{"subnet-a", "sn-a", "us-south-1"},
                                {"subnet-b", "sn-b", "us-south-2"},
                                {"subnet-c", "sn-c", "us-south-1"}})
    api.Seed("/v1/subnets", {{"id", id},
                             {"name", name},
                             {"status", "available"},
                             {"ipv4_cidr_block", "10.0.0.0/24"},
                             {"vpc", vpc},
                             {"zone", {{"name", zone}}},
                             {"resource_group", {{"id", "rg-e2e"}}}});
  images.AddKey(
      {{"id", "key-1"}, {"name", "mine"}, {"public_key", "ssh-rsa AAAA"}, {"resource_group", {{"id", "rg-e2e"}}}});
}

// The part of `out` from `from` up to (not including) `to`; "" when `from` is missing.
inline std::string Between(const std::string& out, const std::string& from, const std::string& to) {
  size_t b = out.find(from);
  if (b == std::string::npos) return "";
  size_t e = out.find(to, b);
  return out.substr(b, e == std::string::npos ? std::string::npos : e - b);
}

// How often `text` stands in `out`.
inline size_t Occurrences(const std::string& out, const std::string& text) {
  size_t n = 0;
  for (size_t at = out.find(text); at != std::string::npos; at = out.find(text, at + 1)) n++;
  return n;
}

// Runs qv with `args` in the environment of `home` on a tmux terminal, answering each
// question once its text shows (an empty answer is Enter alone), and waits for qv to end.
// Adds a test failure when a question or the end does not show within the deadline, and
// returns false when tmux is missing or cannot start (the caller skips then).
inline bool AnswerOnTerminal(const Home& home, const std::string& args,
                             const std::vector<std::pair<const char*, const char*>>& steps, Tmux& tmux) {
  if (std::system("command -v tmux >/dev/null 2>&1") != 0) return false;
  std::string run = "env -i";
  for (const auto& [k, v] : home.Env()) run += " " + k + "='" + v + "'";
  run += " TERM=xterm " + std::string(qv::testing::QvBinary()) + " " + args;
  if (!tmux.Start(run + "\necho \"EXIT $?\"\n")) return false;
  for (const auto& [question, answer] : steps) {
    if (!tmux.WaitFor(question)) {
      ADD_FAILURE() << question << "\n" << tmux.Screen();
      return true;
    }
    if (*answer) tmux.Keys(std::string("-l '") + answer + "'");
    tmux.Keys("Enter");
  }
  if (!tmux.WaitFor("EXIT")) ADD_FAILURE() << tmux.Screen();
  EXPECT_NE(tmux.Screen().find("EXIT 0"), std::string::npos) << tmux.Screen();
  return true;
}

}  // namespace qv::e2e::dialogue_kit

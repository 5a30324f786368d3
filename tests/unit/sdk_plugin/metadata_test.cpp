// The metadata record written whole and a command at a time.
#include "sdk/plugin/metadata.hpp"

#include <gtest/gtest.h>

namespace qv::sdk::plugin {
namespace {

PluginMetadata Head() {
  PluginMetadata m;
  m.Name = "p";
  m.Aliases = {"q"};
  m.Version = {0, 8, 5};
  m.Namespaces = {{"", "qv", {}, "<ns> & more", ""}};
  m.PrivateEndpointSupported = true;
  return m;
}

// The commands of m, one at a time.
CommandStream StreamOf(const PluginMetadata& m) {
  return [&m](const CommandSink& each) {
    for (const Command& c : m.Commands) {
      std::vector<const Flag*> flags;
      for (const Flag& f : c.Flags) flags.push_back(&f);
      Command without = c;
      without.Flags.clear();  // the sink reads the flags it is given
      each(without, flags);
    }
  };
}

std::string Streamed(const PluginMetadata& m) {
  io::StringWriter out;
  WriteMetadata(out, m, StreamOf(m));
  return out.str();
}

// The record written from the commands encoded beforehand.
std::string FromEncoded(const PluginMetadata& m) {
  PluginMetadata head = m;
  head.Commands.clear();
  io::StringWriter out;
  WriteMetadata(out, head, EncodeCommands(StreamOf(m)));
  return out.str();
}

TEST(Metadata, WrittenACommandAtATimeAsWhole) {
  PluginMetadata m = Head();
  EXPECT_EQ(Streamed(m), EncodeMetadata(m));  // no commands: null
  EXPECT_EQ(FromEncoded(m), EncodeMetadata(m));
  EXPECT_NE(EncodeMetadata(m).find(R"("Commands":null)"), std::string::npos);
  // Enough commands for several pieces, sharing flags that differ in one field only.
  for (int i = 0; i < 400; ++i) {
    Command c;
    c.Namespace = "qv";
    c.Name = "cmd-" + std::to_string(i);
    c.Aliases = i % 2 ? std::vector<std::string>{"c" + std::to_string(i)} : std::vector<std::string>{};
    c.Usage = "NAME [--output JSON]\n\t\tNAME: <the name>";
    c.Flags = {{"force, f", "Force it", false, false},
               {"force, f", "Force it", true, false},
               {"force, f", "Force it", false, i % 3 == 0},
               {"name", "Name " + std::to_string(i % 5), true, false}};
    m.Commands.push_back(c);
  }
  const std::string whole = EncodeMetadata(m);
  ASSERT_GT(whole.size(), 64u * 1024);
  EXPECT_EQ(Streamed(m), whole);
  EXPECT_EQ(FromEncoded(m), whole);
  m.Commands.resize(1);
  EXPECT_EQ(FromEncoded(m), EncodeMetadata(m));
}

}  // namespace
}  // namespace qv::sdk::plugin

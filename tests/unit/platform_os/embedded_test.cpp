/*
 * Checks the embedded-table lookup and the build tool that embeds the translation tables. The
 * lookup tests need no files: a string that is not gzip fails to unpack, and an unknown table path
 * yields neither text nor a catalog. The build test writes each case's JSON tables into a fresh
 * temporary tree and runs the tool with the output file first and the tables after. It reads the
 * tool's merged output through a pipe. A case either embeds, with status zero and an output file,
 * or fails with a message naming the file, id and cause, and leaves no output file.
 */
#include "platform/embedded.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "build_paths.hpp"

TEST(Embedded, GunzipRejectsGarbage) { EXPECT_FALSE(qv::platform::embedded::Gunzip("not gzip").has_value()); }

TEST(Embedded, UnknownTableIsAbsent) {
  EXPECT_FALSE(qv::platform::embedded::Load("plugin/xx_XX.all.json").has_value());
  EXPECT_EQ(qv::platform::embedded::FindCatalog("plugin/xx_XX.all.json"), nullptr);
}

// The build step that embeds the tables refuses a broken one, naming its file and id,
// and writes nothing.
TEST(Embedded, BuildRefusesBrokenTables) {
  namespace fs = std::filesystem;
  // One table to write: its path relative to the tree and its JSON text.
  struct File {
    std::string path;  // under the source tree's src/
    std::string json;
  };
  struct Case {
    std::vector<File> files;
    std::string named;  // "" for a set that embeds
  };
  // The English table holds a plain id and one with both a named field and a format verb, so the
  // German cases can break each rule separately.
  const std::string en =
      R"([{"id": "A", "translation": "A"}, {"id": "Hi {{.Name}}, %s", "translation": "Hi {{.Name}}, %s"}])";
  const std::string plugin_en = "plugin/i18n/resources/en_US.all.json";
  const std::string plugin_de = "plugin/i18n/resources/de_DE.all.json";
  const std::string sdk_de = "sdk/i18n/resources/de_DE.all.json";
  // The first case is a consistent set that embeds even though the sdk table lists only "A". Each
  // later case breaks one rule.
  const Case cases[] = {
      {{{plugin_en, en},
        {plugin_de,
         R"([{"id": "A", "translation": "Ah"}, {"id": "Hi {{.Name}}, %s", "translation": "Hallo {{.Name}}, %s"}])"},
        {sdk_de, R"([{"id": "A", "translation": "Ah"}])"}},
       ""},
      {{{plugin_en, R"([{"id": "A", "translation": "A"}, {"id": "A", "translation": "A"}])"}},
       "en_US.all.json: id \"A\": listed twice"},
      {{{plugin_en, en},
        {plugin_de,
         R"([{"id": "A", "translation": "Ah"}, {"id": "Hi {{.Name}}, %s", "translation": "Hallo {{.Nom}}, %s"}])"}},
       "de_DE.all.json: id \"Hi {{.Name}}, %s\": named fields differ"},
      {{{plugin_en, en},
        {plugin_de,
         R"([{"id": "A", "translation": "Ah"}, {"id": "Hi {{.Name}}, %s", "translation": "Hallo {{.Name}}, %d"}])"}},
       "de_DE.all.json: id \"Hi {{.Name}}, %s\": format verbs differ"},
      {{{plugin_en, en},
        {plugin_de,
         R"([{"id": "A", "translation": "Ah {{x}}"}, {"id": "Hi {{.Name}}, %s", "translation": "Hallo {{.Name}}, %s"}])"}},
       "de_DE.all.json: id \"A\": braces that are not a named field"},
      {{{plugin_en, en}, {plugin_de, R"([{"id": "A", "translation": "Ah"}])"}},
       "de_DE.all.json: id \"Hi {{.Name}}, %s\": missing"},
      {{{plugin_en, en},
        {plugin_de,
         R"([{"id": "A", "translation": "Ah"}, {"id": "B", "translation": "Bh"}, {"id": "Hi {{.Name}}, %s", "translation": "Hallo {{.Name}}, %s"}])"}},
       "de_DE.all.json: id \"B\": not in the English table"},
      {{{plugin_en, en},
        {plugin_de,
         R"([{"id": "A", "translation": "Ah"}, {"id": "Hi {{.Name}}, %s", "translation": "Hallo {{.Name}}, %s"}])"},
        {sdk_de, R"([{"id": "A", "translation": "Oh"}])"}},
       "de_DE.all.json: id \"A\": worded differently in "},
      {{{plugin_en, R"({"id": "A"})"}}, "en_US.all.json: not a JSON list of records"},
      {{{plugin_en, R"([{"id": "A", "translation": 3}])"}},
       "en_US.all.json: a record that is not an id and a translation"},
  };
  // Numbers the cases so each gets its own directory; the process id keeps concurrent runs apart.
  int n = 0;
  for (const Case& c : cases) {
    const fs::path dir =
        fs::temp_directory_path() / ("qv-embed-" + std::to_string(getpid()) + "-" + std::to_string(n++));
    std::string command = std::string(qv::testing::EmbedBinary()) + " " + (dir / "out.cpp").string();
    for (const File& f : c.files) {
      const fs::path path = dir / "src" / f.path;
      fs::create_directories(path.parent_path());
      std::ofstream(path) << f.json;
      command += " " + path.string();
    }
    std::string said;
    // The 2>&1 sends the tool's error text into the pipe as well, so the message can be searched.
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    ASSERT_NE(p, nullptr);
    char buf[4096];
    // Appends each chunk until fread returns 0 at the end of the output.
    for (size_t got; (got = fread(buf, 1, sizeof buf, p)) > 0;) said.append(buf, got);
    // pclose waits for the tool and returns its exit status.
    const int status = pclose(p);
    if (c.named.empty()) {
      EXPECT_EQ(status, 0) << said;
      EXPECT_TRUE(fs::exists(dir / "out.cpp"));
    } else {
      EXPECT_NE(status, 0) << c.named;
      // Matched as a substring, so the case whose text ends in "worded differently in " checks
      // only that prefix.
      EXPECT_NE(said.find(c.named), std::string::npos) << said;
      EXPECT_FALSE(fs::exists(dir / "out.cpp")) << c.named;
    }
    fs::remove_all(dir);
  }
}

/*
 * Checks the PluginConfig store over a plugin's JSON file. The file is read on first access, not
 * when the store is made. Each Set or Erase rewrites it with sorted keys and two-space indent, at
 * mode 0600 inside a 0700 directory, and a damaged file is copied aside only when a write replaces
 * it. Getters convert values or fail with PluginConfigInvalidTypeError, and FakePersistor drives
 * failed loads and saves.
 */
#include "sdk/config/plugin_config.hpp"

#include "fake_persistor.hpp"
#include "helpers.hpp"

namespace qv::sdk::config {
namespace {

using qv::testing::ReadText;
using qv::testing::WriteText;

class PluginStore : public qv::testing::ConfigTest {
 protected:
  // Matches PluginDir("strandel") under the dir/cfg that ConfigTest puts in
  // CORVANECLOUD_CONFIG_HOME.
  std::string plugin_dir() { return dir + "/cfg/plugins/strandel"; }
  std::string file() { return plugin_dir() + "/config.json"; }
  std::shared_ptr<PluginConfig> Open() { return NewPluginConfig(file()); }
  // A store over a file holding `json`.
  std::shared_ptr<PluginConfig> With(const std::string& json) {
    WriteText(file(), json);
    return Open();
  }
};

TEST_F(PluginStore, MissingFileIsCreatedByTheFirstSet) {
  auto store = Open();
  Result<std::string> gen = store->GetString("generation");
  ASSERT_TRUE(gen);
  EXPECT_EQ(*gen, "");
  // Reading a missing file creates nothing; the directory appears only with the first Set.
  EXPECT_FALSE(std::filesystem::exists(plugin_dir()));
  ASSERT_TRUE(store->Set("generation", json::Value(2)));
  EXPECT_EQ(ReadText(file()), "{\n  \"generation\": 2\n}");
  EXPECT_EQ(qv::testing::Mode(plugin_dir()), 0700);
  EXPECT_EQ(qv::testing::Mode(file()), 0600);
}

TEST_F(PluginStore, BrokenFileIsKeptAsideWhenReplaced) {
  io::StringWriter notices;
  SetNoticeWriter(&notices);
  auto store = With("{\"generation\": \"2\",");
  EXPECT_FALSE(store->Exists("generation"));
  EXPECT_EQ(ReadText(file()), "{\"generation\": \"2\",");
  ASSERT_TRUE(store->Set("generation", json::Value(1)));
  // The broken text is kept as .corrupt.1 only now, when Set overwrites the file.
  EXPECT_EQ(ReadText(file() + ".corrupt.1"), "{\"generation\": \"2\",");
  SetNoticeWriter(nullptr);
}

TEST_F(PluginStore, NullFileLoadsEmptyAndIsLeftAlone) {
  auto store = With("null");
  EXPECT_FALSE(store->Exists("x"));
  EXPECT_EQ(ReadText(file()), "null");
}

TEST_F(PluginStore, NullValueIsAbsent) {
  auto store = With(R"({"k": null})");
  EXPECT_FALSE(store->Exists("k"));
  Result<std::string> v = store->GetStringWithDefault("k", "dflt");
  ASSERT_TRUE(v);
  EXPECT_EQ(*v, "dflt");
}

TEST_F(PluginStore, ScalarConversions) {
  auto store = With(R"({"one":"1","yes":"yes","f":2.9,"nf":-2.9,"hex":"0x10","oct":"0_17","big":"9223372036854775808",
    "half":"2.5","three":3,"t":true,"list":[1],"e21":1e21,"inf":"-Infinity","hexf":"0x1p-2","hexnop":"0x1.8",
    "under":"1__0"})");
  struct Case {
    std::string key, getter, want;  // want "!": an error
  };
  // Traced examples: 2.9 and -2.9 truncate toward zero to 2 and -2, "0x10" is 16 and "0_17" is 15.
  // "9223372036854775808", one past the int64 maximum, fails, and so does "1__0" with its doubled
  // underscore. The number 3 is no bool, yet "1" is true. 1e21 reads back as plain digits, and
  // "0x1p-2" gives 0.25 while "0x1.8" fails.
  const Case cases[] = {
      {"one", "bool", "true"},
      {"yes", "bool", "!"},
      {"three", "bool", "!"},
      {"f", "int", "2"},
      {"nf", "int", "-2"},
      {"hex", "int", "16"},
      {"oct", "int", "15"},
      {"big", "int", "!"},
      {"half", "int", "!"},
      {"under", "int", "!"},
      {"t", "int", "!"},
      {"three", "string", "3"},
      {"t", "string", "true"},
      {"list", "string", "!"},
      {"e21", "string", "1000000000000000000000"},
      {"f", "string", "2.9"},
      {"inf", "float", "-inf"},
      {"hexf", "float", "0.250000"},
      {"hexnop", "float", "!"},
      {"half", "float", "2.500000"},
      {"yes", "float", "!"},
  };
  for (const Case& c : cases) {
    std::string got;
    std::optional<Error> err;
    if (c.getter == "bool") {
      auto r = store->GetBool(c.key);
      // The void casts give both branches one type, so each case fills either got or err.
      r ? (void)(got = *r ? "true" : "false") : (void)(err = r.error());
    } else if (c.getter == "int") {
      auto r = store->GetInt(c.key);
      r ? (void)(got = std::to_string(*r)) : (void)(err = r.error());
    } else if (c.getter == "float") {
      auto r = store->GetFloat(c.key);
      r ? (void)(got = std::to_string(*r)) : (void)(err = r.error());
    } else {
      auto r = store->GetString(c.key);
      r ? (void)(got = *r) : (void)(err = r.error());
    }
    if (c.want == "!") {
      EXPECT_TRUE(err.has_value()) << c.key << " as " << c.getter << " gave " << got;
      if (err) {
        EXPECT_TRUE(err->Is<PluginConfigInvalidTypeError>());
      }
    } else {
      // The streamed message is evaluated only when the expectation fails, which is when err holds
      // a value.
      EXPECT_FALSE(err.has_value()) << c.key << " as " << c.getter << ": " << err->Message();
      EXPECT_EQ(got, c.want) << c.key << " as " << c.getter;
    }
  }
}

TEST_F(PluginStore, InvalidTypeErrorText) {
  auto store = With(R"({"yes":"yes","l":[1],"m":{"a":1}})");
  EXPECT_EQ(store->GetBool("yes").error().Message(),
            "plugin config: invalid type of value for key 'yes', expected type bool, but got string");
  EXPECT_EQ(store->GetInt("l").error().Message(),
            "plugin config: invalid type of value for key 'l', expected type int, but got []interface {}");
  EXPECT_EQ(store->GetString("m").error().Message(),
            "plugin config: invalid type of value for key 'm', expected type string, but got map[string]interface {}");
}

TEST_F(PluginStore, ListsAndMaps) {
  auto store = With(R"({"mixed":["a",1,true,null],"ints":[1,"0x2"],"m":{"a":"x","b":2},"mm":{"a":[1]}})");
  auto texts = store->GetStringSlice("mixed");
  ASSERT_TRUE(texts);
  // A null element becomes an empty string; the same list fails as ints because "a" and true do
  // not convert.
  EXPECT_EQ(*texts, (std::vector<std::string>{"a", "1", "true", ""}));
  EXPECT_FALSE(store->GetIntSlice("mixed"));
  auto ints = store->GetIntSlice("ints");
  ASSERT_TRUE(ints);
  // Elements go through the same conversion as GetInt, so "0x2" becomes 2.
  EXPECT_EQ(*ints, (std::vector<int64_t>{1, 2}));
  auto m = store->GetStringMapString("m");
  ASSERT_TRUE(m);
  EXPECT_EQ(m->at("b"), "2");
  EXPECT_FALSE(store->GetStringMapString("mm"));
  auto none = store->GetStringSlice("absent");
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->empty());
  EXPECT_TRUE(store->GetStringMap("m")->is_object());
}

TEST_F(PluginStore, SetWritesSortedIndentedFile) {
  auto store = With(R"({"zeta":1,"alpha":"<a&b>"})");
  ASSERT_TRUE(store->Set("generation", "2"));
  EXPECT_EQ(ReadText(file()),
            "{\n  \"alpha\": \"\\u003ca\\u0026b\\u003e\",\n  \"generation\": \"2\",\n  \"zeta\": 1\n}");
  EXPECT_EQ(qv::testing::Mode(file()), 0600);
  ASSERT_TRUE(store->Erase("zeta"));
  ASSERT_TRUE(store->Erase("never-there"));
  EXPECT_EQ(ReadText(file()), "{\n  \"alpha\": \"\\u003ca\\u0026b\\u003e\",\n  \"generation\": \"2\"\n}");
  // A second store sees the file; the first store's later reads do not reload.
  EXPECT_EQ(*Open()->GetString("generation"), "2");
}

TEST_F(PluginStore, FailedSaveKeepsTheChangeInMemory) {
  qv::testing::FakePersistor::State s;
  // The persistor holds s by reference, so the test can switch failures on after the store exists
  // and count loads and saves.
  auto store = NewPluginConfigFromPersistor(std::make_unique<qv::testing::FakePersistor>(s));
  // This first access loads; with no file yet, FakePersistor's Load saves the empty record.
  ASSERT_TRUE(store->GetString("x"));
  s.fail_save = true;
  Result<void> r = store->Set("generation", "1");
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().Message().rfind("Unable to save plugin config: ", 0), 0u) << r.error().Message();
  EXPECT_EQ(*store->GetString("generation"), "1");
}

TEST_F(PluginStore, FailedLoadIsFatalOnceThenWorksInMemory) {
  qv::testing::FakePersistor::State s;
  s.fail_load = true;
  auto store = NewPluginConfigFromPersistor(std::make_unique<qv::testing::FakePersistor>(s));
  EXPECT_THROW(store->GetString("generation"), FatalError);
  // The failed load is not retried: loads stays at 1 and the store serves its empty in-memory
  // record.
  EXPECT_EQ(*store->GetString("generation"), "");
  EXPECT_EQ(s.loads, 1);
  s.fail_load = false;
  ASSERT_TRUE(store->Set("generation", "2"));
  // Set after the failure neither reloads nor loses the new value, which reaches the fake file.
  EXPECT_EQ(s.loads, 1);
  EXPECT_NE(s.file.find("\"generation\": \"2\""), std::string::npos);
}

}  // namespace
}  // namespace qv::sdk::config

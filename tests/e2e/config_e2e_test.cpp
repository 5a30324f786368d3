// The host configuration file as users leave it: damaged by hand, behind a link, with
// the temporary of an interrupted save beside it, not a file at all, or found through
// the variables of another system's home.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "e2e/harness.hpp"
#include "fake/fake_server.hpp"
#include "fake/regional_api.hpp"

namespace qv::e2e {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The logged-in configuration as a user's editor leaves it, less the comma after `key`.
std::string WithoutCommaAfter(const std::string& key) {
  std::string text = Home::LoggedInConfig().dump(2);
  size_t at = text.find(",", text.find("\"" + key + "\""));
  return text.erase(at, 1);
}

TEST(ConfigE2E, DamagedConfigIsNamedKeptAndEachDamageCopiedOnce) {
  Home home;
  const std::string file = home.Dir() + "/config.json";
  const std::string first = WithoutCommaAfter("CloudType"), second = WithoutCommaAfter("Region");
  Spit(file, first);
  for (int run = 0; run < 2; ++run) {
    RunResult r = home.Qv({"zones"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.starts_with("Could not read " + file + ": invalid JSON: parse error at line ")) << r.err;
    EXPECT_NE(r.err.find(". A copy of it is kept in " + file +
                         ".corrupt.1; the file itself is replaced when a "
                         "setting is next saved.\n"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("Not logged in."), std::string::npos) << r.err;
  }
  EXPECT_EQ(Slurp(file), first);  // nothing was saved, so the user's file stays
  EXPECT_EQ(Slurp(file + ".corrupt.1"), first);
  EXPECT_FALSE(fs::exists(file + ".corrupt.2"));

  Spit(file, second);
  RunResult r = home.Qv({"zones"});
  EXPECT_NE(r.err.find("A copy of it is kept in " + file + ".corrupt.2;"), std::string::npos) << r.err;
  EXPECT_EQ(Slurp(file + ".corrupt.1"), first);
  EXPECT_EQ(Slurp(file + ".corrupt.2"), second);
}

// A damaged configuration of 1 GB (sparse, so cheap to make) is neither read nor copied:
// it is renamed to the first free copy name, where the same file (inode) is found.
TEST(ConfigE2E, AConfigTooLargeIsSetAsideUnread) {
  Home home;
  const std::string file = home.Dir() + "/config.json";
  Spit(file + ".corrupt.1", "an earlier copy");
  Spit(file, "");
  fs::resize_file(file, 1ull << 30);
  struct stat before {};
  ASSERT_EQ(stat(file.c_str(), &before), 0);
  home.SetTimeLimit(std::chrono::seconds(20));
  RunResult r = home.Qv({"zones"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.substr(0, r.err.find('\n') + 1),
            "Could not read " + file + ": read " + file + ": the file is larger than 4194304 bytes. It is set aside as " +
                file + ".corrupt.2; a new file is written when a setting is next saved.\n")
      << r.err;
  EXPECT_NE(r.err.find("Not logged in."), std::string::npos) << r.err;
  struct stat after {};
  ASSERT_EQ(stat((file + ".corrupt.2").c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(Slurp(file + ".corrupt.1"), "an earlier copy");
  EXPECT_FALSE(fs::exists(file + ".corrupt.3"));
}

// A command whose first request is refused once with 401, so that the token refresh
// saves the host configuration.
class ConfigSaveE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server_.Start());
    server_.Iam().AddRefreshToken("refresh-e2e");
    home_.UseProvider(server_.BaseUrl());
    server_.Script("GET", "/v1/regions", fake::Reply::Json(401, R"({"errors":[{"code":"not_authorized"}]})"));
  }

  RunResult Refresh() {
    RunResult r = home_.Qv({"zones"});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(server_.Iam().Calls(), 1);
    return r;
  }

  std::vector<std::string> Temporaries(const std::string& dir) const {
    std::vector<std::string> found;
    for (const auto& e : fs::directory_iterator(dir))
      if (e.path().filename().string().starts_with(".config.json.tmp-")) found.push_back(e.path());
    return found;
  }

  fake::FakeServer server_;
  fake::RegionalApi api_{server_};
  Home home_;
};

TEST_F(ConfigSaveE2E, ALinkedConfigIsWrittenThroughAndStaysALink) {
  const std::string real = home_.Dir() + "/dotfiles";
  Spit(real + "/config.json", Home::LoggedInConfig().dump(2));
  fs::create_symlink("dotfiles/config.json", home_.Dir() + "/config.json");
  Refresh();
  EXPECT_TRUE(fs::is_symlink(home_.Dir() + "/config.json"));
  json saved = json::parse(Slurp(real + "/config.json"));
  EXPECT_EQ(saved["IAMToken"], "Bearer " + server_.Iam().LastAccessToken());
  struct stat st {};
  ASSERT_EQ(stat((real + "/config.json").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_TRUE(Temporaries(real).empty());
  EXPECT_TRUE(Temporaries(home_.Dir()).empty());
}

TEST_F(ConfigSaveE2E, TheTemporaryOfAnInterruptedSaveIsRemoved) {
  home_.WriteHostConfig(Home::LoggedInConfig());
  const std::string stale = home_.Dir() + "/.config.json.tmp-Q7x2Lp";
  Spit(stale, R"({"IAMRefreshToken": "refresh-of-yesterday"})");
  Refresh();
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_TRUE(Temporaries(home_.Dir()).empty());
  EXPECT_EQ(home_.ReadHostConfig()["IAMToken"], "Bearer " + server_.Iam().LastAccessToken());
}

// Reading a FIFO would wait for a writer for ever; a device is no configuration either.
TEST(ConfigE2E, AConfigThatIsNoFileIsRefusedUnread) {
  Home home;
  home.SetTimeLimit(std::chrono::seconds(20));
  const std::string file = home.Dir() + "/config.json";
  ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
  RunResult fifo = home.Qv({"zones"});
  EXPECT_EQ(fifo.status, 2) << fifo.err;
  EXPECT_NE(fifo.err.find("configuration error: open " + file + ": not a regular file"), std::string::npos) << fifo.err;
  EXPECT_TRUE(fs::is_fifo(file));

  fs::remove(file);
  fs::create_symlink("/dev/zero", file);
  RunResult device = home.Qv({"zones"});
  EXPECT_EQ(device.status, 2) << device.err;
  EXPECT_NE(device.err.find("not a regular file"), std::string::npos) << device.err;
  EXPECT_TRUE(fs::is_symlink(file));
}

// Runs against the fake whose configuration folder is found in the home directory, with
// the plug-in installed in `folder` there.
class FoundConfigE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server_.Start());
    home_.UseProvider(server_.BaseUrl());
    home_.UnsetEnv("CORVANECLOUD_CONFIG_HOME");
  }
  void LogInAt(const std::string& folder) {
    Spit(user_home_ + "/" + folder + "/config.json", Home::LoggedInConfig().dump(2));
    fs::create_directories(user_home_ + "/" + folder + "/plugins/strandel");
  }

  fake::FakeServer server_;
  fake::RegionalApi api_{server_};
  Home home_;
  const std::string user_home_ = home_.Dir() + "/home";
};

// A file where the configuration folder should be is said, not taken for a missing
// login, and the logged-in folder of the other name is not used instead; without it,
// that folder is.
TEST_F(FoundConfigE2E, AFileWhereTheConfigFolderShouldBeIsSaid) {
  LogInAt(".velmora");
  Spit(user_home_ + "/.corvanecloud", "notes");
  RunResult r = home_.Qv({"zones"});
  EXPECT_EQ(r.status, 2) << r.err;
  EXPECT_EQ(r.err, "configuration error: mkdir " + user_home_ + "/.corvanecloud: not a directory\n");
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(Slurp(user_home_ + "/.corvanecloud"), "notes");
  EXPECT_TRUE(server_.Requests().empty());

  fs::remove(user_home_ + "/.corvanecloud");
  RunResult fallback = home_.Qv({"zones"});
  EXPECT_EQ(fallback.status, 0) << fallback.err;
  EXPECT_NE(fallback.out.find("us-south-1"), std::string::npos) << fallback.out;
  EXPECT_FALSE(fs::exists(user_home_ + "/.corvanecloud"));
}

// A Linux home whose environment still carries the variables of a Windows one.
TEST_F(FoundConfigE2E, HomeComesBeforeTheWindowsVariables) {
  LogInAt(".corvanecloud");
  home_.SetEnv("HOMEDRIVE", home_.Dir() + "/drive");
  home_.SetEnv("HOMEPATH", "/Users/me");
  home_.SetEnv("USERPROFILE", home_.Dir() + "/profile");
  RunResult r = home_.Qv({"zones"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("us-south-1"), std::string::npos) << r.out;
  EXPECT_FALSE(fs::exists(home_.Dir() + "/drive"));
  EXPECT_FALSE(fs::exists(home_.Dir() + "/profile"));
}

}  // namespace
}  // namespace qv::e2e

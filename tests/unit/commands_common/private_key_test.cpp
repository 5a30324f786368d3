// Loading --private-key and decrypting passwords, with keys that ssh-keygen makes and
// ciphertexts that openssl makes at test time.
#include "commands/common/private_key.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "plugin/cli/cli.hpp"
#include "plugin/generation/generation.hpp"
#include "sdk/terminal/ui.hpp"
#include "support/encoding.hpp"

namespace qv::commands::common {
namespace {

namespace cli = plugin::cli;
namespace fs = std::filesystem;
using ::testing::HasSubstr;

std::string Shell(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (p == nullptr) return out;
  char buf[4096];
  while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  if (pclose(p) != 0) ADD_FAILURE() << "failed: " << command;
  return out;
}

std::string ReadWhole(const fs::path& path) {
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

constexpr const char* kPassphrase = "correct horse";
constexpr const char* kPassword = "Initial-Pa55word!";

// The keys, made once: -m PEM gives PKCS#1 ("RSA PRIVATE KEY", with DEK-Info when a
// passphrase is set), ssh-keygen's default the OpenSSH format (aes256-ctr and bcrypt with
// a passphrase).
class PrivateKeyTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = fs::temp_directory_path() / ("qv-keys-" + std::to_string(getpid()));
    fs::create_directories(dir_);
    auto keygen = [](const std::string& name, const std::string& args, const std::string& pass) {
      Shell("ssh-keygen -q " + args + " -N '" + pass + "' -C test -f " + (dir_ / name).string());
    };
    keygen("pkcs1", "-t rsa -b 2048 -m PEM", "");
    keygen("pkcs1-enc", "-t rsa -b 2048 -m PEM", kPassphrase);
    keygen("openssh", "-t rsa -b 2048", "");
    keygen("openssh-enc", "-t rsa -b 2048 -a 2", kPassphrase);
    keygen("ed25519", "-t ed25519", "");
    keygen("ecdsa", "-t ecdsa -m PEM", "");
    keygen("pkcs8", "-t rsa -b 2048 -m PKCS8", "");
    std::ofstream(dir_ / "password") << kPassword;
  }
  static void TearDownTestSuite() { fs::remove_all(dir_); }
  void TearDown() override { plugin::CurrentGeneration = 2; }

  static std::string Path(const std::string& name) { return (dir_ / name).string(); }
  // kPassword encrypted for the public key of `key`, in base64.
  static std::string Encrypted(const std::string& key, const std::string& padding_options) {
    std::string pub = Path(key + ".pem.pub");
    Shell("ssh-keygen -e -m PKCS8 -f " + Path(key + ".pub") + " > " + pub);
    std::string cipher =
        Shell("openssl pkeyutl -encrypt -pubin -inkey " + pub + " " + padding_options + " -in " + Path("password"));
    return encoding::Base64Encode(cipher);
  }
  // As Encrypted with OAEP, for a text that decrypting as PKCS#1 v1.5 must refuse. An
  // OAEP block starts with a zero byte, as a v1.5 one does: about one in 400 is followed
  // by the 2 of a v1.5 block and passes for one; those are encrypted again.
  static std::string EncryptedOAEPNotV15(const std::string& key) {
    const std::string options = "-pkeyopt rsa_padding_mode:oaep -pkeyopt rsa_oaep_md:sha256";
    for (;;) {
      std::string text = Encrypted(key, options);
      std::ofstream(Path("cipher"), std::ios::binary) << *encoding::Base64Decode(text);
      std::string block = Shell("openssl pkeyutl -decrypt -inkey " + Path(key) +
                                " -pkeyopt rsa_padding_mode:none -in " + Path("cipher"));
      if (block.size() > 1 && block[1] != '\x02') return text;
    }
  }

  struct Outcome {
    bool key = false;  // a key came back
    std::string out, err;
    bool failed = false;
  };
  Outcome Load(const std::vector<std::string>& words, const std::string& input = "") {
    cli::CommandRecord cmd;
    cmd.Name = "init";
    cli::StringFlagDefinition flag;
    flag.Name = "private-key";
    cmd.Flags = {cli::MakeFlag(flag)};
    cli::CommandLineApp app;
    auto ctx = cli::InvocationContext::ForCommand(app, cmd, words);
    EXPECT_TRUE(ctx);
    io::StringReader in(input);
    io::StringWriter out, err;
    auto ui = sdk::terminal::NewTerminalUI(in, out, err);
    auto key = GetRSAKey(*ctx, *ui);
    Outcome o{key && *key, out.str(), err.str(), !key};
    if (key && *key) loaded_ = std::move(*key);
    return o;
  }

  static fs::path dir_;
  std::unique_ptr<platform::PrivateKey> loaded_;
};
fs::path PrivateKeyTest::dir_;

TEST_F(PrivateKeyTest, LoadsOrRefusesKeys) {
  const std::string ask = "Please enter passphrase for the encrypted private key:";
  std::string inline_pkcs1 = ReadWhole(Path("pkcs1"));
  struct Case {
    std::string name;
    std::vector<std::string> words;
    std::string input;
    bool key;
    std::string out, err;  // substrings; "" for none at all
  } cases[] = {
      {"no option", {}, "", false, "", ""},
      {"empty option", {"--private-key", ""}, "", false, "", ""},
      {"PKCS#1 from a file, trailing blanks", {"--private-key", "@" + Path("pkcs1") + "  "}, "", true, "", ""},
      {"PKCS#1 inline", {"--private-key", inline_pkcs1}, "", true, "", ""},
      {"PKCS#1 encrypted", {"--private-key", "@" + Path("pkcs1-enc")}, std::string(kPassphrase) + "\n", true, ask, ""},
      {"PKCS#1 wrong passphrase",
       {"--private-key", "@" + Path("pkcs1-enc")},
       "wrong\n",
       false,
       ask,
       "Fail to decrypting the private key: "},
      {"OpenSSH wrong passphrase",
       {"--private-key", "@" + Path("openssh-enc")},
       "wrong\n",
       false,
       ask,
       "Fail to decrypting the private key: "},
      {"passphrase not given",
       {"--private-key", "@" + Path("openssh-enc")},
       "",
       false,
       ask,
       "Failed to handle the private key while reading passphrase"},
      {"OpenSSH ed25519",
       {"--private-key", "@" + Path("ed25519")},
       "",
       false,
       "",
       "Failed to convert to RSA private key"},
      {"PKCS#8",
       {"--private-key", "@" + Path("pkcs8")},
       "",
       false,
       "",
       "PEM and OpenSSH private key formats with RSA key type are supported, can not support this key file type: "
       "PRIVATE KEY\n"},
      {"EC",
       {"--private-key", "@" + Path("ecdsa")},
       "",
       false,
       "",
       "PEM and OpenSSH private key formats with RSA key type are supported, can not support this key file type: EC "
       "PRIVATE KEY\n"},
      {"missing file",
       {"--private-key", "@" + Path("nothing")},
       "",
       false,
       "",
       "failed reading file @" + Path("nothing") + ": "},
      {"a file that is not PEM",
       {"--private-key", "@" + Path("password")},
       "",
       false,
       "",
       "Failed to load the private key from the given key path, please make sure the private key is pem format\n"},
      {"inline text that is not PEM",
       {"--private-key", "ssh-rsa AAAA"},
       "",
       false,
       "",
       "Failed to load the private key from the given key contents instead of the key file path, please make sure "
       "the private key is pem format.\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto o = Load(c.words, c.input);
    EXPECT_EQ(o.key, c.key);
    EXPECT_EQ(o.failed, !c.err.empty());
    if (c.out.empty())
      EXPECT_EQ(o.out, "");
    else
      EXPECT_THAT(o.out, HasSubstr(c.out));
    if (c.err.empty())
      EXPECT_EQ(o.err, "");
    else
      EXPECT_THAT(o.err, HasSubstr("FAILED\n" + c.err));
    EXPECT_THAT(o.out + o.err, ::testing::Not(HasSubstr(kPassphrase)));
  }
}

// RSA keys in the OpenSSH format pass to libcrypto only through libssh 0.11 or later:
// 0.10 keeps only n, e and d of such a key, which libcrypto cannot write out.
TEST_F(PrivateKeyTest, LoadsOpenSSHRSAKeys) {
  const std::string ask = "Please enter passphrase for the encrypted private key:";
  struct Case {
    std::string key, input;
  } cases[] = {{"openssh", ""}, {"openssh-enc", std::string(kPassphrase) + "\n"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    auto o = Load({"--private-key", "@" + Path(c.key)}, c.input);
    if (o.err.find(platform::kOpenSSHUnconvertible) != std::string::npos)
      GTEST_SKIP() << "this libssh cannot hand OpenSSH RSA keys to libcrypto: " << o.err;
    ASSERT_TRUE(o.key) << o.err;
    if (c.input.empty())
      EXPECT_EQ(o.out, "");
    else
      EXPECT_THAT(o.out, HasSubstr(ask));
    EXPECT_EQ(o.err, "");
    EXPECT_THAT(o.out, ::testing::Not(HasSubstr(kPassphrase)));
    for (auto [generation, padding] : {std::pair{1, "-pkeyopt rsa_padding_mode:oaep -pkeyopt rsa_oaep_md:sha256"},
                                       std::pair{2, "-pkeyopt rsa_padding_mode:pkcs1"}}) {
      plugin::CurrentGeneration = generation;
      io::StringReader in("");
      io::StringWriter out, err;
      auto ui = sdk::terminal::NewTerminalUI(in, out, err);
      EXPECT_EQ(DecryptPassword(*loaded_, Encrypted(c.key, padding), *ui).value_or(""), kPassword)
          << generation << ": " << err.str();
    }
  }
}

TEST_F(PrivateKeyTest, OpenSSHEncryptionFromTheHeader) {
  auto block = [](const std::string& name) {
    auto b = platform::DecodeFirstPem(ReadWhole(Path(name)));
    EXPECT_TRUE(b);
    return b ? b->bytes : "";
  };
  EXPECT_EQ(IsOpenSSHPrivKeyEncrypted(block("openssh")).value_or(true), false);
  EXPECT_EQ(IsOpenSSHPrivKeyEncrypted(block("openssh-enc")).value_or(false), true);
  std::string whole = block("openssh");
  for (std::string bad :
       {std::string(), whole.substr(0, 14), "openssh-key-v2" + whole.substr(14), whole.substr(0, 40), whole + "x"})
    EXPECT_FALSE(IsOpenSSHPrivKeyEncrypted(bad)) << bad.size();
}

TEST_F(PrivateKeyTest, DecryptsByGeneration) {
  std::string oaep = EncryptedOAEPNotV15("pkcs1");
  std::string v15 = Encrypted("pkcs1", "-pkeyopt rsa_padding_mode:pkcs1");
  std::string other_key = Encrypted("openssh", "-pkeyopt rsa_padding_mode:pkcs1");
  struct Case {
    std::string name, key, input;
    int generation;
    std::string password;
    std::string want, err;
  } cases[] = {
      {"OAEP in generation 1", "pkcs1", "", 1, oaep, kPassword, ""},
      {"PKCS#1 v1.5 in generation 2", "pkcs1", "", 2, v15, kPassword, ""},
      {"OAEP in generation 2", "pkcs1", "", 2, oaep, "", "Can not decrypt the password with the given key: "},
      {"another key", "pkcs1", "", 2, other_key, "", "Can not decrypt the password with the given key: "},
      {"not base64", "pkcs1", "", 2, "%%%", "", "Can not decode the password\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Load({"--private-key", "@" + Path(c.key)}, c.input).key);
    plugin::CurrentGeneration = c.generation;
    io::StringReader in("");
    io::StringWriter out, err;
    auto ui = sdk::terminal::NewTerminalUI(in, out, err);
    auto plain = DecryptPassword(*loaded_, c.password, *ui);
    if (c.err.empty()) {
      ASSERT_TRUE(plain) << err.str();
      EXPECT_EQ(*plain, c.want);
    } else {
      EXPECT_FALSE(plain);
      EXPECT_THAT(err.str(), HasSubstr("FAILED\n" + c.err));
    }
  }
}

}  // namespace
}  // namespace qv::commands::common

// Loading --private-key and decrypting passwords, with keys that ssh-keygen makes and
// ciphertexts that openssl makes at test time: what the user is asked and told. The
// reader's own cases are in tests/unit/platform_keys/.
#include "commands/common/private_key.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "plugin/cli/cli.hpp"
#include "plugin/generation/generation.hpp"
#include "sdk/terminal/ui.hpp"
#include "support/encoding.hpp"
#include "unit/platform_keys/keys_fixture.hpp"

namespace qv::commands::common {
namespace {

namespace cli = plugin::cli;
using ::testing::HasSubstr;
using testing::kPassphrase;
using testing::kPassword;

// The keys, made once: -m PEM gives PKCS#1 ("RSA PRIVATE KEY", with DEK-Info when a
// passphrase is set), ssh-keygen's default the OpenSSH format (aes256-ctr and bcrypt with
// a passphrase).
class PrivateKeyTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    keys_ = new testing::KeyFolder();
    keys_->Make("pkcs1", "-t rsa -b 2048 -m PEM", "");
    keys_->Make("pkcs1-enc", "-t rsa -b 2048 -m PEM", kPassphrase);
    keys_->Make("openssh", "-t rsa -b 2048", "");
    keys_->Make("openssh-enc", "-t rsa -b 2048 -a 2", kPassphrase);
    keys_->Make("ed25519", "-t ed25519", "");
    keys_->Make("ecdsa", "-t ecdsa -m PEM", "");
    keys_->Make("pkcs8", "-t rsa -b 2048 -m PKCS8", "");
  }
  static void TearDownTestSuite() {
    delete keys_;
    keys_ = nullptr;
  }
  void TearDown() override { plugin::CurrentGeneration = 2; }

  static std::string Path(const std::string& name) { return keys_->Path(name); }
  static std::string Encrypted(const std::string& key, const std::string& padding_options) {
    return keys_->EncryptedPassword(key, padding_options);
  }
  // As Encrypted with OAEP, for a text that decrypting as PKCS#1 v1.5 must refuse. An
  // OAEP block starts with a zero byte, as a v1.5 one does: about one in 400 is followed
  // by the 2 of a v1.5 block and passes for one; those are encrypted again.
  static std::string EncryptedOAEPNotV15(const std::string& key) {
    for (;;) {
      std::string text = Encrypted(key, testing::kOAEPSHA256Options);
      std::ofstream(Path("cipher"), std::ios::binary) << *encoding::Base64Decode(text);
      std::string block = testing::Shell("openssl pkeyutl -decrypt -inkey " + Path(key) +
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

  static testing::KeyFolder* keys_;
  std::unique_ptr<platform::PrivateKey> loaded_;
};
testing::KeyFolder* PrivateKeyTest::keys_ = nullptr;

TEST_F(PrivateKeyTest, LoadsOrRefusesKeys) {
  const std::string ask = "Please enter passphrase for the encrypted private key:";
  std::string inline_pkcs1 = keys_->Text("pkcs1");
  auto bytes = [](const std::string& name) { return testing::PemBytes(keys_->Text(name)); };
  // ssh-keygen's files cut to 60 %: within the private block, the header whole.
  auto cut_short = [&](const std::string& name) {
    std::string whole = bytes(name);
    return testing::OpenSSHText(whole.substr(0, whole.size() * 6 / 10));
  };
  const std::string malformed = "Fail to decrypting the private key: the OpenSSH private key is malformed\n";
  const std::string pem_malformed = "Fail to decrypting the private key: the PEM private key is malformed\n";
  const std::string pkcs1_der = bytes("pkcs1");
  // The key of the report: a modulus of 2048 bits and primes of 65,536, which would keep
  // libcrypto busy for minutes.
  const std::string small = testing::Number(1024), huge = testing::Number(65536);
  const std::string long_primes =
      testing::CraftedPKCS1Key({testing::Number(2048), small, small, huge, huge, small, small, small});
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
      // Mostly "the passphrase is wrong"; but one wrong passphrase in 256 passes the
      // legacy encryption's padding check and fails in the key's decoding.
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
       "Fail to decrypting the private key: the passphrase is wrong\n"},
      {"passphrase not given",
       {"--private-key", "@" + Path("openssh-enc")},
       "",
       false,
       ask,
       "Failed to handle the private key while reading passphrase"},
      // A damaged key is refused as its reader refuses it, before a passphrase is asked.
      {"OpenSSH cut short", {"--private-key", cut_short("openssh")}, "", false, "", malformed},
      {"encrypted OpenSSH cut short", {"--private-key", cut_short("openssh-enc")}, "", false, "", malformed},
      {"OpenSSH of another version",
       {"--private-key", testing::OpenSSHText("openssh-key-v2" + bytes("openssh").substr(14))},
       "",
       false,
       "",
       "Failed to check if the provided open ssh key is encrypted or not\n"},
      {"PKCS#1 cut short",
       {"--private-key", testing::Armour("RSA PRIVATE KEY", pkcs1_der.substr(0, pkcs1_der.size() * 6 / 10))},
       "",
       false,
       "",
       pem_malformed},
      {"PKCS#1 of primes longer than its modulus", {"--private-key", long_primes}, "", false, "", pem_malformed},
      {"an RSA modulus of more than 16384 bits",
       {"--private-key", testing::CraftedOpenSSHKey(std::string(2049, '\x7f'), "\x01")},
       "",
       false,
       "",
       "Fail to decrypting the private key: the RSA key has more than 16384 bits\n"},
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

// The prompt for an encrypted key, and its passwords decrypted; the reader's own tests
// take the key with each cipher (tests/unit/platform_keys/).
TEST_F(PrivateKeyTest, LoadsOpenSSHRSAKeys) {
  const std::string ask = "Please enter passphrase for the encrypted private key:";
  for (const auto& [key, input] :
       {std::pair<std::string, std::string>{"openssh", ""}, {"openssh-enc", std::string(kPassphrase) + "\n"}}) {
    SCOPED_TRACE(key);
    const std::pair<int, std::string> passwords[] = {{1, Encrypted(key, testing::kOAEPSHA256Options)},
                                                     {2, Encrypted(key, testing::kPKCS1v15Options)}};
    auto o = Load({"--private-key", "@" + Path(key)}, input);
    ASSERT_TRUE(o.key) << o.err;
    if (input.empty())
      EXPECT_EQ(o.out, "");
    else
      EXPECT_THAT(o.out, HasSubstr(ask));
    EXPECT_EQ(o.err, "");
    EXPECT_THAT(o.out, ::testing::Not(HasSubstr(kPassphrase)));
    for (const auto& [generation, password] : passwords) {
      plugin::CurrentGeneration = generation;
      io::StringReader in("");
      io::StringWriter out, err;
      auto ui = sdk::terminal::NewTerminalUI(in, out, err);
      EXPECT_EQ(DecryptPassword(*loaded_, password, *ui).value_or(""), kPassword) << generation << ": " << err.str();
    }
  }
}

TEST_F(PrivateKeyTest, DecryptsByGeneration) {
  std::string oaep = EncryptedOAEPNotV15("pkcs1");
  std::string v15 = Encrypted("pkcs1", testing::kPKCS1v15Options);
  std::string other_key = Encrypted("openssh", testing::kPKCS1v15Options);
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

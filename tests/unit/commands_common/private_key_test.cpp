// Loading --private-key and decrypting passwords, with keys that ssh-keygen makes and
// ciphertexts that openssl makes at test time.
#include "commands/common/private_key.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>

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

// The ciphers of OpenSSH keys that libcrypto decrypts; "openssh-" and the name is the
// OpenSSH key encrypted with that cipher.
const char* const kOpenSSHCiphers[] = {"aes128-ctr",
                                       "aes192-ctr",
                                       "aes256-ctr",
                                       "aes128-cbc",
                                       "aes192-cbc",
                                       "aes256-cbc",
                                       "aes128-gcm@openssh.com",
                                       "aes256-gcm@openssh.com"};

// The keys, made once: -m PEM gives PKCS#1 ("RSA PRIVATE KEY", with DEK-Info when a
// passphrase is set), ssh-keygen's default the OpenSSH format (aes256-ctr and bcrypt with
// a passphrase); -p -Z encrypts a copy of the OpenSSH key with another cipher.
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
    keygen("ed25519-enc", "-t ed25519 -a 2", kPassphrase);
    keygen("ecdsa", "-t ecdsa -m PEM", "");
    keygen("pkcs8", "-t rsa -b 2048 -m PKCS8", "");
    std::vector<std::string> ciphers(std::begin(kOpenSSHCiphers), std::end(kOpenSSHCiphers));
    ciphers.push_back("chacha20-poly1305@openssh.com");
    for (const auto& cipher : ciphers) {
      fs::copy_file(dir_ / "openssh", dir_ / ("openssh-" + cipher));
      fs::copy_file(dir_ / "openssh.pub", dir_ / ("openssh-" + cipher + ".pub"));
      Shell("ssh-keygen -q -p -a 2 -P '' -N '" + std::string(kPassphrase) + "' -Z " + cipher + " -f " +
            (dir_ / ("openssh-" + cipher)).string() + " >/dev/null");
    }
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

TEST_F(PrivateKeyTest, LoadsOpenSSHRSAKeys) {
  const std::string ask = "Please enter passphrase for the encrypted private key:";
  // Each "openssh-" cipher key is "openssh" encrypted again: its passwords are those of
  // "openssh".
  struct Case {
    std::string key, input, same_as;
  };
  std::vector<Case> cases = {{"openssh", "", "openssh"},
                             {"openssh-enc", std::string(kPassphrase) + "\n", "openssh-enc"}};
  for (const char* cipher : kOpenSSHCiphers)
    cases.push_back({std::string("openssh-") + cipher, std::string(kPassphrase) + "\n", "openssh"});
  std::map<std::string, std::vector<std::pair<int, std::string>>> passwords;
  for (const char* key : {"openssh", "openssh-enc"})
    passwords[key] = {{1, Encrypted(key, "-pkeyopt rsa_padding_mode:oaep -pkeyopt rsa_oaep_md:sha256")},
                      {2, Encrypted(key, "-pkeyopt rsa_padding_mode:pkcs1")}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    auto o = Load({"--private-key", "@" + Path(c.key)}, c.input);
    ASSERT_TRUE(o.key) << o.err;
    if (c.input.empty())
      EXPECT_EQ(o.out, "");
    else
      EXPECT_THAT(o.out, HasSubstr(ask));
    EXPECT_EQ(o.err, "");
    EXPECT_THAT(o.out, ::testing::Not(HasSubstr(kPassphrase)));
    for (const auto& [generation, password] : passwords[c.same_as]) {
      plugin::CurrentGeneration = generation;
      io::StringReader in("");
      io::StringWriter out, err;
      auto ui = sdk::terminal::NewTerminalUI(in, out, err);
      EXPECT_EQ(DecryptPassword(*loaded_, password, *ui).value_or(""), kPassword) << generation << ": " << err.str();
    }
  }
}

// The SSH wire encoding of a number and of a string, and the PEM text of an OpenSSH key's
// bytes.
std::string WireNumber(uint32_t n) {
  std::string out;
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>(n >> shift & 0xff);
  return out;
}
std::string Wire(std::string_view s) { return WireNumber(static_cast<uint32_t>(s.size())).append(s); }
std::string OpenSSHText(const std::string& bytes) {
  std::string b64 = encoding::Base64Encode(bytes), text = "-----BEGIN OPENSSH PRIVATE KEY-----\n";
  for (size_t i = 0; i < b64.size(); i += 64) text += b64.substr(i, 64) + "\n";
  return text + "-----END OPENSSH PRIVATE KEY-----\n";
}

TEST_F(PrivateKeyTest, RefusesBrokenOpenSSHKeys) {
  auto bytes = [](const std::string& name) {
    auto b = platform::DecodeFirstPem(ReadWhole(Path(name)));
    EXPECT_TRUE(b);
    return b ? b->bytes : "";
  };
  std::string plain = bytes("openssh"), encrypted = bytes("openssh-aes256-ctr");
  auto file = platform::ReadOpenSSHKeyFile(plain);
  auto encrypted_file = platform::ReadOpenSSHKeyFile(encrypted);
  ASSERT_TRUE(file && encrypted_file);
  // A key file of these fields, the private block (and the tag) as given.
  auto container = [](std::string_view cipher, std::string_view kdf, std::string_view options, uint32_t keys,
                      std::string_view public_key, std::string_view block) {
    return OpenSSHText(std::string("openssh-key-v1", 15) + Wire(cipher) + Wire(kdf) + Wire(options) + WireNumber(keys) +
                       Wire(public_key) + Wire(block));
  };
  auto with_block = [&](std::string block) { return container("none", "none", "", 1, file->public_key, block); };
  std::string block(file->private_block);
  std::string checks_differ = block, bad_padding = block;
  checks_differ[0] ^= 1;
  bad_padding.back() ^= 0x10;
  const std::string ask = "Please enter passphrase for the encrypted private key:";
  const std::string pass = std::string(kPassphrase) + "\n";
  const std::string failing = "Fail to decrypting the private key: ";
  const std::string malformed = failing + "the OpenSSH private key is malformed\n";
  const std::string wrong = failing + "the passphrase is wrong\n";
  struct Case {
    std::string name, text, input, out, err;
  } cases[] = {
      {"check numbers that differ", with_block(checks_differ), "", "", malformed},
      {"a private block cut short", with_block(block.substr(0, 300)), "", "", malformed},
      {"padding that is not 1, 2, 3", with_block(bad_padding), "", "", malformed},
      {"two keys", container("none", "none", "", 2, file->public_key, block), "", "", malformed},
      {"a header cut short", OpenSSHText(plain.substr(0, plain.size() - 20)), "", "",
       "Failed to check if the provided open ssh key is encrypted or not\n"},
      {"an encrypted block that is no whole number of blocks",
       container(encrypted_file->cipher, encrypted_file->kdf, encrypted_file->kdf_options, 1,
                 encrypted_file->public_key, encrypted_file->private_block.substr(1)),
       pass, ask, malformed},
      {"bcrypt options cut short",
       container(encrypted_file->cipher, encrypted_file->kdf, encrypted_file->kdf_options.substr(0, 10), 1,
                 encrypted_file->public_key, encrypted_file->private_block),
       pass, ask, malformed},
      {"an unknown key derivation",
       container("aes256-ctr", "scrypt", encrypted_file->kdf_options, 1, encrypted_file->public_key,
                 encrypted_file->private_block),
       pass, ask, failing + "the key derivation scrypt of the OpenSSH private key is not supported\n"},
      {"an unknown cipher",
       container("twofish-cbc", "bcrypt", encrypted_file->kdf_options, 1, encrypted_file->public_key,
                 encrypted_file->private_block),
       pass, ask, failing + "the cipher twofish-cbc of the OpenSSH private key is not supported\n"},
      {"a cipher libcrypto lacks", ReadWhole(Path("openssh-chacha20-poly1305@openssh.com")), pass, ask,
       failing + "the cipher chacha20-poly1305@openssh.com of the OpenSSH private key is not supported\n"},
      {"a wrong passphrase, CTR", ReadWhole(Path("openssh-aes128-ctr")), "wrong\n", ask, wrong},
      {"a wrong passphrase, CBC", ReadWhole(Path("openssh-aes256-cbc")), "wrong\n", ask, wrong},
      {"a wrong passphrase, GCM", ReadWhole(Path("openssh-aes256-gcm@openssh.com")), "wrong\n", ask, wrong},
      {"an encrypted Ed25519 key", ReadWhole(Path("ed25519-enc")), pass, ask, "Failed to convert to RSA private key\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto o = Load({"--private-key", c.text}, c.input);
    EXPECT_FALSE(o.key);
    EXPECT_EQ(o.err, "FAILED\n" + c.err + "\n");
    if (c.out.empty())
      EXPECT_EQ(o.out, "");
    else
      EXPECT_THAT(o.out, HasSubstr(c.out));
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

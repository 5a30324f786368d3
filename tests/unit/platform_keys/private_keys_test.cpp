// The reader of private keys over keys that ssh-keygen makes at test time, key files
// broken from those, and keys crafted of arbitrary numbers; and RSA decryption of
// ciphertexts that openssl makes.
#include "platform/private_keys.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "unit/platform_keys/keys_fixture.hpp"

namespace qv::platform {
namespace {

using testing::CraftedOpenSSHKey;
using testing::kPassphrase;
using testing::kPassword;
using testing::OpenSSHContainer;
using testing::OpenSSHText;
using testing::PemBytes;
using testing::Wire;
using testing::WireNumber;

// The keys, made once: an RSA key in the OpenSSH format, in the clear ("openssh"), copies
// of it encrypted with each cipher ("openssh-" and the cipher) and another one encrypted
// by ssh-keygen's default ("openssh-enc"); an encrypted Ed25519 key.
class PrivateKeyReaderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    keys_ = new testing::KeyFolder();
    keys_->Make("openssh", "-t rsa -b 2048", "");
    keys_->Make("openssh-enc", "-t rsa -b 2048 -a 2", kPassphrase);
    keys_->Make("ed25519-enc", "-t ed25519 -a 2", kPassphrase);
    keys_->EncryptWithEachCipher("openssh");
  }
  static void TearDownTestSuite() {
    delete keys_;
    keys_ = nullptr;
  }

  static std::string KeyBytes(const std::string& name) { return PemBytes(keys_->Text(name)); }

  static testing::KeyFolder* keys_;
};
testing::KeyFolder* PrivateKeyReaderTest::keys_ = nullptr;

TEST_F(PrivateKeyReaderTest, ReadsOpenSSHRSAKeys) {
  // Each "openssh-" cipher key is "openssh" encrypted again: its passwords are those of
  // "openssh".
  struct Case {
    std::string key;
    std::optional<std::string> passphrase;
    std::string same_as;
  };
  std::vector<Case> cases = {{"openssh", std::nullopt, "openssh"}, {"openssh-enc", kPassphrase, "openssh-enc"}};
  for (const char* cipher : testing::kOpenSSHCiphers)
    cases.push_back({std::string("openssh-") + cipher, kPassphrase, "openssh"});
  struct Password {
    RSAPadding padding;
    std::string ciphertext;
  };
  std::map<std::string, std::vector<Password>> passwords;
  for (const char* key : {"openssh", "openssh-enc"})
    for (auto [padding, options] : {std::pair{RSAPadding::kOAEPSHA256, testing::kOAEPSHA256Options},
                                    std::pair{RSAPadding::kPKCS1v15, testing::kPKCS1v15Options}})
      passwords[key].push_back({padding, *encoding::Base64Decode(keys_->EncryptedPassword(key, options))});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    auto key = ParseOpenSSHPrivateKey(KeyBytes(c.key), c.passphrase);
    ASSERT_TRUE(key) << key.error().Message();
    ASSERT_TRUE(*key && (*key)->IsRSA());
    for (const auto& [padding, ciphertext] : passwords[c.same_as]) {
      auto plain = RSADecrypt(**key, ciphertext, padding);
      EXPECT_EQ(plain.value_or(""), kPassword) << (plain ? "" : plain.error().Message());
    }
  }
}

TEST_F(PrivateKeyReaderTest, RefusesBrokenOpenSSHKeys) {
  std::string plain = KeyBytes("openssh"), encrypted = KeyBytes("openssh-aes256-ctr");
  auto file = ReadOpenSSHKeyFile(plain);
  auto encrypted_file = ReadOpenSSHKeyFile(encrypted);
  ASSERT_TRUE(file && encrypted_file);
  auto with_block = [&](std::string_view block) {
    return OpenSSHText(OpenSSHContainer("none", "none", "", 1, file->public_key, block));
  };
  std::string block(file->private_block);
  std::string checks_differ = block, bad_padding = block, comment_past_the_end = block;
  checks_differ[0] ^= 1;
  bad_padding.back() ^= 0x10;
  // The comment ("test") and the padding end the block: its length is made to claim one
  // byte more than the block still holds.
  size_t comment = comment_past_the_end.rfind(Wire("test"));
  ASSERT_NE(comment, std::string::npos);
  comment_past_the_end.replace(comment, 4, WireNumber(static_cast<uint32_t>(block.size() - comment - 4 + 1)));
  // ssh-keygen's files cut to 60 %: within the private block, the header whole.
  auto cut_short = [](const std::string& bytes) { return OpenSSHText(bytes.substr(0, bytes.size() * 6 / 10)); };
  const std::string malformed = "the OpenSSH private key is malformed";
  const std::string wrong = "the passphrase is wrong";
  const std::optional<std::string> pass = kPassphrase;
  struct Case {
    std::string name, text;
    std::optional<std::string> passphrase;
    std::string reason;  // "": no key and no error, a key of another kind
  } cases[] = {
      {"check numbers that differ", with_block(checks_differ), std::nullopt, malformed},
      {"a private block cut short", with_block(block.substr(0, 300)), std::nullopt, malformed},
      {"a comment one byte longer than the rest of the block", with_block(comment_past_the_end), std::nullopt,
       malformed},
      {"padding that is not 1, 2, 3", with_block(bad_padding), std::nullopt, malformed},
      {"two keys", OpenSSHText(OpenSSHContainer("none", "none", "", 2, file->public_key, block)), std::nullopt,
       malformed},
      {"a key file cut short", cut_short(plain), std::nullopt, malformed},
      {"an encrypted key file cut short", cut_short(encrypted), pass, malformed},
      {"a header cut short", OpenSSHText(plain.substr(0, 40)), std::nullopt, malformed},
      {"an encrypted block that is no whole number of blocks",
       OpenSSHText(OpenSSHContainer(encrypted_file->cipher, encrypted_file->kdf, encrypted_file->kdf_options, 1,
                                    encrypted_file->public_key, encrypted_file->private_block.substr(1))),
       pass, malformed},
      {"bcrypt options cut short",
       OpenSSHText(OpenSSHContainer(encrypted_file->cipher, encrypted_file->kdf,
                                    encrypted_file->kdf_options.substr(0, 10), 1, encrypted_file->public_key,
                                    encrypted_file->private_block)),
       pass, malformed},
      {"an unknown key derivation",
       OpenSSHText(OpenSSHContainer("aes256-ctr", "scrypt", encrypted_file->kdf_options, 1, encrypted_file->public_key,
                                    encrypted_file->private_block)),
       pass, "the key derivation scrypt of the OpenSSH private key is not supported"},
      {"an unknown cipher",
       OpenSSHText(OpenSSHContainer("twofish-cbc", "bcrypt", encrypted_file->kdf_options, 1, encrypted_file->public_key,
                                    encrypted_file->private_block)),
       pass, "the cipher twofish-cbc of the OpenSSH private key is not supported"},
      {"a cipher libcrypto lacks", keys_->Text("openssh-chacha20-poly1305@openssh.com"), pass,
       "the cipher chacha20-poly1305@openssh.com of the OpenSSH private key is not supported"},
      {"a wrong passphrase, CTR", keys_->Text("openssh-aes128-ctr"), "wrong", wrong},
      {"a wrong passphrase, CBC", keys_->Text("openssh-aes256-cbc"), "wrong", wrong},
      {"a wrong passphrase, GCM", keys_->Text("openssh-aes256-gcm@openssh.com"), "wrong", wrong},
      {"no passphrase for an encrypted key", keys_->Text("openssh-enc"), std::nullopt, wrong},
      {"an encrypted Ed25519 key", keys_->Text("ed25519-enc"), pass, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto key = ParseOpenSSHPrivateKey(PemBytes(c.text), c.passphrase);
    if (c.reason.empty()) {
      ASSERT_TRUE(key) << key.error().Message();
      EXPECT_EQ(*key, nullptr);
      continue;
    }
    ASSERT_FALSE(key);
    EXPECT_EQ(key.error().Message(), c.reason);
    EXPECT_EQ(key.error().Is<MalformedOpenSSHKeyError>(), c.reason == malformed);
  }
}

// DER: a tag, the length of its contents and the contents.
std::string Der(char tag, const std::string& contents) {
  std::string length;
  if (contents.size() < 0x80) {
    length = static_cast<char>(contents.size());
  } else {
    for (size_t n = contents.size(); n > 0; n >>= 8) length.insert(length.begin(), static_cast<char>(n & 0xff));
    length.insert(length.begin(), static_cast<char>(0x80 | length.size()));
  }
  return tag + length + contents;
}

// A PKCS#1 "RSA PRIVATE KEY" of the modulus `n`, its other numbers `rest`.
std::string CraftedPKCS1Key(const std::string& n, const std::string& rest) {
  constexpr char kInteger = 0x02, kSequence = 0x30;
  std::string numbers = Der(kInteger, std::string(1, '\0')) + Der(kInteger, n);
  for (int i = 0; i < 7; i++) numbers += Der(kInteger, rest);
  return testing::Armour("RSA PRIVATE KEY", Der(kSequence, numbers));
}

// A modulus over the bound is refused before libcrypto works on the key: a key of 65,536
// bits would keep it busy for minutes. The numbers are arbitrary bytes, which would also
// be refused later, when the key is used.
TEST_F(PrivateKeyReaderTest, RefusesRSAModuliOverTheBound) {
  // The bytes of a number of `bits` bits: whole bytes of 0xa5 under a byte of the bits
  // left over, and a zero byte first where the top bit is set.
  auto number = [](size_t bits) {
    std::string n(bits / 8, '\xa5');
    if (bits % 8 != 0) n.insert(n.begin(), static_cast<char>(1 << (bits % 8 - 1)));
    if (n.front() & 0x80) n.insert(n.begin(), '\0');
    return n;
  };
  const std::string rest = number(1024);
  const auto start = std::chrono::steady_clock::now();
  for (size_t bits : {16385, 65536}) {
    SCOPED_TRACE(bits);
    auto openssh = ParseOpenSSHPrivateKey(PemBytes(CraftedOpenSSHKey(number(bits), rest)), std::nullopt);
    ASSERT_FALSE(openssh);
    EXPECT_TRUE(openssh.error().Is<RSAKeyTooLargeError>()) << openssh.error().Message();
    EXPECT_EQ(openssh.error().Message(), "the RSA key has more than 16384 bits");
    auto pkcs1 = ParsePemPrivateKey(CraftedPKCS1Key(number(bits), rest), std::nullopt);
    ASSERT_FALSE(pkcs1);
    EXPECT_TRUE(pkcs1.error().Is<RSAKeyTooLargeError>()) << pkcs1.error().Message();
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
  // At the bound the modulus passes, also after one more zero byte (which DER does not
  // allow): libcrypto takes the arbitrary numbers for a key, which would fail in use.
  for (const std::string& n : {number(16384), std::string(1, '\0') + number(16384)}) {
    SCOPED_TRACE(n.size());
    auto openssh = ParseOpenSSHPrivateKey(PemBytes(CraftedOpenSSHKey(n, rest)), std::nullopt);
    EXPECT_TRUE(openssh && *openssh) << (openssh ? "" : openssh.error().Message());
  }
  auto pkcs1 = ParsePemPrivateKey(CraftedPKCS1Key(number(16384), rest), std::nullopt);
  EXPECT_TRUE(pkcs1) << pkcs1.error().Message();
  // A key's other numbers are smaller than its modulus: a longer one is malformed.
  auto longer = ParseOpenSSHPrivateKey(PemBytes(CraftedOpenSSHKey(rest, number(65536))), std::nullopt);
  ASSERT_FALSE(longer);
  EXPECT_TRUE(longer.error().Is<MalformedOpenSSHKeyError>()) << longer.error().Message();
}

// The fields of the header; bytes that are not of the format are told from a key file
// of the format that is damaged.
TEST_F(PrivateKeyReaderTest, ReadsTheHeader) {
  std::string plain = KeyBytes("openssh"), encrypted = KeyBytes("openssh-enc");
  auto file = ReadOpenSSHKeyFile(plain);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->cipher, "none");
  EXPECT_EQ(file->kdf, "none");
  EXPECT_EQ(file->keys, 1u);
  auto encrypted_file = ReadOpenSSHKeyFile(encrypted);
  ASSERT_TRUE(encrypted_file);
  EXPECT_EQ(encrypted_file->cipher, "aes256-ctr");
  EXPECT_EQ(encrypted_file->kdf, "bcrypt");
  struct Case {
    std::string name, bytes;
    bool damaged;
  } cases[] = {
      {"nothing", "", false},
      {"the format's name cut short", plain.substr(0, 14), false},
      {"another version", "openssh-key-v2" + plain.substr(14), false},
      {"the cipher cut short", plain.substr(0, 20), true},
      {"the header cut short", plain.substr(0, 40), true},
      {"the private block cut short", plain.substr(0, plain.size() * 6 / 10), true},
      {"a byte past the end", plain + "x", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto refused = ReadOpenSSHKeyFile(c.bytes);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().Is<MalformedOpenSSHKeyError>(), c.damaged) << refused.error().Message();
  }
}

}  // namespace
}  // namespace qv::platform

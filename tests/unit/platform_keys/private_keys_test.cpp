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
using testing::CraftedPKCS1Key;
using testing::kPassphrase;
using testing::kPassword;
using testing::OpenSSHContainer;
using testing::OpenSSHText;
using testing::PemBytes;
using testing::Wire;
using testing::WireNumber;

// The keys, made once: an RSA key in the OpenSSH format, in the clear ("openssh"), copies
// of it encrypted with each cipher ("openssh-" and the cipher) and another one encrypted
// by ssh-keygen's default ("openssh-enc"); an encrypted Ed25519 key; a PKCS#1 RSA key in
// the clear ("pkcs1").
class PrivateKeyReaderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    keys_ = new testing::KeyFolder();
    keys_->Make("pkcs1", "-t rsa -b 2048 -m PEM", "");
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
  std::string checks_differ = block, comment_past_the_end = block;
  checks_differ[0] ^= 1;
  // The comment ("test") and the padding end the block: its length is made to claim one
  // byte more than the block still holds.
  size_t comment = comment_past_the_end.rfind(Wire("test"));
  ASSERT_NE(comment, std::string::npos);
  comment_past_the_end.replace(comment, 4, WireNumber(static_cast<uint32_t>(block.size() - comment - 4 + 1)));
  // The padding, 1, 2, 3, ... up to a whole block, with its last byte wrong. ssh-keygen
  // writes none where the block is whole already (one key in eight): then it is a block
  // of padding.
  const size_t unpadded = comment + Wire("test").size();
  const size_t pad = block.size() > unpadded ? block.size() - unpadded : 8;
  std::string bad_padding = block.substr(0, unpadded);
  for (size_t i = 1; i < pad; i++) bad_padding += static_cast<char>(i);
  bad_padding += static_cast<char>(pad + 1);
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

// The PKCS#1 key in the clear and encrypted by each kind of cipher openssl offers for it,
// and its passwords decrypted.
TEST_F(PrivateKeyReaderTest, ReadsPKCS1RSAKeys) {
  const std::string plain = keys_->Text("pkcs1");
  struct Case {
    std::string name, text;
    std::optional<std::string> passphrase;
  } cases[] = {
      {"in the clear", plain, std::nullopt},
      {"AES-128-CBC", keys_->EncryptPKCS1(plain, "-aes128"), kPassphrase},
      {"AES-256-CBC", keys_->EncryptPKCS1(plain, "-aes256"), kPassphrase},
      {"DES-EDE3-CBC, of blocks of 8 bytes", keys_->EncryptPKCS1(plain, "-des3"), kPassphrase},
  };
  const std::pair<RSAPadding, std::string> passwords[] = {
      {RSAPadding::kOAEPSHA256,
       *encoding::Base64Decode(keys_->EncryptedPassword("pkcs1", testing::kOAEPSHA256Options))},
      {RSAPadding::kPKCS1v15, *encoding::Base64Decode(keys_->EncryptedPassword("pkcs1", testing::kPKCS1v15Options))}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto key = ParsePemPrivateKey(c.text, c.passphrase);
    ASSERT_TRUE(key) << key.error().Message();
    ASSERT_TRUE((*key)->IsRSA());
    for (const auto& [padding, ciphertext] : passwords) {
      auto plain_password = RSADecrypt(**key, ciphertext, padding);
      EXPECT_EQ(plain_password.value_or(""), kPassword) << (plain_password ? "" : plain_password.error().Message());
    }
  }
}

TEST_F(PrivateKeyReaderTest, RefusesBrokenPKCS1Keys) {
  const std::string plain = keys_->Text("pkcs1"), encrypted = keys_->EncryptPKCS1(plain, "-aes128");
  const std::string der = PemBytes(plain);
  auto cut = [&](size_t percent) {
    return testing::Armour("RSA PRIVATE KEY", der.substr(0, der.size() * percent / 100));
  };
  // The encrypted bytes cut to 60 %, short of a whole number of AES blocks.
  auto block = DecodeFirstPem(encrypted);
  ASSERT_TRUE(block);
  size_t short_of_blocks = block->bytes.size() * 6 / 10;
  if (short_of_blocks % 16 == 0) short_of_blocks--;
  std::string unknown_cipher = encrypted;
  unknown_cipher.replace(unknown_cipher.find("AES-128-CBC"), 3, "FOO");
  const std::string malformed = "the PEM private key is malformed";
  const std::optional<std::string> pass = kPassphrase;
  struct Case {
    std::string name, text;
    std::optional<std::string> passphrase;
    std::string reason;
  } cases[] = {
      {"cut to 10 %", cut(10), std::nullopt, malformed},
      {"cut to 30 %", cut(30), std::nullopt, malformed},
      {"cut to 60 %", cut(60), std::nullopt, malformed},
      {"cut to 90 %", cut(90), std::nullopt, malformed},
      {"encrypted and cut short of a whole block",
       testing::Armour("RSA PRIVATE KEY", block->bytes.substr(0, short_of_blocks), block->headers), pass, malformed},
      {"an unknown cipher", unknown_cipher, pass, "unsupported encryption"},
      {"a PKCS#8 key", testing::Shell("openssl pkcs8 -topk8 -nocrypt -in " + keys_->Path("pkcs1")), std::nullopt,
       "the text holds no PEM RSA private key"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto key = ParsePemPrivateKey(c.text, c.passphrase);
    ASSERT_FALSE(key);
    EXPECT_EQ(key.error().Message(), c.reason);
    EXPECT_EQ(key.error().Is<MalformedPemKeyError>(), c.reason == malformed);
  }
  // A wrong passphrase fails the padding check of the encryption, but for one in 256 that
  // passes it and gives bytes that are no key: of four, one at least is told as wrong.
  int told_wrong = 0;
  for (const char* wrong : {"wrong 1", "wrong 2", "wrong 3", "wrong 4"}) {
    auto key = ParsePemPrivateKey(encrypted, std::string(wrong));
    ASSERT_FALSE(key);
    const std::string why = key.error().Message();
    EXPECT_TRUE(why == "the passphrase is wrong" || why == malformed) << why;
    told_wrong += why == "the passphrase is wrong";
  }
  EXPECT_GT(told_wrong, 0);
}

// A modulus over the bound is refused before libcrypto works on the key: a key of 65,536
// bits would keep it busy for minutes. The numbers are arbitrary bytes, which would also
// be refused later, when the key is used.
TEST_F(PrivateKeyReaderTest, RefusesRSAModuliOverTheBound) {
  const auto number = testing::Number;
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
}

// A key's other numbers are smaller than its modulus: a key with any one of them longer
// is malformed, refused before libcrypto works on it. The numbers are arbitrary bytes
// under a modulus of 2048 bits.
TEST_F(PrivateKeyReaderTest, RefusesRSANumbersLongerThanTheModulus) {
  const std::string n = testing::Number(2048), small = testing::Number(1024), longer = testing::Number(2049);
  const std::string negative = "\x80\x01";
  // `count` numbers: the modulus, then `small` but where `values` says otherwise.
  auto numbers = [&](size_t count, const std::map<size_t, std::string>& values) {
    std::vector<std::string> all(count, small);
    all[0] = n;
    for (const auto& [at, value] : values) all[at] = value;
    return all;
  };
  struct Case {
    std::string name;
    std::vector<std::string> numbers;
    bool malformed;  // else a key comes back
  };
  // n, e, d, iqmp, p, q.
  const Case openssh[] = {
      {"e", numbers(6, {{1, longer}}), true},
      {"d", numbers(6, {{2, longer}}), true},
      {"iqmp", numbers(6, {{3, longer}}), true},
      {"p", numbers(6, {{4, longer}}), true},
      {"q", numbers(6, {{5, longer}}), true},
      {"all five", std::vector<std::string>{n, longer, longer, longer, longer, longer}, true},
      {"a negative e", numbers(6, {{1, negative}}), true},
      {"each as long as the modulus", std::vector<std::string>(6, n), false},
  };
  // n, e, d, p, q, d mod (p - 1), d mod (q - 1), q^-1 mod p; each further prime, its
  // exponent and its coefficient.
  const Case pkcs1[] = {
      {"e", numbers(8, {{1, longer}}), true},
      {"d", numbers(8, {{2, longer}}), true},
      {"p", numbers(8, {{3, longer}}), true},
      {"q", numbers(8, {{4, longer}}), true},
      {"d mod (p - 1)", numbers(8, {{5, longer}}), true},
      {"d mod (q - 1)", numbers(8, {{6, longer}}), true},
      {"q^-1 mod p", numbers(8, {{7, longer}}), true},
      {"a further prime", numbers(11, {{8, longer}}), true},
      {"its exponent", numbers(11, {{9, longer}}), true},
      {"its coefficient", numbers(11, {{10, longer}}), true},
      {"primes of 65,536 bits", numbers(8, {{3, testing::Number(65536)}, {4, testing::Number(65536)}}), true},
      {"a negative e", numbers(8, {{1, negative}}), true},
      {"each as long as the modulus", std::vector<std::string>(8, n), false},
      {"three further primes", numbers(17, {}), false},
      {"four further primes, more than libcrypto uses", numbers(20, {}), true},
  };
  for (const auto& c : openssh) {
    SCOPED_TRACE("OpenSSH: " + c.name);
    auto key = ParseOpenSSHPrivateKey(PemBytes(CraftedOpenSSHKey(c.numbers)), std::nullopt);
    EXPECT_EQ(!key, c.malformed) << (key ? "a key" : key.error().Message());
    if (!key) {
      EXPECT_TRUE(key.error().Is<MalformedOpenSSHKeyError>()) << key.error().Message();
    }
  }
  for (const auto& c : pkcs1) {
    SCOPED_TRACE("PKCS#1: " + c.name);
    auto key = ParsePemPrivateKey(CraftedPKCS1Key(c.numbers), std::nullopt);
    EXPECT_EQ(!key, c.malformed) << (key ? "a key" : key.error().Message());
    if (!key) {
      EXPECT_TRUE(key.error().Is<MalformedPemKeyError>()) << key.error().Message();
    }
  }
  // An encrypted key is checked as it is decrypted.
  auto encrypted =
      ParsePemPrivateKey(keys_->EncryptPKCS1(CraftedPKCS1Key(numbers(8, {{3, longer}})), "-aes128"), kPassphrase);
  ASSERT_FALSE(encrypted);
  EXPECT_TRUE(encrypted.error().Is<MalformedPemKeyError>()) << encrypted.error().Message();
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

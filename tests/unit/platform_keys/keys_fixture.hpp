// What the tests of private keys share: a folder of keys that ssh-keygen makes at test
// time, a password that openssl encrypts for them, and the SSH wire encoding, DER and PEM
// armour with which a test writes key files of its own.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "platform/private_keys.hpp"
#include "support/encoding.hpp"

namespace qv::testing {

inline constexpr const char* kPassphrase = "correct horse";
inline constexpr const char* kPassword = "Initial-Pa55word!";

// The ciphers of OpenSSH keys that libcrypto decrypts.
inline constexpr const char* kOpenSSHCiphers[] = {"aes128-ctr",
                                                  "aes192-ctr",
                                                  "aes256-ctr",
                                                  "aes128-cbc",
                                                  "aes192-cbc",
                                                  "aes256-cbc",
                                                  "aes128-gcm@openssh.com",
                                                  "aes256-gcm@openssh.com"};

// The output of a shell command; a command that fails fails the test.
inline std::string Shell(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (p == nullptr) return out;
  char buf[4096];
  while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  if (pclose(p) != 0) ADD_FAILURE() << "failed: " << command;
  return out;
}

inline std::string ReadWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A temporary folder of keys, removed with it, and a file "password" holding kPassword.
class KeyFolder {
 public:
  KeyFolder() : dir_(std::filesystem::temp_directory_path() / ("qv-keys-" + std::to_string(getpid()))) {
    std::filesystem::create_directories(dir_);
    std::ofstream(dir_ / "password") << kPassword;
  }
  ~KeyFolder() { std::filesystem::remove_all(dir_); }
  KeyFolder(const KeyFolder&) = delete;
  KeyFolder& operator=(const KeyFolder&) = delete;

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  std::string Text(const std::string& name) const { return ReadWhole(dir_ / name); }

  // The key `name` (and `name`.pub) of `ssh-keygen args`, encrypted with `passphrase`
  // unless that is empty: -m PEM gives PKCS#1 ("RSA PRIVATE KEY", with DEK-Info when a
  // passphrase is set), ssh-keygen's default the OpenSSH format (aes256-ctr and bcrypt
  // with a passphrase).
  void Make(const std::string& name, const std::string& args, const std::string& passphrase) const {
    Shell("ssh-keygen -q " + args + " -N '" + passphrase + "' -C test -f " + Path(name));
  }
  // "openssh-" and the cipher's name: a copy of the OpenSSH key `from`, in the clear,
  // encrypted with kPassphrase by each cipher of kOpenSSHCiphers and by
  // chacha20-poly1305@openssh.com, which libcrypto lacks.
  void EncryptWithEachCipher(const std::string& from) const {
    std::vector<std::string> ciphers(std::begin(kOpenSSHCiphers), std::end(kOpenSSHCiphers));
    ciphers.push_back("chacha20-poly1305@openssh.com");
    for (const auto& cipher : ciphers) {
      const std::string to = "openssh-" + cipher;
      std::filesystem::copy_file(dir_ / from, dir_ / to);
      std::filesystem::copy_file(dir_ / (from + ".pub"), dir_ / (to + ".pub"));
      Shell("ssh-keygen -q -p -a 2 -P '' -N '" + std::string(kPassphrase) + "' -Z " + cipher + " -f " + Path(to) +
            " >/dev/null");
    }
  }
  // The PEM text of the PKCS#1 key `text` encrypted by openssl with kPassphrase and
  // `cipher`, an option of `openssl rsa` ("-aes128", "-des3").
  std::string EncryptPKCS1(const std::string& text, const std::string& cipher) const {
    std::ofstream(dir_ / "to-encrypt") << text;
    return Shell("openssl rsa -in " + Path("to-encrypt") + " -traditional " + cipher +
                 " -passout 'pass:" + kPassphrase + "' 2>/dev/null");
  }
  // kPassword encrypted by openssl for the public key of `key`, in base64.
  std::string EncryptedPassword(const std::string& key, const std::string& padding_options) const {
    const std::string pub = Path(key + ".pem.pub");
    Shell("ssh-keygen -e -m PKCS8 -f " + Path(key + ".pub") + " > " + pub);
    return encoding::Base64Encode(
        Shell("openssl pkeyutl -encrypt -pubin -inkey " + pub + " " + padding_options + " -in " + Path("password")));
  }

 private:
  std::filesystem::path dir_;
};

inline const std::string kOAEPSHA256Options = "-pkeyopt rsa_padding_mode:oaep -pkeyopt rsa_oaep_md:sha256";
inline const std::string kPKCS1v15Options = "-pkeyopt rsa_padding_mode:pkcs1";

// The SSH wire encoding of a number and of a string.
inline std::string WireNumber(uint32_t n) {
  std::string out;
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>(n >> shift & 0xff);
  return out;
}
inline std::string Wire(std::string_view s) { return WireNumber(static_cast<uint32_t>(s.size())).append(s); }

// The PEM text of `type` around `bytes`, in lines of 70 columns as ssh-keygen writes them;
// or after the header lines `headers` and an empty line, in lines of 64 as openssl writes
// them (libcrypto reads no longer ones after headers).
inline std::string Armour(const std::string& type, std::string_view bytes, const std::string& headers = "") {
  std::string b64 = encoding::Base64Encode(bytes), text = "-----BEGIN " + type + "-----\n";
  const size_t columns = headers.empty() ? 70 : 64;
  if (!headers.empty()) text += headers + "\n";
  for (size_t i = 0; i < b64.size(); i += columns) text += b64.substr(i, columns) + "\n";
  return text + "-----END " + type + "-----\n";
}
inline std::string OpenSSHText(std::string_view bytes) { return Armour("OPENSSH PRIVATE KEY", bytes); }

// The bytes of the first PEM block of `text`, as the reader's callers take them: in a
// buffer of their own size, so that a read past their end is one the sanitizers see.
inline std::string PemBytes(const std::string& text) {
  auto block = platform::DecodeFirstPem(text);
  EXPECT_TRUE(block);
  return block ? block->bytes : "";
}

// The bytes of an OpenSSH key file of these fields, the private block (and a tag after
// it) as given.
inline std::string OpenSSHContainer(std::string_view cipher, std::string_view kdf, std::string_view options,
                                    uint32_t keys, std::string_view public_key, std::string_view block) {
  return std::string("openssh-key-v1", 15) + Wire(cipher) + Wire(kdf) + Wire(options) + WireNumber(keys) +
         Wire(public_key) + Wire(block);
}

// The PEM text of an unencrypted OpenSSH key file of an RSA key of the `numbers` n, e, d,
// iqmp, p and q: arbitrary bytes, which need make no key.
inline std::string CraftedOpenSSHKey(const std::vector<std::string>& numbers) {
  std::string block = WireNumber(7) + WireNumber(7) + Wire("ssh-rsa");
  for (const auto& number : numbers) block += Wire(number);
  block += Wire("crafted");
  for (char pad = 1; block.size() % 8 != 0; pad++) block += pad;
  return OpenSSHText(OpenSSHContainer("none", "none", "", 1, "", block));
}
// The same of the modulus `n`, its other numbers all `rest`.
inline std::string CraftedOpenSSHKey(const std::string& n, const std::string& rest) {
  return CraftedOpenSSHKey({n, rest, rest, rest, rest, rest});
}

// DER: a tag, the length of its contents and the contents.
inline std::string Der(char tag, const std::string& contents) {
  std::string length;
  if (contents.size() < 0x80) {
    length = static_cast<char>(contents.size());
  } else {
    for (size_t n = contents.size(); n > 0; n >>= 8) length.insert(length.begin(), static_cast<char>(n & 0xff));
    length.insert(length.begin(), static_cast<char>(0x80 | length.size()));
  }
  return tag + length + contents;
}

// The DER bytes of a PKCS#1 RSA key of the `numbers` n, e, d, p, q, d mod (p - 1),
// d mod (q - 1) and q^-1 mod p, and then of each further prime its prime, exponent and
// coefficient, which make it a key of version 1: arbitrary bytes, which need make no key.
inline std::string CraftedPKCS1Der(const std::vector<std::string>& numbers) {
  constexpr char kInteger = 0x02, kSequence = 0x30;
  const bool further = numbers.size() > 8;
  std::string key = Der(kInteger, std::string(1, further ? '\1' : '\0')), primes;
  for (size_t i = 0; i < 8 && i < numbers.size(); i++) key += Der(kInteger, numbers[i]);
  for (size_t i = 8; i + 2 < numbers.size(); i += 3)
    primes += Der(kSequence, Der(kInteger, numbers[i]) + Der(kInteger, numbers[i + 1]) + Der(kInteger, numbers[i + 2]));
  if (further) key += Der(kSequence, primes);
  return Der(kSequence, key);
}
inline std::string CraftedPKCS1Key(const std::vector<std::string>& numbers) {
  return Armour("RSA PRIVATE KEY", CraftedPKCS1Der(numbers));
}
// The same of the modulus `n`, its seven other numbers all `rest`.
inline std::string CraftedPKCS1Key(const std::string& n, const std::string& rest) {
  return CraftedPKCS1Key({n, rest, rest, rest, rest, rest, rest, rest});
}

// The bytes of a positive number of `bits` bits as DER and the SSH wire encoding write
// it: whole bytes of 0xa5 under a byte of the bits left over, and a zero byte first where
// the top bit is set.
inline std::string Number(size_t bits) {
  std::string n(bits / 8, '\xa5');
  if (bits % 8 != 0) n.insert(n.begin(), static_cast<char>(1 << (bits % 8 - 1)));
  if (n.front() & 0x80) n.insert(n.begin(), '\0');
  return n;
}

}  // namespace qv::testing

// What the tests of private keys share: a folder of keys that ssh-keygen makes at test
// time, a password that openssl encrypts for them, and the SSH wire encoding and PEM
// armour with which a test writes OpenSSH key files of its own.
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

// The PEM text of `type` around `bytes`, in lines of 70 columns as ssh-keygen writes them.
inline std::string Armour(const std::string& type, std::string_view bytes) {
  std::string b64 = encoding::Base64Encode(bytes), text = "-----BEGIN " + type + "-----\n";
  for (size_t i = 0; i < b64.size(); i += 70) text += b64.substr(i, 70) + "\n";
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

// The PEM text of an unencrypted OpenSSH key file of an RSA key whose modulus is `n` and
// whose other numbers are `rest`: arbitrary bytes, which need make no key.
inline std::string CraftedOpenSSHKey(const std::string& n, const std::string& rest) {
  std::string block = WireNumber(7) + WireNumber(7) + Wire("ssh-rsa") + Wire(n);
  for (int i = 0; i < 5; i++) block += Wire(rest);
  block += Wire("crafted");
  for (char pad = 1; block.size() % 8 != 0; pad++) block += pad;
  return OpenSSHText(OpenSSHContainer("none", "none", "", 1, "", block));
}

}  // namespace qv::testing

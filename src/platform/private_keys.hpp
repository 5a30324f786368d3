// Private keys and RSA decryption, through OpenSSL's libcrypto (PEM, PKCS#1 with its
// legacy encryption) and libssh (the OpenSSH key format). Both libraries are loaded on
// first use: only the commands that decrypt a password need them.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "support/error.hpp"

struct evp_pkey_st;

namespace qv::platform {

// One PEM block: its type ("RSA PRIVATE KEY"), its header lines and its decoded bytes.
struct PemBlock {
  std::string type;
  std::string headers;  // "Name: value" lines as written, "" when there are none
  std::string bytes;
};

// The first PEM block of the text, or nullopt when there is none. Raises a FatalError
// when libcrypto cannot be loaded.
std::optional<PemBlock> DecodeFirstPem(std::string_view text);

// A private key of any kind, held for the one command that loaded it.
class PrivateKey {
 public:
  explicit PrivateKey(evp_pkey_st* key) : key_(key) {}
  ~PrivateKey();
  PrivateKey(const PrivateKey&) = delete;
  PrivateKey& operator=(const PrivateKey&) = delete;

  bool IsRSA() const;
  evp_pkey_st* Native() const { return key_; }

 private:
  evp_pkey_st* key_;
};

// The first private key of a PEM text; `passphrase` decrypts an encrypted one (nullopt:
// the key is taken to be in the clear). The error is the parser's reason.
Result<std::unique_ptr<PrivateKey>> ParsePemPrivateKey(std::string_view text,
                                                       const std::optional<std::string>& passphrase);

// ParseOpenSSHPrivateKey's error when this libssh (before 0.11) cannot hand an OpenSSH RSA
// key over to libcrypto.
inline constexpr const char* kOpenSSHUnconvertible =
    "this version of libssh cannot convert OpenSSH RSA keys; convert the key to PEM first (ssh-keygen -p -m PEM "
    "-f KEYFILE) and give that file";

// The key of an OpenSSH private key text, decrypted with `passphrase` when given. Only RSA
// keys come back; a key of another kind gives null. Raises a FatalError when libssh
// cannot be loaded.
Result<std::unique_ptr<PrivateKey>> ParseOpenSSHPrivateKey(std::string_view text,
                                                           const std::optional<std::string>& passphrase);

enum class RSAPadding { kOAEPSHA256, kPKCS1v15 };

// The plaintext of an RSA ciphertext; the error says why it could not be decrypted.
Result<std::string> RSADecrypt(const PrivateKey& key, std::string_view ciphertext, RSAPadding padding);

}  // namespace qv::platform

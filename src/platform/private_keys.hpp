// Private keys and RSA decryption, through OpenSSL's libcrypto: PEM, PKCS#1 with its
// legacy encryption, whose numbers are checked here first, and the OpenSSH key format,
// read here, whose passphrase Botan's bcrypt-pbkdf turns into the cipher's key. Both
// libraries are loaded on first use: only the commands that decrypt a password need them,
// and only encrypted OpenSSH keys Botan.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "support/error.hpp"

struct evp_pkey_st;

namespace qv::platform {

// The largest RSA modulus read, in bits, as OpenSSH's own bound. The work of using a key
// grows with the cube of its size: a crafted key of 65,536 bits keeps libcrypto busy for
// two minutes.
inline constexpr int kMaxRSAKeyBits = 16384;

// The refusal of an RSA key of more than kMaxRSAKeyBits bits, before any work on it.
struct RSAKeyTooLargeError : ErrorBase {
  std::string Message() const override;
};

// The refusal of an OpenSSH private key whose bytes are of that format but damaged: cut
// short, with bytes past its end, or with fields that cannot be.
struct MalformedOpenSSHKeyError : ErrorBase {
  std::string Message() const override;
};

// The refusal of a PEM "RSA PRIVATE KEY" whose bytes, decrypted where they are
// encrypted, are no PKCS#1 key of numbers fit to be worked on: cut short, or with a number
// that cannot be.
struct MalformedPemKeyError : ErrorBase {
  std::string Message() const override;
};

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

// The RSA key of the first PEM block of a text, an "RSA PRIVATE KEY" (PKCS#1), whose
// legacy encryption `passphrase` decrypts (nullopt: the key is taken to be in the clear).
// Its numbers are checked before libcrypto reads them: a modulus of more than
// kMaxRSAKeyBits bits gives an RSAKeyTooLargeError, a key that is not of that form a
// MalformedPemKeyError; the other errors are the decryption's reason.
Result<std::unique_ptr<PrivateKey>> ParsePemPrivateKey(std::string_view text,
                                                       const std::optional<std::string>& passphrase);

// The fields of an OpenSSH private key ("openssh-key-v1"), views into the bytes of its
// PEM block.
struct OpenSSHKeyFile {
  std::string_view cipher;       // "none" when the private block is in the clear
  std::string_view kdf;          // "none", or "bcrypt"
  std::string_view kdf_options;  // for bcrypt: the salt and the number of rounds
  uint32_t keys = 0;
  std::string_view public_key;
  std::string_view private_block;  // encrypted with `cipher` unless that is "none"
  std::string_view tag;            // what an authenticating cipher appends to the block
};

// The fields of the bytes of an "OPENSSH PRIVATE KEY" block. The error is a
// MalformedOpenSSHKeyError unless the bytes are of another format.
Result<OpenSSHKeyFile> ReadOpenSSHKeyFile(std::string_view bytes);

// The RSA key of the bytes of an "OPENSSH PRIVATE KEY" block, its private block decrypted
// with `passphrase` when the key is encrypted. A key of another kind gives null; a modulus
// of more than kMaxRSAKeyBits bits an RSAKeyTooLargeError. Raises a FatalError when Botan,
// which an encrypted key needs, cannot be loaded.
Result<std::unique_ptr<PrivateKey>> ParseOpenSSHPrivateKey(std::string_view bytes,
                                                           const std::optional<std::string>& passphrase);

enum class RSAPadding { kOAEPSHA256, kPKCS1v15 };

// The plaintext of an RSA ciphertext; the error says why it could not be decrypted.
Result<std::string> RSADecrypt(const PrivateKey& key, std::string_view ciphertext, RSAPadding padding);

}  // namespace qv::platform

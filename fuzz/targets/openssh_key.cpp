// An OpenSSH private key file, the bytes of its PEM block: its header read, its private
// block decrypted with a fixed passphrase where it is encrypted, and its RSA key built.
#include "fuzz/fuzz.hpp"
#include "platform/private_keys.hpp"

namespace qv::fuzz {

void OpenSSHKey(std::string_view input) {
  auto file = platform::ReadOpenSSHKeyFile(input);
  if (!file) return;
  // The number of bcrypt rounds ends the options: more than a few make an input slow, not
  // wrong.
  std::string_view options = file->kdf_options;
  if (file->kdf == "bcrypt" && options.size() >= 4) {
    uint32_t rounds = 0;
    for (char c : options.substr(options.size() - 4)) rounds = rounds << 8 | static_cast<unsigned char>(c);
    if (rounds > 4) return;
  }
  auto key = platform::ParseOpenSSHPrivateKey(input, std::string("fuzz"));
  if (key && *key)
    Check((*key)->IsRSA(), "an OpenSSH key that comes back is an RSA key");
  else if (!key)
    Check(!key.error().Message().empty(), "a refused OpenSSH key says why");
}

}  // namespace qv::fuzz

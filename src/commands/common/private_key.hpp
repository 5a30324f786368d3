// The private key of the option --private-key and the initial password it decrypts, for
// the initialization commands of instances and bare metal servers. Every failure is
// reported here (traced, "FAILED" and the message) and comes back as the error with exit
// status 1 that the caller returns.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/private_keys.hpp"
#include "support/error.hpp"

namespace qv::sdk::terminal {
class UI;
}
namespace qv::plugin::cli {
class InvocationContext;
}

namespace qv::commands::common {

// The RSA key of --private-key: a PEM text, or "@" and the path of a file holding one.
// Only the first PEM block counts: a PKCS#1 "RSA PRIVATE KEY" (its legacy encryption
// included) or an "OPENSSH PRIVATE KEY". An encrypted key's passphrase is asked for,
// hidden. Null, and nothing printed, when the option is empty.
Result<std::unique_ptr<platform::PrivateKey>> GetRSAKey(const plugin::cli::InvocationContext& ctx,
                                                        sdk::terminal::UI& ui);

// Whether the bytes of an "OPENSSH PRIVATE KEY" block hold an encrypted key: unless both
// its cipher and its key derivation are "none". An error for bytes of another format, and
// a platform::MalformedOpenSSHKeyError for a damaged key file; it is not reported.
Result<bool> IsOpenSSHPrivKeyEncrypted(std::string_view block);

// The password from its base64 text as the API delivers it, decrypted with RSA-OAEP
// (SHA-256) in generation 1 and with PKCS#1 v1.5 otherwise.
Result<std::string> DecryptPassword(const platform::PrivateKey& key, std::string_view password, sdk::terminal::UI& ui);

}  // namespace qv::commands::common

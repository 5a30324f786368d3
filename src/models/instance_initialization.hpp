// The initialization values of an instance: the keys it was made with and, where there
// is one, its initial password encrypted with one of them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "api/records/record.hpp"
#include "models/key.hpp"

namespace qv::models {

// The password in Base64, encrypted with the public half of `encryption_key`.
struct InstanceInitializationPassword {
  std::optional<std::string> EncryptedPassword;
  std::optional<KeyReference> EncryptionKey;
  static const api::RecordInfo& Info();
};

struct InstanceInitialization {
  std::optional<std::vector<std::optional<KeyReference>>> Keys;
  std::optional<InstanceInitializationPassword> Password;
  static const api::RecordInfo& Info();
};

}  // namespace qv::models

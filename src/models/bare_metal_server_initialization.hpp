// How a bare metal server is set up: what a create asks for (image, keys, user data)
// and what the server reports afterwards, with the user accounts made on it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "api/records/record.hpp"
#include "models/image.hpp"
#include "models/key.hpp"

namespace qv::models {

// The password stays encrypted with the key that encryption_key names, as the Base64
// text of the reply; it is neither checked nor decoded here.
struct BareMetalServerInitializationHostUserAccount {
  std::optional<std::string> EncryptedPassword;
  std::optional<KeyReference> EncryptionKey;
  std::optional<std::string> ResourceType;
  std::optional<std::string> Username;
  static const api::RecordInfo& Info();
};

struct BareMetalServerInitialization {
  std::optional<ImageReference> Image;
  std::optional<std::vector<std::optional<KeyReference>>> Keys;
  std::optional<std::vector<std::optional<BareMetalServerInitializationHostUserAccount>>> UserAccounts;
  static const api::RecordInfo& Info();
};

// keys is always written: null when never set, [] when set empty.
struct BareMetalServerInitializationPrototype {
  std::optional<ImageIdentity> Image;
  std::optional<std::vector<std::optional<KeyIdentityByID>>> Keys;
  std::string UserData;
  static const api::RecordInfo& Info();
};

}  // namespace qv::models

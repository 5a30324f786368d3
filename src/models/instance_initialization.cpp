/*
 * Builds the field tables for an instance's initialization values: the key list and an optional
 * encrypted password. Each table is a static built on the first call.
 */
#include "models/instance_initialization.hpp"

namespace qv::models {

using enum api::Holding;

const api::RecordInfo& InstanceInitializationPassword::Info() {
  // Both members are kRequired, so a password record always writes both keys, as null where unset.
  static const api::Field fields[] = {
      {"encrypted_password", &InstanceInitializationPassword::EncryptedPassword, kRequired},
      {"encryption_key", &InstanceInitializationPassword::EncryptionKey, kRequired},
  };
  static const api::RecordInfo info{"InstanceInitializationPassword", fields};
  return info;
}

const api::RecordInfo& InstanceInitialization::Info() {
  // keys is always written, even as null; password is written only when set.
  static const api::Field fields[] = {
      {"keys", &InstanceInitialization::Keys, kRequired},
      {"password", &InstanceInitialization::Password, kOmitAbsent},
  };
  static const api::RecordInfo info{"InstanceInitialization", fields};
  return info;
}

}  // namespace qv::models

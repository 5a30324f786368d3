/*
 * Field tables for what a bare metal server reports about its setup and for the setup a create
 * asks for, each built once as a function static.
 */
#include "models/bare_metal_server_initialization.hpp"

namespace qv::models {

using enum api::Holding;

const api::RecordInfo& BareMetalServerInitializationHostUserAccount::Info() {
  using R = BareMetalServerInitializationHostUserAccount;
  // Every account key is kRequired, so an account missing a member is still written with that key.
  static const api::Field fields[] = {
      {"encrypted_password", &R::EncryptedPassword, kRequired},
      {"encryption_key", &R::EncryptionKey, kRequired},
      {"resource_type", &R::ResourceType, kRequired},
      {"username", &R::Username, kRequired},
  };
  static const api::RecordInfo info{"BareMetalServerInitializationHostUserAccount", fields};
  return info;
}

const api::RecordInfo& BareMetalServerInitialization::Info() {
  using R = BareMetalServerInitialization;
  static const api::Field fields[] = {
      {"image", &R::Image, kRequired},
      {"keys", &R::Keys, kRequired},
      {"user_accounts", &R::UserAccounts, kRequired},
  };
  static const api::RecordInfo info{"BareMetalServerInitialization", fields};
  return info;
}

const api::RecordInfo& BareMetalServerInitializationPrototype::Info() {
  using R = BareMetalServerInitializationPrototype;
  // user_data is a plain string, so an empty one is left out, while keys stays in the body even
  // when unset.
  static const api::Field fields[] = {
      {"image", &R::Image, kRequired},
      {"keys", &R::Keys, kRequired},
      {"user_data", &R::UserData, kOmitEmpty},
  };
  static const api::RecordInfo info{"BareMetalServerInitializationPrototype", fields};
  return info;
}

}  // namespace qv::models

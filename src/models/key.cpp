/*
 * Builds the key tables of SSH keys in replies, their list page, their create and update bodies,
 * and their reference form. Each Info makes its table once and returns the same record after that.
 */
#include "models/key.hpp"

namespace qv::models {

using enum api::Holding;

const api::RecordInfo& Key::Info() {
  // Of a key reply only resource_group may be left out; created_at, length and the other keys are
  // required.
  static const api::Field fields[] = {
      {"created_at", &Key::CreatedAt, kRequired},
      {"crn", &Key::Crn, kRequired},
      {"fingerprint", &Key::Fingerprint, kRequired},
      {"href", &Key::Href, kRequired},
      {"id", &Key::ID, kRequired},
      {"length", &Key::Length, kRequired},
      {"name", &Key::Name, kRequired},
      {"public_key", &Key::PublicKey, kRequired},
      {"resource_group", &Key::ResourceGroup, kOmitAbsent},
      {"type", &Key::Type, kRequired},
  };
  static const api::RecordInfo info{"Key", fields};
  return info;
}

const api::RecordInfo& KeyCollection::Info() {
  // limit and total_count are always written, as 0 when a page lacked them.
  static const api::Field fields[] = {
      {"first", &KeyCollection::First, kRequired},
      {"keys", &KeyCollection::Keys, kRequired},
      {"limit", &KeyCollection::Limit, kAlways},
      {"next", &KeyCollection::Next, kOmitAbsent},
      {"total_count", &KeyCollection::TotalCount, kAlways},
  };
  static const api::RecordInfo info{"KeyCollection", fields};
  return info;
}

const api::RecordInfo& KeyPatch::Info() {
  static const api::Field fields[] = {{"name", &KeyPatch::Name, kOmitEmpty}};
  static const api::RecordInfo info{"KeyPatch", fields};
  return info;
}

const api::RecordInfo& KeyPrototype::Info() {
  // name is dropped when empty. type is an optional, so it is sent once set, even as an empty
  // string. public_key is required.
  static const api::Field fields[] = {
      {"name", &KeyPrototype::Name, kOmitEmpty},
      {"public_key", &KeyPrototype::PublicKey, kRequired},
      {"resource_group", &KeyPrototype::ResourceGroup, kOmitAbsent},
      {"type", &KeyPrototype::Type, kOmitAbsent},
  };
  static const api::RecordInfo info{"KeyPrototype", fields};
  return info;
}

const api::RecordInfo& KeyReference::Info() {
  // A reference adds fingerprint to the five keys an instance reference has, and deleted is always
  // written.
  static const api::Field fields[] = {
      {"crn", &KeyReference::Crn, kRequired},
      {"deleted", &KeyReference::Deleted, kAlways},
      {"fingerprint", &KeyReference::Fingerprint, kRequired},
      {"href", &KeyReference::Href, kRequired},
      {"id", &KeyReference::ID, kRequired},
      {"name", &KeyReference::Name, kRequired},
  };
  static const api::RecordInfo info{"KeyReference", fields};
  return info;
}

}  // namespace qv::models

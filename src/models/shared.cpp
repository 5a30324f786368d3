/*
 * Gives each small shared record its field table. The table is a static array that ties each JSON
 * key to a member pointer and to the Holding mode that governs it, and it is wrapped in a
 * RecordInfo under the record's name. Both statics are built on the first Info() call, and C++
 * runs that first initialization once even when callers race. Every later call returns a reference
 * to the same object. The tables keep no other state and need no call order.
 */
#include "models/shared.hpp"

namespace qv::models {

using enum api::Holding;

const api::RecordInfo& Deleted::Info() {
  static const api::Field fields[] = {{"more_info", &Deleted::MoreInfo, kRequired}};
  static const api::RecordInfo info{"Deleted", fields};
  return info;
}

const api::RecordInfo& PageLink::Info() {
  static const api::Field fields[] = {{"href", &PageLink::Href, kRequired}};
  static const api::RecordInfo info{"PageLink", fields};
  return info;
}

const api::RecordInfo& ResourceGroupIdentity::Info() {
  static const api::Field fields[] = {{"id", &ResourceGroupIdentity::ID, kRequired}};
  static const api::RecordInfo info{"ResourceGroupIdentity", fields};
  return info;
}

// Only name may be left out, and only when its text is empty; href and id are both kRequired.
const api::RecordInfo& ResourceGroupReference::Info() {
  using R = ResourceGroupReference;
  static const api::Field fields[] = {
      {"href", &R::Href, kRequired},
      {"id", &R::ID, kRequired},
      {"name", &R::Name, kOmitEmpty},
  };
  static const api::RecordInfo info{"ResourceGroupReference", fields};
  return info;
}

const api::RecordInfo& ResourceReference::Info() {
  using R = ResourceReference;
  // Every key here is kOmitEmpty, so a reference whose four texts are all empty writes no keys at
  // all.
  static const api::Field fields[] = {
      {"crn", &R::Crn, kOmitEmpty},
      {"href", &R::Href, kOmitEmpty},
      {"id", &R::ID, kOmitEmpty},
      {"name", &R::Name, kOmitEmpty},
  };
  static const api::RecordInfo info{"ResourceReference", fields};
  return info;
}

const api::RecordInfo& Identity::Info() {
  static const api::Field fields[] = {{"id", &Identity::ID, kRequired}};
  static const api::RecordInfo info{"Identity", fields};
  return info;
}

const api::RecordInfo& CertificateInstanceIdentity::Info() {
  static const api::Field fields[] = {{"crn", &CertificateInstanceIdentity::Crn, kRequired}};
  static const api::RecordInfo info{"CertificateInstanceIdentity", fields};
  return info;
}

const api::RecordInfo& CertificateInstanceIdentityByCRN::Info() {
  static const api::Field fields[] = {{"crn", &CertificateInstanceIdentityByCRN::Crn, kRequired}};
  static const api::RecordInfo info{"CertificateInstanceIdentityByCRN", fields};
  return info;
}

const api::RecordInfo& CertificateInstanceReference::Info() {
  static const api::Field fields[] = {{"crn", &CertificateInstanceReference::Crn, kRequired}};
  static const api::RecordInfo info{"CertificateInstanceReference", fields};
  return info;
}

const api::RecordInfo& EncryptionKey::Info() {
  static const api::Field fields[] = {{"crn", &EncryptionKey::Crn, kRequired}};
  static const api::RecordInfo info{"EncryptionKey", fields};
  return info;
}

// address is the only key and is kOmitEmpty, so an IP with an empty address has nothing written.
const api::RecordInfo& IP::Info() {
  static const api::Field fields[] = {{"address", &IP::Address, kOmitEmpty}};
  static const api::RecordInfo info{"IP", fields};
  return info;
}

}  // namespace qv::models

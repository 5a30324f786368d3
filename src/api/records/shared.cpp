/*
 * Builds the JSON field table of each small shared record that record.hpp's encoder and decoder
 * walk. Each Info makes its rows and its RecordInfo once, as function-local statics, and returns
 * that same RecordInfo on every later call. Rows go in key order, and the holding chosen for a
 * member decides whether it is written as null, left out, or always written.
 */
#include "api/records/shared.hpp"

namespace qv::api {

using enum Holding;

const RecordInfo& Deleted::Info() {
  // With kRequired, an absent MoreInfo is still written, as "more_info": null, and a missing or
  // null key reads back as absent.
  static const Field fields[] = {{"more_info", &Deleted::MoreInfo, kRequired}};
  static const RecordInfo info{"Deleted", fields};
  return info;
}

const RecordInfo& PageLink::Info() {
  static const Field fields[] = {{"href", &PageLink::Href, kRequired}};
  static const RecordInfo info{"PageLink", fields};
  return info;
}

const RecordInfo& ResourceGroupIdentity::Info() {
  static const Field fields[] = {{"id", &ResourceGroupIdentity::ID, kRequired}};
  static const RecordInfo info{"ResourceGroupIdentity", fields};
  return info;
}

const RecordInfo& ResourceGroupReference::Info() {
  using R = ResourceGroupReference;
  // Href and ID are always written, null when absent, while Name is plain text left out when it is
  // "". For example, {ID:"r1"} writes {"href":null,"id":"r1"}.
  static const Field fields[] = {
      {"href", &R::Href, kRequired},
      {"id", &R::ID, kRequired},
      {"name", &R::Name, kOmitEmpty},
  };
  static const RecordInfo info{"ResourceGroupReference", fields};
  return info;
}

const RecordInfo& ResourceReference::Info() {
  using R = ResourceReference;
  // Every member is kOmitEmpty, so a default-made ResourceReference encodes as {} and each empty
  // text key is dropped.
  static const Field fields[] = {
      {"crn", &R::Crn, kOmitEmpty},
      {"href", &R::Href, kOmitEmpty},
      {"id", &R::ID, kOmitEmpty},
      {"name", &R::Name, kOmitEmpty},
  };
  static const RecordInfo info{"ResourceReference", fields};
  return info;
}

const RecordInfo& Identity::Info() {
  static const Field fields[] = {{"id", &Identity::ID, kRequired}};
  static const RecordInfo info{"Identity", fields};
  return info;
}

const RecordInfo& CertificateInstanceIdentity::Info() {
  static const Field fields[] = {{"crn", &CertificateInstanceIdentity::Crn, kRequired}};
  static const RecordInfo info{"CertificateInstanceIdentity", fields};
  return info;
}

const RecordInfo& CertificateInstanceIdentityByCRN::Info() {
  static const Field fields[] = {{"crn", &CertificateInstanceIdentityByCRN::Crn, kRequired}};
  static const RecordInfo info{"CertificateInstanceIdentityByCRN", fields};
  return info;
}

const RecordInfo& CertificateInstanceReference::Info() {
  static const Field fields[] = {{"crn", &CertificateInstanceReference::Crn, kRequired}};
  static const RecordInfo info{"CertificateInstanceReference", fields};
  return info;
}

const RecordInfo& EncryptionKey::Info() {
  static const Field fields[] = {{"crn", &EncryptionKey::Crn, kRequired}};
  static const RecordInfo info{"EncryptionKey", fields};
  return info;
}

const RecordInfo& IP::Info() {
  // A missing or null address decodes to "", which kOmitEmpty then leaves out on writing.
  static const Field fields[] = {{"address", &IP::Address, kOmitEmpty}};
  static const RecordInfo info{"IP", fields};
  return info;
}

}  // namespace qv::api

/*
 * Builds the key tables for IPsec policies as replies give them, for their list page, and for
 * their create and update bodies. Each table is built on the first call and returned by reference
 * after that. Entries run in key order.
 */
#include "models/ipsec_policy.hpp"

namespace qv::models {

using enum api::Holding;

const api::RecordInfo& IpsecPolicy::Info() {
  using R = IpsecPolicy;
  // resource_group is the only key of a policy reply that is written just when present; the other
  // eleven are required.
  static const api::Field fields[] = {
      {"authentication_algorithm", &R::AuthenticationAlgorithm, kRequired},
      {"connections", &R::Connections, kRequired},
      {"encapsulation_mode", &R::EncapsulationMode, kRequired},
      {"encryption_algorithm", &R::EncryptionAlgorithm, kRequired},
      {"href", &R::Href, kRequired},
      {"id", &R::ID, kRequired},
      {"key_lifetime", &R::KeyLifetime, kRequired},
      {"name", &R::Name, kRequired},
      {"pfs", &R::Pfs, kRequired},
      {"resource_group", &R::ResourceGroup, kOmitAbsent},
      {"resource_type", &R::ResourceType, kRequired},
      {"transform_protocol", &R::TransformProtocol, kRequired},
  };
  static const api::RecordInfo info{"IpsecPolicy", fields};
  return info;
}

const api::RecordInfo& IpsecPolicyCollection::Info() {
  using R = IpsecPolicyCollection;
  static const api::Field fields[] = {
      {"first", &R::First, kRequired}, {"ipsec_policies", &R::IpsecPolicies, kRequired}, {"limit", &R::Limit, kAlways},
      {"next", &R::Next, kOmitAbsent}, {"total_count", &R::TotalCount, kAlways},
  };
  static const api::RecordInfo info{"IpsecPolicyCollection", fields};
  return info;
}

const api::RecordInfo& IpsecPolicyPrototype::Info() {
  using R = IpsecPolicyPrototype;
  // A create body with KeyLifetime 3600 sends key_lifetime 3600, and with 0 the key is left out.
  // authentication_algorithm, encryption_algorithm and pfs are always sent.
  static const api::Field fields[] = {
      {"authentication_algorithm", &R::AuthenticationAlgorithm, kRequired},
      {"encryption_algorithm", &R::EncryptionAlgorithm, kRequired},
      {"key_lifetime", &R::KeyLifetime, kOmitEmpty},
      {"name", &R::Name, kOmitEmpty},
      {"pfs", &R::Pfs, kRequired},
      {"resource_group", &R::ResourceGroup, kOmitAbsent},
  };
  static const api::RecordInfo info{"IpsecPolicyPrototype", fields};
  return info;
}

const api::RecordInfo& IpsecPolicyPatch::Info() {
  using R = IpsecPolicyPatch;
  // Every key is left out when it is empty or 0. A patch with only Name "p2" sends just name, so
  // no key can be set to empty or 0 through this body.
  static const api::Field fields[] = {
      {"authentication_algorithm", &R::AuthenticationAlgorithm, kOmitEmpty},
      {"encryption_algorithm", &R::EncryptionAlgorithm, kOmitEmpty},
      {"key_lifetime", &R::KeyLifetime, kOmitEmpty},
      {"name", &R::Name, kOmitEmpty},
      {"pfs", &R::Pfs, kOmitEmpty},
  };
  static const api::RecordInfo info{"IpsecPolicyPatch", fields};
  return info;
}

}  // namespace qv::models

/*
 * Ties each IKE policy record's JSON keys to its members and to how each is held: the policy reply
 * and its list page, plus the create and update bodies. The create body requires the algorithm,
 * group and version choices and drops a key lifetime of 0 or an empty name. The update body drops
 * every key left empty or 0, so it carries only what the caller set.
 */
#include "models/ike_policy.hpp"

namespace qv::models {

using enum api::Holding;

const api::RecordInfo& IKEPolicy::Info() {
  using R = IKEPolicy;
  // resource_group is the only key of the reply that is not kRequired.
  static const api::Field fields[] = {
      {"authentication_algorithm", &R::AuthenticationAlgorithm, kRequired},
      {"connections", &R::Connections, kRequired},
      {"dh_group", &R::DhGroup, kRequired},
      {"encryption_algorithm", &R::EncryptionAlgorithm, kRequired},
      {"href", &R::Href, kRequired},
      {"id", &R::ID, kRequired},
      {"ike_version", &R::IkeVersion, kRequired},
      {"key_lifetime", &R::KeyLifetime, kRequired},
      {"name", &R::Name, kRequired},
      {"negotiation_mode", &R::NegotiationMode, kRequired},
      {"resource_group", &R::ResourceGroup, kOmitAbsent},
      {"resource_type", &R::ResourceType, kRequired},
  };
  static const api::RecordInfo info{"IKEPolicy", fields};
  return info;
}

const api::RecordInfo& IKEPolicyCollection::Info() {
  using R = IKEPolicyCollection;
  // limit and total_count are kAlways, so a page writes both even when they are 0.
  static const api::Field fields[] = {
      {"first", &R::First, kRequired}, {"ike_policies", &R::IkePolicies, kRequired}, {"limit", &R::Limit, kAlways},
      {"next", &R::Next, kOmitAbsent}, {"total_count", &R::TotalCount, kAlways},
  };
  static const api::RecordInfo info{"IKEPolicyCollection", fields};
  return info;
}

const api::RecordInfo& IKEPolicyPrototype::Info() {
  using R = IKEPolicyPrototype;
  // The four kRequired keys are written as null when unset, so a create body always shows them.
  static const api::Field fields[] = {
      {"authentication_algorithm", &R::AuthenticationAlgorithm, kRequired},
      {"dh_group", &R::DhGroup, kRequired},
      {"encryption_algorithm", &R::EncryptionAlgorithm, kRequired},
      {"ike_version", &R::IkeVersion, kRequired},
      {"key_lifetime", &R::KeyLifetime, kOmitEmpty},
      {"name", &R::Name, kOmitEmpty},
      {"resource_group", &R::ResourceGroup, kOmitAbsent},
  };
  static const api::RecordInfo info{"IKEPolicyPrototype", fields};
  return info;
}

const api::RecordInfo& IKEPolicyPatch::Info() {
  using R = IKEPolicyPatch;
  // For example, a patch with only DhGroup set to 14 writes just the dh_group key with 14, since
  // every other member is empty or 0 and so is dropped.
  static const api::Field fields[] = {
      {"authentication_algorithm", &R::AuthenticationAlgorithm, kOmitEmpty},
      {"dh_group", &R::DhGroup, kOmitEmpty},
      {"encryption_algorithm", &R::EncryptionAlgorithm, kOmitEmpty},
      {"ike_version", &R::IkeVersion, kOmitEmpty},
      {"key_lifetime", &R::KeyLifetime, kOmitEmpty},
      {"name", &R::Name, kOmitEmpty},
  };
  static const api::RecordInfo info{"IKEPolicyPatch", fields};
  return info;
}

}  // namespace qv::models

/*
 * Builds the key tables for network ACLs and their rules. For rules these are the rule as
 * returned, its paged list, its create body, the rule form inside a new ACL, and its update body.
 * For ACLs they are the ACL, its list, its identity, and its update and create bodies. Each Info()
 * fills function-local statics once on the first call and returns a reference valid for the
 * program's life. The rule tables share one key set and differ in which keys are required, and the
 * in-ACL rule form has no before key.
 */
#include "models/network_acl.hpp"

namespace qv::models {

using enum api::Holding;

const api::RecordInfo& NetworkACLRuleIdentity::Info() {
  // Id is kOmitEmpty, so an identity with an empty id writes no key at all.
  static const api::Field fields[] = {{"id", &NetworkACLRuleIdentity::ID, kOmitEmpty}};
  static const api::RecordInfo info{"NetworkACLRuleIdentity", fields};
  return info;
}

const api::RecordInfo& NetworkACLRule::Info() {
  using R = NetworkACLRule;
  // The six port keys are kOmitEmpty and are left out when empty, while before, code and type are
  // kOmitAbsent. Created_at, href, id, ip_version and name are kRequired, as they come back in a
  // reply.
  static const api::Field fields[] = {
      {"action", &R::Action, kRequired},
      {"before", &R::Before, kOmitAbsent},
      {"code", &R::Code, kOmitAbsent},
      {"created_at", &R::CreatedAt, kRequired},
      {"destination", &R::Destination, kRequired},
      {"destination_port_max", &R::DestinationPortMax, kOmitEmpty},
      {"destination_port_min", &R::DestinationPortMin, kOmitEmpty},
      {"direction", &R::Direction, kRequired},
      {"href", &R::Href, kRequired},
      {"id", &R::ID, kRequired},
      {"ip_version", &R::IPVersion, kRequired},
      {"name", &R::Name, kRequired},
      {"port_max", &R::PortMax, kOmitEmpty},
      {"port_min", &R::PortMin, kOmitEmpty},
      {"protocol", &R::Protocol, kRequired},
      {"source", &R::Source, kRequired},
      {"source_port_max", &R::SourcePortMax, kOmitEmpty},
      {"source_port_min", &R::SourcePortMin, kOmitEmpty},
      {"type", &R::Type, kOmitAbsent},
  };
  static const api::RecordInfo info{"NetworkACLRule", fields};
  return info;
}

const api::RecordInfo& NetworkACLRuleCollection::Info() {
  using R = NetworkACLRuleCollection;
  // This is a paged list: limit is kAlways and next is written only when set. Unlike the profile
  // list, it has no total_count key.
  static const api::Field fields[] = {
      {"first", &R::First, kRequired},
      {"limit", &R::Limit, kAlways},
      {"next", &R::Next, kOmitAbsent},
      {"rules", &R::Rules, kRequired},
  };
  static const api::RecordInfo info{"NetworkACLRuleCollection", fields};
  return info;
}

const api::RecordInfo& NetworkACLRulePrototype::Info() {
  using R = NetworkACLRulePrototype;
  // This create body adds a rule to an existing ACL. It drops the reply-only keys created_at,
  // href, id and ip_version, and name becomes kOmitEmpty. Action, destination, direction, protocol
  // and source stay kRequired.
  static const api::Field fields[] = {
      {"action", &R::Action, kRequired},
      {"before", &R::Before, kOmitAbsent},
      {"code", &R::Code, kOmitAbsent},
      {"destination", &R::Destination, kRequired},
      {"destination_port_max", &R::DestinationPortMax, kOmitEmpty},
      {"destination_port_min", &R::DestinationPortMin, kOmitEmpty},
      {"direction", &R::Direction, kRequired},
      {"name", &R::Name, kOmitEmpty},
      {"port_max", &R::PortMax, kOmitEmpty},
      {"port_min", &R::PortMin, kOmitEmpty},
      {"protocol", &R::Protocol, kRequired},
      {"source", &R::Source, kRequired},
      {"source_port_max", &R::SourcePortMax, kOmitEmpty},
      {"source_port_min", &R::SourcePortMin, kOmitEmpty},
      {"type", &R::Type, kOmitAbsent},
  };
  static const api::RecordInfo info{"NetworkACLRulePrototype", fields};
  return info;
}

const api::RecordInfo& NetworkACLRulePatch::Info() {
  using R = NetworkACLRulePatch;
  // In the update body, every key that the create body requires becomes kOmitEmpty, so only the
  // keys that are set are sent. Before, code and type stay kOmitAbsent.
  static const api::Field fields[] = {
      {"action", &R::Action, kOmitEmpty},
      {"before", &R::Before, kOmitAbsent},
      {"code", &R::Code, kOmitAbsent},
      {"destination", &R::Destination, kOmitEmpty},
      {"destination_port_max", &R::DestinationPortMax, kOmitEmpty},
      {"destination_port_min", &R::DestinationPortMin, kOmitEmpty},
      {"direction", &R::Direction, kOmitEmpty},
      {"name", &R::Name, kOmitEmpty},
      {"port_max", &R::PortMax, kOmitEmpty},
      {"port_min", &R::PortMin, kOmitEmpty},
      {"protocol", &R::Protocol, kOmitEmpty},
      {"source", &R::Source, kOmitEmpty},
      {"source_port_max", &R::SourcePortMax, kOmitEmpty},
      {"source_port_min", &R::SourcePortMin, kOmitEmpty},
      {"type", &R::Type, kOmitAbsent},
  };
  static const api::RecordInfo info{"NetworkACLRulePatch", fields};
  return info;
}

const api::RecordInfo& NetworkACLRulePrototypeNetworkACLContext::Info() {
  using R = NetworkACLRulePrototypeNetworkACLContext;
  // This is a rule inside a new ACL's create body, and it has no before key. Protocol is
  // kOmitEmpty here, unlike in the other rule create body, so a rule in this form can leave
  // protocol out.
  static const api::Field fields[] = {
      {"action", &R::Action, kRequired},
      {"code", &R::Code, kOmitAbsent},
      {"destination", &R::Destination, kRequired},
      {"destination_port_max", &R::DestinationPortMax, kOmitEmpty},
      {"destination_port_min", &R::DestinationPortMin, kOmitEmpty},
      {"direction", &R::Direction, kRequired},
      {"name", &R::Name, kOmitEmpty},
      {"port_max", &R::PortMax, kOmitEmpty},
      {"port_min", &R::PortMin, kOmitEmpty},
      {"protocol", &R::Protocol, kOmitEmpty},
      {"source", &R::Source, kRequired},
      {"source_port_max", &R::SourcePortMax, kOmitEmpty},
      {"source_port_min", &R::SourcePortMin, kOmitEmpty},
      {"type", &R::Type, kOmitAbsent},
  };
  static const api::RecordInfo info{"NetworkACLRulePrototypeNetworkACLContext", fields};
  return info;
}

const api::RecordInfo& NetworkACL::Info() {
  using R = NetworkACL;
  // Resource_group and vpc are written only when set, while rules and subnets are kRequired.
  static const api::Field fields[] = {
      {"created_at", &R::CreatedAt, kRequired},
      {"crn", &R::Crn, kRequired},
      {"href", &R::Href, kRequired},
      {"id", &R::ID, kRequired},
      {"name", &R::Name, kRequired},
      {"resource_group", &R::ResourceGroup, kOmitAbsent},
      {"rules", &R::Rules, kRequired},
      {"subnets", &R::Subnets, kRequired},
      {"vpc", &R::Vpc, kOmitAbsent},
  };
  static const api::RecordInfo info{"NetworkACL", fields};
  return info;
}

const api::RecordInfo& NetworkACLCollection::Info() {
  using R = NetworkACLCollection;
  // The paging keys are the same as in the rule list, with the ACLs held under network_acls.
  static const api::Field fields[] = {
      {"first", &R::First, kRequired},
      {"limit", &R::Limit, kAlways},
      {"network_acls", &R::NetworkAcls, kRequired},
      {"next", &R::Next, kOmitAbsent},
  };
  static const api::RecordInfo info{"NetworkACLCollection", fields};
  return info;
}

const api::RecordInfo& NetworkACLIdentity::Info() {
  static const api::Field fields[] = {{"id", &NetworkACLIdentity::ID, kRequired}};
  static const api::RecordInfo info{"NetworkACLIdentity", fields};
  return info;
}

const api::RecordInfo& NetworkACLPatch::Info() {
  // Name is the only key an update sends, and it is kOmitEmpty, so an empty name sends no key.
  static const api::Field fields[] = {{"name", &NetworkACLPatch::Name, kOmitEmpty}};
  static const api::RecordInfo info{"NetworkACLPatch", fields};
  return info;
}

const api::RecordInfo& NetworkACLPrototype::Info() {
  using R = NetworkACLPrototype;
  // In the create body no key is kRequired. Rules is kOmitEmpty, and source_network_acl,
  // resource_group and vpc are written only when set.
  static const api::Field fields[] = {
      {"name", &R::Name, kOmitEmpty},
      {"resource_group", &R::ResourceGroup, kOmitAbsent},
      {"rules", &R::Rules, kOmitEmpty},
      {"source_network_acl", &R::SourceNetworkACL, kOmitAbsent},
      {"vpc", &R::Vpc, kOmitAbsent},
  };
  static const api::RecordInfo info{"NetworkACLPrototype", fields};
  return info;
}

}  // namespace qv::models

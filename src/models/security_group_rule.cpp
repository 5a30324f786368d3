/*
 * Gives the key tables for security group rules: the remote a rule points at, the rule as replies
 * give it, its create and update bodies, and a group's rule list. The rule, the prototype and the
 * patch share the same keys, except id, which only the rule has. They differ mainly in how
 * direction is held. Each Info() builds its static Field array and RecordInfo on the first call
 * and returns the same reference afterwards.
 */
#include "models/security_group_rule.hpp"

namespace qv::models {

using enum api::Holding;

const api::RecordInfo& SecurityGroupRuleRemote::Info() {
  // Every key is a plain string held kOmitEmpty. So a remote set only from an address writes only
  // address, and one set only from a CIDR block writes only cidr_block. A remote with all five
  // members set writes all five keys.
  static const api::Field fields[] = {
      {"address", &SecurityGroupRuleRemote::Address, kOmitEmpty},
      {"cidr_block", &SecurityGroupRuleRemote::CidrBlock, kOmitEmpty},
      {"href", &SecurityGroupRuleRemote::Href, kOmitEmpty},
      {"id", &SecurityGroupRuleRemote::ID, kOmitEmpty},
      {"name", &SecurityGroupRuleRemote::Name, kOmitEmpty},
  };
  static const api::RecordInfo info{"SecurityGroupRuleRemote", fields};
  return info;
}

const api::RecordInfo& SecurityGroupRule::Info() {
  // Code and type are optionals held kOmitAbsent, while port_max and port_min are plain integers
  // held kOmitEmpty. For example, a rule with port_min 0 and port_max 443 writes port_max but no
  // port_min key.
  static const api::Field fields[] = {
      {"code", &SecurityGroupRule::Code, kOmitAbsent},
      {"direction", &SecurityGroupRule::Direction, kRequired},
      {"id", &SecurityGroupRule::ID, kRequired},
      {"ip_version", &SecurityGroupRule::IPVersion, kOmitEmpty},
      {"port_max", &SecurityGroupRule::PortMax, kOmitEmpty},
      {"port_min", &SecurityGroupRule::PortMin, kOmitEmpty},
      {"protocol", &SecurityGroupRule::Protocol, kOmitEmpty},
      {"remote", &SecurityGroupRule::Remote, kOmitAbsent},
      {"type", &SecurityGroupRule::Type, kOmitAbsent},
  };
  static const api::RecordInfo info{"SecurityGroupRule", fields};
  return info;
}

const api::RecordInfo& SecurityGroupRulePrototype::Info() {
  // Matches the rule's keys minus id; direction stays an optional held kRequired.
  static const api::Field fields[] = {
      {"code", &SecurityGroupRulePrototype::Code, kOmitAbsent},
      {"direction", &SecurityGroupRulePrototype::Direction, kRequired},
      {"ip_version", &SecurityGroupRulePrototype::IPVersion, kOmitEmpty},
      {"port_max", &SecurityGroupRulePrototype::PortMax, kOmitEmpty},
      {"port_min", &SecurityGroupRulePrototype::PortMin, kOmitEmpty},
      {"protocol", &SecurityGroupRulePrototype::Protocol, kOmitEmpty},
      {"remote", &SecurityGroupRulePrototype::Remote, kOmitAbsent},
      {"type", &SecurityGroupRulePrototype::Type, kOmitAbsent},
  };
  static const api::RecordInfo info{"SecurityGroupRulePrototype", fields};
  return info;
}

const api::RecordInfo& SecurityGroupRulePatch::Info() {
  // Here direction is a plain string held kOmitEmpty, so an update that leaves it empty adds no
  // direction key. Code, remote and type stay kOmitAbsent.
  static const api::Field fields[] = {
      {"code", &SecurityGroupRulePatch::Code, kOmitAbsent},
      {"direction", &SecurityGroupRulePatch::Direction, kOmitEmpty},
      {"ip_version", &SecurityGroupRulePatch::IPVersion, kOmitEmpty},
      {"port_max", &SecurityGroupRulePatch::PortMax, kOmitEmpty},
      {"port_min", &SecurityGroupRulePatch::PortMin, kOmitEmpty},
      {"protocol", &SecurityGroupRulePatch::Protocol, kOmitEmpty},
      {"remote", &SecurityGroupRulePatch::Remote, kOmitAbsent},
      {"type", &SecurityGroupRulePatch::Type, kOmitAbsent},
  };
  static const api::RecordInfo info{"SecurityGroupRulePatch", fields};
  return info;
}

const api::RecordInfo& SecurityGroupRuleCollection::Info() {
  // Holds one key, rules, and no paging keys.
  static const api::Field fields[] = {{"rules", &SecurityGroupRuleCollection::Rules, kRequired}};
  static const api::RecordInfo info{"SecurityGroupRuleCollection", fields};
  return info;
}

}  // namespace qv::models

// The rules of a security group: one flat record for every protocol.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "api/records/record.hpp"

namespace qv::models {

// Where a rule's traffic comes from (inbound) or goes to (outbound); no key says
// which form is used.
struct SecurityGroupRuleRemote {
  std::string Address;
  std::string CidrBlock;
  std::string Href;
  std::string ID;
  std::string Name;
  static const api::RecordInfo& Info();
};

// `code` and `type` are held so that a set 0 is written; the ports leave 0 out.
struct SecurityGroupRule {
  std::optional<int64_t> Code;
  std::optional<std::string> Direction;
  std::optional<std::string> ID;
  std::string IPVersion;
  int64_t PortMax = 0;
  int64_t PortMin = 0;
  std::string Protocol;
  std::optional<SecurityGroupRuleRemote> Remote;
  std::optional<int64_t> Type;
  static const api::RecordInfo& Info();
};

struct SecurityGroupRulePrototype {
  std::optional<int64_t> Code;
  std::optional<std::string> Direction;
  std::string IPVersion;
  int64_t PortMax = 0;
  int64_t PortMin = 0;
  std::string Protocol;
  std::optional<SecurityGroupRuleRemote> Remote;
  std::optional<int64_t> Type;
  static const api::RecordInfo& Info();
};

// Every key optional: an update carries only what changes.
struct SecurityGroupRulePatch {
  std::optional<int64_t> Code;
  std::string Direction;
  std::string IPVersion;
  int64_t PortMax = 0;
  int64_t PortMin = 0;
  std::string Protocol;
  std::optional<SecurityGroupRuleRemote> Remote;
  std::optional<int64_t> Type;
  static const api::RecordInfo& Info();
};

// All rules of one group; not paged.
struct SecurityGroupRuleCollection {
  std::optional<std::vector<std::optional<SecurityGroupRule>>> Rules;
  static const api::RecordInfo& Info();
};

// The rules of a new security group.
using SecurityGroupRulesArray = std::vector<std::optional<SecurityGroupRulePrototype>>;

}  // namespace qv::models

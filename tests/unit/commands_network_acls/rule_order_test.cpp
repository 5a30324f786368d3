// The evaluation order that the ACL view rebuilds from the rules' `before` references.
#include <gtest/gtest.h>

#include "commands/network_acls/display.hpp"

namespace qv::commands::network_acls {
namespace {

// A rule "X" or "X>Y": the rule X, inserted before Y.
std::optional<models::NetworkACLRule> Rule(const std::string& link) {
  models::NetworkACLRule r;
  size_t arrow = link.find('>');
  r.ID = link.substr(0, arrow);
  if (arrow != std::string::npos) r.Before = models::NetworkACLRuleIdentity{link.substr(arrow + 1)};
  return r;
}

TEST(NetworkACLRuleOrder, RebuiltFromBeforeReferences) {
  struct Case {
    const char* name;
    std::vector<std::string> reply;  // the rules in reply order
    std::string order;               // their IDs in evaluation order
  };
  const Case cases[] = {
      {"in evaluation order", {"A>B", "B>C", "C"}, "ABC"},
      {"in reverse evaluation order", {"C", "B>C", "A>B"}, "ABC"},
      {"two before the same rule: the later one closest", {"C", "A>C", "D>C"}, "ADC"},
      {"a before naming a rule not placed yet goes to the front", {"R3", "R1>R2", "R2>R3"}, "R2R3R1"},
      {"a before naming no rule of the ACL", {"Z", "Y>nope"}, "ZY"},
      {"rules without before keep their reply order", {"P", "Q", "R"}, "PQR"},
      {"IDs compare exactly", {"a", "B>A"}, "aB"},
      {"none", {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Items<models::NetworkACLRule> rules;
    for (const std::string& link : c.reply) rules.push_back(Rule(link));
    rules.push_back(std::nullopt);  // a null item is left out
    std::string order;
    for (const models::NetworkACLRule* r : EvaluationOrder(rules)) order += *r->ID;
    EXPECT_EQ(order, c.order);
  }
}

}  // namespace
}  // namespace qv::commands::network_acls

// The views of the flow log collector family: the list table and the view of one
// collector.
#include "commands/common/display.hpp"
#include "commands/flow_logs/flow_logs.hpp"
#include "models/flow_log_collector.hpp"
#include "plugin/i18n/i18n.hpp"
#include "sdk/terminal/table.hpp"
#include "sdk/terminal/ui.hpp"

namespace qv::commands::flow_logs {

namespace {

using common::OrDash;
using plugin::TranslateText;

// The headings and row labels, translated once.
struct FlowLogLabels {
  // Each label is translated when the struct is constructed. FL() constructs it only once.
  std::string ID = TranslateText("ID"), Name = TranslateText("Name"), StorageBucket = TranslateText("Storage Bucket"),
              TargetResource = TranslateText("Target Resource"), ResourceType = TranslateText("Resource Type"),
              LifecycleState = TranslateText("Lifecycle State"), Created = TranslateText("Created"),
              Active = TranslateText("Active"), VPC = TranslateText("VPC"),
              ResourceGroup = TranslateText("Resource group");
};
// The function-local static is built on the first call and then reused, so translation happens on
// first print rather than at program start.
const FlowLogLabels& FL() {
  static const FlowLogLabels l;
  return l;
}

// Lower-case text; a missing Active value is turned into false by the callers before it gets here.
std::string FlowLogBool(bool b) { return b ? "true" : "false"; }

// No bucket gives "-". A bucket that is present goes through OrDash on its name.
std::string BucketName(const models::FlowLogCollector& c) {
  return c.StorageBucket ? OrDash(c.StorageBucket->Name) : "-";
}

// A reference's name, else its ID, else "-".
template <class Ref>
std::string NameOrID(const std::optional<Ref>& ref) {
  // An absent reference yields "-".
  if (!ref) return "-";
  // The name wins only if it is both present and non-empty. For example, Name "" with ID "r006-x"
  // falls through and prints "r006-x".
  if (ref->Name && !ref->Name->empty()) return *ref->Name;
  return OrDash(ref->ID);
}

// Same order as NameOrID, but the group's Name is a plain string, so only emptiness is checked.
std::string GroupNameOrID(const std::optional<api::ResourceGroupReference>& ref) {
  if (!ref) return "-";
  if (!ref->Name.empty()) return ref->Name;
  return OrDash(ref->ID);
}

}  // namespace

// Nine columns. The CRN, the creation time and AutoDelete appear only in PrintFlowLog.
void PrintFlowLogTable(sdk::terminal::UI& ui, const std::vector<std::optional<models::FlowLogCollector>>& collectors) {
  const auto& l = FL();
  auto table = ui.Table({l.ID, l.Name, l.StorageBucket, l.TargetResource, l.ResourceType, l.LifecycleState, l.Active,
                         l.VPC, l.ResourceGroup});
  for (const auto& item : collectors) {
    // An absent entry is replaced by a default collector, so it still takes a row rather than
    // being skipped.
    const models::FlowLogCollector c = item.value_or(models::FlowLogCollector{});
    // Cells must follow the header order. Target resource shows the target's ID and is followed by
    // its resource type. A collector with no Active value shows "false".
    table->Add({OrDash(c.ID), OrDash(c.Name), BucketName(c), c.Target ? OrDash(c.Target->ID) : "-",
                c.Target ? OrDash(c.Target->ResourceType) : "-", OrDash(c.LifecycleState),
                FlowLogBool(c.Active.value_or(false)), NameOrID(c.Vpc), GroupNameOrID(c.ResourceGroup)});
  }
  // The table is printed once, after every row has been added.
  table->Print();
}

// The key/value view adds CRN, Created and AutoDelete. Here resource type comes before target
// resource, the reverse of the table. VPC and resource group use the common reference printers
// instead of NameOrID and GroupNameOrID.
void PrintFlowLog(sdk::terminal::UI& ui, const models::FlowLogCollector& c) {
  const auto& l = FL();
  common::PrintKeyValues(ui, {{l.ID, OrDash(c.ID)},
                              {l.Name, OrDash(c.Name)},
                              {common::Titles().CRN, OrDash(c.Crn)},
                              {l.StorageBucket, BucketName(c)},
                              {l.ResourceType, c.Target ? OrDash(c.Target->ResourceType) : "-"},
                              {l.TargetResource, c.Target ? OrDash(c.Target->ID) : "-"},
                              {l.LifecycleState, OrDash(c.LifecycleState)},
                              {l.Created, common::DisplayCreatedAt(c.CreatedAt)},
                              {l.Active, FlowLogBool(c.Active.value_or(false))},
                              {common::Titles().AutoDelete, FlowLogBool(c.AutoDelete)},
                              {l.VPC, common::PrintVPCReference(c.Vpc)},
                              {l.ResourceGroup, common::PrintResourceGroupReference(c.ResourceGroup)}});
}

}  // namespace qv::commands::flow_logs

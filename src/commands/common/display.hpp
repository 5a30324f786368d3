// What every command family prints the same way: the start and progress line of a list, times,
// IDs with names, references to other resources, parent IDs taken from hrefs, and the
// shared column titles. Plain functions; an absent or empty value shows as "-".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "api/records/record.hpp"
#include "api/records/shared.hpp"
#include "commands/common/workers.hpp"
#include "plugin/i18n/i18n.hpp"
#include "plugin/utils/utils.hpp"

namespace qv::sdk::context {
class PluginContext;
}
namespace qv::sdk::config {
class ReadWriter;
}
namespace qv::sdk::terminal {
class UI;
}
namespace qv::plugin::cli {
class InvocationContext;
}
namespace qv::models {
struct SubnetReference;
struct VPCReference;
struct RoutingTableReference;
struct SecurityGroupReference;
struct LoadBalancerPoolReference;
}  // namespace qv::models

namespace qv::commands::common {

// The column titles and row labels the printers share, translated on first use.
struct SharedTitles {
  std::string ID, Name, Status, Type, Subnet, Subnets, Routes, Created, Address, ResourceType, PrivateIP,
      PrimaryAddress, PrimaryIPv4Address, SecurityGroups, FloatIPs, Speed, SourceIPSpoofing, RouteFibrelaneIngress,
      RouteHubspanIngress, RouteVPCZonesIngress, AutoDelete, Owner, Target, InstanceID, CRN;
  std::string OptionsFormat;  // "options for %s are %s"
};
const SharedTitles& Titles();

// "Listing <resources> for generation N compute in ... region R under account A as user
// U...": the region-only form without resource groups, else the all-groups form or the
// named group's. The account is the impersonated one when that is set.
std::string GetListCommandContext(sdk::context::PluginContext& context, sdk::config::ReadWriter& config,
                                  std::string_view resources_name, bool resource_groups, std::string_view group_name);
// Writes that line as a progress line.
void PrintListCommandContext(sdk::terminal::UI& ui, const plugin::cli::InvocationContext& ctx,
                             sdk::context::PluginContext& context, sdk::config::ReadWriter& config,
                             std::string_view resources_name, bool resource_groups, std::string_view group_name);
// The start of a list after its format check: the group asked for when the list filters
// by one (as {ID, name}; empty otherwise), then that line. A failure is reported here.
Result<std::pair<std::string, std::string>> BeginList(sdk::terminal::UI& ui, const plugin::cli::InvocationContext& ctx,
                                                      sdk::context::PluginContext& context,
                                                      sdk::config::ReadWriter& config, std::string_view resources_name,
                                                      bool resource_groups);

// The API failure after the line that names the failed operation; a listing that the
// server's page links stopped, with that line in one block.
Error FailedTo(const std::string& what, const Error& err, sdk::terminal::UI& ui);

// The fields of a progress line: `values`, then AccountName (the impersonated account
// when asked and set) and Username, every value in the entity-name colour.
plugin::Fields ProgressFields(sdk::context::PluginContext& context, sdk::config::ReadWriter& config, bool impersonated,
                              const plugin::Fields& values = plugin::Fields::object());

// The instant with three fraction digits, then shown in local time; absent and the
// Unix epoch give "-".
std::string DisplayCreatedAt(const std::optional<api::DateTimeValue>& t);
std::string DisplayDateTime(const std::optional<api::DateTimeValue>& t);

// "-" for an empty ID, the ID alone for an empty name, else a small table of the two.
std::string PrintIDAndName(const std::string& id, const std::string& name);
// An absent value becomes "-" first.
std::string PrintIDAndNameRef(const std::optional<std::string>& id, const std::optional<std::string>& name);

std::string PrintResourceGroupReference(const std::optional<api::ResourceGroupReference>& ref);
std::string PrintResourceReference(const std::optional<api::ResourceReference>& ref);
std::string PrintReoutingTableReference(const std::optional<models::RoutingTableReference>& ref);
std::string PrintSubnetReference(const std::optional<models::SubnetReference>& ref);
std::string PrintVPCReference(const std::optional<models::VPCReference>& ref);

// A list of records as the API gives it: absent, or items that may be null.
template <class T>
using RecordList = std::optional<std::vector<std::optional<T>>>;
// A table of ID and name, one row per reference; "-" for an absent list, the title
// line alone for an empty one.
std::string PrintSubnetReferences(const RecordList<models::SubnetReference>& refs);
std::string PrintSecurityGroupTargetReferences(const RecordList<models::SecurityGroupReference>& refs);
std::string PrintPoolReferences(const RecordList<models::LoadBalancerPoolReference>& refs);

// The parent's ID inside an href; "" when the href holds no such part.
std::string GetInstanceIDFromNICHref(std::string_view href);
std::string GetBareMetalServerIDFromNICHref(std::string_view href);
std::string GetInstanceIDFromDiskHref(std::string_view href);
std::string GetSubnetIDFromReservedIPHref(std::string_view href);
std::string GetLBIDFromPoolHref(std::string_view href);

// The text of a table printed into a buffer: the titles, then the rows.
std::string TableText(std::vector<std::string> titles, const std::vector<std::vector<std::string>>& rows);
// A key/value view: a table with two empty titles, one row per label and value.
void PrintKeyValues(sdk::terminal::UI& ui, const std::vector<std::vector<std::string>>& rows);

// The JSON output of a record (or a list of them) as the API gives it, indented by four
// blanks, with no line break after it. It goes out in pieces as it is written.
Result<void> WriteRecordJSONWith(const api::Codec& codec, const void* value, sdk::terminal::UI& ui);
// How it writes a long list: `threads` threads write its items in blocks of `block`
// items, in turn, and the texts go out in order, the text of one writer. It takes
// blocks of kListBlockItems items, a few hundred KB of JSON each. Threads that cannot
// start leave their blocks to those that could (`start` starts them: std::thread by
// default); with none, the calling thread writes the list.
inline constexpr size_t kListBlockItems = 32;
void WriteListJSON(const api::Codec& list, const void* value, io::Writer& out, size_t threads, size_t block,
                   const StartThread& start = {});
template <class T>
Result<void> WriteRecordJSON(const T& value, sdk::terminal::UI& ui) {
  return WriteRecordJSONWith(api::CodecFor<T>::Get(), &value, ui);
}

// One record as JSON, else through `print`.
template <class T>
Result<void> ShowRecord(sdk::terminal::UI& ui, bool json, const T& record,
                        std::type_identity_t<void (*)(sdk::terminal::UI&, const T&)> print) {
  if (json) return WriteRecordJSON(record, ui);
  print(ui, record);
  return {};
}
// An absent record writes JSON as the API gave it and shows the view of an empty one.
template <class T>
Result<void> ShowRecord(sdk::terminal::UI& ui, bool json, const std::optional<T>& record,
                        std::type_identity_t<void (*)(sdk::terminal::UI&, const T&)> print) {
  if (json) return WriteRecordJSON(record, ui);
  print(ui, record.value_or(T{}));
  return {};
}

// The text, or "-" when it is absent or empty.
std::string OrDash(const std::optional<std::string>& text);
std::string OrDash(const std::string& text);
// The same as a view of the text (which must outlive it).
std::string_view OrDashView(const std::optional<std::string>& text);
std::string_view OrDashView(const std::string& text);
// A resource group cell: the group's name, else its ID, else "-".
std::string ResourceGroupCell(const std::optional<api::ResourceGroupReference>& group);
// A reference's name, else its ID; "-" without a reference or for neither (a view).
std::string_view NameOrIDView(const std::optional<api::ResourceReference>& ref);
// The same as a view of the group's texts (ResourceGroupCell's text).
std::string_view GroupNameOrIDView(const std::optional<api::ResourceGroupReference>& group);

// The decimal text of a number, kept in a buffer of its own, for the cells of a table row
// that takes views (one DecimalText per cell).
class DecimalText {
 public:
  std::string_view Of(int64_t n);
  std::string_view OrDash(const std::optional<int64_t>& n) { return n ? Of(*n) : "-"; }

 private:
  char text_[24];
};

}  // namespace qv::commands::common

// The commands on the reserved IPs of a subnet: list (by address), get, create (reserve),
// update and delete (release).
#include <arpa/inet.h>

#include <algorithm>
#include <array>

#include "client/subnets/subnets.hpp"
#include "commands/common/delete_flow.hpp"
#include "commands/common/name_lookup.hpp"
#include "commands/common/pages.hpp"
#include "commands/common/params.hpp"
#include "commands/common/printers.hpp"
#include "commands/subnets/display.hpp"
#include "commands/subnets/subnets.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/errors/errors.hpp"
#include "sdk/terminal/ui.hpp"
#include "support/ascii.hpp"
#include "support/channel.hpp"
#include "support/gofmt.hpp"

namespace qv::commands::subnets {

namespace {

using common::ProgressFields;
using plugin::FailGotError;
using plugin::TranslateText;
using plugin::definitions::CheckOutputFormat;
using ReservedIPs = std::vector<std::optional<models::ReservedIP>>;

// An address as a 16-byte big-endian number, IPv4 in its IPv4-mapped form so that
// IPv4 addresses order by their 32-bit value; a text that is no address counts as 0.
std::array<unsigned char, 16> AddressValue(const std::optional<models::ReservedIP>& ip) {
  // The array is zero-filled, so the IPv4 path only has to write its 4 bytes and the two 0xff
  // marker bytes.
  std::array<unsigned char, 16> value{};
  const std::string text = ip && ip->Address ? *ip->Address : "";
  // IPv6 text is tried first; when it parses, all 16 bytes are already the result.
  if (inet_pton(AF_INET6, text.c_str(), value.data()) == 1) return value;
  // IPv4 goes into bytes 12 to 15. Text that is neither IPv6 nor IPv4 yields all zeros and sorts
  // first.
  if (inet_pton(AF_INET, text.c_str(), value.data() + 12) != 1) return {};
  value[10] = value[11] = 0xff;
  return value;
}

void SortByAddress(ReservedIPs& ips) {
  // A stable sort keeps the order of equal keys, such as several unparsable addresses. The key is
  // recomputed for each comparison.
  std::stable_sort(ips.begin(), ips.end(),
                   [](const auto& a, const auto& b) { return AddressValue(a) < AddressValue(b); });
}

// --auto-delete in any letter case: none when it is empty, else true or false or a usage
// error.
Result<std::optional<bool>> ReadAutoDelete(const InvocationContext& ctx) {
  // When the flag is present but empty, this gives none; the callers then send false, because they
  // check IsSet and not the value.
  return common::TrueOrFalseUnlessEmpty(ctx, "auto-delete", common::BooleanSpelling::AnyCase);
}

// The fields of a progress line whose `field` shows `value` plain.
plugin::Fields PlainField(plugin::Fields fields, const char* field, const std::string& value) {
  // The fields are taken by value, so the caller's copy is unchanged. A field already present with
  // that key is overwritten.
  fields[field] = value;
  return fields;
}

}  // namespace

// Pages are fetched in turn and appended to one list. Any fetch error goes into result.Error, and
// whatever was collected is still sorted by address.
IPResult Subnets::FetchAllReservedIPs(const std::string& subnet_id) {
  IPResult result;
  result.Error = common::ForEachPage(
      [&](const std::string& start) {
        client::subnets::ListReservedIpsParams params;
        params.SubnetID = subnet_id;
        // The first page is requested without a start token; later pages pass the token they were
        // given.
        if (!start.empty()) params.Start = start;
        return client_->ListReservedIps(params);
      },
      [&](const models::ReservedIPCollection& page) { common::Append(result.List, page.ReservedIps); });
  SortByAddress(result.List);
  return result;
}

// The result holds the subnet IDs in entry 0 and the reserved IP IDs in entry 1. With `several`
// set, the reserved IP entry may hold several IDs, as delete needs.
Result<common::InputValues> Subnets::GetSubnetAndReservedIPIDs(InvocationContext& ctx, bool several) {
  return Resolve(
      ctx, {{.ResourceType = common::kSubnet, .ArgName = "SUBNET", .IDFlag = "subnet-id", .NameFlag = "subnet-name"},
            {.ResourceType = common::kReservedIP,
             .ArgName = "RESERVED_IP",
             .IDFlag = "id",
             .NameFlag = "n",
             .IsSlice = several}});
}

Result<void> Subnets::ListReservedIPs(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto id = GetSubnetID(ctx);
  if (!id) return Fail(id.error());
  ui_.Verbose(TranslateText(
      "Listing reserved IPs of subnet {{.SUBNET}} under account {{.AccountName}} as user {{.Username}}...",
      ProgressFields(context_, *config_, true, {{"SUBNET", *id}})));
  // Get blocks until the fetch is done. The ID is copied into the lambda so the task does not rely
  // on the local variable.
  IPResult result = Spawn([this, id = *id] { return FetchAllReservedIPs(id); }).Get();
  if (result.Error) {
    return Fail(common::FailedTo(TranslateText("Failed to list reserved IPs."), *result.Error, ui_));
  }
  // JSON is written even for an empty list; only the table view prints the "No reserved IPs were
  // found." message.
  if (*format == "JSON") return common::WriteRecordJSON(result.List, ui_);
  if (result.List.empty())
    ui_.Print(TranslateText("No reserved IPs were found."));
  else
    PrintReservedIPTable(ui_, result.List);
  return {};
}

Result<void> Subnets::GetReservedIP(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto ids = GetSubnetAndReservedIPIDs(ctx, false);
  if (!ids) return Fail(ids.error());
  client::subnets::ReservedIPParams params;
  // With `several` false, each entry holds a single ID, so the first one is used.
  params.SubnetID = (*ids)[0][0];
  params.ID = (*ids)[1][0];
  ui_.Verbose(TranslateText("Getting reserved IP {{.IPID}} under account {{.AccountName}} as user {{.Username}}...",
                            PlainField(ProgressFields(context_, *config_, true), "IPID", params.ID)));
  auto got = client_->GetReservedIP(params);
  if (!got) return Fail(FailGotError(got.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", got->Payload, common::PrintReservedIP);
}

Result<void> Subnets::CreateReservedIP(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto subnet = GetSubnetID(ctx);
  if (!subnet) return Fail(subnet.error());
  const std::string name = ctx.String("name");
  auto auto_delete = ReadAutoDelete(ctx);
  if (!auto_delete) return Fail(auto_delete.error());
  const std::string address = ctx.String("address"), target = ctx.String("target");

  plugin::Fields fields = PlainField(ProgressFields(context_, *config_, false), "SubnetID", *subnet);
  fields["Name"] = name;
  // The message is chosen by whether a name was given, so an unnamed reserve does not show an
  // empty name.
  ui_.Verbose(name.empty() ? TranslateText("Creating reserved IP in subnet {{.SubnetID}} under account "
                                           "{{.AccountName}} as user {{.Username}}...",
                                           fields)
                           : TranslateText("Creating reserved IP {{.Name}} in subnet {{.SubnetID}} under account "
                                           "{{.AccountName}} as user {{.Username}}...",
                                           fields));
  client::subnets::ReserveIPParams params;
  params.SubnetID = *subnet;
  models::ReservedIPPrototype& body = params.Body.emplace();
  body.Name = name;
  body.Address = address;
  // The option shows "true" as its default, but only a given value is sent.
  if (ctx.IsSet("auto-delete")) body.AutoDelete = auto_delete->value_or(false);
  // A target is sent only when one is given; otherwise the body has no target identity.
  if (!target.empty()) body.Target = api::Identity{target};
  auto created = client_->ReserveIP(params);
  if (!created) return Fail(FailGotError(created.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", created->Payload, common::PrintReservedIP);
}

Result<void> Subnets::SetReservedIP(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto ids = GetSubnetAndReservedIPIDs(ctx, false);
  if (!ids) return Fail(ids.error());
  const std::string name = ctx.String("name");
  auto auto_delete = ReadAutoDelete(ctx);
  if (!auto_delete) return Fail(auto_delete.error());
  // This check comes after the auto-delete parse, so a malformed value is reported as itself
  // rather than as a missing flag.
  if (!common::AnyFlagGiven(ctx))
    return Fail(plugin::errors::InvalidUsageError(TranslateText("Please pass at least one of the flags")));
  client::subnets::UpdateReservedIPParams params;
  params.SubnetID = (*ids)[0][0];
  params.ID = (*ids)[1][0];
  ui_.Verbose(TranslateText("Updating reserved IP {{.IP}} under account {{.AccountName}} as user {{.Username}}...",
                            PlainField(ProgressFields(context_, *config_, false), "IP", params.ID)));
  models::ReservedIPPatch& body = params.Body.emplace();
  body.Name = name;
  if (ctx.IsSet("auto-delete")) body.AutoDelete = auto_delete->value_or(false);
  auto updated = client_->UpdateReservedIP(params);
  if (!updated) return Fail(FailGotError(updated.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", updated->Payload, common::PrintReservedIP);
}

Result<void> Subnets::DeleteReservedIP(InvocationContext& ctx) {
  // The confirm prompt uses the ID field while the progress line uses IP, so both field names are
  // declared.
  static constexpr common::DeleteTexts kTexts{
      .confirm = "This will delete reserved IP {{.ID}} and cannot be undone. Continue [y/N] ?",
      .deleting = "Deleting reserved IP {{.IP}} under account {{.AccountName}} as user {{.Username}}...",
      .deleted = "Reserved IP {{.ID}} is deleted.",
      .deleted_many = "Reserved IPs {{.IDs}} are deleted.",
      .failed = "Failed to delete reserved IP {{.IDs}}.",
      .id_field = "IP",
      .confirm_id_field = "ID",
      .plain_ids = true};
  common::DeleteParams p = common::NewDeleteParams(ctx, ui_, context_, *config_, kTexts);
  // Several reserved IPs can be named, so one command can release a list of them within one
  // subnet.
  p.GetIDs = [this](InvocationContext& c) { return GetSubnetAndReservedIPIDs(c, true); };
  // Each call gets the subnet ID first and one reserved IP ID second, as read by the two indexes
  // below.
  p.DeleteFunc = [this](const std::vector<std::string>& ids) -> Result<void> {
    client::subnets::ReservedIPParams params;
    params.SubnetID = ids[0];
    params.ID = ids[1];
    if (auto r = client_->ReleaseReservedIP(params); !r) return Fail(r.error());
    return {};
  };
  return common::DeleteResources(p);
}

}  // namespace qv::commands::subnets

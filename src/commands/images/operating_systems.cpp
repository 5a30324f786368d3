// The commands on operating systems: list and get. An operating system has no ID; its
// name is taken as given, never looked up.
#include "client/images/images.hpp"
#include "commands/common/display.hpp"
#include "commands/common/pages.hpp"
#include "commands/common/params.hpp"
#include "commands/images/display.hpp"
#include "commands/images/images.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/generation/generation.hpp"
#include "sdk/context/plugin_context.hpp"
#include "sdk/terminal/ui.hpp"

namespace qv::commands::images {

using common::ProgressFields;
using plugin::TranslateText;
using plugin::definitions::CheckOutputFormat;

// CheckOutputFormat runs before any request or progress line, so an invalid --output value is
// reported and the command stops before anything is fetched.
Result<void> Images::ListOperatingSystems(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  ui_.Verbose(TranslateText(
      "Listing operating systems for generation {{.Generation}} compute in region {{.RegionName}} under account "
      "{{.AccountName}} as user {{.Username}}...",
      ProgressFields(
          context_, *config_, true,
          {{"Generation", std::to_string(plugin::CurrentGeneration)}, {"RegionName", context_.CurrentRegion().Name}})));
  OperatingSystemList all;
  // The first lambda fetches one page for the start token it is given, and the second appends that
  // page's operating systems to all; if a page request fails, failed holds that error and nothing
  // gathered so far is printed.
  auto failed = common::ForEachPage(
      [&](const std::string& start) {
        client::images::ListOperatingSystemsParams params;
        // An empty start leaves Start unset, so the first request carries no start token; later
        // calls pass the token that ForEachPage hands in.
        if (!start.empty()) params.Start = start;
        return client_->ListOperatingSystems(params);
      },
      [&](const models::OperatingSystemCollection& page) { common::Append(all, page.OperatingSystems); });
  if (failed) return Fail(common::FailedTo(TranslateText("Failed to list operating systems."), *failed, ui_));
  // JSON writes the whole gathered list as one record list, while any other accepted format falls
  // through to the table.
  if (*format == "JSON") return common::WriteRecordJSON(all, ui_);
  PrintOperatingSystemTable(ui_, all);
  return {};
}

Result<void> Images::GetOperatingSystem(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  // ResolveInputs takes the name from the positional OPERATING_SYSTEM_NAME or from the -n flag;
  // [0][0] is the first value of that only input, used as typed with no lookup.
  auto inputs = common::ResolveInputs(ctx, context_, ui_, {{.ArgName = "OPERATING_SYSTEM_NAME", .NameFlag = "n"}});
  if (!inputs) return Fail(inputs.error());
  const std::string& name = (*inputs)[0][0];
  ui_.Verbose(
      TranslateText("Getting operating system {{.Name}} under account {{.AccountName}} as user {{.Username}}...",
                    ProgressFields(context_, *config_, true, {{"Name", name}})));
  client::images::GetOperatingSystemParams params;
  params.Name = name;
  auto got = client_->GetOperatingSystem(params);
  // Failures go through FailGotError rather than the FailedTo wrapper used by the list command.
  if (!got) return Fail(plugin::FailGotError(got.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", got->Payload, PrintOperatingSystem);
}

}  // namespace qv::commands::images

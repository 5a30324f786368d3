/*
 * These are the template command object's constructor, its template ID resolution and its paging
 * through all templates. The constructor makes its own instance client and its own
 * instances::Instances over the same UI and context; the create commands and the template view are
 * then handed to that object. getTemplateIDs resolves the single TEMPLATE_ID input from the
 * argument or the --id / -n flags. getTemplateID narrows the result to one value, and FetchAll
 * gathers every page before the caller filters it.
 */
#include "commands/instance_templates/instance_templates.hpp"

#include "api/services/platform.hpp"
#include "client/instances/instances.hpp"
#include "commands/common/factories.hpp"
#include "commands/common/name_lookup.hpp"
#include "commands/common/pages.hpp"
#include "commands/common/params.hpp"
#include "commands/instances/instances.hpp"

namespace qv::commands::instance_templates {

InstanceTemplateCollectors::InstanceTemplateCollectors(sdk::terminal::UI& ui, sdk::context::PluginContext& context)
    : ui_(ui),
      context_(context),
      client_(std::make_unique<client::instances::Client>(common::NewInstanceClient(context))),
      config_(api::services::GetCoreConfig()),
      instance_cmd_(std::make_unique<instances::Instances>(ui, context)) {}

// The destructor is defined here, not in the header, because the unique_ptr members point to types
// that the header only forward-declares. Their full definitions are included in this file.
InstanceTemplateCollectors::~InstanceTemplateCollectors() = default;

Result<std::vector<std::string>> InstanceTemplateCollectors::getTemplateIDs(InvocationContext& ctx, bool slice) {
  common::ArgFlagParam input{.ResourceType = common::kInstanceTemplate,
                             .ArgName = "TEMPLATE_ID",
                             .IDFlag = "id",
                             .NameFlag = "n",
                             .IsSlice = slice};
  // Only one input is passed, so its values are the first entry of the result.
  auto values = common::ResolveInputs(ctx, context_, ui_, {input});
  if (!values) return Fail(values.error());
  return values->front();
}

Result<std::string> InstanceTemplateCollectors::getTemplateID(InvocationContext& ctx) {
  auto ids = getTemplateIDs(ctx, false);
  if (!ids) return Fail(ids.error());
  // When no value is resolved the result is an empty string, not an error.
  return ids->empty() ? std::string() : ids->front();
}

Result<TemplateList> InstanceTemplateCollectors::FetchAll() {
  TemplateList all;
  // Start is set only when the page token is non-empty. Each page's templates are appended to
  // `all` in page order. A failure on any page discards what was gathered and returns the error.
  auto failed = common::ForEachPage(
      [&](const std::string& start) {
        client::instances::GetInstanceTemplatesParams params;
        if (!start.empty()) params.Start = start;
        return client_->GetInstanceTemplates(params);
      },
      [&](const models::InstanceTemplateCollection& page) { common::Append(all, page.Templates); });
  if (failed) return Fail(*failed);
  return all;
}

}  // namespace qv::commands::instance_templates

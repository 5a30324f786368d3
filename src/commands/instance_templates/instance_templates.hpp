// The instance template command family: the command object that carries every command
// of the `instance-template` tree. The create commands build their body with the
// instance commands' prototype builder and every command shows a template with the
// instance commands' template view, so the object holds an instance command object of
// its own.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "plugin/cli/cli.hpp"
#include "support/error.hpp"

namespace qv::sdk::terminal {
class UI;
}
namespace qv::sdk::context {
class PluginContext;
}
namespace qv::sdk::config {
class ReadWriter;
}
namespace qv::client::instances {
class Client;
}
namespace qv::commands::instances {
class Instances;
}
namespace qv::models {
struct InstanceTemplate;
struct InstancePrototype;
}  // namespace qv::models

namespace qv::commands::instance_templates {

using plugin::cli::InvocationContext;
using TemplateList = std::vector<std::optional<models::InstanceTemplate>>;

class InstanceTemplateCollectors {
 public:
  InstanceTemplateCollectors(sdk::terminal::UI& ui, sdk::context::PluginContext& context);
  ~InstanceTemplateCollectors();

  // templates.cpp
  Result<void> List(InvocationContext& ctx);
  Result<void> Get(InvocationContext& ctx);
  Result<void> Create(InvocationContext& ctx);
  Result<void> CreateWithSourceTemplate(InvocationContext& ctx);
  Result<void> Set(InvocationContext& ctx);
  Result<void> Delete(InvocationContext& ctx);

 private:
  // The TEMPLATE_ID input (--id / -n): one value, or every value when `slice`.
  Result<std::vector<std::string>> getTemplateIDs(InvocationContext& ctx, bool slice);
  Result<std::string> getTemplateID(InvocationContext& ctx);
  // Every template over all pages.
  Result<TemplateList> FetchAll();
  // Sends a create body; shows the new template, or writes it as JSON.
  Result<void> SendCreate(models::InstancePrototype body, bool json);
  // The template as JSON, else through the instance commands' template view.
  Result<void> Show(const std::optional<models::InstanceTemplate>& t, bool json);

  sdk::terminal::UI& ui_;
  sdk::context::PluginContext& context_;
  std::unique_ptr<client::instances::Client> client_;
  std::shared_ptr<sdk::config::ReadWriter> config_;
  std::unique_ptr<instances::Instances> instance_cmd_;
};

// The list table, in the given order.
void PrintTemplateTable(sdk::terminal::UI& ui, const TemplateList& templates);

}  // namespace qv::commands::instance_templates

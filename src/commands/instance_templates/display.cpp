// The list table of instance templates; one template is shown by the instance
// commands' template view.
#include "commands/common/display.hpp"
#include "commands/instance_templates/instance_templates.hpp"
#include "models/instance_template.hpp"
#include "plugin/i18n/i18n.hpp"
#include "sdk/terminal/table.hpp"
#include "sdk/terminal/ui.hpp"

namespace qv::commands::instance_templates {

namespace {

using common::OrDash;
using plugin::TranslateText;

}  // namespace

// The table has eight columns. Image and VPC show IDs, while Zone and Profile show names.
void PrintTemplateTable(sdk::terminal::UI& ui, const TemplateList& templates) {
  const auto& t = common::Titles();
  auto table = ui.Table({t.ID, t.Name, TranslateText("Image"), TranslateText("VPC"), TranslateText("Zone"),
                         TranslateText("Profile"), TranslateText("Resource group"), t.Created});
  for (const auto& item : templates) {
    // An empty entry in the list becomes a default template. Its absent nested records then print
    // "-" directly.
    const models::InstanceTemplate it = item.value_or(models::InstanceTemplate{});
    table->Add({OrDash(it.ID), OrDash(it.Name), it.Image ? OrDash(it.Image->ID) : "-",
                it.Vpc ? OrDash(it.Vpc->ID) : "-", it.Zone ? OrDash(it.Zone->Name) : "-",
                it.Profile ? OrDash(it.Profile->Name) : "-", common::ResourceGroupCell(it.ResourceGroup),
                common::DisplayCreatedAt(it.CreatedAt)});
  }
  // Rows are printed in the order given, so the caller decides the order.
  table->Print();
}

}  // namespace qv::commands::instance_templates

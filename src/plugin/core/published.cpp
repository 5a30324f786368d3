/*
 * Keeps the published context, UI and application as plain pointers in file-local globals, each
 * null until its setter runs; the setters only store the pointer and nothing here frees it. The
 * deprecation warning prints through the published UI.
 */
#include "plugin/core/published.hpp"

#include "plugin/core/behavior.hpp"
#include "plugin/i18n/i18n.hpp"
#include "sdk/terminal/color.hpp"
#include "sdk/terminal/ui.hpp"

namespace qv::plugin::core {

namespace {
sdk::context::PluginContext* g_context = nullptr;
sdk::terminal::UI* g_ui = nullptr;
cli::CommandLineApp* g_app = nullptr;
}  // namespace

sdk::context::PluginContext* PublishedContext() { return g_context; }
void SetGlobalPluginContext(sdk::context::PluginContext* context) { g_context = context; }

sdk::terminal::UI* PublishedUI() { return g_ui; }
void PublishUI(sdk::terminal::UI* ui) { g_ui = ui; }

cli::CommandLineApp* CliApp() { return g_app; }
void PublishCliApp(cli::CommandLineApp* app) { g_app = app; }

void PrintLegacyWarning(const std::string& path) {
  // Before PublishUI has run there is nowhere to print, so the warning is dropped.
  if (!g_ui) return;
  // Words are matched whole, so only the bare flags --json and --output suppress the warning.
  for (const std::string& a : PluginArgs())
    if (a == "--json" || a == "--output") return;
  std::string line = sdk::terminal::WarningColor(TranslateText("WARNING:")) + " " +
                     TranslateText(
                         "This legacy command is deprecated and will soon be unsupported. Use the "
                         "'{{.Command}}' command instead.",
                         {{"Command", sdk::terminal::CommandColor("qv " + path)}});
  g_ui->Print(line);
}

}  // namespace qv::plugin::core

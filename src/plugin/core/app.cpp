/*
 * Builds the run's command application and the wrapper that gives every leaf action the same
 * switches, pre-checks and error reporting. GetCliApp publishes the application, installs help,
 * sets its command source for the current behaviour, and layers a translating help-line stringer
 * over the one installed before it. ActionWrapper handles the output format and quiet switches,
 * runs the pre-checks for every command but help, then runs the action, turning fatal errors into
 * status 1 and usage errors into the failure text, the command help and status 2. SetupCommandPrep
 * prepares the services at start-up and records in a file-local flag that it finished.
 */
#include "plugin/core/app.hpp"

#include <new>
#include <system_error>

#include "platform/platform.hpp"
#include "plugin/core/published.hpp"
#include "plugin/core/records.hpp"
#include "plugin/core/services.hpp"
#include "plugin/definitions/shared.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/errors/errors.hpp"
#include "plugin/help/help.hpp"
#include "plugin/i18n/i18n.hpp"
#include "plugin/utils/utils.hpp"
#include "sdk/context/plugin_context.hpp"
#include "sdk/terminal/color.hpp"
#include "sdk/terminal/ui.hpp"

namespace qv::plugin::core {

namespace {

// Prints the message as a failure line, then the help of the command being run (its result
// ignored), and returns status 2 with no text so nothing is printed twice.
Error Usage(const Error& err, sdk::terminal::UI& ui, cli::InvocationContext& ctx) {
  ui.Failed("%v", {err.Message()});
  (void)cli::ShowCommandHelp(ctx, ctx.Command().Name);
  return cli::ExitCodeError("", 2);
}

// A FatalError becomes status 1 carrying its text; running out of memory or a refused system
// resource is reported through FailWithError with the text ExhaustionMessage picks. Other
// exceptions pass through.
Result<void> RunAction(const cli::CommandAction& action, cli::InvocationContext& ctx, sdk::terminal::UI& ui) {
  try {
    return action(ctx);
  } catch (const FatalError& e) {
    return Fail(cli::ExitCodeError(e.what(), 1));
  } catch (const std::bad_alloc& e) {
    return Fail(FailWithError(ExhaustionMessage(e), ui));
  } catch (const std::system_error& e) {
    return Fail(FailWithError(ExhaustionMessage(e), ui));
  }
}

}  // namespace

cli::CommandAction ActionWrapper(cli::CommandAction action, sdk::context::PluginContext& context,
                                 sdk::terminal::UI& ui) {
  return [action = std::move(action), &context, &ui](cli::InvocationContext& ctx) -> Result<void> {
    auto format = definitions::CheckOutputFormat(ctx, ui);
    if (!format) return Fail(Usage(format.error(), ui, ctx));
    if (!format->empty()) ui.SetQuiet(true);
    if (ctx.Bool("quiet")) ui.SetQuiet(true);
    // Help reads no account: it works before a login, as --help does.
    if (ctx.Command().Name != "help")
      if (auto ok = PreCheckRequirement(context, ui, ctx); !ok) return ok;
    Result<void> r = RunAction(action, ctx, ui);
    // An InvalidUsageError returned by the action is shown like a flag error (message, command
    // help, status 2); any other result passes unchanged.
    if (!r && r.error().Is<errors::InvalidUsageError>()) return Fail(Usage(r.error(), ui, ctx));
    return r;
  };
}

Commands WrapCommandsAction(const Commands& commands, sdk::context::PluginContext& context, sdk::terminal::UI& ui) {
  Commands out;
  out.reserve(commands.size());
  for (const CommandRecord& c : commands) {
    CommandRecord copy = c;
    // A group gets its subcommands wrapped but keeps its own action as is; only commands without
    // subcommands have their action wrapped.
    if (!c.Subcommands.empty())
      copy.Subcommands = WrapCommandsAction(c.Subcommands, context, ui);
    else if (c.Action)
      copy.Action = ActionWrapper(c.Action, context, ui);
    out.push_back(std::move(copy));
  }
  return out;
}

Result<void> PreCheckRequirement(sdk::context::PluginContext& context, sdk::terminal::UI& ui,
                                 cli::InvocationContext& invocation) {
  // The checks stop at the first failure: logged in, then public cloud, then a targeted region,
  // then the region's validity.
  if (!context.IsLoggedIn())
    return Fail(FailWithError(TranslateText("Not logged in. Use '{{.Command}}' to log in.",
                                            {{"Command", sdk::terminal::CommandColor(context.CLIName() + " login")}}),
                              ui));
  if (context.CloudType() != "public")
    return Fail(FailWithError(TranslateText("The operation is only supported in Corvane public cloud."), ui));
  if (context.CurrentRegion().Name.empty()) return Fail(FailWithError(TranslateText("No region targeted."), ui));
  return IsCurrentRegionValid(context, ui, invocation);
}

Result<void> IsCurrentRegionValid(sdk::context::PluginContext& context, sdk::terminal::UI& ui,
                                  cli::InvocationContext& invocation) {
  if (!platform::GetEnv("CORVANECLOUD_QV_NG_API_ENDPOINT").empty() ||
      !platform::GetEnv("CORVANECLOUD_QV_API_ENDPOINT").empty())
    return {};
  if (context.CloudName() == "staging") return {};
  const CommandRecord& cmd = invocation.Command();
  // Listing regions resets the regions cache and always passes, even when the current region is
  // not supported.
  if (cmd.Name == "regions" || cmd.FullName() == "region list") {
    if (Services().ResetCache) Services().ResetCache(context);
    return {};
  }
  if (cmd.Name == "help" || cmd.Name == "target") return {};
  RegionCacheView cache = Services().RegionCache ? Services().RegionCache() : RegionCacheView{};
  // With no cached names, or only the default fallback list, there is nothing to check against and
  // the region is accepted; null entries never match.
  if (cache.IsDefaultFallback || cache.names.empty()) return {};
  std::string current = context.CurrentRegion().Name;
  for (const auto& name : cache.names)
    if (name && *name == current) return {};
  return Fail(FailWithError(
      TranslateText("The current region '{{.Region}}' is not a supported VPC region. See 'corvanecloud qv regions'.",
                    {{"Region", sdk::terminal::EntityNameColor(current)}}),
      ui));
}

std::unique_ptr<cli::CommandLineApp> GetCliApp(sdk::context::PluginContext& context, sdk::terminal::UI& ui) {
  auto app = std::make_unique<cli::CommandLineApp>();
  PublishCliApp(app.get());
  app->Writer = &ui.Writer();
  app->Name = context.CLIName() + " qv";
  app->Usage = app->Description = std::string(definitions::CommandDescriptions().at("qv"));
  help::InstallHelp();
  app->Source = TopLevelSource(TopLevelEntries(PluginCommandBehavior()));

  // Help lines say "(default: x)": translate the word, keep the framework's line.
  cli::SetFlagStringer([previous = cli::FlagStringer()](const cli::FlagDefinition& f) {
    std::string line = previous(f);
    static const std::string word = "default:";
    const std::string translated = TranslateText("default:");
    // The search resumes after the inserted translation, so a translation that itself contains
    // "default:" is not replaced again; "--size value\tSize (default: 10)" has its one occurrence
    // rewritten.
    for (size_t at = line.find(word); at != std::string::npos; at = line.find(word, at + translated.size()))
      line.replace(at, word.size(), translated);
    return line;
  });
  return app;
}

namespace {
// Set only at the end of a SetupCommandPrep that had a context and whose region refresh did not
// fail.
bool command_prep_done = false;
}  // namespace

bool CommandPrepDone() { return command_prep_done; }

Result<void> SetupCommandPrep(sdk::context::PluginContext* context, bool refresh_regions) {
  if (!context) return {};
  if (Services().SetupGeneration) Services().SetupGeneration(*context);
  if (context->IsLoggedIn()) {
    if (refresh_regions) {
      if (Services().RefreshRegionData)
        if (auto r = Services().RefreshRegionData(*context, true); !r) return r;
    } else if (Services().ApplyCachedFeatures) {
      // Help and metadata need no network, but show the limits the cache knows, as
      // the help of a command run does.
      Services().ApplyCachedFeatures(*context);
    }
  }
  if (Services().SetVolumeCapacityMax) Services().SetVolumeCapacityMax();
  command_prep_done = true;
  return {};
}

Result<void> SafeSetupCommandPrep(sdk::context::PluginContext* context, bool refresh_regions) {
  // ConfigurationError is caught before FatalError and returned with its text; any other
  // FatalError reads as success, while CommandPrepDone stays false.
  try {
    return SetupCommandPrep(context, refresh_regions);
  } catch (const ConfigurationError& e) {
    // A login refreshed here that cannot be saved would be lost with the run, and the
    // next run would find a spent refresh token: the user is told at once.
    return Fail(std::string(e.what()));
  } catch (const FatalError&) {
    return {};
  }
}

std::string ExhaustionMessage(const std::exception& e) {
  if (dynamic_cast<const std::bad_alloc*>(&e)) return TranslateText("Out of memory.");
  auto* sys = dynamic_cast<const std::system_error*>(&e);
  // This code marks a thread that could not be started and gets its own message with the code's
  // text; every other error shows what().
  if (sys && sys->code() == std::errc::resource_unavailable_try_again)
    return TranslateText("Could not start a thread: {{.Error}}", {{"Error", std::string(sys->code().message())}});
  return TranslateText("A system call failed: {{.Error}}", {{"Error", std::string(e.what())}});
}

}  // namespace qv::plugin::core

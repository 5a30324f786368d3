// The qv plug-in process: started by the host with "SendMetadata" or with the words
// of one command.
#include <malloc.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <string>
#include <system_error>

#include "commands/common/core_services.hpp"
#include "platform/platform.hpp"
#include "plugin/core/app.hpp"
#include "plugin/core/behavior.hpp"
#include "plugin/core/plugin.hpp"
#include "plugin/core/published.hpp"
#include "plugin/i18n/i18n.hpp"
#include "sdk/plugin/plugin.hpp"
#include "sdk/terminal/ui.hpp"

namespace {

// Memory or threads that ran out end the run as a failure (status 1), not with an abort.
[[noreturn]] void FailedForWant(const std::exception& e) {
  using namespace qv;
  qv::platform::StdErr() << "FAILED\n" + plugin::core::ExhaustionMessage(e) + "\n";
  platform::EndProcess(1);
}

// The same for what escapes a thread of its own, where no caller can take it; written
// without allocating, since memory may be what ran out.
[[noreturn]] void OnTerminate() {
  static constexpr char kMemory[] = "FAILED\nOut of memory.\n";
  static constexpr char kSystem[] = "FAILED\nThe system refused a thread or another resource.\n";
  if (std::exception_ptr current = std::current_exception()) {
    const char* text = nullptr;
    try {
      std::rethrow_exception(current);
    } catch (const std::bad_alloc&) {
      text = kMemory;
    } catch (const std::system_error&) {
      text = kSystem;
    } catch (...) {
    }
    if (text != nullptr) {
      (void)!write(STDERR_FILENO, text, std::strlen(text));
      _exit(1);
    }
  }
  std::abort();
}

// The first code of the process, before the libraries' initialisers and the constructors
// of static objects, any of which may open a file: a standard descriptor that the caller
// left closed gets /dev/null, so that no file or socket takes its number and receives
// output or gives input meant for the terminal.
void OpenStandardDescriptorsFirst(int, char**, char**) {
  static constexpr char kNoNull[] = "FAILED\nA standard descriptor is closed and /dev/null cannot be opened.\n";
  if (qv::platform::OpenStandardDescriptors()) return;
  (void)!write(STDERR_FILENO, kNoNull, sizeof kNoNull - 1);
  _exit(1);
}
[[gnu::used, gnu::section(".preinit_array")]] void (*g_first)(int, char**, char**) = OpenStandardDescriptorsFirst;

// Every thread allocates from the one heap (one arena), so that a listing's records,
// decoded on a task of their own, land in the heap that the listing readies for them
// (platform::PrepareHeapForLargeData).
void PrepareHeap() { (void)mallopt(M_ARENA_MAX, 1); }

// Output that could not be written is reported as every other failure is, by the run's
// terminal UI: "FAILED" (left out when the run is quiet, as with an output format), then
// the reason. A run that made no UI (the metadata) gets one of its own for it.
void ReportFailedOutput(int failure) {
  using namespace qv;
  const std::string message = plugin::TranslateText("Could not write the output: {{.Error}}",
                                                    {{"Error", std::string(std::strerror(failure))}});
  if (sdk::terminal::UI* ui = plugin::core::PublishedUI()) {
    ui->Failed("%v", {message});
    return;
  }
  sdk::terminal::NewStdTerminalUI()->Failed("%v", {message});
}

}  // namespace

int main(int argc, char** argv) {
  using namespace qv;
  std::set_terminate(OnTerminate);
  PrepareHeap();
  try {
    if (plugin::core::kPluginVersion.empty()) throw FatalError("Plugin version should not be empty");
    plugin::core::SetPluginVersion(std::string(plugin::core::kPluginVersion));
    plugin::BindTranslationsFromHost();
    commands::common::InstallCoreServices();
    plugin::core::TarnixCliPlugin p;
    sdk::plugin::Start(p, argc, argv);
    int status = p.ExitStatus();
    // Output that did not all arrive is a failure, also when its reader went away: with
    // SIGPIPE ignored, a closed pipe is the failed write's EPIPE. What could not be said
    // on standard error still fails the run.
    if (int failure = platform::StdOut().Failure(); failure != 0) {
      ReportFailedOutput(failure);
      status = 1;
    }
    if (platform::StdErr().Failure() != 0 && status == 0) status = 1;
    platform::EndProcess(status);
  } catch (const FatalError& e) {
    // What nothing else stopped ends the process as a fatal error does.
    std::fprintf(stderr, "%s\n", e.what());
    return 2;
  } catch (const std::bad_alloc& e) {
    FailedForWant(e);
  } catch (const std::system_error& e) {
    FailedForWant(e);
  }
}

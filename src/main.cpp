// The qv plug-in process: started by the host with "SendMetadata" or with the words
// of one command.
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <system_error>

#include "commands/common/core_services.hpp"
#include "platform/platform.hpp"
#include "plugin/core/app.hpp"
#include "plugin/core/behavior.hpp"
#include "plugin/core/plugin.hpp"
#include "plugin/i18n/i18n.hpp"
#include "sdk/plugin/plugin.hpp"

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

// A long listing fills some megabytes of heap with records, and first touching each
// small page of it costs a fault: about a fifth of a 2,000-record listing's time. So
// the heap grows in steps of 32 MiB, every thread allocates from it (one arena), and
// the kernel may back it with large pages. Pages never touched cost nothing.
void PrepareHeap() {
  constexpr size_t kStep = size_t{32} << 20;
  constexpr uintptr_t kLargePage = uintptr_t{2} << 20;
  (void)mallopt(M_TOP_PAD, static_cast<int>(kStep));
  (void)mallopt(M_ARENA_MAX, 1);
  // A block below the mapping threshold makes the heap take its first step now, so that
  // the whole step can be marked; the block goes back to the heap at once. Only a step
  // in which the block ends is marked (another allocator, as under the sanitizers, is
  // left alone).
  constexpr size_t kBlock = 120 << 10;
  const auto before = reinterpret_cast<uintptr_t>(sbrk(0));
  void* block = std::malloc(kBlock);
  if (block == nullptr) return;
  const auto end = reinterpret_cast<uintptr_t>(sbrk(0));
  const auto at = reinterpret_cast<uintptr_t>(block);
  const uintptr_t begin = (before + kLargePage - 1) & ~(kLargePage - 1);
  if (at + kBlock > before && at + kBlock <= end && end > begin)
    (void)madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
  std::free(block);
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
    // Output that did not all arrive is a failure; a reader that went away (a closed pipe)
    // wanted no more, so that ends quietly.
    if (int failure = platform::StdOut().Failure(); failure != 0 && failure != EPIPE) {
      platform::StdErr() << plugin::TranslateText("Could not write the output: {{.Error}}",
                                                  {{"Error", std::string(std::strerror(failure))}}) +
                                "\n";
      status = 1;
    }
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

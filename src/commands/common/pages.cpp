#include "commands/common/pages.hpp"

#include <mutex>
#include <vector>

namespace qv::commands::common {

void KeepUntilExit(std::shared_ptr<void> done) {
  static std::mutex mu;
  static std::vector<std::shared_ptr<void>> kept;
  std::lock_guard lock(mu);
  kept.push_back(std::move(done));
}

}  // namespace qv::commands::common

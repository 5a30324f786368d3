// Kept apart from the translations so that only the start-up links the OS layer.
#include <algorithm>

#include "platform/platform.hpp"
#include "plugin/i18n/i18n.hpp"

namespace qv::plugin {

std::string SystemLocaleDetector::DetectLocale() const { return platform::SystemLocale(); }

std::string SystemLocaleDetector::DetectLanguage() const {
  std::string loc = DetectLocale();
  loc = loc.substr(0, loc.find('.'));
  std::replace(loc.begin(), loc.end(), '-', '_');
  return loc.substr(0, loc.find('_'));
}

}  // namespace qv::plugin

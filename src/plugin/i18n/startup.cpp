// The start-up binding over the host configuration, apart from the translations so
// that only the start-up links the configuration stores.
#include "plugin/i18n/i18n.hpp"
#include "sdk/config/core_config.hpp"
#include "sdk/plugin/plugin.hpp"

namespace qv::plugin {

void BindTranslationsFromHost() {
  // The process's one store: the file read here is the one every later step reads.
  BindTranslations(sdk::plugin::HostConfig()->Locale(), SystemLocaleDetector());
}

}  // namespace qv::plugin

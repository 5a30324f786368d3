// The start-up binding over the host configuration, apart from the translations so
// that only the start-up links the configuration stores.
#include "plugin/i18n/i18n.hpp"
#include "sdk/config/core_config.hpp"

namespace qv::plugin {

void BindTranslationsFromHost() {
  // A host configuration that cannot be loaded answers with what it holds; its
  // errors do not matter here.
  auto config = sdk::config::NewCoreConfig([](const Error&) {});
  BindTranslations(config->Locale(), SystemLocaleDetector());
}

}  // namespace qv::plugin

/*
 * Decides whether a command definition's run condition holds, and hands command objects the UI and
 * plug-in context that the run published, throwing FatalError when either is asked for before it
 * exists.
 */
#include "plugin/definitions/table.hpp"

#include "plugin/core/published.hpp"
#include "plugin/featureflag/featureflag.hpp"
#include "plugin/generation/generation.hpp"

namespace qv::plugin::definitions {

// The feature test fails when the flag's state equals feature_off: IfFeature needs it on,
// UnlessFeature needs it off. Generation 0 matches any current generation.
bool When::Holds() const {
  if (!feature.empty() && IsFeatureEnabled(feature) == feature_off) return false;
  return generation == 0 || generation == CurrentGeneration;
}

sdk::terminal::UI& RunUI() {
  sdk::terminal::UI* ui = core::PublishedUI();
  if (ui == nullptr) throw FatalError("a command object is made before the run published its UI");
  return *ui;
}

sdk::context::PluginContext& RunContext() {
  sdk::context::PluginContext* context = core::PublishedContext();
  if (context == nullptr) throw FatalError("a command object is made before the run published its context");
  return *context;
}

}  // namespace qv::plugin::definitions

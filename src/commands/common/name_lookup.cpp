/*
 * Turns a resource name into its ID. The kind's entry lists every page of candidates inside the
 * parents, and a single candidate gives its ID at once. Several candidates either stop with an
 * error (no prompt) or go to a choice prompt whose answer maps back to an ID. Errors of the
 * listing or of the prompt pass through unchanged.
 */
#include "commands/common/name_lookup.hpp"

#include <map>

#include "api/client/paging.hpp"
#include "api/records/shared.hpp"
#include "commands/common/resource_kinds.hpp"
#include "plugin/errors/errors.hpp"
#include "plugin/i18n/i18n.hpp"
#include "sdk/terminal/ui.hpp"
#include "support/gofmt.hpp"

namespace qv::commands::common {

namespace {

using plugin::TranslateText;

// Every page of the kind, in listing order; a page token the server gave before ends
// the listing with an error rather than looping.
Result<std::vector<Resource>> ListMatches(const KindEntry& kind, const std::string& name,
                                          sdk::context::PluginContext& context,
                                          const std::vector<std::string>& parents) {
  std::vector<Resource> found;
  api::PageTokens tokens;
  std::string start;
  // The first request has an empty start. PageTokens.Next turns each page's Next into the start of
  // the following request and fails on a token it has seen before; an empty start ends the loop.
  do {
    auto page = kind.list(context, parents, start, name);
    if (!page) return Fail(page.error());
    found.insert(found.end(), page->Matches.begin(), page->Matches.end());
    auto next = tokens.Next(page->Next);
    if (!next) return Fail(next.error());
    start = *next;
  } while (!start.empty());
  return found;
}

Result<std::string> Choose(const std::vector<Resource>& candidates, const KindEntry& kind, sdk::terminal::UI& ui) {
  std::vector<std::string> choices;
  // Keyed by the shown text: when two candidates show the same text, emplace keeps the first one's
  // ID.
  std::map<std::string, std::string> ids;
  for (const Resource& r : candidates) {
    choices.push_back(ResourceDisplayText(r));
    ids.emplace(choices.back(), r.ID);
  }
  sdk::terminal::PromptOptions options;
  options.Required = true;
  options.HideDefault = true;
  std::string chosen;
  if (auto r = ui.ChoicesPrompt(TranslateText(kind.prompt), choices, options).Resolve(&chosen); !r)
    return Fail(r.error());
  return ids[chosen];
}

}  // namespace

std::string ResourceDisplayText(const Resource& r) {
  return r.ID.empty() ? std::string() : Sprintf("%s (%s)", {r.Name, r.ID});
}

Result<std::string> SelectResourceID(const std::string& name, bool no_prompt, sdk::context::PluginContext& context,
                                     sdk::terminal::UI& ui, int kind, const std::vector<std::string>& parents) {
  std::vector<Resource> candidates;
  // A kind without an entry leaves the candidates empty, so the not-found error below returns
  // before Choose would use *entry.
  const KindEntry* entry = FindResourceKind(kind);
  if (entry) {
    auto found = ListMatches(*entry, name, context, parents);
    if (!found) return Fail(found.error());
    candidates = std::move(*found);
  }
  using plugin::errors::ResourceMatchError;
  if (candidates.empty()) return Fail(ResourceMatchError(name, TranslateText("Can not find the resource with name")));
  if (candidates.size() == 1) return candidates.front().ID;
  if (no_prompt)
    return Fail(
        ResourceMatchError(name, TranslateText("Can not proceed because multiple resources have the same name")));
  return Choose(candidates, *entry, ui);
}

}  // namespace qv::commands::common

// The table behind name resolution: for each resource kind that resolves names, the
// list call that finds the resources of a name, one page at a time.
#pragma once

#include <string>
#include <vector>

#include "commands/common/name_lookup.hpp"
#include "support/error.hpp"

namespace qv::commands::common {

// The resources named `name` on one page, and the start token of the next page ("" on
// the last page, and always for a kind read in one call).
struct KindPage {
  std::vector<Resource> Matches;
  std::string Next;
};

// Lists one page of a kind inside `parents`, from the token `start` ("" for the first).
using KindLister = Result<KindPage> (*)(sdk::context::PluginContext& context, const std::vector<std::string>& parents,
                                        const std::string& start, const std::string& name);

struct KindEntry {
  int code;
  const char* prompt;  // the choice prompt's text (a translation id)
  KindLister list;
};

// The entry of a code; null for a kind that resolves no name.
const KindEntry* FindResourceKind(int code);

}  // namespace qv::commands::common

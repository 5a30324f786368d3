// Usage errors: a command called with a wrong combination of options reports
// "Incorrect Usage", shows its help and ends with status 2 (the per-command wrapper
// recognises InvalidUsageError by its kind). The makers word the common cases;
// flag names are passed without dashes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "support/error.hpp"

namespace qv::plugin::errors {

class InvalidUsageError : public ErrorBase {
 public:
  explicit InvalidUsageError(std::string message = "") : Message_(std::move(message)) {}
  // "Incorrect Usage: <message>", or "Incorrect Usage." when the message is empty (translated).
  std::string Message() const override;
  const std::string& Text() const { return Message_; }

 private:
  std::string Message_;  // already translated
};

// A name or ID that resolves to no resource or to several.
class ResourceMatchError : public ErrorBase {
 public:
  ResourceMatchError(std::string name_or_id, std::string message)
      : ResourceNameOrID(std::move(name_or_id)), Message_(std::move(message)) {}
  // "<message>: <name or ID>" (translated).
  std::string Message() const override;

  std::string ResourceNameOrID;

 private:
  std::string Message_;  // already translated
};

using Names = std::vector<std::string>;

// "Options '--json', '--output' are exclusive." ('-f' for one-letter names).
InvalidUsageError NewExclusiveFlagsError(const Names& names);
// "Options --a, --b can not be set along with options --c." Uses the first two lists;
// a missing list counts as empty.
InvalidUsageError NewExclusiveAnyFlagsError(const std::vector<Names>& lists);
// "Option --a must be set along with option --b." and its wordings by list sizes.
InvalidUsageError NewSetAlongAnyFlagsError(const std::vector<Names>& lists);
// "Options '--a', '--b' must be supplied by all together or none."
InvalidUsageError NewMustAllOrNoneFlagsError(const std::string& first, const std::string& second,
                                             const Names& more = {});
// "option for --name is required." (-n for a one-letter name).
InvalidUsageError NewMissingInputOptionError(const std::string& name);
// "options for '--a', '--b' are required."; one name: "option for '--a' is required."
InvalidUsageError NewMissingInputOptionsError(const Names& names);
// "One of these flags is required: '--a', '--b'"
InvalidUsageError NewAtLeastOneFlagsError(const std::string& first, const std::string& second, const Names& more = {});

}  // namespace qv::plugin::errors

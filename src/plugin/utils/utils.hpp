// Small operations every command uses: the failure reporter, JSON output, the
// delete confirmation, timestamps for tables, comma-separated values, files named
// by option values and checks of option combinations.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/error.hpp"
#include "support/json.hpp"

namespace qv::sdk::terminal {
class UI;
}
namespace qv::plugin::cli {
class InvocationContext;
}

namespace qv::plugin {

// Traces the message, shows "FAILED" and the message through the UI and returns an
// ExitCodeError with status 1 and no message of its own.
Error FailWithError(std::string_view message, sdk::terminal::UI& ui);

// A usage error comes back unchanged (the command wrapper reports it with the help);
// any other goes to FailWithError with AdjustErrorMsg of it.
Error FailGotError(const Error& err, sdk::terminal::UI& ui);

// The error's text, with the two bare time-out texts of the HTTP layer replaced by a
// translated sentence.
std::string AdjustErrorMsg(const Error& err);

// Writes the value to the UI's output as JSON indented by four blanks, with no line
// break after it. Values with keys in declaration order are OrderedValue.
Result<void> WriteJSON(const json::Value& value, sdk::terminal::UI& ui);
Result<void> WriteJSON(const json::OrderedValue& value, sdk::terminal::UI& ui);
// Already encoded JSON (for example a record's own encoder output), re-indented.
// Text that is not JSON is a failure: "FAILED" and status 1, nothing on the output.
Result<void> WriteJSONText(std::string_view json_text, sdk::terminal::UI& ui);

// Asks `question` unless --force/-f is set. Declined: "Aborted." on the output and an
// ExitCodeError with status 2; a failed prompt goes through FailGotError.
Result<void> PromptDelete(const cli::InvocationContext& ctx, std::string_view question, sdk::terminal::UI& ui);

// A UTC timestamp ("...Z") in local time for tables; "" and the zero time give "-";
// a text that does not parse comes back as it is.
std::string HumanizeDate(std::string_view timestamp);

// The pieces between commas, blanks and empty pieces kept; "" gives none.
std::vector<std::string> CommaSeparated(std::string_view text);

// The most an option's file may hold: JSON documents, keys and scripts are far smaller,
// and a device such as /dev/zero never ends.
inline constexpr size_t kMaxOptionFileSize = 4 << 20;
// The file an option value names: "@path" or "path", trailing blanks dropped, "~" expanded.
Result<std::string> ReadFileFromArg(std::string_view value);
// The whole file, refused when it holds more than kMaxOptionFileSize bytes; a leading
// "~" or "~/" stands for the home directory.
Result<std::string> ReadFile(std::string_view path);

using FlagNamePairs = std::vector<std::pair<std::vector<std::string>, std::vector<std::string>>>;

// A usage error when a flag of a pair's first list is set together with one of its second.
Result<void> ValidateExclusiveAnyFlags(const cli::InvocationContext& ctx, const FlagNamePairs& pairs);
// A usage error when one side of a pair has a set flag and the other none.
Result<void> ValidateMustSetAnyFlags(const cli::InvocationContext& ctx, const FlagNamePairs& pairs);
// A usage error naming the flags that are not set.
Result<void> ValidateRequiredFlags(const cli::InvocationContext& ctx, const std::vector<std::string>& names);

}  // namespace qv::plugin

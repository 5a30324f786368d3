/*
 * Words the usage errors: each maker turns bare flag names into dashed, quoted or listed text with
 * the local helpers and wraps the translated sentence in an InvalidUsageError, whose Message adds
 * the "Incorrect Usage" lead. Names keep the order in which they are passed.
 */
#include "plugin/errors/errors.hpp"

#include "plugin/i18n/i18n.hpp"

namespace qv::plugin::errors {

namespace {

// Wraps each name in before and after and puts sep between neighbours; an empty list gives "". For
// {"a","b"} with "'--", "'" and ", " the result is "'--a', '--b'".
std::string Join(const Names& names, std::string_view before, std::string_view after, std::string_view sep) {
  std::string s;
  for (size_t i = 0; i < names.size(); ++i) {
    if (i > 0) s += sep;
    s += std::string(before) + names[i] + std::string(after);
  }
  return s;
}

// '--name' for every name.
std::string QuotedLong(const Names& names) { return Join(names, "'--", "'", ", "); }

// --a, --b (an empty list is "--" alone).
std::string DashedList(const Names& names) { return "--" + Join(names, "", "", ", --"); }

// The first two names lead, then the rest in order, so the message lists the flags as the caller
// gave them.
Names AllOf(const std::string& first, const std::string& second, const Names& more) {
  Names all = {first, second};
  all.insert(all.end(), more.begin(), more.end());
  return all;
}

// An index past the end yields one shared empty list, which DashedList renders as "--" alone.
const Names& ListAt(const std::vector<Names>& lists, size_t i) {
  static const Names none;
  return i < lists.size() ? lists[i] : none;
}

}  // namespace

std::string InvalidUsageError::Message() const {
  // An empty message gives the bare lead with a full stop rather than a trailing colon.
  if (Message_.empty()) return TranslateText("Incorrect Usage.");
  return TranslateText("Incorrect Usage: {{.Error}}", {{"Error", Message_}});
}

std::string ResourceMatchError::Message() const {
  return TranslateText("{{.Message}}: {{.NameOrID}}", {{"Message", Message_}, {"NameOrID", ResourceNameOrID}});
}

InvalidUsageError NewExclusiveFlagsError(const Names& names) {
  std::string flags;
  for (size_t i = 0; i < names.size(); ++i) {
    if (i > 0) flags += ", ";
    // Names shorter than two characters, the empty one included, take a single dash: {"f","json"}
    // gives "'-f', '--json'".
    flags += (names[i].size() < 2 ? "'-" : "'--") + names[i] + "'";
  }
  return InvalidUsageError(TranslateText("Options {{.Flags}} are exclusive.", {{"Flags", flags}}));
}

InvalidUsageError NewExclusiveAnyFlagsError(const std::vector<Names>& lists) {
  return InvalidUsageError(
      TranslateText("Options {{.Flags}} can not be set along with options {{.OtherFlags}}.",
                    {{"Flags", DashedList(ListAt(lists, 0))}, {"OtherFlags", DashedList(ListAt(lists, 1))}}));
}

InvalidUsageError NewSetAlongAnyFlagsError(const std::vector<Names>& lists) {
  const Names& flags = ListAt(lists, 0);
  const Names& others = ListAt(lists, 1);
  const Fields fields = {{"Flags", DashedList(flags)}, {"OtherFlags", DashedList(others)}};
  // The wording follows the sizes of the two lists; when either list is empty none of the first
  // three tests holds, so the last, plural wording is used with "--" for the empty side.
  if (flags.size() == 1 && others.size() == 1)
    return InvalidUsageError(TranslateText("Option {{.Flags}} must be set along with option {{.OtherFlags}}.", fields));
  if (flags.size() == 1 && others.size() >= 2)
    return InvalidUsageError(
        TranslateText("Option {{.Flags}} must be set along with any of the options {{.OtherFlags}}.", fields));
  if (flags.size() >= 2 && others.size() == 1)
    return InvalidUsageError(
        TranslateText("Any of the ptions {{.Flags}} must be set along with option {{.OtherFlags}}.", fields));
  return InvalidUsageError(TranslateText(
      "Any of the options {{.Flags}} must be set along with any of the options {{.OtherFlags}}.", fields));
}

InvalidUsageError NewMustAllOrNoneFlagsError(const std::string& first, const std::string& second, const Names& more) {
  return InvalidUsageError(TranslateText("Options {{.Flags}} must be supplied by all together or none.",
                                         {{"Flags", QuotedLong(AllOf(first, second, more))}}));
}

InvalidUsageError NewMissingInputOptionError(const std::string& name) {
  // Only a name of exactly one character takes a single dash here; an empty name gets "--", unlike
  // NewExclusiveFlagsError.
  return InvalidUsageError(
      TranslateText("option for {{.Input}} is required.", {{"Input", (name.size() == 1 ? "-" : "--") + name}}));
}

InvalidUsageError NewMissingInputOptionsError(const Names& names) {
  // Exactly one name takes the singular sentence; no names or several take the plural one.
  if (names.size() == 1)
    return InvalidUsageError(TranslateText("option for {{.Input}} is required.", {{"Input", QuotedLong(names)}}));
  return InvalidUsageError(TranslateText("options for {{.Input}} are required.", {{"Input", QuotedLong(names)}}));
}

InvalidUsageError NewAtLeastOneFlagsError(const std::string& first, const std::string& second, const Names& more) {
  return InvalidUsageError(
      TranslateText("One of these flags is required: {{.Flags}}", {{"Flags", QuotedLong(AllOf(first, second, more))}}));
}

}  // namespace qv::plugin::errors

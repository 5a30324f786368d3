// Wording of the usage errors.
#include <gtest/gtest.h>

#include "plugin/errors/errors.hpp"
#include "plugin/i18n/i18n.hpp"

namespace qv::plugin::errors {
namespace {

// Message() adds "Incorrect Usage" to the bare Text(): ": text", or "." when there is none.
// One-letter flag names get "-" and longer ones "--". Wording switches between "option" and
// "options" by the size of each group. ResourceMatchError writes its text, a colon, then the name.
TEST(UsageErrors, Messages) {
  struct Case {
    std::string got, want;
  } cases[] = {
      {InvalidUsageError().Message(), "Incorrect Usage."},
      {NewExclusiveFlagsError({"json", "output"}).Message(),
       "Incorrect Usage: Options '--json', '--output' are exclusive."},
      {NewExclusiveFlagsError({"f", "name"}).Text(), "Options '-f', '--name' are exclusive."},
      {NewExclusiveAnyFlagsError({{"a", "b"}, {"c"}}).Text(),
       "Options --a, --b can not be set along with options --c."},
      {NewExclusiveAnyFlagsError({{"a"}}).Text(), "Options --a can not be set along with options --."},
      {NewSetAlongAnyFlagsError({{"a"}, {"b"}}).Text(), "Option --a must be set along with option --b."},
      {NewSetAlongAnyFlagsError({{"target-manager"}, {"max-members", "min-members"}}).Text(),
       "Option --target-manager must be set along with any of the options --max-members, --min-members."},
      {NewSetAlongAnyFlagsError({{"a", "b"}, {"c"}}).Text(),
       "Any of the ptions --a, --b must be set along with option --c."},
      {NewSetAlongAnyFlagsError({{"a", "b"}, {"c", "d"}}).Text(),
       "Any of the options --a, --b must be set along with any of the options --c, --d."},
      {NewMustAllOrNoneFlagsError("name", "zone").Text(),
       "Options '--name', '--zone' must be supplied by all together or none."},
      {NewMissingInputOptionError("n").Text(), "option for -n is required."},
      {NewMissingInputOptionError("name").Text(), "option for --name is required."},
      {NewMissingInputOptionsError({"name"}).Text(), "option for '--name' is required."},
      {NewMissingInputOptionsError({"name", "zone"}).Text(), "options for '--name', '--zone' are required."},
      {NewAtLeastOneFlagsError("name", "zone", {"id"}).Text(),
       "One of these flags is required: '--name', '--zone', '--id'"},
      {ResourceMatchError("web", "Can not find the resource with name").Message(),
       "Can not find the resource with name: web"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

// Under another locale every usage error still shows its flag names.
TEST(UsageErrors, FilledUnderGerman) {
  ASSERT_TRUE(BindLocale("de_DE").has_value());
  const Error errors[] = {
      InvalidUsageError(),
      InvalidUsageError("x"),
      NewExclusiveFlagsError({"json", "output"}),
      NewExclusiveAnyFlagsError({{"a"}, {"c"}}),
      NewSetAlongAnyFlagsError({{"a"}, {"b"}}),
      NewSetAlongAnyFlagsError({{"a"}, {"b", "c"}}),
      NewSetAlongAnyFlagsError({{"a", "b"}, {"c"}}),
      NewSetAlongAnyFlagsError({{"a", "b"}, {"c", "d"}}),
      NewMustAllOrNoneFlagsError("name", "zone"),
      NewMissingInputOptionError("name"),
      NewMissingInputOptionsError({"name"}),
      NewMissingInputOptionsError({"name", "zone"}),
      NewAtLeastOneFlagsError("name", "zone"),
      ResourceMatchError("web", "Can not find the resource with name"),
  };
  for (const Error& e : errors) EXPECT_EQ(e.Message().find("{{"), std::string::npos) << e.Message();
  // The quoted flag list keeps the same form in the German text.
  EXPECT_NE(NewExclusiveFlagsError({"json", "output"}).Message().find("'--json', '--output'"), std::string::npos);
  // Restores English. Expectations that fail above do not return early, so this line still runs.
  ASSERT_TRUE(BindLocale("en_US").has_value());
}

}  // namespace
}  // namespace qv::plugin::errors

// The `key` command tree and every definition of the family, as constant data. The
// legacy names (keys, key-create, ...) are the registry's flattening of this same tree.
#include "commands/keys/definitions.hpp"

#include "commands/keys/keys.hpp"
#include "plugin/definitions/flag_maker.hpp"
#include "plugin/definitions/shared.hpp"
#include "plugin/i18n/i18n.hpp"

namespace qv::commands::keys {

namespace {

using namespace plugin::definitions;
using plugin::TranslateText;

// One feature switch picks the example form. Every example below carries either kFlagForm or
// kArgForm, so exactly one of the two sets applies under any setting of CONVERT_ARG_TO_FLAG.
constexpr When kFlagForm = IfFeature("CONVERT_ARG_TO_FLAG");
constexpr When kArgForm = UnlessFeature("CONVERT_ARG_TO_FLAG");

// The flag counterparts of the positional arguments, attached to the ArgDefs below through .flag.
// KeysFlag uses GetIDNamesFlag and pairs with the multi-valued KEY of delete.
QV_FLAG(KeyFlag, GetIDNameFlag(TranslateText("ID of the key."), TranslateText("Name of the key."), true))
QV_FLAG(KeysFlag, GetIDNamesFlag(TranslateText("ID of the key."), TranslateText("Name of the key."), true))
QV_FLAG(KeyNameFlag, GetNewNameFlag(TranslateText("Name of the key."), false))
QV_FLAG(KeyContentsFlag,
        Text("key-contents", TranslateText("key|@key-file. The public SSH key to import into the system."), true,
             ConvertArgToFlag(), "(KEY | @KEY_FILE)"))
QV_FLAG(NewKeyNameFlag, Text("name", TranslateText("New name for the key"), true, true, "NEW_NAME"))

constexpr ArgDef kKey[] = {{.name = "KEY", .description = "ID of the key.", .flag = KeyFlag}};
// is_slice lets delete take several KEY values in one call.
constexpr ArgDef kKeys[] = {{.name = "KEY", .description = "ID of the key.", .flag = KeysFlag, .is_slice = true}};
// Create takes two positional arguments, name first and then contents. The contents appear in the
// syntax as (KEY | @KEY_FILE); the @ form is read from a file by ReadTrimmedTextOrFile in
// key_commands.cpp.
constexpr ArgDef kNewKey[] = {{.name = "KEY_NAME", .description = "Name of the key.", .flag = KeyNameFlag},
                              {.name = "KEY",
                               .name_in_syntax = "(KEY | @KEY_FILE)",
                               .description = "key|@key-file. The public SSH key to import into the system.",
                               .flag = KeyContentsFlag}};

// List filters by one group or all groups. Create sets a group. Update takes only the new name.
// Delete alone takes ForceFlag.
constexpr FlagRef kListFlags[] = {ResourceGroupOrAllFlags, OutputFormatFlags};
constexpr FlagRef kCreateFlags[] = {ResourceGroupFlags, OutputFormatFlags};
constexpr FlagRef kUpdateFlags[] = {NewKeyNameFlag, OutputFormatFlags};
constexpr FlagRef kDeleteFlags[] = {OutputFormatFlags, ForceFlag};

// An example RSA public key, quoted.
#define QV_PUBLIC_KEY                                                                                                 \
  "\"ssh-rsa "                                                                                                        \
  "AAAAB3NzaC1yc2Ff7Otm/8hvONlSeGxtaWx5wtvCOd1OkbRnKdc6J/tX6WuGsnP/NPzhnWuATv9aP1dHraTqoi8dScAeUt23h1tL1HNeOiZeFu7gP" \
  "1lxi5tdAwGcB9i2xR+Q2jpmbuwTqzVOB0CFYr7bi2DOBcHez+OtFrciMJZ94B9kC35HKbSfzksid3fU3R/GHG+IT0hkHQK00SHT/"              \
  "TKMsItVMfys2r+K7y0SfeN7lCuq0GFF5UsMYZofIjJ7LrvPvsePVWSv453n9sARd26Nt80zC1QXT9dvfQIWthI4el/8+"                      \
  "4Hm8JGWg3kCaZvkLIqORvu7RQFyZRfoayLFahifdiWm2kkIGyRRLGJCMs3SIXcSlN+7 user@host\""
// Each example macro is undefined right after its table, so none of them leak into the rest of the
// file.
#define QV_CREATE "corvanecloud qv key-create "
// Six examples, three per form. The same three invocations appear in each: inline key, @file, and
// @file with JSON output.
constexpr ExampleDef kCreateExamples[] = {
    {.command = QV_CREATE "my-key " QV_PUBLIC_KEY, .when = kArgForm},
    {.command = QV_CREATE "my-key @/tmp/my_id_rsa.pub", .when = kArgForm},
    {.command = QV_CREATE "my-key @/tmp/my_id_rsa.pub --output JSON", .when = kArgForm},
    {.command = QV_CREATE "--name my-key --key-contents " QV_PUBLIC_KEY, .when = kFlagForm},
    {.command = QV_CREATE "--name my-key --key-contents @/tmp/my_id_rsa.pub", .when = kFlagForm},
    {.command = QV_CREATE "--name my-key --key-contents @/tmp/my_id_rsa.pub --output JSON", .when = kFlagForm},
};
#undef QV_CREATE
#undef QV_PUBLIC_KEY

// Two blanks before --name, as the lines have always read.
#define QV_UPDATE "corvanecloud qv key-update "
// QV_KEY carries both the ID and the --name part. Each example then only adds the prefix, an
// optional --id and an optional output ending.
#define QV_KEY "e9e7655e-0000-0000-0000-0000001a957a  --name my-new-name"
// In the flag form the ID follows --id; the argument form gives it bare.
constexpr ExampleDef kUpdateExamples[] = {
    {.command = QV_UPDATE QV_KEY, .when = kArgForm},
    {.command = QV_UPDATE QV_KEY " --output JSON", .when = kArgForm},
    {.command = QV_UPDATE "--id " QV_KEY, .when = kFlagForm},
    {.command = QV_UPDATE "--id " QV_KEY " --output JSON", .when = kFlagForm},
};
#undef QV_KEY
#undef QV_UPDATE

// Five subcommands. Update is bound to Keys::Set, not to a method named Update. List and get have
// no aliases.
constexpr CommandDef kKeyCommands[] = {
    {.name = "list", .description = "List all keys", .flags = kListFlags, .action = Call<&Keys::List>},
    {.name = "get",
     .description = "View details of a key",
     .args = kKey,
     .flags = kOutputFlags,
     .action = Call<&Keys::Get>},
    {.name = "create",
     .description = "Import an RSA public key",
     .aliases = {"keyc"},
     .args = kNewKey,
     .flags = kCreateFlags,
     .examples = kCreateExamples,
     .action = Call<&Keys::Create>},
    {.name = "update",
     .description = "Update the name of a key",
     .aliases = {"keyu"},
     .args = kKey,
     .flags = kUpdateFlags,
     .examples = kUpdateExamples,
     .action = Call<&Keys::Set>},
    {.name = "delete",
     .description = "Delete keys",
     .aliases = {"keyd"},
     .args = kKeys,
     .flags = kDeleteFlags,
     .action = Call<&Keys::Delete>},
};

// The single top-level "key" command, in the Compute category, holding the five commands above as
// its subcommands.
constexpr CommandDef kKeyTree[] = {{.name = "key", .category = Category::Compute, .subcommands = kKeyCommands}};

}  // namespace

// Pack turns the constant tree into the registry's form; constinit makes that happen at compile
// time.
constinit const plugin::core::Family kKeyFamily = {"key", plugin::definitions::Pack<kKeyTree>};

}  // namespace qv::commands::keys

// The `placement-group` command tree as constant data. The legacy names
// (placement-groups, placement-group-create, ...) are the registry's flattening of it.
#include "commands/placement_groups/definitions.hpp"

#include "commands/placement_groups/placement_groups.hpp"
#include "plugin/definitions/flag_maker.hpp"
#include "plugin/definitions/shared.hpp"
#include "plugin/i18n/i18n.hpp"

namespace qv::commands::placement_groups {

namespace {

using namespace plugin::definitions;
using plugin::TranslateText;

// GroupFlag backs the single-group argument of get and update, and GroupsFlag backs the slice
// argument of delete. These match GetGroupIDs being called with slice false or true in the command
// object.
QV_FLAG(GroupFlag,
        GetIDNameFlag(TranslateText("ID of the placement group."), TranslateText("Name of the placement group."), true))
QV_FLAG(GroupsFlag, GetIDNamesFlag(TranslateText("ID of the placement group."),
                                   TranslateText("Name of the placement group."), true))
// The API judges the value; the choices are only shown.
QV_FLAG(StrategyFlag, Enum("strategy", TranslateText("The strategy for this placement group."), true, true,
                           {"host_spread", "power_spread"}))
QV_FLAG(NewGroupNameFlag, Text("name", TranslateText("Name for the placement group"), false, true, "NAME"))
QV_FLAG(GroupNewNameFlag, Text("name", TranslateText("New name of the placement group."), true, true, "NEW_NAME"))

constexpr ArgDef kGroup[] = {
    {.name = "PLACEMENT_GROUP", .description = "ID of the placement group.", .flag = GroupFlag}};
// is_slice lets delete take several groups in one call. Delete resolves them with GetGroupIDs(c,
// true).
constexpr ArgDef kGroups[] = {
    {.name = "PLACEMENT_GROUP", .description = "ID of the placement group.", .flag = GroupsFlag, .is_slice = true}};

// List resolves the resource-group-or-all choice through BeginList. It then filters the fetched
// groups by that group's ID with InGroup.
constexpr FlagRef kListFlags[] = {ResourceGroupOrAllFlags, OutputFormatFlags};
// Create reads --strategy, --name and the resource group. An empty strategy fails in Create itself
// with a missing-option error, whatever the flag definition says.
constexpr FlagRef kCreateFlags[] = {StrategyFlag, NewGroupNameFlag, ResourceGroupFlags, OutputFormatFlags};
// Name is the only field update can change. Set rejects an empty name as invalid usage.
constexpr FlagRef kUpdateFlags[] = {GroupNewNameFlag, OutputFormatFlags};
// Delete handles none of these flags itself. The context and texts go to NewDeleteParams, and
// DeleteResources does the work.
constexpr FlagRef kDeleteFlags[] = {OutputFormatFlags, ForceFlag};

// The examples pass only --strategy. Create sends an empty name when --name is unset and leaves
// the resource group out when its ID is empty.
constexpr ExampleDef kCreateExamples[] = {
    {.command = "corvanecloud qv placement-group-create --strategy host_spread"},
    {.command = "corvanecloud qv placement-group-create --strategy host_spread --output JSON"}};
// The ID is given positionally here. The same group could come through --id or -n, as set in
// GetGroupIDs.
constexpr ExampleDef kUpdateExamples[] = {
    {.command = "corvanecloud qv placement-group-update 72251a2e-d6c5-42b4-97b0-b5f8e8d1f479 --name new-name"},
    {.command =
         "corvanecloud qv placement-group-update 72251a2e-d6c5-42b4-97b0-b5f8e8d1f479 --name new-name --output JSON"}};

// Each entry binds a subcommand to a member of PlacementGroup through Call. Note that "update"
// runs Set, not a member named Update.
constexpr CommandDef kPlacementGroupCommands[] = {
    {.name = "list",
     .description = "List all placement groups",
     .aliases = {"pgs"},
     .flags = kListFlags,
     .action = Call<&PlacementGroup::List>},
    {.name = "get",
     .description = "View details of a placement group",
     .aliases = {"pg"},
     .args = kGroup,
     .flags = kOutputFlags,
     .action = Call<&PlacementGroup::Get>},
    {.name = "create",
     .description = "Create a placement group",
     .aliases = {"pgc"},
     .flags = kCreateFlags,
     .examples = kCreateExamples,
     .action = Call<&PlacementGroup::Create>},
    {.name = "update",
     .description = "Update a placement group",
     .aliases = {"pgu"},
     .args = kGroup,
     .flags = kUpdateFlags,
     .examples = kUpdateExamples,
     .action = Call<&PlacementGroup::Set>},
    {.name = "delete",
     .description = "Delete placement groups",
     .aliases = {"pgd"},
     .args = kGroups,
     .flags = kDeleteFlags,
     .action = Call<&PlacementGroup::Delete>},
};

// Hidden, though it still runs, unless PLACEMENT_GROUP is on (off by default).
constexpr CommandDef kPlacementGroupTree[] = {{.name = "placement-group",
                                               .category = Category::Compute,
                                               .subcommands = kPlacementGroupCommands,
                                               .shown = IfFeature("PLACEMENT_GROUP")}};

}  // namespace

// constinit forces this object to be initialized at compile time. Other translation units can
// therefore read the family during their own static initialization without depending on
// initialization order.
constinit const plugin::core::Family kPlacementGroupFamily = {"placement-group",
                                                              plugin::definitions::Pack<kPlacementGroupTree>};

}  // namespace qv::commands::placement_groups

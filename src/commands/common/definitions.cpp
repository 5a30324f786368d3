/*
 * Declares the command trees of the target, region and zone families as constant data. Each tree
 * is an array of CommandDef entries whose flags, arguments, examples and subcommands point at
 * other constant arrays, and whose action binds a member function through Call. Region and zone
 * each have a parent command with list and get subcommands in the Geography category, while target
 * is one command with its own flags and examples. The three Family objects at the end pack each
 * tree by its array.
 */
#include "commands/common/definitions.hpp"

#include "commands/common/geography.hpp"
#include "commands/common/target.hpp"
#include "plugin/definitions/shared.hpp"

namespace qv::commands::common {

namespace {

using namespace plugin::definitions;

// ---- target ----

constexpr FlagRef kTargetFlags[] = {GenFlag, OutputFormatFlags};

// The second example names the generation in use.
constexpr ExampleDef kTargetExamples[] = {
    {.command = "corvanecloud qv target"},
    {.command = "corvanecloud qv target --gen 2", .when = InGeneration(2)},
    {.command = "corvanecloud qv target --gen 1", .when = InGeneration(1)},
};

// Only this command sets `.shown`, so target appears only where IfFeature("GEN1_ACCESS") holds;
// region and zone have no such condition.
constexpr CommandDef kTarget[] = {{
    .name = "target",
    .description = "Target the generation of compute resources",
    .flags = kTargetFlags,
    .examples = kTargetExamples,
    .action = Call<&Target::Run>,
    .shown = IfFeature("GEN1_ACCESS"),
}};

// ---- region ----

constexpr ArgDef kRegionName[] = {{.name = "REGION_NAME", .description = "Name of the region"}};

// Both subcommands take only the output-format flags, and get also takes REGION_NAME as its
// argument.
constexpr CommandDef kRegionCommands[] = {
    {.name = "list",
     .description = "List all regions",
     .category = Category::Geography,
     .flags = kOutputFlags,
     .action = Call<&Regions::List>},
    {.name = "get",
     .description = "View details of a region",
     .category = Category::Geography,
     .args = kRegionName,
     .flags = kOutputFlags,
     .action = Call<&Regions::Get>},
};

// The parent has no action or description of its own; the list and get subcommands carry the work.
constexpr CommandDef kRegion[] = {{.name = "region", .category = Category::Geography, .subcommands = kRegionCommands}};

// ---- zone ----

constexpr ArgDef kZoneName[] = {{.name = "ZONE_NAME", .description = "Name of the zone"}};

constexpr CommandDef kZoneCommands[] = {
    {.name = "list",
     .description = "List all zones in the target region",
     .category = Category::Geography,
     .flags = kOutputFlags,
     .action = Call<&Zones::List>},
    {.name = "get",
     .description = "View details of a zone in the target region",
     .category = Category::Geography,
     .args = kZoneName,
     .flags = kOutputFlags,
     .action = Call<&Zones::Get>},
};

constexpr CommandDef kZone[] = {{.name = "zone", .category = Category::Geography, .subcommands = kZoneCommands}};

}  // namespace

// constinit requires these objects to be initialised at compile time, so the families are complete
// before any dynamic initialisation that might read them.
constinit const plugin::core::Family kTargetFamily = {"target", plugin::definitions::Pack<kTarget>};
constinit const plugin::core::Family kRegionFamily = {"region", plugin::definitions::Pack<kRegion>};
constinit const plugin::core::Family kZoneFamily = {"zone", plugin::definitions::Pack<kZone>};

}  // namespace qv::commands::common

// The `load-balancer` command tree and the definitions of the load balancer commands,
// as constant data. The legacy names (load-balancers, load-balancer-create, ...) are
// the registry's flattening of this same tree.
#include "commands/load_balancers/definitions.hpp"

#include "commands/load_balancers/load_balancers.hpp"
#include "plugin/definitions/command.hpp"
#include "plugin/definitions/flag_maker.hpp"
#include "plugin/definitions/shared.hpp"
#include "plugin/featureflag/featureflag.hpp"
#include "plugin/i18n/i18n.hpp"

namespace qv::commands::load_balancers {

namespace {

using namespace plugin::definitions;
using plugin::IsFeatureEnabled;
using plugin::TranslateText;

constexpr When kNLB = IfFeature("NETWORK_LOADBALANCER");
// Holds in no run: the profile leaves run when typed but never show in help.
constexpr When kNeverShown = InGeneration(-1);

bool LBFlagForm() { return IsFeatureEnabled("CONVERT_ARG_TO_FLAG"); }

QV_FLAG(LoadBalancerFlag,
        GetIDNameFlag(TranslateText("ID of the load balancer."), TranslateText("Name of the load balancer."), true))
QV_FLAG(LoadBalancersFlag,
        GetIDNamesFlag(TranslateText("ID of the load balancer."), TranslateText("Name of the load balancer."), true))
QV_FLAG(LBNameFlag, GetNewNameFlag(TranslateText("Name of the load balancer."), false))
QV_FLAG(LBTypeFlag,
        Enum("type", TranslateText("The type of the load balancer"), true, LBFlagForm(), {"public", "private"}))
QV_FLAG(LBSubnetFlag,
        RepeatedText("subnet",
             IsFeatureEnabled("NETWORK_LOADBALANCER")
                 ? TranslateText("ID of the subnets to provision this load balancer. This option can be specified "
                                 "multiple times to provision load balancer in multiple subnets.") +
                       " " + TranslateText("Only one subnet can be specified for network load balancer.")
                 : TranslateText("ID of the subnets to provision this load balancer. This option can be specified "
                                 "multiple times to provision load balancer in multiple subnets."),
             true, true, "SUBNET_ID"))
QV_FLAG(LBProfileFamilyFlags,
        IsFeatureEnabled("NETWORK_LOADBALANCER")
            ? Alternatives({Text("profile", TranslateText("The profile to use for the load balancer"), false, false),
                            Enum("family", TranslateText("The load balancer family type."), false, true,
                                 {"application", "network"})})
            : nullptr)
QV_FLAG(LBSecurityGroupFlags, GetSecurityGroupsFlag("SECURITY_GROUP_TARGET"))
QV_FLAG(LBCreateLoggingFlag,
        Enum("logging-datapath-active",
             TranslateText("Enable or disable datapath logging for this load balancer. If unspecified, datapath "
                           "logging is disabled. This is applicable only for application load balancer."),
             false, IsFeatureEnabled("LB_DATALOG"), {"false", "true"}))
QV_FLAG(LBUpdateLoggingFlag,
        Enum("logging-datapath-active",
             TranslateText("Enable or disable datapath logging for this load balancer. This is applicable only for "
                           "application load balancer."),
             false, IsFeatureEnabled("LB_DATALOG"), {"false", "true"}))
QV_FLAG(LBNewNameFlag,
        Text("name", TranslateText("New name of the Load balancer"), !IsFeatureEnabled("LB_DATALOG"), true, "NEW_NAME"))

constexpr ArgDef kLoadBalancer[] = {
    {.name = "LOAD_BALANCER_ID", .description = "ID of the load balancer.", .flag = LoadBalancerFlag}};
constexpr ArgDef kLoadBalancers[] = {{.name = "LOAD_BALANCER_ID",
                                      .description = "ID of the load balancer.",
                                      .flag = LoadBalancersFlag,
                                      .is_slice = true}};
constexpr ArgDef kNewLoadBalancer[] = {
    {.name = "LOAD_BALANCER_NAME", .description = "Name of the load balancer.", .flag = LBNameFlag},
    {.name = "LOAD_BALANCER_TYPE", .description = "Type of the load balancer, public or private.", .flag = LBTypeFlag}};
constexpr ArgDef kProfileName[] = {{.name = "PROFILE_NAME", .description = "Name of the profile."}};

constexpr FlagRef kListFlags[] = {ResourceGroupOrAllFlags, OutputFormatFlags};
constexpr FlagRef kCreateFlags[] = {LBSubnetFlag,        LBProfileFamilyFlags, LBSecurityGroupFlags,
                                    LBCreateLoggingFlag, ResourceGroupFlags,   OutputFormatFlags};
constexpr FlagRef kUpdateFlags[] = {LBNewNameFlag, LBUpdateLoggingFlag, OutputFormatFlags};
constexpr FlagRef kDeleteFlags[] = {OutputFormatFlags, ForceFlag};

std::vector<Example> CreateExamples() {
  const std::string base = LBFlagForm()
                               ? "corvanecloud qv load-balancer-create --name lb-name --type public --subnet "
                                 "72251a2e-d6c5-42b4-97b0-b5f8e8d1f479 --subnet 7ec86020-1c6e-4889-b3f0-a15f2e50f87e"
                               : "corvanecloud qv load-balancer-create lb-name public --subnet "
                                 "72251a2e-d6c5-42b4-97b0-b5f8e8d1f479 --subnet 7ec86020-1c6e-4889-b3f0-a15f2e50f87e";
  std::vector<Example> out{{base, {}}};
  if (IsFeatureEnabled("NETWORK_LOADBALANCER"))
    out.push_back({std::string(LBFlagForm() ? "corvanecloud qv load-balancer-create --name lb-name --type public"
                                            : "corvanecloud qv load-balancer-create lb-name public") +
                       " --subnet 72251a2e-d6c5-42b4-97b0-b5f8e8d1f479 --family network",
                   {}});
  for (const char* rest :
       {" --resource-group-id fee82deba12e4c0fb69c3b09d1f12345", " --resource-group-name Default", " --output JSON"})
    out.push_back({base + rest, {}});
  if (IsFeatureEnabled("SECURITY_GROUP_TARGET"))
    out.push_back({base + " --security-group 3428abaa-788b-439b-9404-ca386f2f3f79 --security-group "
                          "f0e26f91-851a-4fc9-b32b-da24ad218b4e",
                   {}});
  if (IsFeatureEnabled("LB_DATALOG")) out.push_back({base + " --logging-datapath-active true", {}});
  return out;
}

std::vector<Example> UpdateExamples() {
  const std::string base = LBFlagForm()
                               ? "corvanecloud qv load-balancer-update --id 72251a2e-d6c5-42b4-97b0-b5f8e8d1f479"
                               : "corvanecloud qv load-balancer-update 72251a2e-d6c5-42b4-97b0-b5f8e8d1f479";
  std::vector<Example> out{{base + " --name my-loadBalancer", {}},
                           {base + " --name my-loadBalancer --output JSON", {}}};
  if (IsFeatureEnabled("LB_DATALOG")) out.push_back({base + " --logging-datapath-active false", {}});
  return out;
}

constexpr CommandDef kProfileCommands[] = {
    {.name = "list",
     .description = "List all load balancer profiles in the region",
     .aliases = {"lb-prs"},
     .flags = kOutputFlags,
     .action = Call<&Load::ProfileList>,
     .shown = kNeverShown},
    {.name = "get",
     .description = "View details of a load balancer profile",
     .aliases = {"lb-pr"},
     .args = kProfileName,
     .flags = kOutputFlags,
     .action = Call<&Load::ProfileGet>,
     .shown = kNeverShown},
};

constexpr CommandDef kLoadBalancerCommands[] = {
    {.name = "list",
     .description = "List all load balancers",
     .aliases = {"lbs"},
     .flags = kListFlags,
     .action = Call<&Load::List>},
    {.name = "get",
     .description = "View details of a load balancer",
     .aliases = {"lb"},
     .args = kLoadBalancer,
     .flags = kOutputFlags,
     .action = Call<&Load::Get>},
    {.name = "create",
     .description = "Create a load balancer",
     .aliases = {"lbc"},
     .args = kNewLoadBalancer,
     .flags = kCreateFlags,
     .examples_of = CreateExamples,
     .action = Call<&Load::Create>},
    {.name = "update",
     .description = "Update a load balancer",
     .aliases = {"lbu"},
     .args = kLoadBalancer,
     .flags = kUpdateFlags,
     .examples_of = UpdateExamples,
     .action = Call<&Load::Set>},
    {.name = "delete",
     .description = "Delete load balancers",
     .aliases = {"lbd"},
     .args = kLoadBalancers,
     .flags = kDeleteFlags,
     .action = Call<&Load::Delete>},
    {.name = "statistics",
     .description = "List all statistics of a load balancer",
     .aliases = {"lb-statistics"},
     .args = kLoadBalancer,
     .flags = kOutputFlags,
     .action = Call<&Load::StatisticsList>},
    {.name = "profile", .subcommands = kProfileCommands, .when = kNLB},
};

constexpr CommandDef kLoadBalancerTree[] = {
    {.name = "load-balancer", .category = Category::Network, .subcommands = kLoadBalancerCommands}};

}  // namespace

constinit const plugin::core::Family kLoadBalancerFamily = {"load-balancer", kLoadBalancerTree};

}  // namespace qv::commands::load_balancers

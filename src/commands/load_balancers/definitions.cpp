// The `load-balancer` command tree and the definitions of the load balancer commands,
// as constant data. The legacy names (load-balancers, load-balancer-create, ...) are
// the registry's flattening of this same tree.
#include "commands/load_balancers/definitions.hpp"

#include "commands/load_balancers/load_balancers.hpp"
#include "plugin/definitions/command.hpp"
#include "plugin/definitions/flag_maker.hpp"
#include "plugin/definitions/shared.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/featureflag/featureflag.hpp"
#include "plugin/i18n/i18n.hpp"

namespace qv::commands::load_balancers {

namespace {

using namespace plugin::definitions;
using plugin::IsFeatureEnabled;
using plugin::TextId;
using plugin::TranslateText;

// Gate for the profile subtree: that node exists only when the NETWORK_LOADBALANCER feature is on.
constexpr When kNLB = IfFeature("NETWORK_LOADBALANCER");
// Holds in no run: the profile leaves run when typed but never show in help.
constexpr When kNeverShown = InGeneration(-1);

// With CONVERT_ARG_TO_FLAG on, commands take their inputs as flags. Every example builder below
// switches to the flag form, and the flags that stand in for positional arguments are passed shown
// = LBFlagForm(), so they appear in help only then.
bool LBFlagForm() { return IsFeatureEnabled("CONVERT_ARG_TO_FLAG"); }

// The load balancer's own ID-or-name flag. It serves the commands on the load balancer itself and
// those that name it as the home of a new listener or pool, which is why the listener and pool
// create examples name the load balancer with --id.
QV_FLAG(LoadBalancerFlag,
        GetIDNameFlag(TranslateText("ID of the load balancer."), TranslateText("Name of the load balancer."), true))
QV_FLAG(LoadBalancersFlag,
        GetIDNamesFlag(TranslateText("ID of the load balancer."), TranslateText("Name of the load balancer."), true))
QV_FLAG(LBNameFlag, GetNewNameFlag(TranslateText("Name of the load balancer."), false))
QV_FLAG(LBTypeFlag,
        Enum("type", TranslateText("The type of the load balancer"), true, LBFlagForm(), {"public", "private"}))
QV_FLAG(
    LBSubnetFlag,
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
// Delete takes several IDs: the one argument is a slice and pairs with the plural ID-or-names
// flag.
constexpr ArgDef kLoadBalancers[] = {{.name = "LOAD_BALANCER_ID",
                                      .description = "ID of the load balancer.",
                                      .flag = LoadBalancersFlag,
                                      .is_slice = true}};
// Create's two inputs in positional order. Create in balancers.cpp resolves them as name, then
// type, and lowers the type.
constexpr ArgDef kNewLoadBalancer[] = {
    {.name = "LOAD_BALANCER_NAME", .description = "Name of the load balancer.", .flag = LBNameFlag},
    {.name = "LOAD_BALANCER_TYPE", .description = "Type of the load balancer, public or private.", .flag = LBTypeFlag}};
// The profile get argument, the only argument list here whose entry has no flag.
constexpr ArgDef kProfileName[] = {{.name = "PROFILE_NAME", .description = "Name of the profile."}};

// Only list takes the resource group flags that can widen to all groups.
constexpr FlagRef kListFlags[] = {ResourceGroupOrAllFlags, OutputFormatFlags};
// Create's flags in help order. LBProfileFamilyFlags builds to nullptr when the network feature is
// off, and then neither --profile nor --family is offered.
constexpr FlagRef kCreateFlags[] = {LBSubnetFlag,        LBProfileFamilyFlags, LBSecurityGroupFlags,
                                    LBCreateLoggingFlag, ResourceGroupFlags,   OutputFormatFlags};
// Update has no type, subnet or group flags: only the name and datapath logging can change.
constexpr FlagRef kUpdateFlags[] = {LBNewNameFlag, LBUpdateLoggingFlag, OutputFormatFlags};
// Shared by every delete command in the tree, down to rules and members.
constexpr FlagRef kDeleteFlags[] = {OutputFormatFlags, ForceFlag};

std::vector<Example> CreateExamples() {
  // The same create in both input styles. The flag form names every input, while the positional
  // form gives name and type bare, in kNewLoadBalancer order.
  const std::string base = LBFlagForm()
                               ? "corvanecloud qv load-balancer-create --name lb-name --type public --subnet "
                                 "72251a2e-d6c5-42b4-97b0-b5f8e8d1f479 --subnet 7ec86020-1c6e-4889-b3f0-a15f2e50f87e"
                               : "corvanecloud qv load-balancer-create lb-name public --subnet "
                                 "72251a2e-d6c5-42b4-97b0-b5f8e8d1f479 --subnet 7ec86020-1c6e-4889-b3f0-a15f2e50f87e";
  // The plain example comes first, and the others extend it.
  std::vector<Example> out{{base, {}}};
  // The network example uses a single subnet, matching the one-subnet rule Create enforces once a
  // profile is in play.
  if (IsFeatureEnabled("NETWORK_LOADBALANCER"))
    out.push_back({std::string(LBFlagForm() ? "corvanecloud qv load-balancer-create --name lb-name --type public"
                                            : "corvanecloud qv load-balancer-create lb-name public") +
                       " --subnet 72251a2e-d6c5-42b4-97b0-b5f8e8d1f479 --family network",
                   {}});
  // Each suffix makes its own example by being appended to base.
  for (const char* rest :
       {" --resource-group-id fee82deba12e4c0fb69c3b09d1f12345", " --resource-group-name Default", " --output JSON"})
    out.push_back({base + rest, {}});
  if (IsFeatureEnabled("SECURITY_GROUP_TARGET"))
    out.push_back({base + " --security-group 3428abaa-788b-439b-9404-ca386f2f3f79 --security-group "
                          "f0e26f91-851a-4fc9-b32b-da24ad218b4e",
                   {}});
  // With every feature on, the list holds seven examples: base, network, three suffixes, security
  // groups and logging.
  if (IsFeatureEnabled("LB_DATALOG")) out.push_back({base + " --logging-datapath-active true", {}});
  return out;
}

std::vector<Example> UpdateExamples() {
  // The flag form names the load balancer by --id and the positional form by the bare ID.
  const std::string base = LBFlagForm()
                               ? "corvanecloud qv load-balancer-update --id 72251a2e-d6c5-42b4-97b0-b5f8e8d1f479"
                               : "corvanecloud qv load-balancer-update 72251a2e-d6c5-42b4-97b0-b5f8e8d1f479";
  std::vector<Example> out{{base + " --name my-loadBalancer", {}},
                           {base + " --name my-loadBalancer --output JSON", {}}};
  // Present only with LB_DATALOG on, matching when the logging flag is shown.
  if (IsFeatureEnabled("LB_DATALOG")) out.push_back({base + " --logging-datapath-active false", {}});
  return out;
}

// ---- makers ----

// A flag of fixed values; `hide_enums` keeps the values out of its usage text.
SyntaxFlagPtr LBChoice(std::string name, std::string usage, bool required, bool shown, std::vector<std::string> values,
                       bool hide_enums, bool bracket = false) {
  // The string flag definition and the syntax wrapper both take Hidden from the same shown value,
  // so the two never disagree.
  EnumSyntaxFlag e;
  plugin::cli::StringFlagDefinition d;
  d.Name = std::move(name);
  d.Usage = std::move(usage);
  d.Hidden = !shown;
  e.Flag = plugin::cli::MakeFlag(std::move(d));
  e.Hidden = !shown;
  e.Required = required;
  // Enums is the list of accepted values. The flags that set hide_enums describe their values in
  // the usage text themselves, or list input forms instead of literal values.
  e.Enums = std::move(values);
  e.HideEnumsInUsage = hide_enums;
  e.ForceOptionalBracket = bracket;
  return Box(std::move(e));
}

// An integer flag.
SyntaxFlagPtr LBInteger(std::string name, std::string usage, bool required, bool shown, std::string value_template) {
  // An Int64 flag. The listener port and member port flags pass an empty value_template, and it is
  // stored as given.
  Int64Flag d;
  d.Name = std::move(name);
  d.Usage = std::move(usage);
  d.Hidden = !shown;
  GenericSyntaxFlag g;
  g.Flag = plugin::cli::MakeFlag(std::move(d));
  g.Hidden = !shown;
  g.Required = required;
  g.ValueTemplate = std::move(value_template);
  return Box(std::move(g));
}

SyntaxFlagPtr LBText(std::string name, std::string usage, std::string value_template, bool bracket = false) {
  // Always optional and always shown; only the bracket style can be chosen.
  GenericSyntaxFlag f = TextSyntaxFlag(std::move(name), std::move(usage), false, true, std::move(value_template));
  f.ForceOptionalBracket = bracket;
  return Box(std::move(f));
}

// Bundles flags under one relationship; this file uses Together and Alternatives.
SyntaxFlagPtr LBGroup(std::vector<SyntaxFlagPtr> members, FlagsRelationship relationship) {
  CompositeSyntaxFlag c;
  c.Flags = std::move(members);
  c.Relationship = relationship;
  return Box(std::move(c));
}

// A usage text with the network family's sentence, when that family is offered.
std::string WithNetwork(const char* text, const char* network) {
  // Each part is translated on its own and joined with one space, so the network sentence is its
  // own translation unit.
  std::string out = TranslateText(text);
  if (IsFeatureEnabled("NETWORK_LOADBALANCER")) out += " " + TranslateText(network);
  return out;
}
// Marks options the network family does not take. For example, the connection limit usage gains
// this sentence only when the network feature is on.
std::string NotForNetwork(const char* text) {
  return WithNetwork(text, TextId("This option is not applicable for the load balancers in the network family."));
}

// ---- listeners ----

std::string ListenerProtocolUsage() {
  // The values named here match what NLBAllowedValues in checks.cpp allows for listeners: tcp,
  // http and https for application, and tcp for network.
  return WithNetwork(
      TextId("The listener protocol. Load balancers in the application family support tcp, http, and https."),
      TextId("Load balancers in the network family support tcp."));
}

// The parent load balancer under the renamed flags --load-balancer-id and --load-balancer-name.
// This leaves --id free for the listener, pool, policy or rule the command acts on, as the update
// examples show.
QV_FLAG(LBParentFlag,
        GetIDNameFlag(TranslateText("ID of the load balancer."), TranslateText("Name of the load balancer."), true,
                      "load-balancer-id", "load-balancer-name"))
QV_FLAG(ListenerFlag, GetIDOnlyFlag(TranslateText("ID of the listener."), true))
QV_FLAG(ListenersFlag, GetIDsOnlyFlag(TranslateText("ID of the listener."), true))
QV_FLAG(ListenerParentFlag, GetIDOnlyFlag(TranslateText("ID of the listener."), true, "listener-id"))
QV_FLAG(ListenerPortFlag,
        LBInteger("port", TranslateText("The listener port number. Range 1-65535."), true, LBFlagForm(), ""))
QV_FLAG(ListenerProtocolFlag,
        LBChoice("protocol", ListenerProtocolUsage(), true, LBFlagForm(), {"http", "https", "tcp"}, true))
QV_FLAG(ListenerNewPortFlag,
        LBInteger("port", TranslateText("The listener port number. Range 1-65535."), false, true, ""))
QV_FLAG(ListenerNewProtocolFlag,
        LBChoice("protocol", ListenerProtocolUsage(), false, true, {"http", "https", "tcp"}, true))
QV_FLAG(DefaultPoolFlag, LBText("default-pool", TranslateText("ID of the default pool"), "DEFAULT_POOL_ID"))
QV_FLAG(ConnectionLimitFlag,
        LBInteger("connection-limit", NotForNetwork(TextId("The maximum number of connections of the listener.")),
                  false, true, "LIMIT"))
QV_FLAG(CertificateFlag,
        LBText("certificate-instance-crn",
               NotForNetwork(TextId("CRN of the certificate instance. Required when protocol is https.")),
               "CERTIFICATE_INSTANCE_CRN"))
QV_FLAG(
    ListenerPoliciesFlag,
    LBChoice("policies",
             NotForNetwork(TextId("LISTENER_POLICIES_JSON | @LISTENER_POLICIES_JSON_FILE, listener policies in JSON or "
                                  "JSON file.")),
             false, true, {"LISTENER_POLICIES_JSON", "@LISTENER_POLICIES_JSON_FILE"}, true))
QV_FLAG(AcceptProxyFlag,
        LBChoice("accept-proxy-protocol",
                 TranslateText("If set to true, proxy protocol is enabled for this listener. Only supported for "
                               "application load balancers."),
                 false, IsFeatureEnabled("LB_PROXY_PROTOCOL"), {"false", "true"}, false))

constexpr ArgDef kListenerLB[] = {
    {.name = "LOAD_BALANCER_ID", .description = "ID of the load balancer.", .flag = LoadBalancerFlag}};
// Listener get and update: the load balancer as parent, and the listener by --id only, with no
// name form.
constexpr ArgDef kListener[] = {
    {.name = "LOAD_BALANCER_ID", .description = "ID of the load balancer.", .flag = LBParentFlag},
    {.name = "LISTENER_ID", .description = "ID of the listener.", .flag = ListenerFlag}};
// Listener delete: the listener argument is a slice, so several listeners of one load balancer can
// be deleted in one call.
constexpr ArgDef kListeners[] = {
    {.name = "LOAD_BALANCER_ID", .description = "ID of the load balancer.", .flag = LBParentFlag},
    {.name = "LISTENER_ID", .description = "ID of the listener.", .flag = ListenersFlag, .is_slice = true}};
// The positional order is load balancer, port, protocol. PROTOCOL takes its description from a
// function, so it follows the network feature.
constexpr ArgDef kNewListener[] = {
    {.name = "LOAD_BALANCER_ID", .description = "ID of the load balancer.", .flag = LoadBalancerFlag},
    {.name = "PORT", .description = "The listener port number. Range 1-65535.", .flag = ListenerPortFlag},
    {.name = "PROTOCOL", .flag = ListenerProtocolFlag, .description_of = ListenerProtocolUsage}};

// Create's other flags; port and protocol come through kNewListener instead.
constexpr FlagRef kListenerCreateFlags[] = {DefaultPoolFlag,      ConnectionLimitFlag, CertificateFlag,
                                            ListenerPoliciesFlag, AcceptProxyFlag,     OutputFormatFlags};
// Update offers port and protocol as optional, always-shown flags, since it has no positional
// slots for them.
constexpr FlagRef kListenerUpdateFlags[] = {ListenerNewProtocolFlag, ListenerNewPortFlag, DefaultPoolFlag,
                                            ConnectionLimitFlag,     CertificateFlag,     AcceptProxyFlag,
                                            OutputFormatFlags};

// Flag and value in one string, so it can be appended straight to an example line.
const char* const kCRN =
    "--certificate-instance-crn "
    "crn:v1:velmora:public:certonix:na-south:a/123456:b8866ea4-b8df-467e-801a-da1db7e020bf:certificate:"
    "78ff9c4c97d013fb2a95b21dddde7758";

std::vector<Example> ListenerCreateExamples() {
  // head stops where the protocol goes. This lets one example use https with the certificate while
  // base fixes http for the rest.
  const std::string head = LBFlagForm() ? "corvanecloud qv load-balancer-listener-create --id "
                                          "72251a2e-d6c5-42b4-97b0-b5f8e8d1f479 --port 443 --protocol "
                                        : "corvanecloud qv load-balancer-listener-create "
                                          "72251a2e-d6c5-42b4-97b0-b5f8e8d1f479 443 ";
  const std::string base = head + "http";
  // Each --policies example carries a note on the JSON fields it shows; the other examples carry
  // none.
  std::vector<Example> out{
      {base, {}},
      {head + "https " + kCRN, {}},
      {base + " --connection-limit 2000", {}},
      {base + " --default-pool 70294e14-4e61-11e8-bcf4-0242ac110004", {}},
      {base + " --policies '[{\"name\": \"my-policy\",\"priority\": 5, \"action\": \"reject\"}]'",
       {TranslateText("The priority of the policy can have a range of 1 to 10, where a lower value indicates a higher "
                      "priority. The possible values for action are \"forward\", \"redirect\", or \"reject\".")}},
      {base + " --policies '[{\"priority\": 5, \"action\": \"forward\", \"target\": {\"id\": "
              "\"70294e14-4e61-11e8-bcf4-0242ac110004\"}}]'",
       {TranslateText("When the action is \"forward\", the pool identity is required to specify which pool the load "
                      "balancer forwards the traffic to.")}},
      {base + " --policies '[{\"priority\": 5, \"action\": \"redirect\", \"target\": {\"http_status_code\": 301, "
              "\"url\": \"https://www.redirect.com\"}}]'",
       {TranslateText("When the action is \"redirect\", the \"url\" and \"http_status_code\" are required. Possible "
                      "values for \"http_status_code\" are \"301\", \"302\", \"303\", \"307\", or \"308\". The "
                      "\"url\" is the redirect target URL.")}},
      {base + " --policies '[{\"priority\": 5, \"action\": \"reject\", \"rules\": [{\"condition\": \"equals\", "
              "\"type\": \"header\", \"field\": \"My-app-header\", \"value\": \"value\"}]}]'",
       {TranslateText("Possible values for \"condition\" are \"contains\", \"equals\", or \"matches_regex\". Possible "
                      "values for \"type\" are \"header\", \"hostname\", or \"path\". \"field\" is an HTTP header "
                      "field that is applicable only to the \"header\" rule type. The \"value\" parameter is the "
                      "value to match the rule condition.")}},
      {base + " --output JSON", {}}};
  // Added last and only with LB_PROXY_PROTOCOL on, matching when AcceptProxyFlag is shown.
  if (IsFeatureEnabled("LB_PROXY_PROTOCOL")) out.push_back({base + " --accept-proxy-protocol true", {}});
  return out;
}

std::vector<Example> ListenerUpdateExamples() {
  // The flag form names the parent with --load-balancer-id and the listener with --id; the
  // positional form gives both IDs in that order.
  const std::string base = LBFlagForm() ? "corvanecloud qv load-balancer-listener-update --load-balancer-id "
                                          "72251a2e-d6c5-42b4-97b0-b5f8e8d1f479 --id "
                                          "72b27b5c-f4b0-48bb-b954-5becc7c1dcb3"
                                        : "corvanecloud qv load-balancer-listener-update "
                                          "72251a2e-d6c5-42b4-97b0-b5f8e8d1f479 72b27b5c-f4b0-48bb-b954-5becc7c1dcb3";
  std::vector<Example> out;
  // Each entry becomes one example after a space; the CRN entry already holds its own flag name.
  for (std::string rest : {std::string(kCRN), std::string("--connection-limit 2000"),
                           std::string("--default-pool 70294e14-4e61-11e8-bcf4-0242ac110004"),
                           std::string("--protocol https"), std::string("--port 222"), std::string("--output JSON")})
    out.push_back({base + " " + rest, {}});
  // As in create, this example appears only with proxy protocol support on.
  if (IsFeatureEnabled("LB_PROXY_PROTOCOL")) out.push_back({base + " --accept-proxy-protocol true", {}});
  return out;
}

// ---- policies and rules ----

QV_FLAG(PolicyFlag, GetIDNameFlag(TranslateText("ID of the policy."), TranslateText("Name of the policy."), true))
QV_FLAG(PoliciesFlag, GetIDNamesFlag(TranslateText("ID of the policy."), TranslateText("Name of the policy."), true))
QV_FLAG(PolicyParentFlag, GetIDNameFlag(TranslateText("ID of the policy."), TranslateText("Name of the policy."), true,
                                        "policy-id", "policy-name"))
QV_FLAG(PriorityFlag,
        Text("priority",
             TranslateText("Priority of the policy. Lower value indicates higher priority, for example: 5, range: "
                           "[1-10]"),
             true, true, "PRIORITY"))
QV_FLAG(NewPriorityFlag,
        Text("priority",
             TranslateText("Priority of the policy. Lower value indicates higher priority, for example: 5, range: "
                           "[1-10]"),
             false, true, "PRIORITY"))
QV_FLAG(ActionFlag,
        LBChoice("action", TranslateText("The policy action."), true, true, {"forward", "redirect", "reject"}, false))
QV_FLAG(PolicyNameFlag, LBText("name", TranslateText("The new name of the policy"), "NEW_NAME"))
QV_FLAG(PolicyNewNameFlag,
        LBText("name",
               TranslateText("The user-defined name for this policy. Policy names must be unique within the load "
                             "balancer listener."),
               "NEW_NAME"))
QV_FLAG(TargetIDFlag,
        LBText("target-id",
               TranslateText("The unique identifier for this load balancer pool that is specified with 'forward' "
                             "action."),
               "TARGET_ID"))
QV_FLAG(TargetCodeFlag,
        LBText("target-http-status-code",
               TranslateText("The HTTP status code in the redirect response, one of [301, 302, 303, 307, 308], "
                             "specified with 'redirect' action"),
               "TARGET_HTTP_STATUS_CODE"))
QV_FLAG(TargetURLFlag,
        LBText("target-url", TranslateText("The redirect target URL, specified with 'redirect' action"), "TARGET_URL"))
SyntaxFlagPtr MakeTargetGroup() {
  // The status code and URL are grouped Together and marked required inside their branch, so a
  // redirect target needs both.
  CompositeSyntaxFlag redirect;
  redirect.Flags = {TargetCodeFlag(), TargetURLFlag()};
  redirect.Relationship = FlagsRelationship::Together;
  redirect.Required = true;
  // As alternatives, a target is either --target-id or the redirect pair.
  return LBGroup({TargetIDFlag(), Box(std::move(redirect))}, FlagsRelationship::Alternatives);
}
// Used only by policy create; policy update lists the three target flags one by one, without this
// grouping.
QV_FLAG(TargetGroupFlag, MakeTargetGroup())
QV_FLAG(PolicyRulesFlag,
        LBChoice("rules",
                 TranslateText("LISTENER_POLICY_RULES_JSON | @LISTENER_POLICY_RULES_JSON_FILE, listener policy rules "
                               "in JSON or JSON file"),
                 false, true, {"LISTENER_POLICY_RULES_JSON", "@LISTENER_POLICY_RULES_JSON_FILE"}, true))

QV_FLAG(RuleFlag, GetIDOnlyFlag(TranslateText("ID of the rule."), true))
QV_FLAG(RulesFlag, GetIDsOnlyFlag(TranslateText("ID of the rule."), true))
std::vector<std::string> RuleTypes() {
  // The parameter route feature adds the query and body rule types to header, hostname and path.
  if (IsFeatureEnabled("LB_PARAMETER_ROUTE")) return {"header", "hostname", "path", "query", "body"};
  return {"header", "hostname", "path"};
}
std::string FieldUsage() {
  // The field usage follows the rule types on offer: with query and body present, the field is
  // required only for header.
  if (IsFeatureEnabled("LB_PARAMETER_ROUTE"))
    return TranslateText(
        "The HTTP field. This field is applicable to \"header\", \"query\", and \"body\" rule types. For rule type "
        "\"header\", this field is required. For rule types \"query\" or \"body\", this field is optional.");
  return TranslateText("HTTP header field. This field is applicable only to \"header\" rule type");
}
// Create passes required as true and update as false; either way the values stay out of the usage
// text.
SyntaxFlagPtr RuleConditionFlag(bool required) {
  return LBChoice("condition", TranslateText("The condition of the rule."), required, true,
                  {"contains", "equals", "matches_regex"}, true);
}
SyntaxFlagPtr RuleTypeFlag(bool required) {
  // The values come from RuleTypes when the flag is built, so they follow the parameter route
  // feature.
  return LBChoice("type", TranslateText("The type of the rule."), required, true, RuleTypes(), true);
}
SyntaxFlagPtr RuleValueFlag(bool required) {
  return Text("value", TranslateText("Value to match the rule condition."), required, true, "VALUE");
}
// Create requires condition, type and value; update takes the same three as optional.
QV_FLAG(NewConditionFlag, RuleConditionFlag(true))
QV_FLAG(NewTypeFlag, RuleTypeFlag(true))
QV_FLAG(NewValueFlag, RuleValueFlag(true))
QV_FLAG(ConditionFlag, RuleConditionFlag(false))
QV_FLAG(TypeFlag, RuleTypeFlag(false))
QV_FLAG(ValueFlag, RuleValueFlag(false))
QV_FLAG(FieldFlag, LBText("field", FieldUsage(), "FIELD"))

constexpr ArgDef kPolicyListener[] = {
    {.name = "LOAD_BALANCER_ID", .description = "ID of the load balancer.", .flag = LBParentFlag},
    {.name = "LISTENER_ID", .description = "ID of the listener.", .flag = ListenerParentFlag}};
// Policy get and update name the policy by its own ID-or-name flag, under the renamed load
// balancer and listener flags.
constexpr ArgDef kPolicy[] = {
    {.name = "LOAD_BALANCER_ID", .description = "ID of the load balancer.", .flag = LBParentFlag},
    {.name = "LISTENER_ID", .description = "ID of the listener.", .flag = ListenerParentFlag},
    {.name = "POLICY_ID", .description = "ID of the policy.", .flag = PolicyFlag}};
// Policy delete: several policies of one listener per call.
constexpr ArgDef kPolicies[] = {
    {.name = "LOAD_BALANCER_ID", .description = "ID of the load balancer.", .flag = LBParentFlag},
    {.name = "LISTENER_ID", .description = "ID of the listener.", .flag = ListenerParentFlag},
    {.name = "POLICY_ID", .description = "ID of the policy.", .flag = PoliciesFlag, .is_slice = true}};
// Rule get and update: the policy moves to its renamed --policy-id flag, so --id names the rule,
// as the rule update example shows.
constexpr ArgDef kRule[] = {
    {.name = "LOAD_BALANCER_ID", .description = "ID of the load balancer.", .flag = LBParentFlag},
    {.name = "LISTENER_ID", .description = "ID of the listener.", .flag = ListenerParentFlag},
    {.name = "POLICY_ID", .description = "ID of the policy.", .flag = PolicyParentFlag},
    {.name = "RULE_ID", .description = "ID of the rule.", .flag = RuleFlag}};
// Rule delete: the rule argument is a slice.
constexpr ArgDef kRules[] = {
    {.name = "LOAD_BALANCER_ID", .description = "ID of the load balancer.", .flag = LBParentFlag},
    {.name = "LISTENER_ID", .description = "ID of the listener.", .flag = ListenerParentFlag},
    {.name = "POLICY_ID", .description = "ID of the policy.", .flag = PolicyParentFlag},
    {.name = "RULE_ID", .description = "ID of the rule.", .flag = RulesFlag, .is_slice = true}};

// Policy create: priority and action are required, and the target flags go through
// TargetGroupFlag.
constexpr FlagRef kPolicyCreateFlags[] = {PriorityFlag,    ActionFlag,      PolicyNameFlag,
                                          TargetGroupFlag, PolicyRulesFlag, OutputFormatFlags};
// Policy update: every field is optional, and the target flags are not grouped here.
constexpr FlagRef kPolicyUpdateFlags[] = {PolicyNewNameFlag, NewPriorityFlag, TargetIDFlag,
                                          TargetCodeFlag,    TargetURLFlag,   OutputFormatFlags};
// Rule create requires condition, type and value, while field stays optional.
constexpr FlagRef kRuleCreateFlags[] = {NewConditionFlag, NewTypeFlag, NewValueFlag, FieldFlag, OutputFormatFlags};
constexpr FlagRef kRuleUpdateFlags[] = {ConditionFlag, TypeFlag, ValueFlag, FieldFlag, OutputFormatFlags};

// Shared by the policy create and update examples and translated where used.
const char* const kForwardPurpose =
    "When the action is \"forward\", the pool identity is required to specify which pool the load balancer forwards "
    "the traffic to.";
const char* const kRedirectPurpose =
    "When the action is \"redirect\", the \"url\" and \"http_status_code\" are required. Possible values for "
    "\"http_status_code\" are \"301\", \"302\", \"303\", \"307\", or \"308\". The \"url\" is the redirect target URL.";

// Five examples, one for each action plus JSON output; the first explains the priority range and
// the actions.
std::vector<Example> PolicyCreateExamples() {
  const std::string base = LBFlagForm() ? "corvanecloud qv load-balancer-listener-policy-create --load-balancer-id "
                                          "72251a2e-d6c5-42b4-97b0-b5f8e8d1f479 --listener-id "
                                          "72b27b5c-f4b0-48bb-b954-5becc7c1dcb3"
                                        : "corvanecloud qv load-balancer-listener-policy-create "
                                          "72251a2e-d6c5-42b4-97b0-b5f8e8d1f479 72b27b5c-f4b0-48bb-b954-5becc7c1dcb3";
  return {
      {base + " --name my-policy --action reject --priority 5",
       {TranslateText("The priority of the policy can have a range of 1 to 10, where a lower value indicates a higher "
                      "priority. The possible values for action are \"forward\", \"redirect\", or \"reject\".")}},
      {base + " --action forward --priority 2 --target-id 70294e14-4e61-11e8-bcf4-0242ac110004",
       {TranslateText(kForwardPurpose)}},
      {base + " --action redirect --priority 1 --target-http-status-code 301 --target-url 'https://www.redirect.com'",
       {TranslateText(kRedirectPurpose)}},
      {base + " --action reject --priority 4 --rules '[{\"condition\": \"equals\", \"type\": \"header\", \"field\": "
              "\"My-app-header\", \"value\": \"value\"}]'",
       {TranslateText("Possible values for \"condition\" are \"contains\", \"equals\", or \"matches_regex\". Possible "
                      "values for \"type\" are \"header\", \"hostname\", or \"path\". \"field\" is an HTTP header "
                      "field that is applicable only to the \"header\" rule type. The \"value\" parameter is the "
                      "value to match the rule condition.")}},
      {base + " --action reject --priority 3 --name my-policy --output JSON", {}}};
}

std::vector<Example> PolicyUpdateExamples() {
  // Three IDs: load balancer, listener and policy.
  const std::string base = LBFlagForm() ? "corvanecloud qv load-balancer-listener-policy-update --load-balancer-id "
                                          "72251a2e-d6c5-42b4-97b0-b5f8e8d1f479 --listener-id "
                                          "72b27b5c-f4b0-48bb-b954-5becc7c1dcb3 --id "
                                          "72b27b5c-f4b0-48bb-b954-5becc7c1dcb8"
                                        : "corvanecloud qv load-balancer-listener-policy-update "
                                          "72251a2e-d6c5-42b4-97b0-b5f8e8d1f479 72b27b5c-f4b0-48bb-b954-5becc7c1dcb3 "
                                          "72b27b5c-f4b0-48bb-b954-5becc7c1dcb8";
  return {{base + " --name my-policy --priority 5", {}},
          {base + " --target-id 70294e14-4e61-11e8-bcf4-0242ac110004", {TranslateText(kForwardPurpose)}},
          {base + " --target-http-status-code 301 --target-url 'https://www.redirect.com'",
           {TranslateText(kRedirectPurpose)}},
          {base + " --name my-policy --output JSON", {}}};
}

std::vector<Example> RuleCreateExamples() {
  // The positional form changes only how the three IDs are given; condition, type, field and value
  // are always flags.
  return {{LBFlagForm()
               ? "corvanecloud qv load-balancer-listener-policy-rule-create --load-balancer-id "
                 "72251a2e-d6c5-42b4-97b0-b5f8e8d1f479 --listener-id 72b27b5c-f4b0-48bb-b954-5becc7c1dcb3 --id "
                 "72b27b5c-f4b0-48bb-b954-5becc7c1dcb8 --condition equals --type header --field my-app-header "
                 "--value  match-value --output JSON"
               : "corvanecloud qv load-balancer-listener-policy-rule-create "
                 "72251a2e-d6c5-42b4-97b0-b5f8e8d1f479 72b27b5c-f4b0-48bb-b954-5becc7c1dcb3 "
                 "72b27b5c-f4b0-48bb-b954-5becc7c1dcb8 --condition equals --type header --field my-app-header "
                 "--value  match-value --output JSON",
           {}}};
}

std::vector<Example> RuleUpdateExamples() {
  return {{LBFlagForm()
               ? "corvanecloud qv load-balancer-listener-policy-rule-update --load-balancer-id "
                 "72251a2e-d6c5-42b4-97b0-b5f8e8d1f479 --listener-id 72b27b5c-f4b0-48bb-b954-5becc7c1dcb3 "
                 "--policy-id 72b27b5c-f4b0-48bb-b954-5becc7c1dcb8 --id 70294e14-4e61-11e8-bcf4-0242ac110004 "
                 "--condition equals --type header --field my-app-header --value  match-value --output JSON"
               : "corvanecloud qv load-balancer-listener-policy-rule-update "
                 "72251a2e-d6c5-42b4-97b0-b5f8e8d1f479 72b27b5c-f4b0-48bb-b954-5becc7c1dcb3 "
                 "72b27b5c-f4b0-48bb-b954-5becc7c1dcb8 70294e14-4e61-11e8-bcf4-0242ac110004 --condition equals "
                 "--type header --field my-app-header --value  match-value --output JSON",
           {}}};
}

// ---- pools and members ----

std::string PoolProtocolUsage() {
  // The network sentence names tcp only, as NLBAllowedValues does for kPoolProtocol.
  return WithNetwork(TextId("The pool protocol. Load balancers in the application family support tcp, http, https."),
                     TextId("Load balancers in the network family support tcp."));
}
std::string HealthTypeUsage() {
  // The network family's health types are tcp and http, the same set NLBAllowedValues gives for
  // kPoolHealthType.
  return WithNetwork(
      TextId("The health check protocol. Load balancers in the application family support tcp, http, https."),
      TextId("Load balancers in the network family support tcp, http."));
}
// Help text only: the ranges and the rule that the delay exceeds the timeout are stated here and
// not checked by this code.
constexpr const char* kDelayUsage = TextId(
    "The health check interval in seconds. The interval must be greater than the timeout value. Minimum: 2, maximum: "
    "60.");
constexpr const char* kRetriesUsage = TextId("The health check maximum retries. Minimum: 1, maximum: 10.");
constexpr const char* kTimeoutUsage = TextId("The health check timeout in seconds. Minimum: 1, maximum: 59.");

// The values come from PoolAlgorithms when the flag is built, and they are printed in the usage.
SyntaxFlagPtr AlgorithmFlag(bool required, bool shown) {
  return LBChoice("algorithm", TranslateText("The load balancing algorithm."), required, shown, PoolAlgorithms(),
                  false);
}
// hide_enums is set because the usage already names the protocols for each family.
SyntaxFlagPtr PoolProtocolFlag(bool required, bool shown) {
  return LBChoice("protocol", PoolProtocolUsage(), required, shown, {"https", "http", "tcp"}, true);
}
// Same values and hiding as the pool protocol flag, but with the health check usage.
SyntaxFlagPtr HealthTypeFlag(bool required, bool shown) {
  return LBChoice("health-type", HealthTypeUsage(), required, shown, {"https", "http", "tcp"}, true);
}
// The usage is translated here, so callers pass the kDelayUsage-style constants untranslated.
SyntaxFlagPtr HealthFlag(const char* name, const char* usage, bool required, bool shown, const char* value_template) {
  return LBInteger(name, TranslateText(usage), required, shown, value_template);
}
// Optional, bracketed, and shown only with LB_COOKIE_PERSISTENT on.
SyntaxFlagPtr CookieNameFlag() {
  GenericSyntaxFlag f =
      TextSyntaxFlag("session-persistence-cookie-name",
                     TranslateText("Session persistence cookie name. This is applicable only to 'app_cookie' type"),
                     false, IsFeatureEnabled("LB_COOKIE_PERSISTENT"), "SESSION_PERSISTENCE_COOKIE_NAME");
  f.ForceOptionalBracket = true;
  return Box(std::move(f));
}
// Create groups the type and cookie name as Together, and update as Alternatives. Update also
// forces brackets on the type when cookie persistence is on.
SyntaxFlagPtr SessionGroup(bool update) {
  const bool cookie = IsFeatureEnabled("LB_COOKIE_PERSISTENT");
  SyntaxFlagPtr type = LBChoice("session-persistence-type", TranslateText("The session persistence type."), false, true,
                                SessionPersistenceTypes(update), false, update && cookie);
  return LBGroup({type, CookieNameFlag()}, update ? FlagsRelationship::Alternatives : FlagsRelationship::Together);
}

// The pool's own ID-or-name flag, used where the pool is the last argument. Where a member
// follows, PoolParentFlag (--pool-id) takes its place.
QV_FLAG(PoolFlag, GetIDNameFlag(TranslateText("ID of the pool."), TranslateText("Name of the pool."), true))
QV_FLAG(PoolsFlag, GetIDNamesFlag(TranslateText("ID of the pool."), TranslateText("Name of the pool."), true))
QV_FLAG(PoolParentFlag, GetIDNameFlag(TranslateText("ID of the pool."), TranslateText("Name of the pool."), true,
                                      "pool-id", "pool-name"))
QV_FLAG(PoolNameFlag, GetNewNameFlag(TranslateText("Name of the pool."), false))
QV_FLAG(NewAlgorithmFlag, AlgorithmFlag(true, LBFlagForm()))
QV_FLAG(NewPoolProtocolFlag, PoolProtocolFlag(true, LBFlagForm()))
QV_FLAG(NewDelayFlag, HealthFlag("health-delay", kDelayUsage, true, LBFlagForm(), "DELAY"))
QV_FLAG(NewRetriesFlag, HealthFlag("health-max-retries", kRetriesUsage, true, LBFlagForm(), "RETRIES"))
QV_FLAG(NewTimeoutFlag, HealthFlag("health-timeout", kTimeoutUsage, true, LBFlagForm(), "TIMEOUT"))
QV_FLAG(NewHealthTypeFlag, HealthTypeFlag(true, LBFlagForm()))
QV_FLAG(UpdateAlgorithmFlag, AlgorithmFlag(false, true))
QV_FLAG(UpdatePoolProtocolFlag, PoolProtocolFlag(false, true))
QV_FLAG(UpdateHealthGroupFlag,
        LBGroup({HealthFlag("health-delay", kDelayUsage, false, true, "DELAY"),
                 HealthFlag("health-max-retries", kRetriesUsage, false, true, "RETRIES"),
                 HealthFlag("health-timeout", kTimeoutUsage, false, true, "TIMEOUT"), HealthTypeFlag(false, true)},
                FlagsRelationship::Together))
QV_FLAG(CreateURLFlag,
        LBText("health-monitor-url",
               TranslateText("The health check URL. This option is applicable only to http type of HEALTH_TYPE"),
               "URL"))
QV_FLAG(UpdateURLFlag,
        LBText("health-monitor-url",
               TranslateText("The health check URL. This option is applicable only to http type of --health-type"),
               "URL"))
QV_FLAG(MonitorPortFlag,
        LBInteger("health-monitor-port",
                  TranslateText("The health check port number. If specified, the specified ports in the server member "
                                "resources are overridden."),
                  false, true, "PORT"))
QV_FLAG(CreateSessionFlag, SessionGroup(false))
QV_FLAG(UpdateSessionFlag, SessionGroup(true))
QV_FLAG(ProxyProtocolFlag,
        LBChoice("proxy-protocol",
                 TranslateText("The proxy protocol setting for this pool. Only supported for application load "
                               "balancers."),
                 false, IsFeatureEnabled("LB_PROXY_PROTOCOL"), ProxyProtocolValues(), false))
QV_FLAG(PoolMembersFlag,
        LBChoice("members", TranslateText("MEMBERS_JSON|@MEMBERS_JSON_FILE, members in JSON or JSON file"), false, true,
                 {"MEMBERS_JSON", "@MEMBERS_JSON_FILE"}, true))
QV_FLAG(PoolNewNameFlag, LBText("name", TranslateText("The new name of the pool"), "NEW_NAME"))

QV_FLAG(MemberFlag, GetIDOnlyFlag(TranslateText("ID of the member."), true))
QV_FLAG(MembersFlag, GetIDsOnlyFlag(TranslateText("ID of the member."), true))
const char* const kTargetUsage = TextId(
    "The IP address of the pool member for load balancers in the application family, or the instance ID of the pool "
    "member for load balancers in the network family.");
// Used for the TARGET argument's description: with the network feature the text adds the instance
// ID form, otherwise it names only the IP address.
std::string MemberTargetDescription() {
  if (IsFeatureEnabled("NETWORK_LOADBALANCER")) return TranslateText(kTargetUsage);
  return TranslateText("The IP address of the pool member.");
}
// Member create's port is shown as a flag only in flag form; positionally it is the PORT argument.
QV_FLAG(MemberPortFlag,
        LBInteger("port", TranslateText("The port number of the running application in the server member."), true,
                  LBFlagForm(), ""))
QV_FLAG(MemberTargetFlag, Text("target", TranslateText(kTargetUsage), true, LBFlagForm()))
QV_FLAG(WeightFlag,
        LBInteger("weight",
                  TranslateText("Weight of the server member. This option is applicable only when the load balancer "
                                "algorithm of its pool is weighted_round_robin"),
                  false, true, "WEIGHT"))
QV_FLAG(MemberTargetsFlag,
        Alternatives({LBText("target-address", TranslateText("The IP address of the pool member"), "TARGET_ADDRESS"),
                      Text("target", TranslateText(kTargetUsage), false, IsFeatureEnabled("NETWORK_LOADBALANCER"),
                           "TARGET")}))
QV_FLAG(MemberNewPortFlag,
        LBInteger("port", TranslateText("The port number of the application that is running in the server member."),
                  false, true, "PORT"))
QV_FLAG(MemberSetFlag,
        LBChoice("members", TranslateText("MEMBERS_JSON|@MEMBERS_JSON_FILE, members in JSON or JSON file"), true, true,
                 {"MEMBERS_JSON", "@MEMBERS_JSON_FILE"}, true))

constexpr std::string_view kAlgorithmValues[] = {"round_robin", "weighted_round_robin", "least_connections"};
// Pool get and update: the renamed load balancer flag, then the pool by its own ID-or-name flag.
constexpr ArgDef kPool[] = {
    {.name = "LOAD_BALANCER_ID", .description = "ID of the load balancer.", .flag = LBParentFlag},
    {.name = "POOL_ID", .description = "ID of the pool.", .flag = PoolFlag}};
// Pool delete: the pool argument is a slice.
constexpr ArgDef kPools[] = {
    {.name = "LOAD_BALANCER_ID", .description = "ID of the load balancer.", .flag = LBParentFlag},
    {.name = "POOL_ID", .description = "ID of the pool.", .flag = PoolsFlag, .is_slice = true}};
// Pool create puts POOL_NAME first, then the load balancer under its own flag (--id in flag form),
// then six pool settings. ALGORITHM also lists its values through kAlgorithmValues.
constexpr ArgDef kNewPool[] = {
    {.name = "POOL_NAME", .description = "Name of the pool.", .flag = PoolNameFlag},
    {.name = "LOAD_BALANCER_ID", .description = "ID of the load balancer.", .flag = LoadBalancerFlag},
    {.name = "ALGORITHM",
     .description = "The load balancing algorithm.",
     .flag = NewAlgorithmFlag,
     .enums = kAlgorithmValues},
    {.name = "PROTOCOL", .flag = NewPoolProtocolFlag, .description_of = PoolProtocolUsage},
    {.name = "HEALTH_DELAY", .description = kDelayUsage, .flag = NewDelayFlag},
    {.name = "HEALTH_RETRIES", .description = kRetriesUsage, .flag = NewRetriesFlag},
    {.name = "HEALTH_TIMEOUT", .description = kTimeoutUsage, .flag = NewTimeoutFlag},
    {.name = "HEALTH_TYPE", .flag = NewHealthTypeFlag, .description_of = HealthTypeUsage}};
// Member list and the bulk update: the pool is the last argument here, so it uses its own flag and
// appears as --id in the bulk examples.
constexpr ArgDef kMemberPool[] = {
    {.name = "LOAD_BALANCER_ID", .description = "ID of the load balancer.", .flag = LBParentFlag},
    {.name = "POOL_ID", .description = "ID of the pool.", .flag = PoolFlag}};
// Single-member commands: the pool moves to --pool-id, and --id names the member.
constexpr ArgDef kMember[] = {
    {.name = "LOAD_BALANCER_ID", .description = "ID of the load balancer.", .flag = LBParentFlag},
    {.name = "POOL_ID", .description = "ID of the pool.", .flag = PoolParentFlag},
    {.name = "MEMBER_ID", .description = "ID of the member.", .flag = MemberFlag}};
// Member delete: several members of one pool per call.
constexpr ArgDef kMembers[] = {
    {.name = "LOAD_BALANCER_ID", .description = "ID of the load balancer.", .flag = LBParentFlag},
    {.name = "POOL_ID", .description = "ID of the pool.", .flag = PoolParentFlag},
    {.name = "MEMBER_ID", .description = "ID of the member.", .flag = MembersFlag, .is_slice = true}};
// Member create: both parents under renamed flags, then PORT and TARGET.
constexpr ArgDef kNewMember[] = {
    {.name = "LOAD_BALANCER_ID", .description = "ID of the load balancer.", .flag = LBParentFlag},
    {.name = "POOL_ID", .description = "ID of the pool.", .flag = PoolParentFlag},
    {.name = "PORT",
     .description = "The port number of the running application in the server member.",
     .flag = MemberPortFlag},
    {.name = "TARGET", .flag = MemberTargetFlag, .description_of = MemberTargetDescription}};

// Pool create flags beyond the eight positional inputs.
constexpr FlagRef kPoolCreateFlags[] = {CreateURLFlag,     MonitorPortFlag, CreateSessionFlag,
                                        ProxyProtocolFlag, PoolMembersFlag, OutputFormatFlags};
// Update offers every setting as an optional flag, with the four health settings grouped in
// UpdateHealthGroupFlag.
constexpr FlagRef kPoolUpdateFlags[] = {UpdateAlgorithmFlag, UpdateHealthGroupFlag,  UpdateURLFlag,
                                        MonitorPortFlag,     UpdatePoolProtocolFlag, UpdateSessionFlag,
                                        ProxyProtocolFlag,   PoolNewNameFlag,        OutputFormatFlags};
// Member create adds only the optional weight to its positional inputs.
constexpr FlagRef kMemberCreateFlags[] = {WeightFlag, OutputFormatFlags};
// Update picks the target by --target-address or by --target, which are alternatives.
constexpr FlagRef kMemberUpdateFlags[] = {MemberTargetsFlag, MemberNewPortFlag, WeightFlag, OutputFormatFlags};
// The bulk update requires --members.
constexpr FlagRef kMemberSetFlags[] = {MemberSetFlag, OutputFormatFlags};

// Member JSON for application pools: members addressed by IP, with weights. The unweighted
// variants below drop the weight key.
const char* const kAppMembers =
    "'[{\"port\": 80, \"target\": {\"address\": \"10.10.1.4\"}, \"weight\": 20}, {\"port\": 80, \"target\": "
    "{\"address\": \"10.240.0.6\"}, \"weight\": 30}]'";
// Network pools address members by instance ID instead of IP.
const char* const kNetMembers =
    "'[{\"port\": 80, \"target\": {\"id\": \"0736_63b9233c-812e-4d65-9ee3-fa61172afa37\"}, \"weight\": 20}, "
    "{\"port\": 80, \"target\": {\"id\": \"0716_4b30a833-6f10-46a9-a4b8-13871f3559b8\"}, \"weight\": 30}]'";
const char* const kAppMembersUnweighted =
    "'[{\"port\": 80, \"target\": {\"address\": \"10.10.1.4\"}}, {\"port\": 80, \"target\": {\"address\": "
    "\"10.240.0.6\"}}]'";
const char* const kNetMembersUnweighted =
    "'[{\"port\": 80, \"target\": {\"id\": \"0736_63b9233c-812e-4d65-9ee3-fa61172afa37\"}}, {\"port\": 80, "
    "\"target\": {\"id\": \"0716_4b30a833-6f10-46a9-a4b8-13871f3559b8\"}}]'";

std::vector<Example> PoolCreateExamples() {
  // The positional form gives the eight kNewPool inputs in order: name, load balancer, algorithm,
  // protocol, delay, retries, timeout and health type, so "20 2 5 http" are the four health
  // settings.
  const std::string base = LBFlagForm() ? "corvanecloud qv load-balancer-pool-create --name my-lb-pool --id "
                                          "72251a2e-d6c5-42b4-97b0-b5f8e8d1f479 --algorithm round_robin --protocol "
                                          "http --health-delay 20 --health-max-retries 2 --health-timeout 5 "
                                          "--health-type http"
                                        : "corvanecloud qv load-balancer-pool-create my-lb-pool "
                                          "72251a2e-d6c5-42b4-97b0-b5f8e8d1f479 round_robin http 20 2 5 http";
  // Both member JSON forms appear whether or not the network feature is on.
  std::vector<Example> out{
      {base, {}},
      {base + " --health-monitor-url / --health-monitor-port 4001", {}},
      {base + " --session-persistence-type source_ip --output JSON", {}},
      {base + " --members " + kAppMembers, {TranslateText("Create application load balancer pool with members")}},
      {base + " --members " + kNetMembers, {TranslateText("Create network load balancer pool with members")}}};
  // Added only with proxy protocol support on.
  if (IsFeatureEnabled("LB_PROXY_PROTOCOL")) out.push_back({base + " --proxy-protocol v1", {}});
  // The cookie example pairs app_cookie with the cookie name, the combination the create group
  // puts Together.
  if (IsFeatureEnabled("LB_COOKIE_PERSISTENT"))
    out.push_back(
        {base + " --session-persistence-type app_cookie --session-persistence-cookie-name my-cookie-name", {}});
  return out;
}

std::vector<Example> PoolUpdateExamples() {
  // The flag form names the parent by --load-balancer-id and the pool by --id.
  const std::string base = LBFlagForm() ? "corvanecloud qv load-balancer-pool-update --load-balancer-id "
                                          "72251a2e-d6c5-42b4-97b0-b5f8e8d1f479 --id "
                                          "72b27b5c-f4b0-48bb-b954-5becc7c1dcb3"
                                        : "corvanecloud qv load-balancer-pool-update "
                                          "72251a2e-d6c5-42b4-97b0-b5f8e8d1f479 72b27b5c-f4b0-48bb-b954-5becc7c1dcb3";
  std::vector<Example> out;
  // One example per setting, each appended after a space.
  for (const char* rest :
       {"--algorithm round_robin", "--health-delay 20 --health-max-retries 2 --health-timeout 5 --health-type http",
        "--health-monitor-url / --health-monitor-port 4001", "--session-persistence-type source_ip", "--protocol http",
        "--name lb-rule-name --output JSON"})
    out.push_back({base + " " + rest, {}});
  // Gated like ProxyProtocolFlag's visibility.
  if (IsFeatureEnabled("LB_PROXY_PROTOCOL")) out.push_back({base + " --proxy-protocol v2", {}});
  if (IsFeatureEnabled("LB_COOKIE_PERSISTENT"))
    out.push_back(
        {base + " --session-persistence-type app_cookie --session-persistence-cookie-name my-cookie-name", {}});
  return out;
}

// The positional load balancer and pool IDs shared by the member examples.
const char* const kExampleLBPool = "72251a2e-d6c5-42b4-97b0-b5f8e8d1f479 72b27b5c-f4b0-48bb-b954-5becc7c1dcb3";
std::string MemberBase(const char* command, const char* pool_flag) {
  // Positional form: the command followed by both IDs.
  if (!LBFlagForm()) return std::string("corvanecloud qv ") + command + " " + kExampleLBPool;
  // Flag form: the load balancer by --load-balancer-id and the pool by pool_flag. That is
  // --pool-id for single members (kNewMember, kMember) and --id for the bulk update (kMemberPool).
  return std::string("corvanecloud qv ") + command + " --load-balancer-id 72251a2e-d6c5-42b4-97b0-b5f8e8d1f479 " +
         pool_flag + " 72b27b5c-f4b0-48bb-b954-5becc7c1dcb3";
}

std::vector<Example> MemberCreateExamples() {
  const std::string base = MemberBase("load-balancer-pool-member-create", "--pool-id");
  auto line = [&](const char* port, const char* target) {
    return LBFlagForm() ? base + " --port " + port + " --target " + target : base + " " + port + " " + target;
  };
  std::vector<Example> out{{line("3000", "192.168.100.5"), {}}};
  // The instance ID target is shown only when network load balancers are offered.
  if (IsFeatureEnabled("NETWORK_LOADBALANCER"))
    out.push_back({line("3000", "9e692608-3b3a-4cfb-9f46-efb6b711876d"), {}});
  // The last example adds weight and JSON output to the first.
  out.push_back({line("3000", "192.168.100.5") + " --weight 100 --output JSON", {}});
  return out;
}

std::vector<Example> MemberUpdateExamples() {
  // Adds the member ID, by --id in flag form or bare in positional form.
  const std::string base = MemberBase("load-balancer-pool-member-update", "--pool-id") +
                           (LBFlagForm() ? " --id " : " ") + "72b27b5c-f4b0-48bb-b954-5becc7c1dcb8";
  std::vector<Example> out;
  // The --target examples appear only with the network feature, because the --target alternative
  // is hidden otherwise.
  if (IsFeatureEnabled("NETWORK_LOADBALANCER")) {
    out.push_back({base + " --target 192.168.100.5 --port 3001", {}});
    out.push_back({base + " --target 9e692608-3b3a-4cfb-9f46-efb6b711876d --port 3001", {}});
  }
  // --target-address is always offered, so these two examples always appear.
  out.push_back({base + " --target-address 192.168.100.5 --port 3001", {}});
  out.push_back({base + " --target-address 192.168.100.5 --port 3001 --weight 100 --output JSON", {}});
  return out;
}

std::vector<Example> MembersSetExamples() {
  // The bulk update names the pool with --id. The four examples cover both families, with and
  // without weights.
  const std::string base = MemberBase("load-balancer-pool-members-update", "--id") + " --members ";
  return {{base + kAppMembers, {TranslateText("Update application load balancer pool members")}},
          {base + kAppMembersUnweighted,
           {TranslateText("Update application load balancer pool members without weight property")}},
          {base + kNetMembers, {TranslateText("Update network load balancer pool members")}},
          {base + kNetMembersUnweighted,
           {TranslateText("Update network load balancer pool members without weight property")}}};
}

// ---- the tree ----

constexpr CommandDef kRuleCommands[] = {
    {.name = "list",
     .description = "List all load balancer policy rules",
     .aliases = {"lb-lprs"},
     .args = kPolicy,
     .flags = kOutputFlags,
     .action = Call<&Load::PolicyRulesList>},
    {.name = "get",
     .description = "List single load balancer policy rule",
     .aliases = {"lb-lpr"},
     .args = kRule,
     .flags = kOutputFlags,
     .action = Call<&Load::PolicyRule>},
    {.name = "create",
     .description = "Create a load balancer listener policy rule",
     .aliases = {"lb-lprc"},
     .args = kPolicy,
     .flags = kRuleCreateFlags,
     .examples_of = RuleCreateExamples,
     .action = Call<&Load::PolicyRuleCreate>},
    {.name = "update",
     .description = "Update a rule of a load balancer listener policy",
     .aliases = {"lb-lpru"},
     .args = kRule,
     .flags = kRuleUpdateFlags,
     .examples_of = RuleUpdateExamples,
     .action = Call<&Load::PolicyRuleUpdate>},
    {.name = "delete",
     .description = "Delete policies from a load balancer listener",
     .aliases = {"lb-lprd"},
     .args = kRules,
     .flags = kDeleteFlags,
     .action = Call<&Load::PolicyRuleDelete>},
};

// Policy commands; the rule subtree nests under policy.
constexpr CommandDef kPolicyCommands[] = {
    {.name = "list",
     .description = "List all load balancer policies",
     .aliases = {"lb-lps"},
     .args = kListener,
     .flags = kOutputFlags,
     .action = Call<&Load::PoliciesList>},
    {.name = "get",
     .description = "View details of load balancer listener policy",
     .aliases = {"lb-lp"},
     .args = kPolicy,
     .flags = kOutputFlags,
     .action = Call<&Load::ListenerPolicyGet>},
    {.name = "create",
     .description = "Create a load balancer listener policy",
     .aliases = {"lb-lpc"},
     .args = kPolicyListener,
     .flags = kPolicyCreateFlags,
     .examples_of = PolicyCreateExamples,
     .action = Call<&Load::ListenerPolicyCreate>},
    {.name = "update",
     .description = "Update a policy of a load balancer listener",
     .aliases = {"lb-lpu"},
     .args = kPolicy,
     .flags = kPolicyUpdateFlags,
     .examples_of = PolicyUpdateExamples,
     .action = Call<&Load::ListenerPolicySet>},
    {.name = "delete",
     .description = "Delete policies from a load balancer listener",
     .aliases = {"lb-lpd"},
     .args = kPolicies,
     .flags = kDeleteFlags,
     .action = Call<&Load::ListenerPolicyDelete>},
    {.name = "rule", .subcommands = kRuleCommands},
};

// Listener commands. Policy nests here, so a rule sits four levels below load-balancer.
constexpr CommandDef kListenerCommands[] = {
    {.name = "list",
     .description = "List all load balancer listeners",
     .aliases = {"lb-ls"},
     .args = kListenerLB,
     .flags = kOutputFlags,
     .action = Call<&Load::ListenersList>},
    {.name = "get",
     .description = "View details of a load balancer listener",
     .aliases = {"lb-l"},
     .args = kListener,
     .flags = kOutputFlags,
     .action = Call<&Load::ListenerGet>},
    {.name = "create",
     .description = "Create a load balancer listener",
     .aliases = {"lb-lc"},
     .args = kNewListener,
     .flags = kListenerCreateFlags,
     .examples_of = ListenerCreateExamples,
     .action = Call<&Load::ListenersCreate>},
    {.name = "update",
     .description = "Update a load balancer listener",
     .aliases = {"lb-lu"},
     .args = kListener,
     .flags = kListenerUpdateFlags,
     .examples_of = ListenerUpdateExamples,
     .action = Call<&Load::ListenersSet>},
    {.name = "delete",
     .description = "Delete load balancer listeners",
     .aliases = {"lb-ld"},
     .args = kListeners,
     .flags = kDeleteFlags,
     .action = Call<&Load::ListenersDelete>},
    {.name = "policy", .subcommands = kPolicyCommands},
};

// Single-member commands under pool member.
constexpr CommandDef kMemberCommands[] = {
    {.name = "list",
     .description = "List all the members of a load balancer pool",
     .aliases = {"lb-pms"},
     .args = kMemberPool,
     .flags = kOutputFlags,
     .action = Call<&Load::MembersList>},
    {.name = "get",
     .description = "View details of load balancer pool member",
     .aliases = {"lb-pm"},
     .args = kMember,
     .flags = kOutputFlags,
     .action = Call<&Load::MemberGet>},
    {.name = "create",
     .description = "Create a load balancer pool member",
     .aliases = {"lb-pmc"},
     .args = kNewMember,
     .flags = kMemberCreateFlags,
     .examples_of = MemberCreateExamples,
     .action = Call<&Load::MemberCreate>},
    {.name = "update",
     .description = "Update a member of a load balancer pool",
     .aliases = {"lb-pmu"},
     .args = kMember,
     .flags = kMemberUpdateFlags,
     .examples_of = MemberUpdateExamples,
     .action = Call<&Load::MemberSet>},
    {.name = "delete",
     .description = "Delete members from a load balancer pool",
     .aliases = {"lb-pmd"},
     .args = kMembers,
     .flags = kDeleteFlags,
     .action = Call<&Load::MemberDelete>},
};

// The plural members node holds only the bulk update.
constexpr CommandDef kMembersCommands[] = {
    {.name = "update",
     .description = "Update members of the load balancer pool",
     .aliases = {"lb-pmsu"},
     .args = kMemberPool,
     .flags = kMemberSetFlags,
     .examples_of = MembersSetExamples,
     .action = Call<&Load::MembersSet>},
};

// Pool list reuses kListenerLB, which takes the load balancer as its only argument.
constexpr CommandDef kPoolCommands[] = {
    {.name = "list",
     .description = "List all pools of a load balancer",
     .aliases = {"lb-ps"},
     .args = kListenerLB,
     .flags = kOutputFlags,
     .action = Call<&Load::PoolsList>},
    {.name = "get",
     .description = "View details of a load balancer pool",
     .aliases = {"lb-p"},
     .args = kPool,
     .flags = kOutputFlags,
     .action = Call<&Load::PoolGet>},
    {.name = "create",
     .description = "Create a load balancer pool",
     .aliases = {"lb-pc"},
     .args = kNewPool,
     .flags = kPoolCreateFlags,
     .examples_of = PoolCreateExamples,
     .action = Call<&Load::PoolsCreate>},
    {.name = "update",
     .description = "Update a pool of a load balancer",
     .aliases = {"lb-pu"},
     .args = kPool,
     .flags = kPoolUpdateFlags,
     .examples_of = PoolUpdateExamples,
     .action = Call<&Load::PoolsSet>},
    {.name = "delete",
     .description = "Delete pools from a load balancer",
     .aliases = {"lb-pd"},
     .args = kPools,
     .flags = kDeleteFlags,
     .action = Call<&Load::PoolsDelete>},
    {.name = "members", .subcommands = kMembersCommands},
    {.name = "member", .subcommands = kMemberCommands},
};

// Both profile commands run when typed but are never shown in help, and their node exists only
// with the network feature.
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

// The load balancer's own commands, followed by the pool and listener subtrees and the
// feature-gated profile subtree.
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
    {.name = "pool", .subcommands = kPoolCommands},
    {.name = "listener", .subcommands = kListenerCommands},
    {.name = "profile", .subcommands = kProfileCommands, .when = kNLB},
};

// The root node, filed under the Network category.
constexpr CommandDef kLoadBalancerTree[] = {
    {.name = "load-balancer", .category = Category::Network, .subcommands = kLoadBalancerCommands}};

}  // namespace

// constinit makes the family constant-initialized, so it is ready before any dynamic
// initialization reads it.
constinit const plugin::core::Family kLoadBalancerFamily = {"load-balancer",
                                                            plugin::definitions::Pack<kLoadBalancerTree>};

}  // namespace qv::commands::load_balancers

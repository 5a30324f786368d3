// The pool commands: list, get, create, update and the sequential delete.
#include "client/load_balancers/load_balancers.hpp"
#include "commands/common/display.hpp"
#include "commands/common/json_input.hpp"
#include "commands/common/name_lookup.hpp"
#include "commands/common/params.hpp"
#include "commands/load_balancers/display.hpp"
#include "commands/load_balancers/load_balancers.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/errors/errors.hpp"
#include "plugin/featureflag/featureflag.hpp"
#include "plugin/utils/utils.hpp"
#include "sdk/terminal/ui.hpp"
#include "support/ascii.hpp"

namespace qv::commands::load_balancers {

namespace {

using common::ProgressFields;
using plugin::FailWithError;
using plugin::TranslateText;
using plugin::definitions::CheckOutputFormat;
using plugin::errors::InvalidUsageError;

// PoolsSet counts how many of these four flags are set, to enforce the rule that all four are
// given or none.
const char* const kHealthFlags[] = {"health-delay", "health-max-retries", "health-timeout", "health-type"};

// Checks a lower-cased value against `values` when it is given.
Result<void> CheckGiven(const std::vector<std::string>& values, const std::string& value, const std::string& name) {
  // An empty value counts as not given and passes. This includes a flag explicitly set to "".
  // Otherwise ValidateEnum checks the value against the list, naming the input by `name`.
  if (value.empty()) return {};
  return common::ValidateEnum(values, value, name, "");
}

// Used by create and update when the load balancer is a network one and any --proxy-protocol value
// was given, even "disabled".
Error ProxyNotForNetwork(UI& ui) {
  return FailWithError(TranslateText("Option {{.ArgFlagName}} is not supported for network load balancer",
                                     {{"ArgFlagName", "proxy-protocol"}}),
                       ui);
}

// The members of --members: the JSON text itself or the file it names after "@".
Result<models::LoadBalancerPoolMemberPrototypeArray> PoolMembersOf(const InvocationContext& ctx, UI& ui) {
  return common::DecodeJSONOrFile<models::LoadBalancerPoolMemberPrototypeArray>(
      ctx.String("members"), TranslateText("Unable to unmarshal members json: %s"), ui);
}

// A cookie name takes effect with the app_cookie type only, which the switch
// LB_COOKIE_PERSISTENT offers: without it the name is refused, never sent beside
// source_ip nor left out without a word.
Result<void> CheckCookieNameOffered(const InvocationContext& ctx) {
  // The check passes when the LB_COOKIE_PERSISTENT switch is on or no cookie name was given. It
  // runs the same way for create and update.
  if (plugin::IsFeatureEnabled("LB_COOKIE_PERSISTENT") || ctx.String("session-persistence-cookie-name").empty())
    return {};
  return Fail(InvalidUsageError(
      TranslateText("--session-persistence-cookie-name needs the session persistence type app_cookie, which is not "
                    "offered: the feature switch LB_COOKIE_PERSISTENT is off.")));
}

}  // namespace

// The list is built once as a function-local static and returned by reference. Its values are
// lower-case, so callers lower the input before checking it.
const std::vector<std::string>& PoolAlgorithms() {
  static const std::vector<std::string> values = {"round_robin", "weighted_round_robin", "least_connections"};
  return values;
}

const std::vector<std::string>& ProxyProtocolValues() {
  static const std::vector<std::string> values = {"disabled", "v1", "v2"};
  return values;
}

// A new list is built on every call, so the feature switch is read each time. For example, with
// the switch off and update true the result is {"source_ip", "none"}; with the switch on and
// update false it is {"source_ip", "http_cookie", "app_cookie"}.
std::vector<std::string> SessionPersistenceTypes(bool update) {
  std::vector<std::string> out{"source_ip"};
  if (plugin::IsFeatureEnabled("LB_COOKIE_PERSISTENT")) out.insert(out.end(), {"http_cookie", "app_cookie"});
  if (update) out.push_back("none");
  return out;
}

// Needs only the load balancer ID. The result is shown like the other lists, through a pointer to
// the Pools member.
Result<void> Load::PoolsList(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto id = GetLoadBalancerID(ctx);
  if (!id) return Fail(id.error());
  ui_.Verbose(TranslateText(
      "Listing pools of load balancer {{.LoadBalancerID}} under account {{.AccountName}} as user {{.Username}}...",
      ProgressFields(context_, *config_, true, {{"LoadBalancerID", *id}})));
  client::load_balancers::InLoadBalancerParams params;
  params.LoadBalancerID = *id;
  auto listed = client_->ListLoadBalancerPools(params);
  if (!listed) return Fail(common::FailedTo(TranslateText("Failed to list pools."), listed.error(), ui_));
  return ShowItems(ui_, *format == "JSON", listed->Payload, &models::LoadBalancerPoolCollection::Pools,
                   TranslateText("No pools were found."), PrintPools);
}

// Resolves the load balancer and pool IDs and uses the first value of each.
Result<void> Load::PoolGet(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto ids = GetLBAndPoolIDs(ctx, false);
  if (!ids) return Fail(ids.error());
  client::load_balancers::LoadBalancerItemParams params;
  params.LoadBalancerID = (*ids)[0][0];
  params.ID = (*ids)[1][0];
  ui_.Verbose(TranslateText(
      "Getting pool {{.PoolID}} of load balancer {{.LoadBalancerID}} under account {{.AccountName}} as user "
      "{{.Username}}...",
      ProgressFields(context_, *config_, true, {{"PoolID", params.ID}, {"LoadBalancerID", params.LoadBalancerID}})));
  auto got = client_->GetLoadBalancerPool(params);
  if (!got) return Fail(common::FailedTo(TranslateText("Failed to get pool."), got.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", got->Payload, PrintPool);
}

// Each ResolveInputs entry takes a positional argument or its flag. (*in)[i] follows the order of
// the entries: 0 name, 1 load balancer, 2 algorithm, 3 protocol, 4 to 6 the health numbers, 7
// health type. Reordering the entries shifts every index below.
Result<void> Load::PoolsCreate(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto in = common::ResolveInputs(
      ctx, context_, ui_,
      {{.ArgName = "POOL_NAME", .NameFlag = "name", .IsFlagOptional = true},
       {.ResourceType = common::kLoadBalancer, .ArgName = "LOAD_BALANCER_ID", .IDFlag = "id", .NameFlag = "n"},
       {.ArgName = "ALGORITHM", .NameFlag = "algorithm"},
       {.ArgName = "PROTOCOL", .NameFlag = "protocol"},
       {.ArgName = "HEALTH_DELAY", .NameFlag = "health-delay"},
       {.ArgName = "HEALTH_RETRIES", .NameFlag = "health-max-retries"},
       {.ArgName = "HEALTH_TIMEOUT", .NameFlag = "health-timeout"},
       {.ArgName = "HEALTH_TYPE", .NameFlag = "health-type"}});
  if (!in) return Fail(in.error());
  const std::string name = (*in)[0][0];
  const std::string lb_id = (*in)[1][0];
  // Whether the load balancer is a network one must be known first, because the protocol, health
  // type and proxy checks below depend on it.
  auto network = IsNLB(lb_id);
  if (!network) return Fail(network.error());
  // The value is lower-cased before the check and is sent lower-cased. For example, "Round_Robin"
  // passes and goes out as "round_robin".
  const std::string algorithm = AsciiLower((*in)[2][0]);
  if (auto r = CheckGiven(PoolAlgorithms(), algorithm, InputName(ctx, "ALGORITHM", "algorithm")); !r)
    return Fail(r.error());
  const std::string protocol = AsciiLower((*in)[3][0]);
  if (auto r = ValidateNLBEnum(kPoolProtocol, protocol, *network, InputName(ctx, "PROTOCOL", "protocol")); !r)
    return Fail(r.error());
  // Each health number is parsed from its resolved input and has its own error text. The first bad
  // value stops the command.
  auto delay = IntegerInput(ctx, (*in)[4][0], "health-delay", TranslateText("Health delay should be a number."));
  if (!delay) return Fail(delay.error());
  auto retries =
      IntegerInput(ctx, (*in)[5][0], "health-max-retries", TranslateText("Health retries should be a number."));
  if (!retries) return Fail(retries.error());
  auto timeout = IntegerInput(ctx, (*in)[6][0], "health-timeout", TranslateText("Health timeout should be a number."));
  if (!timeout) return Fail(timeout.error());
  const std::string type = AsciiLower((*in)[7][0]);
  const std::string type_name = InputName(ctx, "HEALTH_TYPE", "health-type");
  if (auto r = ValidateNLBEnum(kPoolHealthType, type, *network, type_name); !r) return Fail(r.error());
  // When a monitor URL is given, the health type must also pass the table for types that allow a
  // URL, on top of the general health type check above.
  if (ctx.IsSet("health-monitor-url"))
    if (auto r = ValidateNLBEnum(kPoolHealthTypeWithURL, type, *network, type_name); !r) return Fail(r.error());
  const std::string persistence = AsciiLower(ctx.String("session-persistence-type"));
  if (auto r = CheckGiven(SessionPersistenceTypes(false), persistence, "session-persistence-type"); !r)
    return Fail(r.error());
  // The cookie-name check runs after the persistence type check and before the proxy checks.
  if (auto r = CheckCookieNameOffered(ctx); !r) return Fail(r.error());
  const std::string proxy = AsciiLower(ctx.String("proxy-protocol"));
  if (auto r = CheckGiven(ProxyProtocolValues(), proxy, "proxy-protocol"); !r) return Fail(r.error());
  // The proxy value is checked against the list first, so an unknown value reports that error even
  // on a network load balancer.
  if (*network && !proxy.empty()) return Fail(ProxyNotForNetwork(ui_));
  ui_.Verbose(TranslateText(
      "Creating pool {{.PoolName}} of load balancer {{.LoadBalancerID}} under account {{.AccountName}} as user "
      "{{.Username}}...",
      ProgressFields(context_, *config_, false, {{"PoolName", name}, {"LoadBalancerID", lb_id}})));

  client::load_balancers::CreateLoadBalancerPoolParams params;
  params.LoadBalancerID = lb_id;
  models::LoadBalancerPoolPrototype& body = params.Body.emplace();
  body.Name = name;
  body.Algorithm = algorithm;
  body.Protocol = protocol;
  // A health monitor is always sent on create. Port and URL path are copied whether or not their
  // flags were given.
  auto& monitor = body.HealthMonitor.emplace();
  monitor.Delay = *delay;
  monitor.MaxRetries = *retries;
  monitor.Timeout = *timeout;
  monitor.Type = type;
  monitor.Port = ctx.Int64("health-monitor-port");
  monitor.URLPath = ctx.String("health-monitor-url");
  // Session persistence is sent only when --session-persistence-type is set. A cookie name given
  // without a type is not sent on create.
  if (ctx.IsSet("session-persistence-type")) {
    auto& session = body.SessionPersistence.emplace();
    session.Type = persistence;
    session.CookieName = ctx.String("session-persistence-cookie-name");
  }
  body.ProxyProtocol = proxy;
  // Members are decoded only when --members is set. A decode error stops the command before the
  // request.
  if (ctx.IsSet("members")) {
    auto members = PoolMembersOf(ctx, ui_);
    if (!members) return Fail(members.error());
    body.Members = std::move(*members);
  }
  auto created = client_->CreateLoadBalancerPool(params);
  if (!created) return Fail(common::FailedTo(TranslateText("Failed to create pool."), created.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", created->Payload, PrintPool);
}

// Checks run in this order: format, IDs, network check, algorithm, protocol, the health
// all-or-none rule, health type, type with URL, and at least one flag. All of them come before any
// patch field is filled.
Result<void> Load::PoolsSet(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto ids = GetLBAndPoolIDs(ctx, false);
  if (!ids) return Fail(ids.error());
  client::load_balancers::UpdateLoadBalancerPoolParams params;
  params.LoadBalancerID = (*ids)[0][0];
  params.ID = (*ids)[1][0];
  auto network = IsNLB(params.LoadBalancerID);
  if (!network) return Fail(network.error());
  const std::string algorithm = AsciiLower(ctx.String("algorithm"));
  if (auto r = CheckGiven(PoolAlgorithms(), algorithm, "algorithm"); !r) return Fail(r.error());
  const std::string protocol = AsciiLower(ctx.String("protocol"));
  if (!protocol.empty())
    if (auto r = ValidateNLBEnum(kPoolProtocol, protocol, *network, "protocol"); !r) return Fail(r.error());
  // Counts the set health flags. For example, --health-delay and --health-timeout alone give 2,
  // which is rejected; 0 and 4 pass.
  int health_flags = 0;
  for (const char* flag : kHealthFlags) health_flags += ctx.IsSet(flag) ? 1 : 0;
  if (health_flags != 0 && health_flags != 4)
    return Fail(InvalidUsageError(TranslateText(
        "Either all of --health-delay, --health-max-retries, --health-type, --health-timeout should be set, or "
        "neither.")));
  const std::string type = AsciiLower(ctx.String("health-type"));
  if (!type.empty())
    if (auto r = ValidateNLBEnum(kPoolHealthType, type, *network, "health-type"); !r) return Fail(r.error());
  const bool url_given = ctx.IsSet("health-monitor-url");
  if (url_given && !type.empty())
    if (auto r = ValidateNLBEnum(kPoolHealthTypeWithURL, type, *network, "health-type"); !r) return Fail(r.error());
  // Placed after the value checks, so a bad value reports its own error before the "at least one"
  // message.
  if (!common::AnyFlagGiven(ctx))
    return Fail(InvalidUsageError(TranslateText("Please pass at least one of the flags.")));
  models::LoadBalancerPoolPatch& patch = params.Body.emplace();
  patch.Algorithm = algorithm;
  patch.Protocol = protocol;
  patch.Name = ctx.String("name");
  const std::string proxy = AsciiLower(ctx.String("proxy-protocol"));
  if (auto r = CheckGiven(ProxyProtocolValues(), proxy, "proxy-protocol"); !r) return Fail(r.error());
  patch.ProxyProtocol = proxy;
  // The proxy check runs after the patch has been filled, so a failure here just drops the patch
  // with no request sent.
  if (*network && !proxy.empty()) return Fail(ProxyNotForNetwork(ui_));

  // The pool as it is, read at most once, for the settings an update keeps.
  std::optional<models::LoadBalancerPool> current;
  // Captures current and params by reference. The first call fetches the pool and later calls
  // reuse it, so the health monitor code and UpdateSessionPersistence together cost at most one
  // GET. A missing payload becomes an empty pool, so every field reads as absent.
  auto read_pool = [&]() -> Result<const models::LoadBalancerPool*> {
    if (!current) {
      client::load_balancers::LoadBalancerItemParams get;
      get.LoadBalancerID = params.LoadBalancerID;
      get.ID = params.ID;
      auto got = client_->GetLoadBalancerPool(get);
      if (!got) return Fail(common::FailedTo(TranslateText("Failed to get pool."), got.error(), ui_));
      current = got->Payload.value_or(models::LoadBalancerPool{});
    }
    return &*current;
  };
  // A monitor is sent when all four health flags, a URL or a port is given. Any of these replaces
  // the whole monitor object in the patch.
  if (health_flags == 4 || url_given || ctx.IsSet("health-monitor-port")) {
    auto& monitor = patch.HealthMonitor.emplace();
    // With all four flags given, the values come straight from the flags and the current pool is
    // not read.
    if (health_flags == 4) {
      monitor.Delay = ctx.Int64("health-delay");
      monitor.MaxRetries = ctx.Int64("health-max-retries");
      monitor.Timeout = ctx.Int64("health-timeout");
      monitor.Type = type;
    } else {
      // A new URL or port alone keeps the rest of the pool's health monitor.
      auto pool = read_pool();
      if (!pool) return Fail(pool.error());
      // A pool with no monitor gives the empty template, so delay, retries and timeout become 0
      // and the type becomes empty.
      const auto& now = (*pool)->HealthMonitor.value_or(models::LoadBalancerPoolHealthMonitorTemplate{});
      monitor.Delay = now.Delay.value_or(0);
      monitor.MaxRetries = now.MaxRetries.value_or(0);
      monitor.Timeout = now.Timeout.value_or(0);
      monitor.Type = AsciiLower(now.Type.value_or(""));
      // The stored type is lower-cased and, when a new URL is given, checked against the URL
      // table. For example, a stored "TCP" becomes "tcp", and the command fails if that table
      // rejects "tcp".
      if (url_given && !monitor.Type->empty())
        if (auto r = ValidateNLBEnum(kPoolHealthTypeWithURL, *monitor.Type, *network, "health-type"); !r)
          return Fail(r.error());
    }
    // Port and URL path are copied in both branches, even when unset, so they always take the flag
    // values.
    monitor.Port = ctx.Int64("health-monitor-port");
    monitor.URLPath = ctx.String("health-monitor-url");
  }
  // Shares read_pool with the monitor code above, so the pool is still fetched at most once.
  if (auto r = UpdateSessionPersistence(ctx, read_pool, patch); !r) return Fail(r.error());
  ui_.Verbose(TranslateText(
      "Updating pool {{.PoolID}} of load balancer {{.LoadBalancerID}} under account {{.AccountName}} as user "
      "{{.Username}}...",
      ProgressFields(context_, *config_, false, {{"PoolID", params.ID}, {"LoadBalancerID", params.LoadBalancerID}})));
  auto updated = client_->UpdateLoadBalancerPool(params);
  if (!updated) return Fail(common::FailedTo(TranslateText("Failed to update Pool."), updated.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", updated->Payload, PrintPool);
}

// Fills patch.SessionPersistence as a raw JSON value. It is either left untouched, set to null for
// "none", or set to an object that merges the flags with the pool's current settings.
Result<void> Load::UpdateSessionPersistence(InvocationContext& ctx, const PoolReader& read_pool,
                                            models::LoadBalancerPoolPatch& patch) {
  const std::string type = AsciiLower(ctx.String("session-persistence-type"));
  // The update list adds "none", which create does not accept.
  if (auto r = CheckGiven(SessionPersistenceTypes(true), type, "session-persistence-type"); !r) return Fail(r.error());
  if (auto r = CheckCookieNameOffered(ctx); !r) return Fail(r.error());
  const bool type_given = ctx.IsSet("session-persistence-type");
  const std::string cookie = ctx.String("session-persistence-cookie-name");
  // Neither option: the pool keeps its session persistence, unread and unsent.
  if (!type_given && !ctx.IsSet("session-persistence-cookie-name")) return {};
  // "none" sends JSON null without reading the pool. Any cookie name given with it is ignored.
  if (type == "none") {
    patch.SessionPersistence = json::Value(nullptr);
    return {};
  }
  // The current values are read only at this point, after the cases that need no read have
  // returned.
  auto pool = read_pool();
  if (!pool) return Fail(pool.error());
  std::string new_type, new_cookie;
  if (const auto& now = (*pool)->SessionPersistence) {
    new_type = now->Type.value_or("");
    new_cookie = now->CookieName;
  }
  // For example, current {app_cookie, "c1"} with only --session-persistence-type source_ip gives
  // {"type":"source_ip"} with the cookie cleared. With only --session-persistence-cookie-name c2
  // it gives {"cookie_name":"c2","type":"app_cookie"}.
  if (type_given) new_type = type;
  if (!cookie.empty()) new_cookie = cookie;
  // A type other than app_cookie always drops the cookie name, whether it came from the pool or
  // from the flag.
  if (type_given && type != "app_cookie") new_cookie.clear();
  // A cookie name without a type is refused by the API: say which option it needs.
  if (new_type.empty() && !new_cookie.empty())
    return Fail(InvalidUsageError(TranslateText(
        "--session-persistence-type is required to set a cookie name on a pool without session persistence.")));
  // Only non-empty values become keys, so the object holds at most cookie_name and type.
  json::Value session = json::Value::object();
  if (!new_cookie.empty()) session["cookie_name"] = new_cookie;
  if (!new_type.empty()) session["type"] = new_type;
  patch.SessionPersistence = std::move(session);
  return {};
}

Result<void> Load::PoolsDelete(InvocationContext& ctx) {
  // The same shared delete templates as for policies. The {{.LoadBalancerID}} in the deleting text
  // matches the single parent field.
  static constexpr common::DeleteTexts kTexts{
      .confirm = "This will delete pool {{.PoolID}} and cannot be undone. Continue [y/N] ?",
      .deleting =
          "Deleting pool {{.PoolID}} from load balancer {{.LoadBalancerID}} under account {{.AccountName}} "
          "as user {{.Username}}...",
      .deleted = "Deletion request for pool {{.ID}} has been accepted.",
      .deleted_many = "Deletion request for pool {{.IDs}} has been accepted.",
      .failed = "Failed to delete pool {{.IDs}}.",
      .id_field = "PoolID",
      .parent_fields = {"LoadBalancerID"}};
  common::DeleteParams p = common::NewDeleteParams(ctx, ui_, context_, *config_, kTexts);
  // Like the policy delete, this passes true to the ID lookup, where get and update pass false.
  p.GetIDs = [this](InvocationContext& c) { return GetLBAndPoolIDs(c, true); };
  // Each call gets [load balancer, pool]. at() throws std::out_of_range if the vector holds fewer
  // than two IDs. A client error is returned through Fail.
  p.DeleteFunc = [this](const std::vector<std::string>& ids) -> Result<void> {
    client::load_balancers::LoadBalancerItemParams params;
    params.LoadBalancerID = ids.at(0);
    params.ID = ids.at(1);
    if (auto r = client_->DeleteLoadBalancerPool(params); !r) return Fail(r.error());
    return {};
  };
  return DeleteInLoadBalancer(p);
}

}  // namespace qv::commands::load_balancers

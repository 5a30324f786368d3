/*
 * Serves the fake's region, zone and volume-profile routes, and holds the reply and JSON helpers
 * that every family's routes share. The constructor seeds two regions of three zones each,
 * registers the routes, and hooks Tick onto every request the server receives. Each route runs
 * Refuse first and then takes mu_ before it reads regions_, zones_ or the header settings, so that
 * the setters tests call from their own thread do not race the routes. LoadSeed resets this state
 * from a seed document and drops the records that SeedBuiltin stored.
 */
#include "fake/regional_api.hpp"

#include <algorithm>
#include <cctype>

namespace qv::fake {

namespace {

// Each char goes through unsigned char first, because std::tolower of a negative char other than
// EOF is undefined.
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Splits on '&' and compares the text before '=' with `key`, so a bare "version" with no value
// counts too. The loop runs while i <= size so the last pair is checked: in "a=1&version=2" the
// pairs are "a=1" and then "version=2", which matches.
bool HasQueryKey(const std::string& query, const std::string& key) {
  size_t i = 0;
  while (i <= query.size()) {
    size_t amp = query.find('&', i);
    if (amp == std::string::npos) amp = query.size();
    std::string pair = query.substr(i, amp - i);
    if (pair.substr(0, pair.find('=')) == key) return true;
    i = amp + 1;
  }
  return false;
}

}  // namespace

Reply JsonReply(int status, const nlohmann::json& body) { return Reply::Json(status, body.dump()); }

Reply NoContent(int status) {
  Reply r;
  r.status = status;
  return r;
}

Reply NotFound(const std::string& what) { return RegionalApi::Error(404, "not_found", what + " not found"); }

// Parsing without exceptions turns malformed text into a discarded value that is not an object, so
// bad JSON and valid non-objects such as arrays get the same 400; `out` holds the parsed value
// either way.
std::optional<Reply> ParseObject(const LoggedRequest& req, nlohmann::json& out) {
  out = nlohmann::json::parse(req.body, nullptr, false);
  if (out.is_object()) return std::nullopt;
  return RegionalApi::Error(400, "bad_body", "The request body must be a JSON object");
}

// Walks one key per dot: "vpc.id" reads item["vpc"]["id"]. A missing key, a non-object on the way,
// or a final value that is not a string (a numeric id) all give "". std::min turns find's npos
// into the end of the string.
std::string At(const nlohmann::json& item, const std::string& dotted) {
  const nlohmann::json* v = &item;
  size_t i = 0;
  while (i <= dotted.size()) {
    size_t dot = std::min(dotted.find('.', i), dotted.size());
    std::string key = dotted.substr(i, dot - i);
    // The contains check has to come first, because the const operator[] of nlohmann::json
    // requires the key to exist.
    if (!v->is_object() || !v->contains(key)) return "";
    v = &(*v)[key];
    i = dot + 1;
  }
  return v->is_string() ? v->get<std::string>() : "";
}

// Copies only the keys the resource has, so a resource without a crn yields a reference without
// one.
nlohmann::json Reference(const nlohmann::json& resource) {
  nlohmann::json ref = nlohmann::json::object();
  for (const char* key : {"crn", "href", "id", "name", "resource_type"})
    if (resource.contains(key)) ref[key] = resource[key];
  return ref;
}

// Seeds us-south-1 to us-south-3 and eu-de-1 to eu-de-3 before any route can be called. The
// per-request hook captures this, so every request the server sees advances the lifecycle count.
RegionalApi::RegionalApi(FakeServer& server) : server_(server) {
  for (const char* region : {"us-south", "eu-de"}) {
    AddRegion(region);
    for (int i = 1; i <= 3; i++) AddZone(region, std::string(region) + "-" + std::to_string(i));
  }
  RegionRoutes();
  server_.OnEveryRequest([this] { Tick(); });
}

void RegionalApi::RegionRoutes() {
  server_.Route("GET", "/v1/regions", [this](const LoggedRequest& req) {
    if (auto refused = Refuse(req)) return *refused;
    std::lock_guard lock(mu_);
    Json list = Json::array();
    for (const auto& [name, status] : regions_) list.push_back(RegionJson(name));
    Reply r = JsonReply(200, {{"regions", list}});
    // The header is left out only when a test has set the allowlist to "".
    if (!gen1_allowlist_.empty()) r.headers.emplace_back("X-Gen1-Allowlist", gen1_allowlist_);
    return r;
  });
  server_.Route("GET", "/v1/volume/profiles", [this](const LoggedRequest& req) {
    if (auto refused = Refuse(req)) return *refused;
    std::lock_guard lock(mu_);
    std::string self = server_.BaseUrl() + "/v1/volume/profiles";
    Json profiles = Json::array();
    for (const char* name : {"general-purpose", "5iops-tier", "10iops-tier", "custom"})
      profiles.push_back({{"family", "tiered"}, {"href", self + "/" + name}, {"name", name}});
    // A single fixed page: total_count 4 and no next link, whatever limit or start the query asks
    // for.
    Reply r = JsonReply(200, {{"first", {{"href", self}}}, {"limit", 50}, {"profiles", profiles}, {"total_count", 4}});
    if (!expandable_whitelist_.empty())
      r.headers.emplace_back("X-Expandable-Whitelist-Response", expandable_whitelist_);
    return r;
  });
  server_.Route("GET", "/v1/regions/:name", [this](const LoggedRequest& req) {
    if (auto refused = Refuse(req)) return *refused;
    std::lock_guard lock(mu_);
    Json region = RegionJson(req.params.at("name"));
    if (region.is_null()) return Error(404, "not_found", "Region not found");
    return JsonReply(200, region);
  });
  server_.Route("GET", "/v1/regions/:region/zones", [this](const LoggedRequest& req) {
    if (auto refused = Refuse(req)) return *refused;
    std::lock_guard lock(mu_);
    const std::string& region = req.params.at("region");
    // An unknown region gets 404, while a known region without zones gets an empty list.
    if (RegionJson(region).is_null()) return Error(404, "not_found", "Region not found");
    Json list = Json::array();
    for (const auto& [zone, status] : zones_[region]) list.push_back(ZoneJson(region, zone, status));
    return JsonReply(200, {{"zones", list}});
  });
  server_.Route("GET", "/v1/regions/:region/zones/:zone", [this](const LoggedRequest& req) {
    if (auto refused = Refuse(req)) return *refused;
    std::lock_guard lock(mu_);
    const std::string& region = req.params.at("region");
    const std::string& zone = req.params.at("zone");
    // An unknown region finds no zones here and gets the same 404 as an unknown zone.
    for (const auto& [name, status] : zones_[region])
      if (name == zone) return JsonReply(200, ZoneJson(region, zone, status));
    return Error(404, "not_found", "Zone not found");
  });
}

std::string RegionalApi::BaseUrl() const { return server_.BaseUrl() + "/v1"; }

std::string RegionalApi::GroupHref(const std::string& id) const {
  return server_.BaseUrl() + "/v2/resource_groups/" + id;
}

RegionalApi::Json RegionalApi::GroupReference(const std::string& id) const {
  // Only the default group carries a name; any other id shows just its href and id.
  if (id.empty()) return {{"href", GroupHref(kDefaultGroupID)}, {"id", kDefaultGroupID}, {"name", "Default"}};
  return {{"href", GroupHref(id)}, {"id", id}};
}

// The checks run in order and the first failure is the reply: version, then generation, then the
// token, then its expiry against the wall clock.
std::optional<Reply> RegionalApi::Refuse(const LoggedRequest& req) {
  if (!HasQueryKey(req.query, "version")) return Error(400, "missing_version", "The version parameter is required");
  if (!HasQueryKey(req.query, "generation"))
    return Error(400, "missing_generation", "The generation parameter is required");
  std::string auth = req.Header("Authorization");
  // The scheme is compared without regard to case, and something must follow it: "Bearer abc"
  // passes, while "Bearer " alone (7 characters) and "Token abc" get 400.
  if (Lower(auth.substr(0, 7)) != "bearer " || auth.size() <= 7)
    return Error(400, "missing_token", "A bearer token is required");
  if (TokenExpired(auth, std::chrono::system_clock::now())) return ExpiredTokenReply();
  return std::nullopt;
}

// The errors array always has exactly one entry, and trace is a fixed text.
Reply RegionalApi::Error(int status, const std::string& code, const std::string& message) {
  return JsonReply(status,
                   {{"errors", {{{"code", code}, {"message", message}, {"more_info", ""}}}}, {"trace", "fake-trace"}});
}

void RegionalApi::AddRegion(const std::string& name, const std::string& status) {
  std::lock_guard lock(mu_);
  // Names are not checked for duplicates; RegionJson returns the first match, but the list shows
  // both entries.
  regions_.emplace_back(name, status);
}

void RegionalApi::AddZone(const std::string& region, const std::string& zone, const std::string& status) {
  std::lock_guard lock(mu_);
  zones_[region].emplace_back(zone, status);
}

std::vector<std::string> RegionalApi::Zones(const std::string& region) const {
  std::lock_guard lock(mu_);
  // find, unlike operator[], adds no entry for an unknown region; that case returns an empty list.
  std::string name = region.empty() && !regions_.empty() ? regions_.front().first : region;
  std::vector<std::string> out;
  if (auto it = zones_.find(name); it != zones_.end())
    for (const auto& [zone, status] : it->second) out.push_back(zone);
  return out;
}

void RegionalApi::ClearRegions() {
  std::lock_guard lock(mu_);
  regions_.clear();
  zones_.clear();
}

void RegionalApi::SetExpandableWhitelist(const std::string& value) {
  std::lock_guard lock(mu_);
  expandable_whitelist_ = value;
}

std::string RegionalApi::ExpandableWhitelist() const {
  std::lock_guard lock(mu_);
  return expandable_whitelist_;
}

// Moving the builtin list out under the lock empties builtins_, and the removals then run with mu_
// no longer held.
void RegionalApi::LoadSeed(const Json& seed) {
  std::vector<std::pair<std::string, std::string>> builtins;
  {
    std::lock_guard lock(mu_);
    builtins.swap(builtins_);
  }
  for (const auto& [collection, id] : builtins) Remove(collection, id);
  ClearRegions();
  // A region without a status becomes "available"; each zone must be a JSON string, or get throws.
  for (const Json& region : seed.value("regions", Json::array())) {
    std::string name = region.value("name", "");
    AddRegion(name, region.value("status", "available"));
    for (const Json& zone : region.value("zones", Json::array())) AddZone(name, zone.get<std::string>());
  }
  // These keys are reset even when the seed leaves them out: the whitelist to "" and the default
  // limit to 50.
  SetExpandableWhitelist(seed.value("expandable_whitelist", ""));
  SetDefaultLimit(seed.value("default_limit", 50));
}

// No lock is needed here, because default_limit_ is atomic.
void RegionalApi::SetDefaultLimit(int limit) { default_limit_ = limit; }

void RegionalApi::SetGen1Allowlist(const std::string& value) {
  std::lock_guard lock(mu_);
  gen1_allowlist_ = value;
}

// Called with mu_ held; null for an unknown region.
RegionalApi::Json RegionalApi::RegionJson(const std::string& name) const {
  // The endpoint is the bare server root, while the href lies under /v1.
  for (const auto& [n, status] : regions_)
    if (n == name)
      return {{"endpoint", server_.BaseUrl()},
              {"href", BaseUrl() + "/regions/" + name},
              {"name", name},
              {"status", status}};
  return nullptr;
}

RegionalApi::Json RegionalApi::ZoneJson(const std::string& region, const std::string& zone,
                                        const std::string& status) const {
  return {{"href", BaseUrl() + "/regions/" + region + "/zones/" + zone},
          {"name", zone},
          {"region", {{"href", BaseUrl() + "/regions/" + region}, {"name", region}}},
          {"status", status}};
}

}  // namespace qv::fake

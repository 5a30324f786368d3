#include "fake/regional_api.hpp"

#include <algorithm>
#include <cctype>

namespace qv::fake {

namespace {

std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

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

// What the server sets: a client's create or patch does not choose these.
void DropServerFields(nlohmann::json& body) {
  for (const char* key : {"id", "href", "crn", "created_at"}) body.erase(key);
}

// The collection of an item path: everything before the last segment.
std::string Parent(const std::string& path) { return path.substr(0, path.rfind('/')); }
std::string LastSegment(const std::string& path) { return path.substr(path.rfind('/') + 1); }

Reply JsonReply(int status, const nlohmann::json& body) { return Reply::Json(status, body.dump()); }

}  // namespace

RegionalApi::RegionalApi(FakeServer& server) : server_(server) {
  for (const char* region : {"us-south", "eu-de"}) {
    AddRegion(region);
    for (int i = 1; i <= 3; i++) AddZone(region, std::string(region) + "-" + std::to_string(i));
  }

  server_.Route("GET", "/v1/regions", [this](const LoggedRequest& req) {
    if (auto refused = Refuse(req)) return *refused;
    std::lock_guard lock(mu_);
    Json list = Json::array();
    for (const auto& [name, status] : regions_) list.push_back(RegionJson(name));
    Reply r = JsonReply(200, {{"regions", list}});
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
    Reply r = JsonReply(200, {{"first", {{"href", self}}}, {"limit", 50}, {"profiles", profiles}, {"total_count", 4}});
    if (!expandable_whitelist_.empty()) r.headers.emplace_back("X-Expandable-Whitelist-Response", expandable_whitelist_);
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
    if (RegionJson(region).is_null()) return Error(404, "not_found", "Region not found");
    Json list = Json::array();
    for (const auto& [zone, status] : zones_[region])
      list.push_back(ZoneJson(region, zone, status));
    return JsonReply(200, {{"zones", list}});
  });
  server_.Route("GET", "/v1/regions/:region/zones/:zone", [this](const LoggedRequest& req) {
    if (auto refused = Refuse(req)) return *refused;
    std::lock_guard lock(mu_);
    const std::string& region = req.params.at("region");
    const std::string& zone = req.params.at("zone");
    for (const auto& [name, status] : zones_[region])
      if (name == zone)
        return JsonReply(200, ZoneJson(region, zone, status));
    return Error(404, "not_found", "Zone not found");
  });
}

std::string RegionalApi::BaseUrl() const { return server_.BaseUrl() + "/v1"; }

std::optional<Reply> RegionalApi::Refuse(const LoggedRequest& req) {
  if (!HasQueryKey(req.query, "version")) return Error(400, "missing_version", "The version parameter is required");
  if (!HasQueryKey(req.query, "generation"))
    return Error(400, "missing_generation", "The generation parameter is required");
  std::string auth = req.Header("Authorization");
  if (Lower(auth.substr(0, 7)) != "bearer " || auth.size() <= 7)
    return Error(400, "missing_token", "A bearer token is required");
  return std::nullopt;
}

Reply RegionalApi::Error(int status, const std::string& code, const std::string& message) {
  return JsonReply(status,
                   {{"errors", {{{"code", code}, {"message", message}, {"more_info", ""}}}}, {"trace", "fake-trace"}});
}

void RegionalApi::Collection(const std::string& path, const std::string& key, int delete_status) {
  server_.Route("GET", path, [this, key](const LoggedRequest& req) { return List(req, key); });
  server_.Route("POST", path, [this](const LoggedRequest& req) { return Create(req); });
  for (const char* method : {"GET", "PATCH", "DELETE"})
    server_.Route(method, path + "/:resource_id",
                  [this, delete_status](const LoggedRequest& req) { return ItemCall(req, delete_status); });
}

RegionalApi::Json RegionalApi::Complete(const std::string& collection, Json resource) {
  if (!resource.is_object()) resource = Json::object();
  auto missing = [&](const char* key) { return !resource.contains(key) || resource[key].is_null(); };
  if (missing("id")) resource["id"] = "r" + std::to_string(next_id_++) + "-fake";
  std::string id = resource["id"].get<std::string>();
  if (missing("href")) resource["href"] = server_.BaseUrl() + collection + "/" + id;
  if (missing("crn")) resource["crn"] = "crn:v1:fake:public:is::a/fake::" + id;
  if (missing("created_at")) resource["created_at"] = "2024-01-02T03:04:05Z";
  return resource;
}

RegionalApi::Json RegionalApi::Seed(const std::string& collection, Json resource) {
  std::lock_guard lock(mu_);
  Json stored = Complete(collection, std::move(resource));
  items_[collection].push_back(stored);
  return stored;
}

std::vector<RegionalApi::Json> RegionalApi::Items(const std::string& collection) const {
  std::lock_guard lock(mu_);
  auto it = items_.find(collection);
  return it == items_.end() ? std::vector<Json>() : it->second;
}

Reply RegionalApi::List(const LoggedRequest& req, const std::string& key) {
  if (auto refused = Refuse(req)) return *refused;
  int limit = 50;
  if (std::string l = req.QueryParam("limit"); !l.empty()) {
    try {
      limit = std::stoi(l);
    } catch (...) {
      return Error(400, "bad_limit", "The limit must be a number");
    }
    if (limit < 1 || limit > 100) return Error(400, "bad_limit", "The limit must be between 1 and 100");
  }
  std::string start = req.QueryParam("start");
  std::lock_guard lock(mu_);
  const auto& all = items_[req.path];
  size_t from = 0;
  if (!start.empty()) {
    auto it = std::find_if(all.begin(), all.end(), [&](const Json& r) { return r.value("id", "") == start; });
    if (it == all.end()) return Error(400, "bad_start", "Unknown start token");
    from = static_cast<size_t>(it - all.begin());
  }
  Json page = Json::array();
  for (size_t i = from; i < all.size() && page.size() < static_cast<size_t>(limit); i++) page.push_back(all[i]);
  std::string self = server_.BaseUrl() + req.path + "?limit=" + std::to_string(limit);
  Json body = {{key, page}, {"first", {{"href", self}}}, {"limit", limit},
               {"total_count", static_cast<int>(all.size())}};
  if (size_t next = from + page.size(); next < all.size())
    body["next"] = {{"href", self + "&start=" + all[next]["id"].get<std::string>()}};
  return JsonReply(200, body);
}

Reply RegionalApi::Create(const LoggedRequest& req) {
  if (auto refused = Refuse(req)) return *refused;
  Json body = Json::parse(req.body, nullptr, false);
  if (!body.is_object()) return Error(400, "bad_body", "The request body must be a JSON object");
  DropServerFields(body);
  std::lock_guard lock(mu_);
  Json stored = Complete(req.path, std::move(body));
  items_[req.path].push_back(stored);
  return JsonReply(201, stored);
}

Reply RegionalApi::ItemCall(const LoggedRequest& req, int delete_status) {
  if (auto refused = Refuse(req)) return *refused;
  std::string id = req.params.at("resource_id");
  std::lock_guard lock(mu_);
  auto& all = items_[Parent(req.path)];
  auto it = std::find_if(all.begin(), all.end(), [&](const Json& r) { return r.value("id", "") == id; });
  if (it == all.end()) return Error(404, "not_found", "Resource " + LastSegment(req.path) + " not found");
  if (req.method == "DELETE") {
    all.erase(it);
    Reply r;
    r.status = delete_status;
    return r;
  }
  if (req.method == "PATCH") {
    Json patch = Json::parse(req.body, nullptr, false);
    if (!patch.is_object()) return Error(400, "bad_body", "The request body must be a JSON object");
    DropServerFields(patch);
    it->merge_patch(patch);
  }
  return JsonReply(200, *it);
}

void RegionalApi::AddRegion(const std::string& name, const std::string& status) {
  std::lock_guard lock(mu_);
  regions_.emplace_back(name, status);
}

void RegionalApi::AddZone(const std::string& region, const std::string& zone, const std::string& status) {
  std::lock_guard lock(mu_);
  zones_[region].emplace_back(zone, status);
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

void RegionalApi::LoadSeed(const Json& seed) {
  ClearRegions();
  for (const Json& region : seed.value("regions", Json::array())) {
    std::string name = region.value("name", "");
    AddRegion(name, region.value("status", "available"));
    for (const Json& zone : region.value("zones", Json::array())) AddZone(name, zone.get<std::string>());
  }
  SetExpandableWhitelist(seed.value("expandable_whitelist", ""));
}

void RegionalApi::SetGen1Allowlist(const std::string& value) {
  std::lock_guard lock(mu_);
  gen1_allowlist_ = value;
}

// Called with mu_ held; null for an unknown region.
RegionalApi::Json RegionalApi::RegionJson(const std::string& name) const {
  for (const auto& [n, status] : regions_)
    if (n == name)
      return {{"endpoint", server_.BaseUrl()}, {"href", BaseUrl() + "/regions/" + name}, {"name", name},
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

/*
 * Serves the four platform services from in-memory lists guarded by one mutex. The constructor
 * routes each path to a handler, and the Add methods fill the lists. Each handler passes Refuse,
 * filters its list by a term of the query, and pages the hits through Page. Search is the
 * exception: it pages itself and, when a CRN is asked for, also takes what the regional API
 * indexed. OffersEndpointTarget reads the same search and content lists.
 */
#include "fake/platform_services.hpp"

#include <cstdlib>

#include "fake/regional_api.hpp"

namespace qv::fake {

namespace {

using Json = nlohmann::json;

// The whole text must parse as a non-negative decimal: "12" gives 12, while empty text, "3x" and
// "-1" give `fallback`.
size_t Number(const std::string& text, size_t fallback) {
  if (text.empty()) return fallback;
  char* end = nullptr;
  long v = std::strtol(text.c_str(), &end, 10);
  return (end && *end == '\0' && v >= 0) ? static_cast<size_t>(v) : fallback;
}

// The raw query without the pairs of `key`, then key=value.
std::string ReplaceParam(const std::string& raw, const std::string& key, const std::string& value) {
  std::string out;
  size_t i = 0;
  // Splits on '&' and keeps each non-empty pair whose key, the text before '=', differs from
  // `key`. Raw "limit=2&start=0" with key "start" and value "2" gives "limit=2&start=2", and an
  // empty raw query gives just "start=2". The last pair sets i past the end, which ends the loop.
  while (i <= raw.size() && !raw.empty()) {
    size_t j = raw.find('&', i);
    if (j == std::string::npos) j = raw.size();
    std::string pair = raw.substr(i, j - i);
    if (!pair.empty() && pair.substr(0, pair.find('=')) != key) out += (out.empty() ? "" : "&") + pair;
    i = j + 1;
  }
  return out + (out.empty() ? "" : "&") + key + "=" + value;
}

// The text after "<word>:" in a query, up to a blank; quotes removed.
std::string Term(const std::string& query, const std::string& word) {
  size_t at = query.find(word + ":");
  if (at == std::string::npos) return "";
  std::string rest = query.substr(at + word.size() + 1);
  // A quoted value runs to the closing quote, with a backslash keeping the next character, so
  // kind:"a b" gives a b. An unquoted value stops at the first blank, so crn:x y gives x.
  if (!rest.empty() && rest[0] == '"') {
    std::string out;
    for (size_t i = 1; i < rest.size(); ++i) {
      if (rest[i] == '\\' && i + 1 < rest.size()) {
        out += rest[++i];
      } else if (rest[i] == '"') {
        break;
      } else {
        out += rest[i];
      }
    }
    return out;
  }
  return rest.substr(0, rest.find(' '));
}

std::string Text(const Json& j, const char* key) {
  auto it = j.find(key);
  // Absent and non-string fields both read as "", so the filters treat them alike.
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

PlatformServices::PlatformServices(FakeServer& server, const RegionalApi* regional)
    : server_(server), regional_(regional) {
  server.Route("GET", "/v2/resource_groups", [this](const LoggedRequest& r) { return Groups(r); });
  server.Route("GET", "/api/v1", [this](const LoggedRequest& r) { return CatalogList(r); });
  server.Route("GET", "/api/v1/:id", [this](const LoggedRequest& r) { return CatalogGet(r); });
  server.Route("POST", "/v2/resources/search", [this](const LoggedRequest& r) { return Search(r); });
  server.Route("GET", "/api/v1-beta/objects", [this](const LoggedRequest& r) { return Objects(r); });
}

void PlatformServices::SetPageSize(int n) {
  std::lock_guard lock(mu_);
  page_size_ = n;
}

void PlatformServices::AddResourceGroup(Json group) {
  std::lock_guard lock(mu_);
  groups_.push_back(std::move(group));
}
void PlatformServices::AddCatalogEntry(Json entry) {
  std::lock_guard lock(mu_);
  catalog_.push_back(std::move(entry));
}
void PlatformServices::AddSearchItem(Json item) {
  std::lock_guard lock(mu_);
  search_.push_back(std::move(item));
}
void PlatformServices::AddCMObject(Json object) {
  std::lock_guard lock(mu_);
  objects_.push_back(std::move(object));
}

bool PlatformServices::OffersEndpointTarget(const std::string& crn) const {
  // Without this check, an empty CRN would match every item that lacks a crn field, since Text
  // reads a missing field as "".
  if (crn.empty()) return false;
  std::lock_guard lock(mu_);
  for (const auto& item : search_)
    if (item.contains("doc") && Text(item, "crn") == crn) return true;
  for (const auto& object : objects_)
    if (object.contains("data") && Text(object["data"], "service_crn") == crn) return true;
  return false;
}

std::optional<Reply> PlatformServices::Refuse(const LoggedRequest& req) {
  const std::string auth = req.Header("Authorization");
  // Expiry is checked before the prefix, so an expired bearer token is refused rather than passed.
  if (TokenExpired(auth, std::chrono::system_clock::now())) return ExpiredTokenReply();
  if (auth.starts_with("Bearer ")) return std::nullopt;
  return Reply::Json(401, R"({"message":"The request has no valid bearer token"})");
}

Reply PlatformServices::Page(const LoggedRequest& req, const std::vector<Json>& items, const std::string& offset_key,
                             const std::string& limit_key, const std::string& next_key) const {
  size_t offset = Number(req.QueryParam(offset_key), 0);
  size_t limit = Number(req.QueryParam(limit_key), static_cast<size_t>(page_size_));
  // An explicit limit of 0 falls back to the page size too. If it were kept, the reply would hold
  // no items and a next link with the same offset, which never advances.
  if (limit == 0) limit = static_cast<size_t>(page_size_);
  Json page = {{"resources", Json::array()}};
  for (size_t i = offset; i < items.size() && i < offset + limit; ++i) page["resources"].push_back(items[i]);
  // With 5 items, page size 2 and no query, the page holds items 0 and 1 plus a link at offset 2;
  // the page holding the last item gets no link. Callers hold mu_ while this reads page_size_.
  if (offset + limit < items.size())
    page[next_key] =
        server_.BaseUrl() + req.path + "?" + ReplaceParam(req.query, offset_key, std::to_string(offset + limit));
  return Reply::Json(200, page.dump());
}

Reply PlatformServices::Groups(const LoggedRequest& req) {
  if (auto refused = Refuse(req)) return *refused;
  std::lock_guard lock(mu_);
  std::string account = req.QueryParam("account_id");
  std::vector<Json> hits;
  for (const auto& g : groups_)
    if (account.empty() || Text(g, "account_id") == account) hits.push_back(g);
  return Page(req, hits, "start", "limit", "next_url");
}

Reply PlatformServices::CatalogList(const LoggedRequest& req) {
  if (auto refused = Refuse(req)) return *refused;
  std::lock_guard lock(mu_);
  // q "kind:K" keeps the entries of kind K; without a kind term every entry is kept.
  std::string kind = Term(req.QueryParam("q"), "kind");
  std::vector<Json> hits;
  for (const auto& e : catalog_)
    if (kind.empty() || Text(e, "kind") == kind) hits.push_back(e);
  return Page(req, hits, "_offset", "_limit", "next");
}

Reply PlatformServices::CatalogGet(const LoggedRequest& req) {
  if (auto refused = Refuse(req)) return *refused;
  std::lock_guard lock(mu_);
  const std::string& id = req.params.at("id");
  // The first entry whose id or name equals the path segment answers, so an entry can be fetched
  // by either.
  for (const auto& e : catalog_)
    if (Text(e, "id") == id || Text(e, "name") == id) return Reply::Json(200, e.dump());
  return Reply::Json(404, Json{{"message", "No catalog entry " + id}}.dump());
}

Reply PlatformServices::Search(const LoggedRequest& req) {
  if (auto refused = Refuse(req)) return *refused;
  // Parsing without exceptions turns a malformed body into a discarded value, which fails
  // is_object and gets the 400.
  Json body = Json::parse(req.body, nullptr, false);
  if (!body.is_object() || !body.contains("query") || !body.contains("token") || !body.contains("fields"))
    return Reply::Json(400, R"({"message":"query, token and fields are required"})");
  std::string query = body["query"].is_string() ? body["query"].get<std::string>() : "";
  std::string crn = Term(query, "crn");
  // What the regional API made is found by its CRN too.
  std::vector<Json> made;
  // Regional records are gathered before mu_ is taken, and only for a CRN query. They are matched
  // on CRN alone, come ahead of the added items and skip the endpoint filter.
  if (regional_ && !crn.empty()) made = regional_->Indexed();
  std::lock_guard lock(mu_);
  bool vpe = query.find("virtual_private_endpoints") != std::string::npos;
  std::vector<Json> hits;
  for (const auto& item : made)
    if (Text(item, "crn") == crn) hits.push_back(item);
  for (const auto& item : search_) {
    if (!crn.empty() && Text(item, "crn") != crn) continue;
    if (vpe && !item.contains("doc")) continue;
    hits.push_back(item);
  }
  // Unlike Page, a limit of 0 is kept here and gives no items, and the body's token is required
  // but never read. With 3 hits and page size 2, the reply holds items 0 and 1, with more_data
  // true and token "t2".
  size_t offset = Number(req.QueryParam("offset"), 0);
  size_t limit = Number(req.QueryParam("limit"), static_cast<size_t>(page_size_));
  Json reply = {{"items", Json::array()}};
  for (size_t i = offset; i < hits.size() && i < offset + limit; ++i) reply["items"].push_back(hits[i]);
  bool more = offset + limit < hits.size();
  reply["more_data"] = more;
  reply["token"] = more ? "t" + std::to_string(offset + limit) : "";
  return Reply::Json(200, reply.dump());
}

Reply PlatformServices::Objects(const LoggedRequest& req) {
  if (auto refused = Refuse(req)) return *refused;
  std::lock_guard lock(mu_);
  std::string parent = Term(req.QueryParam("query"), "parent_id");
  std::vector<Json> hits;
  for (const auto& o : objects_)
    if (parent.empty() || Text(o, "parent_id") == parent) hits.push_back(o);
  return Page(req, hits, "offset", "limit", "next");
}

}  // namespace qv::fake

// The generic collections of the fake regional API: the store of resources by
// collection path, its create, list, get, patch and delete routes, the lifecycle steps
// that the count of requests brings about, the IDs and names the fake makes, and the
// one paging code that every list answers through.
#include <algorithm>
#include <charconv>

#include "fake/regional_api.hpp"
#include "support/encoding.hpp"

namespace qv::fake {

namespace {

// What the server sets: a client's create or patch does not choose these.
void DropServerFields(nlohmann::json& body) {
  // Erasing an absent key does nothing. With these gone, Complete fills in a fresh ID, href, CRN
  // and creation time on create, and a merge patch can never change a record's ID, so Update's
  // Reindex finds it unchanged.
  for (const char* key : {"id", "href", "crn", "created_at"}) body.erase(key);
}

// The collection of an item path: everything before the last segment.
std::string Parent(const std::string& path) { return path.substr(0, path.rfind('/')); }
// Both split at the last '/': "/v1/things/abc" gives "/v1/things" and "abc". A path with no '/' is
// its own parent and its own last segment, since rfind gives npos.
std::string LastSegment(const std::string& path) { return path.substr(path.rfind('/') + 1); }

// Whether a stored record has this ID, read in place (a record without one has ""): the
// store is scanned for every lookup, and a copy of each ID made a large seed slow.
bool HasID(const nlohmann::json& record, const std::string& id) {
  auto it = record.find("id");
  if (it == record.end()) return id.empty();
  // A stored "id" that is not a string matches no ID at all, not even "".
  return it->is_string() && it->get_ref<const std::string&>() == id;
}

// The page size a list request asks for, or the 400 reply to it.
std::optional<Reply> ReadLimit(const LoggedRequest& req, int& limit, int default_limit) {
  // The default is set first, so an absent or empty limit parameter leaves the caller with it and
  // no reply.
  limit = default_limit;
  std::string text = req.QueryParam("limit");
  if (text.empty()) return std::nullopt;
  // from_chars takes no '+' or spaces, and the end check turns away trailing text: "20" passes,
  // "20x" and " 20" get the first 400, and "0", "-5" and "101" the second.
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), limit);
  if (ec != std::errc() || end != text.data() + text.size())
    return RegionalApi::Error(400, "bad_limit", "The limit must be a number");
  if (limit < 1 || limit > 100) return RegionalApi::Error(400, "bad_limit", "The limit must be between 1 and 100");
  return std::nullopt;
}

// A pattern's segments, as FakeServer matches them.
std::vector<std::string> PatternSegments(const std::string& path) {
  std::vector<std::string> out;
  // Scanning starts at index 1, past the leading '/'. Empty segments from "//" or a trailing '/'
  // are dropped: "/v1/a//:id/" gives ["v1", "a", ":id"], and an empty path gives none.
  size_t i = 1;
  while (i <= path.size()) {
    size_t slash = std::min(path.find('/', i), path.size());
    if (slash > i) out.push_back(path.substr(i, slash - i));
    i = slash + 1;
  }
  return out;
}

// Whether a pattern's segment stands for any one segment (":id").
bool IsParam(const std::string& segment) { return segment.size() > 1 && segment[0] == ':'; }

// Whether a concrete path's segments match those of a pattern.
bool Matches(const std::vector<std::string>& pattern, const std::vector<std::string>& segs) {
  // Counts must agree, so "/v1/a" never matches the item pattern "/v1/a/:resource_id"; a parameter
  // segment matches any text, the others only themselves.
  if (pattern.size() != segs.size()) return false;
  for (size_t i = 0; i < segs.size(); i++)
    if (!IsParam(pattern[i]) && pattern[i] != segs[i]) return false;
  return true;
}

}  // namespace

void RegionalApi::Collection(const std::string& path, const std::string& key, int delete_status,
                             std::vector<std::string> filters, Guard guard) {
  // Declaring first lets MissingParent and Serves know this collection, which also makes its items
  // parents that nested collections' requests are checked against.
  Declare(path);
  // A guard sees every complete request to the collection and its items, whichever
  // route serves it; refused requests get their reply first.
  if (guard) {
    auto checked = [guard](const LoggedRequest& req) -> std::optional<Reply> {
      if (auto refused = Refuse(req)) return refused;
      return guard(req);
    };
    server_.AddCheck("*", path, checked);
    server_.AddCheck("*", path + "/:resource_id", checked);
  }
  // The generic routes answer 404 below an item that does not exist (a family's own
  // routes check their parents themselves, in their own words).
  auto complete = [this](Handler handler) -> Handler {
    return [this, handler](const LoggedRequest& req) {
      if (auto refused = Refuse(req)) return *refused;
      // An item request checks the collection above its own item; a list or create checks its own
      // path. Example: GET /v1/a/X/b/Y checks "/v1/a/X/b", and if "/v1/a" is declared but holds no
      // X, the handler never runs and a NotFound naming X comes back.
      const std::string collection = req.params.contains("resource_id") ? Parent(req.path) : req.path;
      if (std::string missing = MissingParent(collection); !missing.empty())
        return NotFound("Resource " + LastSegment(missing));
      return handler(req);
    };
  };
  // The list pages a copy taken by Items, with this collection's filters; key names the array
  // member of the reply.
  server_.Route("GET", path, complete([this, key, filters](const LoggedRequest& req) {
                  return Page(req, key, Items(req.path), filters);
                }));
  server_.Route("POST", path, complete([this](const LoggedRequest& req) { return Create(req); }));
  // GET, PATCH and DELETE of an item share ItemCall; delete_status is what this collection's
  // DELETE answers.
  for (const char* method : {"GET", "PATCH", "DELETE"})
    server_.Route(method, path + "/:resource_id",
                  complete([this, delete_status](const LoggedRequest& req) { return ItemCall(req, delete_status); }));
}

void RegionalApi::Declare(const std::string& path) {
  std::lock_guard lock(mu_);
  collections_.push_back(PatternSegments(path));
}

std::string RegionalApi::MissingParent(const std::string& collection) const {
  const std::vector<std::string> segs = PatternSegments(collection);
  std::vector<std::string> pattern;
  {
    // The lock covers only the pattern search, since Serves and Item take mu_ themselves. When
    // several declared patterns match, the last one declared is used; when none does, pattern
    // stays empty and "" comes back.
    std::lock_guard lock(mu_);
    for (const auto& p : collections_)
      if (Matches(p, segs)) pattern = p;
  }
  std::string parent;
  for (size_t i = 0; i < pattern.size(); i++) {
    // A parameter segment names an item of the path built so far, and counts as missing only where
    // that path is a declared collection. For pattern ["v1", "a", ":a_id", "b"] and "/v1/a/X/b", i
    // = 2 looks up X in "/v1/a" and returns "/v1/a/X" if it is absent.
    if (IsParam(pattern[i]) && Serves(parent) && Item(parent, segs[i]).is_null()) return parent + "/" + segs[i];
    parent += "/" + segs[i];
  }
  return "";
}

bool RegionalApi::Serves(const std::string& collection) const {
  std::vector<std::string> segs = PatternSegments(collection);
  std::lock_guard lock(mu_);
  return std::any_of(collections_.begin(), collections_.end(),
                     [&](const auto& pattern) { return Matches(pattern, segs); });
}

void RegionalApi::Show(const std::string& path, View view) {
  std::lock_guard lock(views_mu_);
  views_.emplace_back(PatternSegments(path), std::move(view));
}

RegionalApi::View RegionalApi::ViewOf(const std::string& collection) const {
  std::vector<std::string> segs = PatternSegments(collection);
  std::lock_guard lock(views_mu_);
  // Unlike MissingParent, the first matching view wins. A view changes only the copies that Page
  // and ItemCall reply with, never the stored record.
  for (const auto& [pattern, view] : views_)
    if (Matches(pattern, segs)) return view;
  return nullptr;
}

RegionalApi::Json RegionalApi::Complete(const std::string& collection, Json resource) {
  // Called from Seed with mu_ held, which IdUsed needs. A non-object resource becomes an empty
  // one, and a member holding null counts as missing and is filled.
  if (!resource.is_object()) resource = Json::object();
  auto missing = [&](const char* key) { return !resource.contains(key) || resource[key].is_null(); };
  if (missing("id")) {
    std::string id;
    // The "r" counter only rises and steps over IDs in use: with "r1-fake" seeded by hand and the
    // counter at 0, the first made ID is "r2-fake".
    do id = "r" + std::to_string(++next_ids_["r"]) + "-fake";
    while (IdUsed(id));
    resource["id"] = id;
  }
  std::string id = resource["id"].get<std::string>();
  // For collection "/v1/things" and ID "r2-fake" the href is the base URL followed by
  // "/v1/things/r2-fake"; the CRN ends in the same ID.
  if (missing("href")) resource["href"] = server_.BaseUrl() + collection + "/" + id;
  if (missing("crn")) resource["crn"] = "crn:v1:fake:public:is::a/fake::" + id;
  // Every made record gets the same creation time.
  if (missing("created_at")) resource["created_at"] = "2024-01-02T03:04:05Z";
  return resource;
}

RegionalApi::Json RegionalApi::Seed(const std::string& collection, Json resource) {
  std::lock_guard lock(mu_);
  Json stored = Complete(collection, std::move(resource));
  // One record per ID, as the API keeps them: seeding an ID again replaces its record
  // in place rather than listing it twice.
  auto& items = items_[collection];
  const std::string id = stored["id"].get<std::string>();
  // ids_ counts records per ID over all collections, so a new ID skips the scan; an ID used only
  // in another collection is scanned for, not found, and pushed, raising its count to 2. A
  // replaced record keeps its count.
  auto same =
      IdUsed(id) ? std::find_if(items.begin(), items.end(), [&](const Json& r) { return HasID(r, id); }) : items.end();
  if (same != items.end()) {
    *same = stored;
  } else {
    items.push_back(stored);
    ids_[id]++;
  }
  return stored;
}

RegionalApi::Json RegionalApi::SeedBuiltin(const std::string& collection, Json resource) {
  // Seed locks mu_ itself, so the builtins_ entry is added under a second, separate lock.
  Json stored = Seed(collection, std::move(resource));
  std::lock_guard lock(mu_);
  builtins_.emplace_back(collection, stored["id"].get<std::string>());
  return stored;
}

std::vector<RegionalApi::Json> RegionalApi::Items(const std::string& collection) const {
  std::lock_guard lock(mu_);
  auto it = items_.find(collection);
  // A collection never seeded gives an empty list without being added to items_; the list is a
  // copy, so callers may change it freely.
  return it == items_.end() ? std::vector<Json>() : it->second;
}

bool RegionalApi::Any(const std::string& collection, const std::function<bool(const Json&)>& test) const {
  std::lock_guard lock(mu_);
  auto it = items_.find(collection);
  // The test runs with mu_ held.
  return it != items_.end() && std::any_of(it->second.begin(), it->second.end(), test);
}

RegionalApi::Json* RegionalApi::Stored(const std::string& collection, const std::string& id) {
  // Called with mu_ held; the pointer is into the collection's vector and lasts only until that
  // vector changes.
  auto it = items_.find(collection);
  if (it == items_.end()) return nullptr;
  auto found = std::find_if(it->second.begin(), it->second.end(), [&](const Json& r) { return HasID(r, id); });
  return found == it->second.end() ? nullptr : &*found;
}

RegionalApi::Json RegionalApi::Item(const std::string& collection, const std::string& id) const {
  std::lock_guard lock(mu_);
  // const_cast lets this const reader share Stored, which changes nothing; the record is copied
  // out before the lock goes, and a missing one comes back as JSON null, which callers test with
  // is_null.
  Json* item = const_cast<RegionalApi*>(this)->Stored(collection, id);
  return item ? *item : Json(nullptr);
}

RegionalApi::Json RegionalApi::Update(const std::string& collection, const std::string& id,
                                      const std::function<void(Json&)>& change) {
  std::lock_guard lock(mu_);
  // change runs in place with mu_ held, so it must not call methods that lock mu_; Reindex follows
  // in case it gave the record another ID. A missing record comes back as null without calling
  // change.
  Json* item = Stored(collection, id);
  if (!item) return nullptr;
  change(*item);
  Reindex(id, *item);
  return *item;
}

bool RegionalApi::Remove(const std::string& collection, const std::string& id) {
  std::lock_guard lock(mu_);
  // Pending steps for the item go first, so Tick never looks for a removed record under this path;
  // items_[collection] makes an empty list for an unknown collection.
  changes_.erase(collection + "/" + id);
  const size_t removed = std::erase_if(items_[collection], [&](const Json& r) { return HasID(r, id); });
  // The count drops by the number erased, and the ID leaves ids_ at zero, so Unused reports it
  // free again.
  if (removed > 0 && (ids_[id] -= static_cast<int>(removed)) <= 0) ids_.erase(id);
  return removed > 0;
}

void RegionalApi::ChangeAfterRequests(const std::string& collection, const std::string& id, const std::string& key,
                                      Json value, int requests) {
  std::lock_guard lock(mu_);
  Json* item = Stored(collection, id);
  // Without a record nothing is changed or scheduled.
  if (!item) return;
  if (requests <= 0) {
    (*item)[key] = std::move(value);
    Reindex(id, *item);
    return;
  }
  // Tick applies a step once requests_ exceeds due. Example: requests_ = 10 and requests = 2 give
  // due 12; the next two requests (11, 12) see the old value, the third (13) the new one.
  changes_[collection + "/" + id].push_back({key, std::move(value), requests_ + requests});
}

int RegionalApi::PendingRequests() const {
  std::lock_guard lock(mu_);
  return pending_requests_;
}

void RegionalApi::SetPendingRequests(int requests) {
  std::lock_guard lock(mu_);
  pending_requests_ = requests;
}

// Every request counts, whatever it asks and whoever sends it: the steps whose count has
// run out change their resources before the request is served.
void RegionalApi::Tick() {
  std::lock_guard lock(mu_);
  // Due steps are applied in list order, so a later step for the same key wins.
  requests_++;
  for (auto it = changes_.begin(); it != changes_.end();) {
    const std::string& path = it->first;
    const std::string id = path.substr(path.rfind('/') + 1);
    // The key is "collection/id"; when the record is no longer found, its due steps are dropped
    // without effect.
    Json* item = Stored(path.substr(0, path.rfind('/')), id);
    for (const Change& c : it->second)
      if (item && c.due < requests_) (*item)[c.key] = c.value;
    // Reindex with the ID from the key, in case a step changed "id".
    if (item) Reindex(id, *item);
    std::erase_if(it->second, [&](const Change& c) { return c.due < requests_; });
    // Records with no steps left leave changes_; map erase returns the next position, so the loop
    // stays valid.
    it = it->second.empty() ? changes_.erase(it) : std::next(it);
  }
}

// Called with mu_ held.
bool RegionalApi::IdUsed(const std::string& id) const { return ids_.contains(id); }

void RegionalApi::Reindex(const std::string& before, const Json& item) {
  // after is "" for a record without an ID. Example: changing "a" to "b" drops ids_["a"] from 1 to
  // 0 and erases it, and raises ids_["b"] to 1.
  const std::string after = item.value("id", "");
  if (after == before) return;
  if (--ids_[before] <= 0) ids_.erase(before);
  ids_[after]++;
}

std::string RegionalApi::NewID(const std::string& prefix) {
  std::lock_guard lock(mu_);
  std::string id;
  // Each prefix has its own counter, which only rises and skips IDs in use: with "dh-1" seeded,
  // the first NewID("dh-") gives "dh-2". A removed ID is not handed out again by its counter.
  do id = prefix + std::to_string(++next_ids_[prefix]);
  while (IdUsed(id));
  return id;
}

bool RegionalApi::Unused(const std::string& id) const {
  std::lock_guard lock(mu_);
  return !IdUsed(id);
}

std::string RegionalApi::NewName(const std::string& prefix, const std::vector<Json>& items) {
  // Takes the lowest n from 1 that no item's "name" equals: with names "vol1" and "vol3" and
  // prefix "vol", "vol2". It works on the caller's list, so it takes no lock, and the loop ends
  // because the list is finite.
  for (int n = 1;; n++) {
    std::string name = prefix + std::to_string(n);
    if (std::none_of(items.begin(), items.end(), [&](const Json& i) { return i.value("name", "") == name; }))
      return name;
  }
}

void RegionalApi::Index(const Json& resource) {
  std::lock_guard lock(mu_);
  // Only the CRN, name and user tags are kept, the tags as "tags", with "" and [] for absent ones.
  indexed_.push_back({{"crn", resource.value("crn", "")},
                      {"name", resource.value("name", "")},
                      {"tags", resource.value("user_tags", Json::array())}});
}

std::vector<RegionalApi::Json> RegionalApi::Indexed() const {
  std::lock_guard lock(mu_);
  return indexed_;
}

Reply RegionalApi::Page(const LoggedRequest& req, const std::string& key, std::vector<Json> items,
                        const std::vector<std::string>& filters) const {
  // Order matters: the view first, so filters see what a reply shows, then filters, limit and
  // start. A filter absent from the query is skipped; a present one keeps items whose text at that
  // path (At) equals it.
  if (View view = ViewOf(req.path))
    for (Json& item : items) view(item);
  std::string kept;  // the filters in force, for the links
  for (const std::string& filter : filters) {
    std::string want = req.QueryParam(filter);
    if (want.empty()) continue;
    std::erase_if(items, [&](const Json& r) { return At(r, filter) != want; });
    // kept carries each used filter, escaped, into the links, so later pages are filtered the same
    // way.
    kept += "&" + filter + "=" + encoding::QueryEscape(want);
  }
  int limit;
  // The limit is read after filtering, yet a bad one still answers 400 with no page.
  if (auto bad = ReadLimit(req, limit, default_limit_)) return *bad;
  size_t from = 0;
  if (std::string start = req.QueryParam("start"); !start.empty()) {
    // start is the ID of a page's first item, looked for in the filtered list; an ID filtered out
    // or unknown gives 400.
    auto it = std::find_if(items.begin(), items.end(), [&](const Json& r) { return HasID(r, start); });
    if (it == items.end()) return Error(400, "bad_start", "Unknown start token");
    from = static_cast<size_t>(it - items.begin());
  }
  // Example: 5 items, limit 2: the first page holds items 0 and 1 and next starts at item 2's ID;
  // start at item 4's ID gives one item and no next.
  size_t to = std::min(items.size(), from + static_cast<size_t>(limit));
  Json page = Json::array();
  for (size_t i = from; i < to; i++) page.push_back(items[i]);
  std::string self = server_.BaseUrl() + req.path + "?limit=" + std::to_string(limit) + kept;
  Json body = {{key, page}, {"first", {{"href", self}}}, {"limit", limit}, {"total_count", items.size()}};
  // total_count counts all filtered items, not the page, and first has no start, so it leads back
  // to the first page.
  if (to < items.size()) body["next"] = {{"href", self + "&start=" + encoding::QueryEscape(items[to].value("id", ""))}};
  return JsonReply(200, body);
}

Reply RegionalApi::Create(const LoggedRequest& req) {
  if (auto refused = Refuse(req)) return *refused;
  Json body;
  if (auto bad = ParseObject(req, body)) return *bad;
  // The posted path is the collection; the 201 reply is the stored record, without the
  // collection's view.
  DropServerFields(body);
  return JsonReply(201, Seed(req.path, std::move(body)));
}

Reply RegionalApi::ItemCall(const LoggedRequest& req, int delete_status) {
  if (auto refused = Refuse(req)) return *refused;
  const std::string collection = Parent(req.path);
  const std::string& id = req.params.at("resource_id");
  // Any method on an unknown item answers 404 before the method is looked at.
  if (Item(collection, id).is_null()) return NotFound("Resource " + LastSegment(req.path));
  auto shown = [&](Json item) {
    if (View view = ViewOf(collection)) view(item);
    return JsonReply(200, item);
  };
  // GET reads the record again and shows it through the view.
  if (req.method == "GET") return shown(Item(collection, id));
  if (req.method == "DELETE") {
    // DELETE answers with no body and this collection's status.
    Remove(collection, id);
    return NoContent(delete_status);
  }
  Json patch;
  if (auto bad = ParseObject(req, patch)) return *bad;
  DropServerFields(patch);
  // merge_patch follows JSON Merge Patch: a member set to null is removed, objects merge member by
  // member, and arrays and other values are replaced whole. The reply is the patched record
  // through the view.
  return shown(Update(collection, id, [&](Json& stored) { stored.merge_patch(patch); }));
}

}  // namespace qv::fake

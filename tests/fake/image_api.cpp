/*
 * Serves images, SSH keys and operating systems in the fake regional API. Images and keys use
 * RegionalApi's generic collections, with create, list, update and delete routes of their own
 * registered after those so they take over. Operating systems live in a list held here under mu_
 * and are served by name through NamedPage and NamedItem. The constructor seeds three operating
 * systems and one provider-owned image. New images stay pending for as many requests as the store
 * reports pending; errors about one body field carry that field as their target.
 */
#include "fake/image_api.hpp"

#include <functional>

#include "support/encoding.hpp"

namespace qv::fake {

namespace {

using Json = nlohmann::json;

constexpr const char* kImages = "/v1/images";
constexpr const char* kKeys = "/v1/keys";

// An error reply whose error names the field of the request body it is about.
Reply FieldError(int status, const std::string& code, const std::string& message, const std::string& field) {
  // The generic error body is reused, and only its first error gains a target naming the field:
  // field "name" gives target {name: "name", type: "field"}.
  Json body = Json::parse(RegionalApi::Error(status, code, message).body);
  body["errors"][0]["target"] = {{"name", field}, {"type", "field"}};
  return JsonReply(status, body);
}

// A list page of the generic paging with its body changed by `change`.
Reply Reshaped(Reply page, const std::function<void(Json&)>& change) {
  // Error pages pass through untouched, so `change` only ever sees a 200 body.
  if (page.status != 200) return page;
  Json body = Json::parse(page.body);
  change(body);
  return JsonReply(200, body);
}

// The first of `items` named `name` whose ID is not `except`, or null.
Json NamedLike(const std::vector<Json>& items, const std::string& name, const std::string& except = "") {
  // Items without a name or id count as "" in the comparison.
  for (const Json& item : items)
    if (item.value("name", "") == name && item.value("id", "") != except) return item;
  return nullptr;
}

// Whether the comma-separated `list` holds `word`.
bool ListHolds(const std::string& list, const std::string& word) {
  size_t from = 0;
  // Each entry between commas must equal `word` exactly: list "true,false" holds "false" but not
  // "fals". An empty list holds only the empty word, as does the empty entry after a trailing
  // comma.
  while (from <= list.size()) {
    size_t comma = std::min(list.find(',', from), list.size());
    if (list.compare(from, comma - from, word) == 0) return true;
    from = comma + 1;
  }
  return false;
}

// A public key without its comment: the type and the key data.
std::string KeyMaterial(const std::string& public_key) {
  size_t first = public_key.find(' ');
  if (first == std::string::npos) return public_key;
  // Cuts at the second space, so "ssh-rsa AAA comment" gives "ssh-rsa AAA" and keys compare equal
  // whatever their comment. With one space or none, the text comes back whole.
  return public_key.substr(0, public_key.find(' ', first + 1));
}

// The bit length of the modulus of an RSA public key in the OpenSSH form ("ssh-rsa
// BASE64 comment"): the blob holds three length-prefixed strings, the type, the public
// exponent and the modulus (big-endian, a zero byte ahead when its top bit is set).
// 0 when the text holds no such blob.
int RsaKeyLength(const std::string& public_key) {
  std::string material = KeyMaterial(public_key);
  // Without a space, find gives npos and npos + 1 wraps to 0, so the whole material is decoded.
  auto blob = encoding::Base64Decode(material.substr(material.find(' ') + 1));
  if (!blob) return 0;
  std::string_view rest = *blob, field;
  // After the loop, `field` holds the third string, the modulus; the exponent is read only to be
  // stepped over.
  for (int i = 0; i < 3; i++) {
    if (rest.size() < 4) return 0;
    uint32_t size = 0;
    for (int b = 0; b < 4; b++) size = size << 8 | static_cast<unsigned char>(rest[b]);
    // Comparing against rest.size() - 4 rather than 4 + size keeps a huge length prefix from
    // wrapping around.
    if (rest.size() - 4 < size) return 0;
    field = rest.substr(4, size);
    rest.remove_prefix(4 + size);
    if (i == 0 && field != "ssh-rsa") return 0;
  }
  while (!field.empty() && field.front() == '\0') field.remove_prefix(1);
  if (field.empty()) return 0;
  // With leading zero bytes stripped, the length is 8 bits per byte below the top one plus the top
  // byte's bit length: 256 bytes with top byte 0xC3 give 255 * 8 + 8 = 2048.
  int bits = static_cast<int>(field.size() - 1) * 8;
  for (auto top = static_cast<unsigned char>(field.front()); top != 0; top >>= 1) bits++;
  return bits;
}

}  // namespace

Reply NamedPage(const RegionalApi& api, const LoggedRequest& req, const std::string& key, std::vector<Json> items) {
  // The items here have names but no IDs. Page is given the name as each item's id, and the id is
  // erased again from the items of the returned page.
  for (Json& item : items) item["id"] = item["name"];
  return Reshaped(api.Page(req, key, std::move(items)), [&](Json& body) {
    for (Json& item : body[key]) item.erase("id");
  });
}

Reply NamedItem(const std::vector<Json>& items, const std::string& name, const std::string& what) {
  // Returns the first item whose name matches exactly, whole; otherwise a 404 built from `what`
  // and `name`.
  for (const Json& item : items)
    if (item.value("name", "") == name) return JsonReply(200, item);
  return NotFound(what + " " + name);
}

ImageApi::ImageApi(FakeServer& server, RegionalApi& api) : server_(server), api_(api) {
  api_.Collection(kImages, "images", 202);
  api_.Collection(kKeys, "keys", 204);
  // Later routes win over the generic ones.
  server_.Route("POST", kImages, [this](const LoggedRequest& req) { return CreateImage(req); });
  server_.Route("GET", kImages, [this](const LoggedRequest& req) { return ListImages(req); });
  server_.Route("PATCH", "/v1/images/:id", [this](const LoggedRequest& req) { return UpdateImage(req); });
  server_.Route("DELETE", "/v1/images/:id", [this](const LoggedRequest& req) { return DeleteImage(req); });
  server_.Route("POST", kKeys, [this](const LoggedRequest& req) { return CreateKey(req); });
  server_.Route("GET", "/v1/operating_systems", [this](const LoggedRequest& req) {
    if (auto refused = RegionalApi::Refuse(req)) return *refused;
    // AddOperatingSystem can run while requests are served on the server's threads, so reads take
    // mu_ too.
    std::lock_guard lock(mu_);
    // The list of operating systems has no total count.
    return Reshaped(NamedPage(api_, req, "operating_systems", operating_systems_),
                    [](Json& body) { body.erase("total_count"); });
  });
  server_.Route("GET", "/v1/operating_systems/:name", [this](const LoggedRequest& req) {
    if (auto refused = RegionalApi::Refuse(req)) return *refused;
    std::lock_guard lock(mu_);
    return NamedItem(operating_systems_, req.params.at("name"), "Operating system");
  });

  auto os = [](const char* name, const char* arch, const char* family, const char* vendor, const char* version) {
    return Json{{"architecture", arch},
                {"dedicated_host_only", false},
                {"display_name", std::string(family) + " " + version},
                {"family", family},
                {"gpu_supported", Json::array()},
                {"name", name},
                {"vendor", vendor},
                {"version", version}};
  };
  // Operating systems are added before the image, whose operating_system is looked up by name and
  // copied whole, href included.
  AddOperatingSystem(os("debian-12-amd64", "amd64", "Debian GNU/Linux", "Debian", "12.x Bookworm"));
  AddOperatingSystem(os("debian-12-s390x", "s390x", "Debian GNU/Linux", "Debian", "12.x Bookworm"));
  AddOperatingSystem(os("windows-2022-amd64", "amd64", "Windows Server", "Microsoft", "2022 Standard Edition"));
  // The seeded image is provider-owned and public, so update and delete refuse it with 403.
  // AddImage fills the rest and stores it available at once.
  AddImage(
      {{"id", "img-debian-12"},
       {"name", "debian-12-amd64-1"},
       {"owner_type", "provider"},
       {"visibility", "public"},
       {"operating_system", OperatingSystem("debian-12-amd64")},
       {"file",
        {{"checksums", {{"sha256", "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08"}}}, {"size", 1}}},
       {"minimum_provisioned_size", 100}});
}

void ImageApi::AddOperatingSystem(Json os) {
  // The href is built from BaseUrl at the time of the call, so it carries the port the server has
  // then.
  if (!os.contains("href")) os["href"] = server_.BaseUrl() + "/v1/operating_systems/" + os.value("name", "");
  std::lock_guard lock(mu_);
  operating_systems_.push_back(std::move(os));
}

Json ImageApi::OperatingSystem(const std::string& name) const {
  std::lock_guard lock(mu_);
  for (const Json& os : operating_systems_)
    if (os.value("name", "") == name) return os;
  return nullptr;
}

// ---- Images ----

Json ImageApi::AddImage(Json image, int pending_requests) {
  // emplace adds only the keys the caller left out, so given values such as a provider owner_type
  // stay.
  image.emplace("owner_type", "user");
  image.emplace("visibility", "private");
  image.emplace("status", "available");
  image.emplace("status_reasons", Json::array());
  image.emplace("file", Json::object());
  image.emplace("encryption", "none");
  image.emplace("provisionable", true);
  image.emplace("resource_group", api_.GroupReference(""));
  // With pending_requests of 0 or less, the image is stored as given. Otherwise its settled
  // status, such as "available", is kept aside and the image is stored "pending";
  // ChangeAfterRequests restores the settled status after that many requests.
  if (pending_requests <= 0) return api_.Seed(kImages, std::move(image));
  Json settled = image["status"];
  image["status"] = "pending";
  Json stored = api_.Seed(kImages, std::move(image));
  api_.ChangeAfterRequests(kImages, stored["id"], "status", settled, pending_requests);
  return stored;
}

Reply ImageApi::CreateImage(const LoggedRequest& req) {
  if (auto refused = RegionalApi::Refuse(req)) return *refused;
  Json body;
  if (auto bad = ParseObject(req, body)) return *bad;
  bool from_file = body.contains("file");
  // Both keys or neither are refused alike: an image comes from exactly one source.
  if (from_file == body.contains("source_volume"))
    return RegionalApi::Error(400, "bad_image_source", "Give either an image file or a source volume");
  if (from_file && At(body, "file.href").rfind("stovan://", 0) != 0)
    return FieldError(400, "bad_file_href", "The image file must lie in object storage", "file.href");
  std::string name = At(body, "name");
  // Names are unique across all stored images, provider ones included. An empty name skips the
  // check and becomes the ID later.
  if (!name.empty() && !NamedLike(api_.Items(kImages), name).is_null())
    return FieldError(409, "image_name_duplicate", "The name " + name + " is in use", "name");

  Json image = Json::object();
  if (!name.empty()) image["name"] = name;
  if (from_file) {
    std::string os_name = At(body, "operating_system.name");
    // A file image must name a known operating system, and the stored image gets that system's
    // full record.
    Json os = OperatingSystem(os_name);
    if (os.is_null())
      return FieldError(400, "bad_operating_system", "Unknown operating system " + os_name, "operating_system.name");
    image["operating_system"] = os;
  } else {
    // An image of a volume runs what the volume runs.
    std::string volume_id = At(body, "source_volume.id");
    Json volume = api_.Item("/v1/volumes", volume_id);
    if (volume.is_null()) return NotFound("Volume " + volume_id);
    image["source_volume"] = {{"id", volume_id}, {"name", volume.value("name", "")}};
    // A volume without an operating_system gives an image without one.
    if (volume.contains("operating_system")) image["operating_system"] = volume["operating_system"];
  }
  if (body.contains("encryption_key")) {
    // The data key belongs to an encrypted file; a volume's image is wrapped anew.
    if (from_file && At(body, "encrypted_data_key").empty())
      return FieldError(400, "missing_data_key", "An encrypted image needs its data key", "encrypted_data_key");
    image["encryption"] = "user_managed";
    image["encryption_key"] = body["encryption_key"];
  }
  if (std::string group = At(body, "resource_group.id"); !group.empty())
    image["resource_group"] = api_.GroupReference(group);
  if (body.contains("required_image_flags")) image["required_image_flags"] = body["required_image_flags"];

  // The store's pending request count decides how long the new image stays pending, through
  // AddImage.
  Json stored = AddImage(std::move(image), api_.PendingRequests());
  // An unnamed image takes its ID as its name, which is possible only once Seed has assigned the
  // ID.
  if (!stored.contains("name")) stored = api_.Update(kImages, stored["id"], [](Json& s) { s["name"] = s["id"]; });
  Reply r = JsonReply(201, stored);
  r.headers.emplace_back("Location", stored["href"]);
  return r;
}

// The text filters of the generic paging, and provisionable: any of the listed flags.
Reply ImageApi::ListImages(const LoggedRequest& req) {
  if (auto refused = RegionalApi::Refuse(req)) return *refused;
  std::vector<Json> items = api_.Items(kImages);
  std::string provisionable = req.QueryParam("provisionable");
  // Each image's provisionable value, true when absent, is spelled "true" or "false" and must be
  // among the listed values. "true,false" keeps every image; "false" keeps only those that cannot
  // be provisioned.
  if (!provisionable.empty())
    std::erase_if(items, [&](const Json& image) {
      return !ListHolds(provisionable, image.value("provisionable", true) ? "true" : "false");
    });
  // The other filters are left to the generic paging.
  Reply page = api_.Page(req, "images", std::move(items), {"name", "owner_type", "resource_group.id", "visibility"});
  if (provisionable.empty()) return page;
  // The links keep this filter too, in front of the start token.
  return Reshaped(page, [&](Json& body) {
    for (const char* link : {"first", "next"}) {
      if (!body.contains(link)) continue;
      std::string href = body[link]["href"];
      // The filter goes right after '?', so a link "...?REST" becomes
      // "...?provisionable=true&REST", and following it filters the same way.
      body[link]["href"] =
          href.insert(href.find('?') + 1, "provisionable=" + encoding::QueryEscape(provisionable) + "&");
    }
  });
}

// Name and visibility change; provider images stay as they are.
Reply ImageApi::UpdateImage(const LoggedRequest& req) {
  if (auto refused = RegionalApi::Refuse(req)) return *refused;
  const std::string& id = req.params.at("id");
  // The image is looked up before the body is parsed, so an unknown ID gets 404 even with a bad
  // body.
  Json image = api_.Item(kImages, id);
  if (image.is_null()) return NotFound("Image " + id);
  Json body;
  if (auto bad = ParseObject(req, body)) return *bad;
  if (image.value("owner_type", "") == "provider")
    return RegionalApi::Error(403, "image_not_owned", "The image " + id + " belongs to the provider");
  Json patch = Json::object();
  if (body.contains("visibility")) {
    patch["visibility"] = body["visibility"];
    // Only the two values are accepted; anything else, a non-string included, is refused before
    // anything is stored.
    if (patch["visibility"] != "private" && patch["visibility"] != "public")
      return FieldError(400, "bad_visibility", "The visibility must be private or public", "visibility");
  }
  // An empty or absent name changes nothing. A new name is checked against all images but this
  // one.
  if (std::string name = At(body, "name"); !name.empty()) {
    if (!NamedLike(api_.Items(kImages), name, id).is_null())
      return FieldError(409, "image_name_duplicate", "The name " + name + " is in use", "name");
    patch["name"] = name;
  }
  // merge_patch sets only the keys put in `patch` and leaves the rest of the stored image.
  Json changed = api_.Update(kImages, id, [&](Json& stored) { stored.merge_patch(patch); });
  Reply r = JsonReply(200, changed);
  r.headers.emplace_back("Location", changed["href"]);
  return r;
}

// A pending image cannot be deleted until it is available (or failed).
Reply ImageApi::DeleteImage(const LoggedRequest& req) {
  if (auto refused = RegionalApi::Refuse(req)) return *refused;
  const std::string& id = req.params.at("id");
  Json image = api_.Item(kImages, id);
  if (image.is_null()) return NotFound("Image " + id);
  if (image.value("owner_type", "") == "provider")
    return RegionalApi::Error(403, "image_not_owned", "The image " + id + " belongs to the provider");
  // A pending image gets 409 until ChangeAfterRequests has moved it on. Provider images are
  // refused before this check.
  if (image.value("status", "") == "pending")
    return RegionalApi::Error(409, "image_pending", "The image " + id + " is still being created");
  api_.Remove(kImages, id);
  // Success answers 202 with no body.
  return NoContent(202);
}

// ---- Keys ----

Json ImageApi::AddKey(Json key) {
  // The ID is settled first because the default name, fingerprint and public key below are built
  // from it.
  if (!key.contains("id")) key["id"] = api_.NewID("key-");
  std::string id = key["id"];
  // A key made without a resource group is in the account's default one.
  key.emplace("resource_group", api_.GroupReference(""));
  key.emplace("name", id);
  key.emplace("type", "rsa");
  key.emplace("length", 2048);
  key.emplace("fingerprint", "SHA256:fake-" + id);
  // The made-up key has the prefix CreateKey asks for and differs per ID, so seeded keys with
  // different IDs do not clash on key material.
  key.emplace("public_key", "ssh-rsa AAAAB3NzaC1yc2E" + id);
  return api_.Seed(kKeys, std::move(key));
}

Reply ImageApi::CreateKey(const LoggedRequest& req) {
  if (auto refused = RegionalApi::Refuse(req)) return *refused;
  Json body;
  if (auto bad = ParseObject(req, body)) return *bad;
  std::string public_key = At(body, "public_key");
  // Only OpenSSH RSA text is taken: the key must start with "ssh-rsa ", and an explicit type must
  // be rsa.
  if (public_key.rfind("ssh-rsa ", 0) != 0)
    return FieldError(400, "key_invalid", "The public key must be an RSA public key", "public_key");
  if (body.contains("type") && body["type"] != "rsa")
    return FieldError(400, "key_type_invalid", "The key type must be rsa", "type");
  std::string name = At(body, "name");
  // Each stored key is checked in order, first for the same key material with the comment ignored,
  // then for the same name. The first conflict found decides which 409 is given.
  for (const Json& other : api_.Items(kKeys)) {
    if (KeyMaterial(other.value("public_key", "")) == KeyMaterial(public_key))
      return FieldError(409, "key_duplicate", "The public key is in use by key " + other.value("name", ""),
                        "public_key");
    if (!name.empty() && other.value("name", "") == name)
      return FieldError(409, "key_name_duplicate", "The name " + name + " is in use", "name");
  }
  Json key = {{"public_key", public_key}};
  // A key whose blob does not parse keeps the usual length, so that made-up material
  // in tests goes on working.
  if (int length = RsaKeyLength(public_key); length > 0) key["length"] = length;
  if (!name.empty()) key["name"] = name;
  if (std::string group = At(body, "resource_group.id"); !group.empty())
    key["resource_group"] = api_.GroupReference(group);
  // AddKey fills the ID, default group, name and fingerprint, and keeps the length set here or
  // else 2048.
  return JsonReply(201, AddKey(std::move(key)));
}

}  // namespace qv::fake

/*
 * Reads instance-profile figures from the global catalog service. The Info tables bind each
 * record's members to JSON keys, so a catalog entry decodes down the chain entry, metadata, other,
 * profile, default config. The repository sends its requests through an APIClient whose base URL
 * comes from the global-catalog endpoint. List walks every page and Get fetches one entry with its
 * metadata. The two free functions build a fresh repository from the host configuration on each
 * call and are reached through the std::function variables at the end.
 */
#include "api/services/catalog.hpp"

#include "sdk/config/core_config.hpp"
#include "support/encoding.hpp"

namespace qv::api::services {

using enum api::Holding;

// Each Info builds its field table and RecordInfo once, on first call, as function-local statics;
// the keys here are the service's JSON keys and are kept as they stand.
const api::RecordInfo& InstanceProfileMetadata::Info() {
  static const api::Field fields[] = {
      {"bandwidth", &InstanceProfileMetadata::Bandwidth, kOmitEmpty},
      {"cpu", &InstanceProfileMetadata::CPU, kOmitEmpty},
      {"ram", &InstanceProfileMetadata::Memory, kOmitEmpty},
      {"freqency", &InstanceProfileMetadata::Frequency, kOmitEmpty},
  };
  static const api::RecordInfo info{"InstanceProfileMetadata", fields};
  return info;
}

const api::RecordInfo& Profile::Info() {
  static const api::Field fields[] = {{"default_config", &Profile::DefaultConfig, kAlways}};
  static const api::RecordInfo info{"Profile", fields};
  return info;
}

const api::RecordInfo& MetadataOther::Info() {
  static const api::Field fields[] = {{"profile", &MetadataOther::Profile, kAlways}};
  static const api::RecordInfo info{"MetadataOther", fields};
  return info;
}

const api::RecordInfo& Metadata::Info() {
  static const api::Field fields[] = {{"other", &Metadata::Other, kAlways}};
  static const api::RecordInfo info{"Metadata", fields};
  return info;
}

const api::RecordInfo& GlobalCatalogEntry::Info() {
  static const api::Field fields[] = {
      {"id", &GlobalCatalogEntry::ID, kOmitEmpty},
      {"name", &GlobalCatalogEntry::Name, kOmitEmpty},
      {"metadata", &GlobalCatalogEntry::Metadata, kAlways},
  };
  static const api::RecordInfo info{"GlobalCatalogEntry", fields};
  return info;
}

// Only set values become query pairs: a zero Limit and empty strings add nothing, and with none
// set the result is "" rather than a bare "?". For example Limit 100 with empty Query and Include
// yields "?" followed by the form encoding of the single pair _limit=100.
std::string GlobalCatalogQuery::MakeRequest() const {
  encoding::Pairs q;
  if (Limit != 0) q.emplace_back("_limit", std::to_string(Limit));
  if (!Query.empty()) q.emplace_back("q", Query);
  if (!Include.empty()) q.emplace_back("include", Include);
  return q.empty() ? std::string() : "?" + encoding::FormEncode(std::move(q));
}

namespace {

class GlobalCatalogRepositoryImpl : public GlobalCatalogRepository {
 public:
  explicit GlobalCatalogRepositoryImpl(APIClient client) : client_(std::move(client)) {}

  Result<GlobalCatalogEntry> Get(const std::string& id) override {
    // The ID goes into the path, so it is escaped, and it is rejected when empty, "." or "..".
    auto seg = PathSegment(id);
    if (!seg) return Fail(seg.error());
    GlobalCatalogEntry out;
    if (auto r = client_.Get("/api/v1/" + *seg + "?include=metadata", Into(out)); !r) return Fail(r.error());
    return out;
  }

  Result<std::vector<GlobalCatalogEntry>> List(const GlobalCatalogQuery* query) override {
    std::vector<GlobalCatalogEntry> out;
    // The callback copies every item and returns true, so paging goes on until the service gives
    // no next page; a null query lists without parameters.
    auto r = client_.GetPaginated<GlobalCatalogEntry>("/api/v1" + (query ? query->MakeRequest() : std::string()),
                                                      [&out](const GlobalCatalogEntry& e) {
                                                        out.push_back(e);
                                                        return true;
                                                      });
    if (!r) return Fail(r.error());
    return out;
  }

 private:
  APIClient client_;
};

std::unique_ptr<GlobalCatalogRepository> NewCatalogRepository(sdk::context::PluginContext& context) {
  auto config = GetCoreConfig();
  auto rest = NewServiceRESTClient(*config);
  return NewGlobalCatalogRepository(NewGlobalCatalogClient(config, context, std::move(rest)));
}

Result<ProfileFigures> CatalogInstanceProfiles(sdk::context::PluginContext& context) {
  GlobalCatalogQuery query{.Limit = 100, .Query = "kind:instance.profile", .Include = "metadata"};
  auto entries = NewCatalogRepository(context)->List(&query);
  if (!entries) return Fail(entries.error());
  ProfileFigures figures;
  // Entries sharing a Name overwrite earlier ones, so the last one listed wins.
  for (const auto& e : *entries) figures[e.Name] = e.Metadata.Other.Profile.DefaultConfig;
  return figures;
}

Result<InstanceProfileMetadata> CatalogInstanceProfile(sdk::context::PluginContext& context, const std::string& name) {
  auto entry = NewCatalogRepository(context)->Get(name);
  if (!entry) return Fail(entry.error());
  return entry->Metadata.Other.Profile.DefaultConfig;
}

}  // namespace

std::unique_ptr<GlobalCatalogRepository> NewGlobalCatalogRepository(APIClient client) {
  return std::make_unique<GlobalCatalogRepositoryImpl>(std::move(client));
}

std::function<Result<ProfileFigures>(sdk::context::PluginContext&)> GetCatalogInstanceProfiles =
    CatalogInstanceProfiles;
std::function<Result<InstanceProfileMetadata>(sdk::context::PluginContext&, const std::string&)>
    GetCatalogInstanceProfile = CatalogInstanceProfile;

}  // namespace qv::api::services

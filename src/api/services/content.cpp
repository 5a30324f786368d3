/*
 * Lists the endpoint-gateway service objects of a region from the content-management service and
 * reduces them to one object per service CRN. The Info tables map each record's members to the
 * service's JSON keys, and CMQuery turns search settings into a query string. VPEServiceObjects
 * builds a repository from the host configuration and runs one paginated search. It then hands the
 * whole result to KeepBestPublished, which keeps the best-ranked object per CRN.
 */
#include "api/services/content.hpp"

#include <map>

#include "sdk/config/core_config.hpp"
#include "support/encoding.hpp"

namespace qv::api::services {

using enum api::Holding;

const api::RecordInfo& CMObjectState::Info() {
  static const api::Field fields[] = {
      {"current", &CMObjectState::Current, kOmitEmpty},
      {"pending", &CMObjectState::Pending, kOmitEmpty},
      {"previous", &CMObjectState::Previous, kOmitEmpty},
  };
  static const api::RecordInfo info{"CMObjectState", fields};
  return info;
}

const api::RecordInfo& CMObjectData::Info() {
  static const api::Field fields[] = {
      {"service_crn", &CMObjectData::ServiceCRN, kOmitEmpty},
      {"fully_qualified_domain_names", &CMObjectData::FQDNs, kOmitEmpty},
      {"endpoint_type", &CMObjectData::EndpointType, kOmitEmpty},
  };
  static const api::RecordInfo info{"CMObjectData", fields};
  return info;
}

const api::RecordInfo& CMObject::Info() {
  static const api::Field fields[] = {
      {"parent_id", &CMObject::ParentID, kOmitEmpty},
      {"crn", &CMObject::CRN, kOmitEmpty},
      {"id", &CMObject::ID, kOmitEmpty},
      {"Name", &CMObject::Name, kOmitEmpty},
      {"label", &CMObject::Label, kOmitEmpty},
      {"kind", &CMObject::Kind, kOmitEmpty},
      {"state", &CMObject::State, kAlways},
      {"data", &CMObject::Data, kAlways},
      {"url", &CMObject::Url, kOmitEmpty},
  };
  static const api::RecordInfo info{"CMObject", fields};
  return info;
}

// Digest is sent only when false, as digest=false; Limit and Offset are sent only when non-zero.
// The query VPEServiceObjects builds thus yields limit, query and digest pairs but no offset.
std::string CMQuery::MakeRequest() const {
  encoding::Pairs q;
  if (Limit != 0) q.emplace_back("limit", std::to_string(Limit));
  if (!Query.empty()) q.emplace_back("query", Query);
  if (Offset != 0) q.emplace_back("offset", std::to_string(Offset));
  if (!Digest) q.emplace_back("digest", "false");
  return q.empty() ? std::string() : "?" + encoding::FormEncode(std::move(q));
}

Result<std::vector<CMObject>> ContentManagementRepositoryImpl::SearchObjects(const CMQuery* query) {
  std::vector<CMObject> out;
  auto r = client_.GetPaginated<CMObject>("/api/v1-beta/objects" + (query ? query->MakeRequest() : std::string()),
                                          [&out](const CMObject& o) {
                                            out.push_back(o);
                                            return true;
                                          });
  if (!r) return Fail(r.error());
  return out;
}

// The path goes through APIClient::URL, so an absolute URL is used as given and a relative one is
// joined to the content-management base.
Result<CMObject> ContentManagementRepositoryImpl::GetObject(const std::string& path) {
  CMObject out;
  if (auto r = client_.Get(path, Into(out)); !r) return Fail(r.error());
  return out;
}

std::unique_ptr<ContentManagementRepositoryImpl> NewContentManagementRepository(APIClient client) {
  return std::make_unique<ContentManagementRepositoryImpl>(std::move(client));
}

namespace {

// The four published states rank 1 to 4, best first; any other state, including an empty one,
// ranks 5.
int StateRank(const std::string& state) {
  static const char* const ranked[] = {"public-published", "corvane-published", "shared-published",
                                       "account-published"};
  for (int i = 0; i < 4; ++i)
    if (state == ranked[i]) return i + 1;
  return 5;
}

}  // namespace

// Trace for one CRN: shared-published (3) is kept; public-published (1) replaces it since 3 >= 1;
// account-published (4) does not. An unranked state never replaces a kept object whose current
// state is set, but it does replace one whose current state is empty.
std::vector<CMObject> KeepBestPublished(const std::vector<CMObject>& objects) {
  std::map<std::string, CMObject> kept;
  for (const auto& o : objects) {
    if (o.Data.ServiceCRN.empty()) continue;
    auto it = kept.find(o.Data.ServiceCRN);
    const std::string kept_state = it == kept.end() ? std::string() : it->second.State.Current;
    const int r = StateRank(o.State.Current);
    const bool take =
        r <= 4 ? (it == kept.end() || StateRank(kept_state) >= r) : (it == kept.end() || kept_state.empty());
    if (take) kept[o.Data.ServiceCRN] = o;
  }
  std::vector<CMObject> out;
  // The result is ordered by service CRN, as the map is, not by the input order.
  for (auto& [crn, o] : kept) out.push_back(std::move(o));
  return out;
}

namespace {

Result<std::vector<CMObject>> VPEServiceObjects(const std::string& region, sdk::context::PluginContext& context) {
  auto config = GetCoreConfig();
  auto rest = NewServiceRESTClient(*config);
  auto repo = NewContentManagementRepository(NewContentManagementClient(config, context, std::move(rest)));
  // The region is escaped with QuoteQueryValue before it is placed into the search expression.
  CMQuery query{
      .Limit = 100, .Query = "kind:vpe AND svc AND parent_id:" + QuoteQueryValue(region), .Offset = 0, .Digest = false};
  auto objects = repo->SearchObjects(&query);
  if (!objects) return Fail(objects.error());
  return KeepBestPublished(*objects);
}

}  // namespace

std::function<Result<std::vector<CMObject>>(const std::string&, sdk::context::PluginContext&)> ListVPEServiceObjects =
    VPEServiceObjects;

}  // namespace qv::api::services

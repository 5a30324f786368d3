/*
 * Describes search items for JSON decoding, checks sort options, and pages through the global
 * search service. SearchWithOptions posts the query to /v2/resources/search page by page. Each
 * request carries the previous reply's token in the body and the offset, limit, sort and provider
 * in the query, and each page goes to the caller's callback. Search gathers every page into one
 * vector. ListVPETargets and the replaceable GetTagsByCRN run fixed queries through a repository
 * built from the process-wide host configuration.
 */
#include "api/services/search.hpp"

#include <algorithm>

#include "plugin/i18n/i18n.hpp"
#include "sdk/config/core_config.hpp"
#include "support/encoding.hpp"
#include "support/json.hpp"

namespace qv::api::services {

using enum api::Holding;

const api::RecordInfo& VPEEndpoint::Info() {
  static const api::Field fields[] = {
      {"zone", &VPEEndpoint::Zone, kOmitEmpty},
      {"ip_address", &VPEEndpoint::IPAddress, kOmitEmpty},
  };
  static const api::RecordInfo info{"VPEEndpoint", fields};
  return info;
}

const api::RecordInfo& VPEExtension::Info() {
  static const api::Field fields[] = {
      {"endpoints", &VPEExtension::Endpoints, kOmitEmpty},
      {"dns_host", &VPEExtension::DNSHost, kOmitEmpty},
      {"dns_domain", &VPEExtension::DNSDomain, kOmitEmpty},
      {"origin_type", &VPEExtension::OriginType, kOmitEmpty},
  };
  static const api::RecordInfo info{"VPEExtension", fields};
  return info;
}

const api::RecordInfo& Extensions::Info() {
  static const api::Field fields[] = {{"virtual_private_endpoints", &Extensions::VPEExtension, kOmitAbsent}};
  static const api::RecordInfo info{"Extensions", fields};
  return info;
}

// The JSON key resource_group_id fills the member named ResourceGroup, and space_guid fills Space.
const api::RecordInfo& ItemDoc::Info() {
  static const api::Field fields[] = {
      {"resource_group_id", &ItemDoc::ResourceGroup, kAlways},
      {"space_guid", &ItemDoc::Space, kAlways},
      {"extensions", &ItemDoc::Extensions, kOmitAbsent},
  };
  static const api::RecordInfo info{"ItemDoc", fields};
  return info;
}

const api::RecordInfo& Item::Info() {
  static const api::Field fields[] = {
      {"doc", &Item::Doc, kAlways},
      {"name", &Item::Name, kAlways},
      {"type", &Item::Type, kAlways},
      {"family", &Item::Family, kAlways},
      {"region", &Item::Region, kAlways},
      {"more_data", &Item::MoreData, kAlways},
      {"token", &Item::TokenData, kAlways},
      {"crn", &Item::CRN, kAlways},
      {"resource_id", &Item::ResourceID, kAlways},
      {"tags", &Item::Tag, kAlways},
      {"organization_guid", &Item::Organization, kAlways},
      {"resourceType", &Item::ResourceType, kAlways},
  };
  static const api::RecordInfo info{"Item", fields};
  return info;
}

namespace {

// One reply page.
struct SearchReply {
  // Token is the cursor sent back in the next request's body; MoreData says whether the service
  // has another page.
  std::vector<Item> Items;
  std::string Token;
  bool MoreData = false;
  static const api::RecordInfo& Info() {
    static const api::Field fields[] = {
        {"items", &SearchReply::Items, kAlways},
        {"token", &SearchReply::Token, kAlways},
        {"more_data", &SearchReply::MoreData, kAlways},
    };
    static const api::RecordInfo info{"searchReply", fields};
    return info;
  }
};

// These fields are requested for every provider except "lorq", whose requests send a null fields
// value.
const std::vector<std::string>& DefaultFields() {
  static const std::vector<std::string> fields = {"name",
                                                  "region",
                                                  "family",
                                                  "type",
                                                  "crn",
                                                  "tags",
                                                  "organization_guid",
                                                  "doc.extensions",
                                                  "doc.resource_group_id",
                                                  "doc.space_guid",
                                                  "resource_id"};
  return fields;
}

// True for an empty string or one of whitespace only, so a Provider of "  " counts as no provider
// at all.
bool Blank(const std::string& s) { return s.find_first_not_of(" \t\r\n\v\f") == std::string::npos; }

}  // namespace

const std::vector<std::string>& SortOptions() {
  static const std::vector<std::string> options = {"name", "type", "family", "region", "crn"};
  return options;
}

// The match is exact and case-sensitive. On failure the message lists the options joined by ", ",
// in this case "name, type, family, region, crn".
Result<SortOption> ParseSortOption(const std::string& text) {
  for (const auto& o : SortOptions())
    if (o == text) return o;
  std::string valid;
  for (const auto& o : SortOptions()) valid += (valid.empty() ? "" : ", ") + o;
  return Fail(plugin::TranslateText("Unrecognized sort option '{{.Option}}'. Valid options are '{{.ValidOptions}}'.",
                                    {{"Option", text}, {"ValidOptions", valid}}));
}

Result<void> SearchRepository::SearchWithOptions(const std::string& query, const SearchCallback& callback,
                                                 const SearchOptions& options) {
  // Negative options are treated as 0, and 0 means no limit. The page size is PageLimit when it is
  // set and not above TotalLimit, else TotalLimit. For example, total 250 with page 100 gives size
  // 100; total 250 with page 0 gives 250; both 0 give 0.
  const int64_t offset = std::max<int64_t>(options.Offset, 0);
  const int64_t total = std::max<int64_t>(options.TotalLimit, 0);
  const int64_t page = std::max<int64_t>(options.PageLimit, 0);
  const int64_t size = (page > 0 && (total == 0 || page <= total)) ? page : total;
  const bool has_provider = !Blank(options.Provider);
  // A bad sort option fails before any request is sent.
  if (!options.SortOption.empty())
    if (auto s = ParseSortOption(options.SortOption); !s) return Fail(s.error());

  int64_t count = 0;
  std::string token;
  while (true) {
    // The body is rebuilt for each page so that it carries the newest token; on the first page the
    // token is empty.
    json::OrderedValue body = json::OrderedValue::object();
    body["query"] = query;
    body["token"] = token;
    if (has_provider && options.Provider == "lorq")
      body["fields"] = nullptr;
    else
      body["fields"] = DefaultFields();

    // Without a BaseURL getter the path goes out relative.
    sdk::rest::Request req = sdk::rest::PostRequest(client_.BaseURL ? client_.BaseURL() + "/v2/resources/search"
                                                                    : std::string("/v2/resources/search"));
    // The offset grows by the number of items already received, starting from the caller's Offset.
    req.Query("offset", std::to_string(offset + count));
    // The limit is the smaller of the items still wanted and the page size. For total 250 and size
    // 100 the pages ask for 100, 100 and then 50. With no total it is the size, and a size of 0
    // sends no limit at all.
    int64_t limit = (total - count > 0) ? std::min(total - count, size) : size;
    if (limit > 0) req.Query("limit", std::to_string(limit));
    if (!options.SortOption.empty()) req.Query("sort", options.SortOption);
    if (has_provider) req.Query("provider", options.Provider);
    req.Body(std::move(body));

    SearchReply reply;
    if (auto r = client_.SendRequest(std::move(req), Into(reply)); !r) return r;
    const size_t n = reply.Items.size();
    // The callback also sees an empty page. The walk stops when the callback returns false, when a
    // page holds no items, or when more_data is false.
    if (!callback(reply.Items, reply.MoreData) || n == 0 || !reply.MoreData) return {};
    token = reply.Token;
    count += static_cast<int64_t>(n);
    // Stops once TotalLimit items have arrived, even if the service says there is more.
    if (total > 0 && count >= total) return {};
  }
}

// Uses default SearchOptions: no offset, no limits, no sort and no provider.
Result<std::vector<Item>> SearchRepository::Search(const std::string& query) {
  std::vector<Item> all;
  auto r = SearchWithOptions(
      query,
      [&all](std::vector<Item>& items, bool) {
        // The callback gets the page by non-const reference, so its items are moved rather than
        // copied.
        for (auto& i : items) all.push_back(std::move(i));
        return true;
      },
      SearchOptions());
  if (!r) return Fail(r.error());
  return all;
}

SearchRepository NewSearchRepository(APIClient client) { return SearchRepository(std::move(client)); }

namespace {

// Overloads the public NewSearchRepository by parameter type; each call builds a new REST client
// and Wisket search client.
SearchRepository NewSearchRepository(sdk::context::PluginContext& context) {
  auto config = GetCoreConfig();
  auto rest = NewServiceRESTClient(*config);
  return NewSearchRepository(NewWisketSearchClient(config, context, std::move(rest)));
}

// Only the first item's tags are returned, even if the query matches more than one item.
Result<std::vector<std::string>> TagsByCRN(const std::string& crn, sdk::context::PluginContext& context) {
  // The CRN goes between quotes; its own quotes must not end the value early.
  auto items = NewSearchRepository(context).Search("crn:\"" + QuoteQueryValue(crn) + "\"");
  if (!items) return Fail(items.error());
  if (items->empty()) return Fail(plugin::TranslateText("Can not find the resource with CRN {{.CRN}}", {{"CRN", crn}}));
  return items->front().Tag;
}

}  // namespace

Result<std::vector<Item>> ListVPETargets(sdk::context::PluginContext& context) {
  return NewSearchRepository(context).Search("doc.extensions.virtual_private_endpoints.endpoints.ip_address:*");
}

// Starts as TagsByCRN; because it is a std::function, it can be reassigned.
std::function<Result<std::vector<std::string>>(const std::string&, sdk::context::PluginContext&)> GetTagsByCRN =
    TagsByCRN;

}  // namespace qv::api::services

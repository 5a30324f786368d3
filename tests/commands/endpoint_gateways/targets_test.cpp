// endpoint-gateway-targets in the real binary against the fake's search and content
// services.
#include "commands/endpoint_gateways/egw_fixture.hpp"

namespace qv::e2e::egw_target_cases {
namespace {

// The provider infrastructure service closes every text listing, even when nothing else is found.
// The blank first line of each block is as wide as its label column, which is why blocks with a
// domain names row open with a longer one.
const std::string kNtp =
    "                   \n"
    "Name            corvane-ntp-server   \n"
    "Resource type   provider_infrastructure_service   \n";

// The search requests of a listing, around their page token.
const std::string kSearch =
    "POST /v2/resources/search {\"query\":\"doc.extensions.virtual_private_endpoints.endpoints.ip_address:*\","
    "\"token\":";
// The expected write of one search page is kSearch, the page token as JSON, then kFields: the
// first page sends the token "" and the next page the token t2.
const std::string kFields =
    ",\"fields\":[\"name\",\"region\",\"family\",\"type\",\"crn\",\"tags\",\"organization_guid\","
    "\"doc.extensions\",\"doc.resource_group_id\",\"doc.space_guid\",\"resource_id\"]}";

class EgwTargetE2E : public EndpointGatewayE2E {
 protected:
  // Seeds three search results and three content-management objects, each shaped to take a
  // different branch of the listing.
  void Catalogue() {
    // dns_host as an array: each string entry is joined to dns_domain, giving api.kms.example and
    // admin.kms.example, and the number 5 is left out.
    platform_.AddSearchItem(
        {{"name", "kms-inst"},
         {"region", "us-south"},
         {"crn", "crn:v1:velmora:public:kms:us-south:a/acct::"},
         {"doc",
          {{"extensions",
            {{"virtual_private_endpoints", {{"dns_host", {"api", 5, "admin"}}, {"dns_domain", "kms.example"}}}}}}}});
    // dns_host as a plain string with an empty domain gives db.internal alone, with no trailing
    // dot.
    platform_.AddSearchItem(
        {{"name", "db-inst"},
         {"region", "eu-west"},
         {"crn", "crn:v1:velmora:public:db:eu-west:a/acct::"},
         {"doc",
          {{"extensions", {{"virtual_private_endpoints", {{"dns_host", "db.internal"}, {"dns_domain", ""}}}}}}}});
    // No dns_host: the block has no domain names row, and its JSON record has no
    // fully_qualified_domain_names member.
    platform_.AddSearchItem(
        {{"name", "no-host"},
         {"region", "us-south"},
         {"crn", "crn:v1:velmora:public:x:us-south:a/acct::"},
         {"doc", {{"extensions", {{"virtual_private_endpoints", {{"dns_domain", "x.example"}}}}}}}});
    platform_.AddCMObject({{"parent_id", "us-south"},
                           {"label", "Object Store"},
                           {"data",
                            {{"service_crn", "crn:v1:velmora:public:cos:us-south:::"},
                             {"fully_qualified_domain_names", {"s3.example"}},
                             {"endpoint_type", "private"}}}});
    // crn:v1:short has too few colon-separated fields to hold a location, so its Service location
    // row is printed empty.
    platform_.AddCMObject({{"parent_id", "us-south"},
                           {"label", "Short"},
                           {"data", {{"service_crn", "crn:v1:short"}, {"endpoint_type", "private"}}}});
    // Appears in neither listing; it differs from the other objects in its eu-west parent and its
    // lack of endpoint_type.
    platform_.AddCMObject(
        {{"parent_id", "eu-west"}, {"label", "Elsewhere"}, {"data", {{"service_crn", "crn:v1:a:b:c:eu-west:::"}}}});
  }
};

// Nothing is seeded, so both the text and the JSON listing hold the infrastructure service alone.
TEST_F(EgwTargetE2E, NothingFoundGivesTheInfrastructureServiceAlone) {
  home_.SetEnv("CORVANECLOUD_QV_FEATURE_ENDPOINT_GATEWAY_REGISTRATION", "false");
  RunResult r = home_.Qv({"egts"});
  EXPECT_EQ(r.out,
            "Listing resources to be set as endpoint gateway target for generation 2 compute in region "
            "us-south" +
                kWho + kNtp);
  EXPECT_EQ(r.status, 0) << r.err;
  r = home_.Qv({"endpoint-gateway-targets", "--output", "JSON"});
  EXPECT_EQ(r.out,
            "[\n    {\n        \"name\": \"corvane-ntp-server\",\n        \"resource_type\": "
            "\"provider_infrastructure_service\"\n    }\n]");
}

// -q drops the header. The search results come in search order, then the catalogue objects with
// Short ahead of Object Store, then the infrastructure service.
TEST_F(EgwTargetE2E, SearchThenCatalogueThenTheInfrastructureService) {
  Catalogue();
  RunResult r = home_.Qv({"egts", "-q"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "                                 \n"
            "CRN                           crn:v1:velmora:public:kms:us-south:a/acct::   \n"
            "Name                          kms-inst   \n"
            "Resource type                 provider_cloud_service   \n"
            "Full qualified domain names   api.kms.example, admin.kms.example   \n"
            "Service location              us-south   \n"
            "                                 \n"
            "CRN                           crn:v1:velmora:public:db:eu-west:a/acct::   \n"
            "Name                          db-inst   \n"
            "Resource type                 provider_cloud_service   \n"
            "Full qualified domain names   db.internal   \n"
            "Service location              eu-west   \n"
            "                      \n"
            "CRN                crn:v1:velmora:public:x:us-south:a/acct::   \n"
            "Name               no-host   \n"
            "Resource type      provider_cloud_service   \n"
            "Service location   us-south   \n"
            "                      \n"
            "CRN                crn:v1:short   \n"
            "Parent             us-south   \n"
            "Name               Short   \n"
            "Resource type      provider_cloud_service   \n"
            "Endpoint type      private   \n"
            "Service location      \n"
            "                                 \n"
            "CRN                           crn:v1:velmora:public:cos:us-south:::   \n"
            "Parent                        us-south   \n"
            "Name                          Object Store   \n"
            "Resource type                 provider_cloud_service   \n"
            "Endpoint type                 private   \n"
            "Full qualified domain names   s3.example   \n"
            "Service location              us-south   \n" +
                kNtp);
  nlohmann::json listed = nlohmann::json::parse(home_.Qv({"egts", "--json"}).out);
  // Three search results, two catalogue objects and the infrastructure service; Elsewhere is not
  // among them.
  ASSERT_EQ(listed.size(), 6u);
  EXPECT_EQ(listed[4],
            nlohmann::json::parse(R"({"parent_id": "us-south", "crn": "crn:v1:velmora:public:cos:us-south:::",
      "name": "Object Store", "resource_type": "provider_cloud_service", "endpoint_type": "private",
      "fully_qualified_domain_names": ["s3.example"], "location": "us-south"})"));
  // The member is left out rather than sent empty when the search result has no dns_host.
  EXPECT_FALSE(listed[2].contains("fully_qualified_domain_names"));
}

// The search failure stops after its first page, while the catalogue failure comes after both
// search pages were read. The search is therefore paged to its end before the catalogue is asked.
TEST_F(EgwTargetE2E, FailedSources) {
  Catalogue();
  RunCases({
      {.name = "the search",
       .args = {"egts", "-q"},
       .seed =
           [this] { server_.Script("POST", "/v2/resources/search", fake::Reply::Json(500, R"({"message":"down"})")); },
       .err = "Failed to list target resources.\nError response from server. Status code: 500; description: 500 "
              "down.\n",
       .status = 1,
       .writes = {kSearch + "\"\"" + kFields}},
      {.name = "the catalogue",
       .args = {"egts", "-q"},
       .seed =
           [this] { server_.Script("GET", "/api/v1-beta/objects", fake::Reply::Json(500, R"({"message":"down"})")); },
       .err = "Failed to list target resources from content management service.\nError response from server. "
              "Status code: 500; description: 500 down.\n",
       .status = 1,
       .writes = {kSearch + "\"\"" + kFields, kSearch + "\"t2\"" + kFields}},
  });
}

}  // namespace
}  // namespace qv::e2e::egw_target_cases

/*
 * Serves the endpoint gateway routes of the fake regional API. It stores gateways in RegionalApi's
 * generic collection, replaces that collection's create and delete, and adds routes for the
 * reserved IPs bound to a gateway. CheckCreate validates a whole create body before anything is
 * stored. Create then stores the gateway through AddGateway and binds or makes its IPs one at a
 * time. If one address cannot be had, it removes the gateway and every IP it already took. Each
 * bind or unbind updates both the IP's `target` and the gateway's `ips`, so the two always agree.
 */
#include "fake/endpoint_gateways_api.hpp"

#include <algorithm>
#include <vector>

#include "fake/addresses.hpp"
#include "fake/references.hpp"

namespace qv::fake {

namespace {

using Json = nlohmann::json;

// The path of the gateway collection and the prefix of every route registered here.
const std::string kGateways = "/v1/endpoint_gateways";

// FindIp searches these per-subnet collections, because a reserved IP lives under its subnet and
// not under the gateway.
std::string SubnetIps(const std::string& subnet_id) { return "/v1/subnets/" + subnet_id + "/reserved_ips"; }

// What a gateway's `ips` shows of a bound reserved IP.
Json EgIpReference(const Json& ip) {
  // Only the keys the IP has are copied, so an IP without a name gives a reference without one.
  Json ref = {{"resource_type", "subnet_reserved_ip"}};
  for (const char* key : {"address", "href", "id", "name"})
    if (ip.contains(key)) ref[key] = ip[key];
  return ref;
}

// A gateway without `ips` holds no IP.
bool EgHolds(const Json& gateway, const std::string& ip_id) {
  const Json& ips = gateway.value("ips", Json::array());
  return std::any_of(ips.begin(), ips.end(), [&](const Json& ref) { return At(ref, "id") == ip_id; });
}

// The target of a reply from the target of a create body; empty when the body's is bad.
Json EgTarget(const Json& templ) {
  // A missing key reads as empty. A cloud service takes as its name the text after the last colon
  // of its crn: "crn:v1:x:y:svc" gives "svc". A crn with no colon gives npos, and npos + 1 wraps
  // to 0, so the whole crn becomes the name. An infrastructure service gets a crn built from its
  // name. Any other type, or a missing crn or name, gives null.
  std::string type = At(templ, "resource_type");
  std::string crn = At(templ, "crn");
  std::string name = At(templ, "name");
  if (type == "provider_cloud_service" && !crn.empty())
    return {{"crn", crn}, {"name", crn.substr(crn.find_last_of(':') + 1)}, {"resource_type", type}};
  if (type == "provider_infrastructure_service" && !name.empty())
    return {{"crn", "crn:v1:fake:public:" + name + "::::"}, {"name", name}, {"resource_type", type}};
  return nullptr;
}

// Every validation refusal in this file made through this helper answers 400 with the given code.
Reply EgBad(const std::string& code, const std::string& message) { return RegionalApi::Error(400, code, message); }

// The one provider infrastructure service that a gateway can target.
constexpr const char* kInfrastructureService = "corvane-ntp-server";

}  // namespace

EndpointGatewaysApi::EndpointGatewaysApi(FakeServer& server, RegionalApi& api, const PlatformServices* services)
    : server_(server), api_(api), services_(services) {
  api_.Collection(kGateways, "endpoint_gateways", 202, {"resource_group.id"});
  // Later routes win over the generic ones.
  server_.Route("POST", kGateways, [this](const LoggedRequest& req) { return Create(req); });
  server_.Route("DELETE", kGateways + "/:id", [this](const LoggedRequest& req) { return Delete(req); });
  server_.Route("GET", kGateways + "/:gateway_id/ips", [this](const LoggedRequest& req) { return ListIps(req); });
  // GET, PUT and DELETE of one bound IP share IpCall, which tells them apart by the request
  // method.
  for (const char* method : {"GET", "PUT", "DELETE"})
    server_.Route(method, kGateways + "/:gateway_id/ips/:ip_id",
                  [this](const LoggedRequest& req) { return IpCall(req); });
}

std::string EndpointGatewaysApi::NewID() { return api_.NewID("eg-"); }

// `emplace` keeps any value the caller gave and fills in only missing keys. `ips`, however, is
// always reset to empty. IPs are attached afterwards through BindIp or MakeIp, so that each IP's
// `target` matches its place in the list.
Json EndpointGatewaysApi::AddGateway(Json gateway) {
  if (!gateway.contains("id")) gateway["id"] = NewID();
  gateway.emplace("name", gateway["id"]);
  gateway.emplace("health_state", "ok");
  gateway.emplace("lifecycle_state", "stable");
  gateway.emplace("resource_type", "endpoint_gateway");
  gateway.emplace("resource_group", Json{{"id", "default"}});
  gateway.emplace("security_groups", Json::array());
  gateway.emplace("service_endpoints", Json::array());
  gateway["ips"] = Json::array();
  Json stored = api_.Seed(kGateways, std::move(gateway));
  // This records the gateway as the holder of its security groups. Delete and a refused create
  // undo this with ReleaseSecurityGroups.
  HoldSecurityGroups(api_, stored["security_groups"], Reference(stored));
  return stored;
}

// The gateway is read fresh from the store. An unknown IP changes nothing.
void EndpointGatewaysApi::Bind(const std::string& gateway_id, const std::string& ip_id) {
  BindIp(Gateway(gateway_id), ip_id);
}

Json EndpointGatewaysApi::Gateway(const std::string& id) const { return api_.Item(kGateways, id); }

// Every subnet is tried in the order Items gives them, and the first whose collection has the ID
// wins. The VPC returned is that subnet's VPC, which CheckBindable compares with the gateway's.
std::optional<EndpointGatewaysApi::Found> EndpointGatewaysApi::FindIp(const std::string& ip_id) const {
  for (const Json& subnet : api_.Items("/v1/subnets")) {
    std::string collection = SubnetIps(At(subnet, "id"));
    Json ip = api_.Item(collection, ip_id);
    if (!ip.is_null()) return Found{collection, ip, At(subnet, "vpc.id")};
  }
  return std::nullopt;
}

// ---- Create and delete ----

// The refusal of a create body, or none.
std::optional<Reply> EndpointGatewaysApi::CheckCreate(const Json& body) const {
  // The checks run in a fixed order: target, security groups, VPC, name and target conflicts, then
  // each IP. The first refusal is returned. A body without `target` gives an empty object, which
  // EgTarget turns into null.
  Json named = EgTarget(body.value("target", Json::object()));
  if (named.is_null()) return EgBad("bad_target", "A target needs a resource_type and its crn or name");
  // What a gateway can target: the services the catalogue offers, and the one
  // infrastructure service.
  const bool infrastructure = At(named, "resource_type") == "provider_infrastructure_service";
  // An infrastructure target must be the single known service, matched by name. A cloud service
  // must be offered by `services_`, so without `services_` every cloud service is refused.
  if (infrastructure ? At(named, "name") != kInfrastructureService
                     : !services_ || !services_->OffersEndpointTarget(At(named, "crn")))
    return EgBad("target_not_found", "No service " + (infrastructure ? At(named, "name") : At(named, "crn")) +
                                         " can be the target of an endpoint gateway");
  if (auto bad = MissingIdentity(api_, body.value("security_groups", Json()), "/v1/security_groups",
                                 "bad_security_group", "Security group"))
    return bad;
  std::string vpc_id = At(body, "vpc.id");
  if (api_.Item("/v1/vpcs", vpc_id).is_null()) return EgBad("vpc_not_found", "VPC " + vpc_id + " not found");
  Json target = EgTarget(body["target"]);
  // One pass over all stored gateways checks both conflicts. The name check applies only when the
  // body names one. The target check compares crns only within the same VPC, so one target may
  // have gateways in two VPCs.
  for (const Json& other : api_.Items(kGateways)) {
    if (body.contains("name") && other.value("name", Json()) == body["name"])
      return RegionalApi::Error(409, "name_in_use", "An endpoint gateway named " + At(body, "name") + " exists");
    if (At(other, "vpc.id") == vpc_id && At(other, "target.crn") == At(target, "crn"))
      return RegionalApi::Error(409, "target_in_use", "The VPC has an endpoint gateway to this target");
  }
  // Each entry either names an existing reserved IP by `id` or names a subnet that must belong to
  // the VPC. For an existing IP, the empty gateway ID given to CheckBindable means any IP already
  // bound is refused. Addresses in a subnet are checked only later, when MakeIp reserves them.
  for (const Json& ip : body.value("ips", Json::array())) {
    std::string id = At(ip, "id");
    if (id.empty()) {
      std::string subnet_id = At(ip, "subnet.id");
      Json subnet = api_.Item("/v1/subnets", subnet_id);
      if (subnet.is_null() || At(subnet, "vpc.id") != vpc_id)
        return EgBad("bad_subnet", "Subnet " + subnet_id + " is not in VPC " + vpc_id);
    } else if (auto bad = CheckBindable("", vpc_id, id)) {
      // A missing reserved IP named in a body answers 400 `bad_reserved_ip`, not the 404 that
      // CheckBindable gives.
      return bad->status == 404 ? EgBad("bad_reserved_ip", "Reserved IP " + id + " not found") : bad;
    }
  }
  return std::nullopt;
}

Reply EndpointGatewaysApi::Create(const LoggedRequest& req) {
  if (auto refused = RegionalApi::Refuse(req)) return *refused;
  Json body;
  if (auto bad = ParseObject(req, body)) return *bad;
  if (auto bad = CheckCreate(body)) return *bad;

  Json vpc = api_.Item("/v1/vpcs", At(body, "vpc.id"));
  Json groups = Json::array();
  // CheckCreate has already confirmed that each named group exists, so each lookup yields a stored
  // group.
  for (const Json& group : body.value("security_groups", Json::array()))
    groups.push_back(Reference(api_.Item("/v1/security_groups", At(group, "id"))));
  // When the body names no group, the VPC's default security group is used, if the VPC has one.
  if (groups.empty() && vpc.contains("default_security_group")) groups.push_back(vpc["default_security_group"]);
  Json target = EgTarget(body["target"]);
  std::string id = NewID();
  // The name defaults to the new ID. The single service endpoint comes from the target's name: a
  // target named "svc" gives "svc.private.fake".
  Json gateway = {{"id", id},
                  {"name", body.value("name", Json(id))},
                  {"target", target},
                  {"vpc", Reference(vpc)},
                  {"security_groups", groups},
                  {"service_endpoints", {At(target, "name") + ".private.fake"}},
                  {"resource_group", body.value("resource_group", Json{{"id", "default"}})}};
  // With requests pending in `api_`, the gateway starts pending, and the same count is later
  // passed to ChangeAfterRequests to make it stable. With none pending, it is stable at once.
  // Because the state is set before AddGateway, its `emplace` does not overwrite it.
  const int pending = api_.PendingRequests();
  gateway["lifecycle_state"] = pending > 0 ? "pending" : "stable";
  Json stored = AddGateway(std::move(gateway));
  // IPs are attached in body order. On the first refusal, every IP already listed is undone: an IP
  // with `auto_delete` is removed and the others are unbound, even existing ones bound earlier.
  // Then the groups are released and the gateway is removed, so a refused create leaves no
  // gateway.
  for (const Json& ip : body.value("ips", Json::array())) {
    if (!At(ip, "id").empty()) {
      BindIp(stored, At(ip, "id"));
    } else if (auto refused = MakeIp(stored, ip)) {
      // An address that is not to be had refuses the gateway.
      for (const Json& ref : Gateway(id).value("ips", Json::array()))
        if (auto found = FindIp(At(ref, "id"))) UnbindIp(id, *found, found->ip.value("auto_delete", false));
      ReleaseSecurityGroups(api_, id);
      api_.Remove(kGateways, id);
      return *refused;
    }
  }
  // The change to stable is scheduled only once every IP has succeeded.
  api_.ChangeAfterRequests(kGateways, id, "lifecycle_state", "stable", pending);
  // The gateway is read again so that the reply includes the `ips` added after AddGateway.
  return JsonReply(201, Gateway(id));
}

// Reserved IPs made with the gateway go with it when they auto-delete; the others stay,
// unbound.
Reply EndpointGatewaysApi::Delete(const LoggedRequest& req) {
  if (auto refused = RegionalApi::Refuse(req)) return *refused;
  const std::string& id = req.params.at("id");
  Json gateway = Gateway(id);
  if (gateway.is_null()) return NotFound("Endpoint gateway " + id);
  // A pending gateway cannot be deleted until ChangeAfterRequests has made it stable.
  if (gateway.value("lifecycle_state", "") == "pending")
    return RegionalApi::Error(409, "gateway_pending", "Endpoint gateway " + id + " is still being created");
  // References whose IP can no longer be found in any subnet are skipped.
  for (const Json& ref : gateway.value("ips", Json::array()))
    if (auto found = FindIp(At(ref, "id"))) UnbindIp(id, *found, found->ip.value("auto_delete", false));
  ReleaseSecurityGroups(api_, id);
  api_.Remove(kGateways, id);
  return NoContent(202);
}

// ---- Bindings ----

// The refusal to bind reserved IP `ip_id` to gateway `gateway_id` ("" for a gateway being
// made) in VPC `vpc_id`, or none.
std::optional<Reply> EndpointGatewaysApi::CheckBindable(const std::string& gateway_id, const std::string& vpc_id,
                                                        const std::string& ip_id) const {
  // An IP already bound to this same gateway passes, so a repeated PUT is accepted. The checks run
  // in this order: not found (404), bound elsewhere, then other VPC.
  auto found = FindIp(ip_id);
  if (!found) return NotFound("Reserved IP " + ip_id);
  std::string bound_to = At(found->ip, "target.id");
  if (!bound_to.empty() && bound_to != gateway_id)
    return EgBad("reserved_ip_in_use", "Reserved IP " + ip_id + " is bound to " + bound_to);
  if (found->vpc_id != vpc_id) return EgBad("reserved_ip_vpc", "Reserved IP " + ip_id + " is in another VPC");
  return std::nullopt;
}

// The IP's `target` is set first, and the IP that Update returns supplies the gateway's reference.
// EgHolds keeps a second bind from listing the IP twice. Returns null, changing nothing, when no
// subnet holds the IP.
Json EndpointGatewaysApi::BindIp(const Json& gateway, const std::string& ip_id) {
  auto found = FindIp(ip_id);
  if (!found) return nullptr;
  Json ip = api_.Update(found->collection, ip_id, [&](Json& stored) { stored["target"] = Reference(gateway); });
  api_.Update(kGateways, At(gateway, "id"), [&](Json& stored) {
    if (!EgHolds(stored, ip_id)) stored["ips"].push_back(EgIpReference(ip));
  });
  return ip;
}

// A reserved IP made in the subnet that a create body's template names, with the
// address it names or the subnet's next free one; the refusal when that is not to be had.
std::optional<Reply> EndpointGatewaysApi::MakeIp(const Json& gateway, const Json& templ) {
  // Without a name in the template, NewName picks one with prefix "eg-ip-" among the subnet's
  // existing IPs. On refusal, the gateway's `ips` is left unchanged.
  const std::string subnet = At(templ, "subnet.id");
  Json stored;
  if (auto refused =
          ReserveAddress(api_,
                         {.subnet_id = subnet,
                          .address = At(templ, "address"),
                          .name = At(templ, "name").empty() ? api_.NewName("eg-ip-", api_.Items(SubnetIps(subnet)))
                                                            : At(templ, "name"),
                          .target = Reference(gateway),
                          .auto_delete = templ.value("auto_delete", false)},
                         stored))
    return refused;
  api_.Update(kGateways, At(gateway, "id"), [&](Json& g) { g["ips"].push_back(EgIpReference(stored)); });
  return std::nullopt;
}

// With `drop`, the IP is removed from its subnet; otherwise only its `target` is erased. The
// gateway keeps its other references in their order.
void EndpointGatewaysApi::UnbindIp(const std::string& gateway_id, const Found& found, bool drop) {
  std::string ip_id = At(found.ip, "id");
  if (drop)
    api_.Remove(found.collection, ip_id);
  else
    api_.Update(found.collection, ip_id, [](Json& stored) { stored.erase("target"); });
  api_.Update(kGateways, gateway_id, [&](Json& g) {
    Json kept = Json::array();
    for (const Json& ref : g["ips"])
      if (At(ref, "id") != ip_id) kept.push_back(ref);
    g["ips"] = kept;
  });
}

// References whose IP has vanished are left out before paging, so a page never holds null entries.
Reply EndpointGatewaysApi::ListIps(const LoggedRequest& req) {
  if (auto refused = RegionalApi::Refuse(req)) return *refused;
  const std::string& id = req.params.at("gateway_id");
  Json gateway = Gateway(id);
  if (gateway.is_null()) return NotFound("Endpoint gateway " + id);
  std::vector<Json> ips;
  for (const Json& ref : gateway.value("ips", Json::array()))
    if (auto found = FindIp(At(ref, "id"))) ips.push_back(found->ip);
  return api_.Page(req, "ips", ips);
}

Reply EndpointGatewaysApi::IpCall(const LoggedRequest& req) {
  if (auto refused = RegionalApi::Refuse(req)) return *refused;
  const std::string& id = req.params.at("gateway_id");
  const std::string& ip_id = req.params.at("ip_id");
  Json gateway = Gateway(id);
  if (gateway.is_null()) return NotFound("Endpoint gateway " + id);
  // Whether the gateway already lists the IP decides the path. A PUT for a listed IP skips
  // CheckBindable and rebinds. GET and DELETE need the IP both listed and still found, else 404.
  bool bound = EgHolds(gateway, ip_id);
  if (req.method == "PUT") {
    if (!bound)
      if (auto bad = CheckBindable(id, At(gateway, "vpc.id"), ip_id)) return *bad;
    return JsonReply(201, BindIp(gateway, ip_id));
  }
  auto found = FindIp(ip_id);
  if (!bound || !found) return NotFound("Reserved IP " + ip_id + " of endpoint gateway " + id);
  if (req.method == "GET") return JsonReply(200, found->ip);
  // DELETE only unbinds: the IP stays in its subnet, even with `auto_delete`.
  UnbindIp(id, *found, false);
  return NoContent(204);
}

}  // namespace qv::fake

/*
 * Builds the shared routing table detail view. PrintRoutingTable gathers key/value rows and prints
 * them through the UI, while the route and subnet tables are rendered to text by TableText and
 * embedded as single values. An absent or empty list becomes one row holding a translated notice,
 * and a null entry becomes dashes so each row keeps the table's column count.
 */
#include "commands/common/printers.hpp"

#include "models/route.hpp"
#include "models/routing_table.hpp"
#include "models/subnet_refs.hpp"
#include "plugin/featureflag/featureflag.hpp"
#include "plugin/generation/generation.hpp"
#include "plugin/i18n/i18n.hpp"
#include "sdk/terminal/ui.hpp"

namespace qv::commands::common {

namespace {

using plugin::TranslateText;
using Rows = std::vector<std::vector<std::string>>;

std::string BoolText(bool b) { return b ? "true" : "false"; }

// False both for an absent list and for a present but empty one, so either gets the notice row.
template <class T>
bool HasItems(const RecordList<T>& list) {
  return list && !list->empty();
}

// Gives the hop's ID when it has one, else its address, else "-"; a missing route or hop also
// gives "-".
std::string NextHop(const std::optional<models::Route>& r) {
  if (!r || !r->NextHop) return "-";
  if (!r->NextHop->ID.empty()) return r->NextHop->ID;
  return OrDash(r->NextHop->Address);
}

// The text of an ID-and-name table of references; `empty` fills the one row of a
// list without items.
template <class T>
std::string RefTable(const RecordList<T>& refs, const std::string& empty) {
  Rows rows;
  if (HasItems(refs))
    for (const auto& r : *refs) rows.push_back({r ? OrDash(r->ID) : "-", r ? OrDash(r->Name) : "-"});
  else
    rows.push_back({empty});
  return TableText({Titles().ID, Titles().Name}, rows);
}

}  // namespace

std::string PrintRoutingTableRoutesFull(const RecordList<models::Route>& routes) {
  Rows rows;
  if (HasItems(routes)) {
    for (const auto& r : *routes) {
      if (!r) {
        // Six dashes keep a null route's row as wide as the six titles.
        rows.push_back({"-", "-", "-", "-", "-", "-"});
        continue;
      }
      rows.push_back({OrDash(r->ID), OrDash(r->Name), r->Zone ? OrDash(r->Zone->Name) : "-", OrDash(r->Action),
                      OrDash(r->Destination), NextHop(r)});
    }
  } else {
    rows.push_back({TranslateText("No routes were created in the routing table.")});
  }
  return TableText({Titles().ID, Titles().Name, TranslateText("Zone"), TranslateText("Action"),
                    TranslateText("Destination"), TranslateText("Next hop")},
                   rows);
}

std::string PrintRoutingTableRoutes(const RecordList<models::RouteReference>& routes) {
  return RefTable(routes, TranslateText("No routes were created in the routing table."));
}

std::string PrintRoutingTableAttachedSubnets(const RecordList<models::SubnetReference>& subnets) {
  return RefTable(subnets, TranslateText("No subnets were attached."));
}

void PrintRoutingTable(sdk::terminal::UI& ui, const models::RoutingTable& t, const RecordList<models::Route>& routes) {
  const SharedTitles& T = Titles();
  Rows rows = {{T.ID, OrDash(t.ID)}, {T.Name, OrDash(t.Name)}, {T.Status, t.LifecycleState}};
  // The three ingress rows appear only while the ROUTING_TABLE feature flag is on.
  if (plugin::IsFeatureEnabled("ROUTING_TABLE")) {
    rows.push_back({T.RouteFibrelaneIngress, BoolText(t.RouteFibrelaneIngress)});
    rows.push_back({T.RouteHubspanIngress, BoolText(t.RouteHubspanIngress)});
    rows.push_back({T.RouteVPCZonesIngress, BoolText(t.RouteVpcZoneIngress)});
  }
  // A present but empty `routes` still takes the full view, which then shows its no-routes row;
  // only an absent one falls back to the table's own references.
  rows.push_back({T.Routes, routes ? PrintRoutingTableRoutesFull(routes) : PrintRoutingTableRoutes(t.Routes)});
  rows.push_back({T.Subnets, PrintRoutingTableAttachedSubnets(t.Subnets)});
  rows.push_back({T.Created, DisplayCreatedAt(t.CreatedAt)});
  PrintKeyValues(ui, rows);
}

}  // namespace qv::commands::common

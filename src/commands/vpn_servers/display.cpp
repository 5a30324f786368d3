/*
 * Turns VPN server, client and route records into terminal text. List commands get tables through
 * PrintRows, and single records get key/value views through common::PrintKeyValues. The small cell
 * helpers turn absent optionals into "-". The headings are translated once, inside the shared
 * Headings object that H() builds on its first call. A client or route view reuses the same cell
 * and title builders as its table, paired by Labelled, so each cell list and its title list must
 * keep the same order. CleanClientConfiguration is separate: it reshapes the raw profile reply
 * into the text a client reads.
 */
#include "commands/vpn_servers/display.hpp"

#include "commands/common/display.hpp"
#include "commands/common/order.hpp"
#include "plugin/i18n/i18n.hpp"
#include "sdk/terminal/table.hpp"
#include "sdk/terminal/ui.hpp"
#include "support/json.hpp"

namespace qv::commands::vpn_servers {

namespace {

using common::OrDash;
using common::Titles;
using plugin::TranslateText;

// The headings of the family's tables and views, translated once.
struct Headings {
  // Each member is set by its own TranslateText call while the single Headings object is built.
  // Translation therefore happens once, on the first H() call, and never again at print time.
  std::string ResourceGroup = TranslateText("Resource group"), ClientIPPool = TranslateText("Client IP pool"),
              ClientAuthentication = TranslateText("Client authentication"), Method = TranslateText("Method"),
              ClientCA = TranslateText("Client CA"), IdentityProvider = TranslateText("Identity provider"),
              Certificate = TranslateText("Certificate"), ClientAutoDelete = TranslateText("Client auto delete"),
              ClientAutoDeleteTimeout = TranslateText("Client auto delete timeout"),
              ClientIdleTimeout = TranslateText("Client idle timeout"), ClientDNSIPs = TranslateText("Client DNS IPs"),
              EnableSplitTunneling = TranslateText("Enable split tunneling"),
              HealthState = TranslateText("Health state"), HostName = TranslateText("Host name"),
              Protocol = TranslateText("Protocol"), Port = TranslateText("Port"),
              PrivateIPs = TranslateText("Private IPs"), Action = TranslateText("Action"),
              Destination = TranslateText("Destination"), CommonName = TranslateText("Common name"),
              UserName = TranslateText("User name"), ClientIP = TranslateText("Client IP"),
              RemoteIP = TranslateText("Remote IP"), RemotePort = TranslateText("Remote port"),
              DisconnectAt = TranslateText("Disconnect at"), ClientCRL = TranslateText("Client CRL");
};
// The function-local static is built on the first call and shared afterwards; the language makes
// that first initialization thread-safe.
const Headings& H() {
  static const Headings h;
  return h;
}

// An absent number prints "-" and a present one prints in decimal, so 30 gives "30".
std::string Decimal(const std::optional<int64_t>& n) { return n ? std::to_string(*n) : "-"; }
// An absent flag prints "-", which keeps "not reported" apart from an explicit "false".
std::string Boolean(const std::optional<bool>& b) { return b ? (*b ? "true" : "false") : "-"; }

// Joins the subnet names with bare commas. A null entry becomes "-", so a name "a" followed by a
// null gives "a,-". An absent list gives an empty string rather than "-".
std::string SubnetNames(const models::VPNServer& s) {
  std::string out;
  if (!s.Subnets) return out;
  for (const auto& subnet : *s.Subnets) {
    if (!out.empty()) out += ",";
    out += subnet ? OrDash(subnet->Name) : "-";
  }
  return out;
}

// Builds a nested table with one Address row per private IP, where a null entry becomes "-". An
// absent list adds no rows.
std::string PrivateIPs(const models::VPNServer& s) {
  std::vector<std::vector<std::string>> rows;
  if (s.PrivateIps)
    for (const auto& ip : *s.PrivateIps) rows.push_back({ip ? OrDash(ip->Address) : "-"});
  return common::TableText({Titles().Address}, rows);
}

// One row per non-null entry, giving the method as stored, the identity provider type, and the CA
// CRN; a missing provider or CA shows "-". Null entries are skipped, unlike in SubnetNames.
std::string Authentication(const models::VPNServer& s) {
  std::vector<std::vector<std::string>> rows;
  if (s.ClientAuthentication)
    for (const auto& entry : *s.ClientAuthentication) {
      if (!entry) continue;
      rows.push_back({entry->Method, entry->IdentityProvider ? entry->IdentityProvider->ProviderType : "-",
                      entry->ClientCa ? OrDash(entry->ClientCa->Crn) : "-"});
    }
  return common::TableText({H().Method, H().IdentityProvider, H().ClientCA}, rows);
}

// Only the first non-empty CRL among the entries is returned. PrintVPNServer adds its CRL row only
// when this yields a value.
std::optional<std::string> FirstCRL(const models::VPNServer& s) {
  if (s.ClientAuthentication)
    for (const auto& entry : *s.ClientAuthentication)
      if (entry && !entry->Crl.empty()) return entry->Crl;
  return std::nullopt;
}

// Unlike SubnetNames, a null entry adds no text but still gets its comma. Tracing "a", null, "b":
// "a", then "a,", then "a,,b". Empty addresses are not dashed.
std::string DNSAddresses(const models::VPNServer& s) {
  std::string out;
  if (!s.ClientDNSServerIps) return out;
  for (const auto& ip : *s.ClientDNSServerIps) {
    if (!out.empty()) out += ",";
    if (ip) out += ip->Address;
  }
  return out;
}

// The address of a client's IP record; `dash_empty` also gives "-" for an empty one.
std::string Address(const std::optional<api::IP>& ip, bool dash_empty) {
  // An absent record is "-" whatever dash_empty says.
  if (!ip) return "-";
  return dash_empty ? OrDash(ip->Address) : ip->Address;
}

// ClientTitles must match this cell order. `view` is true only in the single-client view, so empty
// addresses show "-" there and stay blank in the table.
std::vector<std::string> ClientCells(const models::VPNServerClient& c, bool view) {
  return {OrDash(c.ID),
          OrDash(c.CommonName),
          OrDash(c.Username),
          OrDash(c.Status),
          Address(c.ClientIP, view),
          Address(c.RemoteIP, view),
          Decimal(c.RemotePort)};
}

// Five cells, in the same order as RouteTitles.
std::vector<std::string> RouteCells(const models::VPNServerRoute& r) {
  return {OrDash(r.ID), OrDash(r.Name), OrDash(r.LifecycleState), OrDash(r.Action), OrDash(r.Destination)};
}

// The labels beside the cells of ClientCells and RouteCells.
std::vector<std::string> ClientTitles() {
  const Headings& h = H();
  return {Titles().ID, h.CommonName, h.UserName, Titles().Status, h.ClientIP, h.RemoteIP, h.RemotePort};
}
std::vector<std::string> RouteTitles() {
  return {Titles().ID, Titles().Name, Titles().Status, H().Action, H().Destination};
}

// Pairs label i with cell i. `cells` must be at least as long as `labels`, because cells[i] is
// read without a bounds check.
std::vector<std::vector<std::string>> Labelled(const std::vector<std::string>& labels,
                                               const std::vector<std::string>& cells) {
  std::vector<std::vector<std::string>> rows;
  for (size_t i = 0; i < labels.size(); i++) rows.push_back({labels[i], cells[i]});
  return rows;
}

// An absent item is printed as a default-constructed T, not skipped, so every list entry yields
// exactly one row.
template <class T, class Cells>
void PrintRows(UI& ui, std::vector<std::string> titles, const std::vector<std::optional<T>>& items, Cells cells) {
  auto table = ui.Table(std::move(titles));
  for (const auto& item : items) table->Add(cells(item.value_or(T{})));
  table->Print();
}

}  // namespace

// Both comparators delegate to common::NamedBefore and are passed to std::sort by the list
// commands.
bool ServerBefore(const std::optional<models::VPNServer>& a, const std::optional<models::VPNServer>& b) {
  return common::NamedBefore(a, b);
}
bool RouteBefore(const std::optional<models::VPNServerRoute>& a, const std::optional<models::VPNServerRoute>& b) {
  return common::NamedBefore(a, b);
}

// Eight columns. The subnet cell is the comma-joined name list from SubnetNames, not the nested
// form used in the single-server view.
void PrintVPNServers(UI& ui, const ServerList& servers) {
  const Headings& h = H();
  PrintRows(
      ui,
      {Titles().ID, Titles().Name, Titles().Status, h.Protocol, h.HostName, h.Port, Titles().Subnets, h.ResourceGroup},
      servers, [](const models::VPNServer& s) -> std::vector<std::string> {
        return {
            OrDash(s.ID),       OrDash(s.Name),  OrDash(s.LifecycleState), OrDash(s.Protocol),
            OrDash(s.Hostname), Decimal(s.Port), SubnetNames(s),           common::ResourceGroupCell(s.ResourceGroup)};
      });
}

// The rows are built in two parts so that the optional CRL row, when present, lands directly after
// the client authentication table.
void PrintVPNServer(UI& ui, const models::VPNServer& s) {
  const Headings& h = H();
  const auto& t = Titles();
  std::vector<std::vector<std::string>> rows{
      {t.ID, OrDash(s.ID)},
      {t.Name, OrDash(s.Name)},
      {t.CRN, OrDash(s.Crn)},
      {t.Status, OrDash(s.LifecycleState)},
      {h.Protocol, OrDash(s.Protocol)},
      {h.HostName, OrDash(s.Hostname)},
      {h.Port, Decimal(s.Port)},
      {t.Subnets, common::PrintSubnetReferences(s.Subnets)},
      {h.PrivateIPs, PrivateIPs(s)},
      {h.Certificate, s.Certificate ? OrDash(s.Certificate->Crn) : "-"},
      {h.ClientIPPool, OrDash(s.ClientIPPool)},
      {h.ClientAuthentication, Authentication(s)}};
  // Added only when some authentication entry carries a non-empty CRL.
  if (auto crl = FirstCRL(s)) rows.push_back({h.ClientCRL, *crl});
  std::vector<std::vector<std::string>> rest{
      {h.ClientAutoDelete, Boolean(s.ClientAutoDelete)},
      {h.ClientAutoDeleteTimeout, Decimal(s.ClientAutoDeleteTimeout)},
      {h.ClientIdleTimeout, Decimal(s.ClientIDLETimeout)},
      {h.ClientDNSIPs, DNSAddresses(s)},
      {h.EnableSplitTunneling, Boolean(s.EnableSplitTunneling)},
      {h.HealthState, OrDash(s.HealthState)},
      {t.SecurityGroups, common::PrintSecurityGroupTargetReferences(s.SecurityGroups)},
      {h.ResourceGroup, common::ResourceGroupCell(s.ResourceGroup)},
      {t.Created, common::DisplayCreatedAt(s.CreatedAt)}};
  // The second part goes after the optional CRL row, so the remaining rows keep their order either
  // way.
  rows.insert(rows.end(), rest.begin(), rest.end());
  common::PrintKeyValues(ui, rows);
}

void PrintVPNServerClients(UI& ui, const ClientList& clients) {
  PrintRows(ui, ClientTitles(), clients, [](const models::VPNServerClient& c) { return ClientCells(c, false); });
}

// The same seven labelled cells as the table, but with `view` true, followed by the disconnect
// time and the creation time.
void PrintVPNServerClient(UI& ui, const models::VPNServerClient& c) {
  auto rows = Labelled(ClientTitles(), ClientCells(c, true));
  // The zero date stands for a client that never disconnected.
  const bool never = c.DisconnectedAt.unix_seconds == api::DateTimeValue::kZeroUnixSeconds;
  rows.push_back({H().DisconnectAt, never ? "-" : common::DisplayDateTime(c.DisconnectedAt)});
  rows.push_back({Titles().Created, common::DisplayCreatedAt(c.CreatedAt)});
  common::PrintKeyValues(ui, rows);
}

// RouteCells is passed directly as the per-row callable.
void PrintVPNServerRoutes(UI& ui, const RouteList& routes) { PrintRows(ui, RouteTitles(), routes, RouteCells); }

void PrintVPNServerRoute(UI& ui, const models::VPNServerRoute& r) {
  auto rows = Labelled(RouteTitles(), RouteCells(r));
  rows.push_back({Titles().Created, common::DisplayCreatedAt(r.CreatedAt)});
  common::PrintKeyValues(ui, rows);
}

// Example: a reply holding a line feed, then "a\nb" in quotes, then a line feed is trimmed to the
// quoted text. That text parses as a JSON string and decodes to "a", a line feed, "b". A reply of
// only line feeds, or an empty one, gives "".
std::string CleanClientConfiguration(const std::string& reply) {
  size_t begin = reply.find_first_not_of('\n');
  if (begin == std::string::npos) return "";
  // The end position cannot be npos here, because `begin` found a character that is not a line
  // feed.
  std::string text = reply.substr(begin, reply.find_last_not_of('\n') - begin + 1);
  // At least two characters are needed for a quoted JSON string. If the parse fails or gives a
  // non-string, the manual path below handles the text.
  if (text.size() >= 2 && text.front() == '"') {
    auto decoded = json::Parse(text);
    if (decoded && decoded->is_string()) return decoded->get<std::string>();
  }
  // A text made only of quotes ends as "". Otherwise, for example, a leading quote with no closing
  // one (quote, a, backslash-n, b) is stripped to a, backslash-n, b.
  begin = text.find_first_not_of('"');
  if (begin == std::string::npos) return "";
  text = text.substr(begin, text.find_last_not_of('"') - begin + 1);
  std::string out;
  for (size_t i = 0; i < text.size(); i++) {
    // Only the two characters backslash and "n" are replaced. Other escapes, and a lone backslash
    // at the end, are kept as they are.
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      out += '\n';
      i++;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace qv::commands::vpn_servers

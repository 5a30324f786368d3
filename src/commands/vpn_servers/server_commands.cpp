// The commands on VPN servers: list, get, create, update, delete, and the OpenVPN
// client configuration.
#include <algorithm>

#include "api/services/platform.hpp"
#include "client/vpn_servers/vpn_servers.hpp"
#include "commands/common/delete_flow.hpp"
#include "commands/common/display.hpp"
#include "commands/common/factories.hpp"
#include "commands/common/json_input.hpp"
#include "commands/common/name_lookup.hpp"
#include "commands/common/pages.hpp"
#include "commands/common/params.hpp"
#include "commands/common/resource_groups.hpp"
#include "commands/vpn_servers/display.hpp"
#include "commands/vpn_servers/vpn_servers.hpp"
#include "platform/platform.hpp"
#include "plugin/cli/flags.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/errors/errors.hpp"
#include "plugin/utils/utils.hpp"
#include "sdk/terminal/ui.hpp"
#include "support/ascii.hpp"
#include "support/channel.hpp"

namespace qv::commands::vpn_servers {

namespace {

using common::ProgressFields;
using plugin::TranslateText;
using plugin::definitions::CheckOutputFormat;

// The accepted values for --client-auth-methods, matched without regard to case through Choice.
const std::vector<std::string> kAuthMethods = {"certificate", "username", "certificate,username",
                                               "username,certificate"};

// The text of --client-crl: the CRL itself, or the trimmed content of the file after "@".
Result<std::string> ReadCRL(const InvocationContext& ctx, sdk::terminal::UI& ui) {
  // The file form is read at the moment the command runs.
  return common::ReadTrimmedTextOrFile(ctx.String("client-crl"), ui);
}

// The authentication entries of --client-auth-methods (already lower-cased), --client-ca
// and the CRL: the username entry, then the certificate entry.
Result<std::vector<std::optional<models::VPNServerAuthentication>>> AuthenticationEntries(
    const InvocationContext& ctx, const std::vector<std::string>& methods, const std::string& crl) {
  // Whether the user's list names the certificate method; this decides which options are allowed
  // and required below.
  const bool certificate = std::ranges::find(methods, "certificate") != methods.end();
  const std::string ca = ctx.String("client-ca");
  // The CA and CRL options are refused unless the certificate method is chosen.
  if (!certificate && (ctx.IsSet("client-ca") || ctx.IsSet("client-crl")))
    return Fail(plugin::errors::InvalidUsageError(
        TranslateText("Options {{.Options}} are not valid if authentication methods does not contain 'certificate' "
                      "authentication method.",
                      {{"Options", "--client-ca, --client-crl"}})));
  // The certificate method needs a non-empty --client-ca.
  if (certificate && ca.empty())
    return Fail(plugin::errors::InvalidUsageError(
        TranslateText("option for {{.Input}} is required.", {{"Input", "'--client-ca'"}})));
  std::vector<std::optional<models::VPNServerAuthentication>> entries;
  // The username entry always comes first, so "certificate,username" and "username,certificate"
  // build the same list.
  if (std::ranges::find(methods, "username") != methods.end()) {
    models::VPNServerAuthentication& e = entries.emplace_back().emplace();
    e.Method = "username";
    // The username method always uses the "iam" provider type.
    e.IdentityProvider = models::VPNServerAuthenticationByUsernameIDProvider{"iam"};
  }
  if (certificate) {
    models::VPNServerAuthentication& e = entries.emplace_back().emplace();
    e.Method = "certificate";
    e.ClientCa = api::CertificateInstanceReference{ca};
    // May be empty when no CRL was given.
    e.Crl = crl;
  }
  return entries;
}

// A choice option checked without regard to case, then used lower-cased.
Result<std::string> Choice(const InvocationContext& ctx, const std::string& name,
                           const std::vector<std::string>& values) {
  // The raw value is checked, then lowered, so "TCP" passes and is sent as "tcp".
  std::string value = ctx.String(name);
  if (auto r = common::ValidateEnum(values, value, name, ""); !r) return Fail(r.error());
  return AsciiLower(value);
}

std::vector<std::optional<api::IP>> DNSAddresses(const InvocationContext& ctx) {
  std::vector<std::optional<api::IP>> ips;
  // One IP record for each comma-separated item of --client-dns.
  for (const std::string& address : plugin::CommaSeparated(ctx.String("client-dns"))) ips.push_back(api::IP{address});
  return ips;
}

}  // namespace

// The service client is built from the plugin context, and the core configuration supplies the
// account details for the progress messages.
VPNServer::VPNServer(sdk::terminal::UI& ui, sdk::context::PluginContext& context)
    : ui_(ui),
      context_(context),
      client_(std::make_unique<client::vpn_servers::Client>(common::NewVPNServerClient(context))),
      config_(api::services::GetCoreConfig()) {}

VPNServer::~VPNServer() = default;

// Servers are taken from the VPN_SERVER_ID argument or the "id" and "n" flags. `slice` allows many
// servers, as Delete needs.
Result<std::vector<std::string>> VPNServer::GetVPNServerIDs(InvocationContext& ctx, bool slice) {
  common::ArgFlagParam server{.ResourceType = common::kVPNServer,
                              .ArgName = "VPN_SERVER_ID",
                              .IDFlag = "id",
                              .NameFlag = "n",
                              .IsSlice = slice};
  common::Params params{.CliContext = &ctx, .Context = &context_, .UI = &ui_, .ArgFlags = {&server}};
  if (auto r = common::GetParamValues2(params); !r) return Fail(r.error());
  return server.Values;
}

Result<std::string> VPNServer::GetVPNServerID(InvocationContext& ctx) {
  auto ids = GetVPNServerIDs(ctx, false);
  if (!ids) return Fail(ids.error());
  // Gives the first resolved ID, or "" when none was resolved.
  return ids->empty() ? std::string() : ids->front();
}

Result<void> VPNServer::List(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  // `group->first` is the resource group ID used to filter the servers below.
  auto group = common::BeginList(ui_, ctx, context_, *config_, TranslateText("VPN servers"), true);
  if (!group) return Fail(group.error());
  // Prefetches resource groups while the servers are listed in parallel.
  Task<bool> prefetch = common::SpawnPrefetchAllResourceGroups(context_);
  struct Listed {
    ServerList servers;
    std::optional<Error> error;
  };
  // The listing runs as its own task; each page's servers are appended to `listed.servers`.
  Task<Listed> fetch = Spawn([this] {
    Listed listed;
    listed.error = common::ForEachPage(
        [&](const std::string& start) {
          client::vpn_servers::ListVpnServersParams params;
          if (!start.empty()) params.Start = start;
          return client_->ListVpnServers(params);
        },
        [&](const models::VPNServerCollection& page) { common::Append(listed.servers, page.VpnServers); });
    return listed;
  });
  // Waits for the listing. On failure the command returns before waiting for the prefetch.
  Listed listed = fetch.Get();
  if (listed.error) return Fail(common::FailedTo(TranslateText("Failed to list VPN servers."), *listed.error, ui_));
  // Waits for the prefetch before any group names are looked up below.
  prefetch.Get();

  // Filters the listing down to the group chosen by BeginList.
  ServerList kept = common::InGroup(listed.servers, group->first);
  // Fills in the group name only for servers that have a group ID but no name.
  for (auto& s : kept)
    if (s && s->ResourceGroup && !s->ResourceGroup->ID.value_or("").empty() && s->ResourceGroup->Name.empty())
      s->ResourceGroup->Name = common::GetResourceGroupNameByID(*s->ResourceGroup->ID, context_);
  // Sorted after filtering and before the format branch, so both outputs share the order.
  std::sort(kept.begin(), kept.end(), ServerBefore);
  if (*format == "JSON") return common::WriteRecordJSON(kept, ui_);
  if (kept.empty()) {
    ui_.Print(TranslateText("No vpn servers were found."));
    return {};
  }
  PrintVPNServers(ui_, kept);
  return {};
}

Result<void> VPNServer::Get(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto id = GetVPNServerID(ctx);
  if (!id) return Fail(id.error());
  ui_.Verbose(
      TranslateText("Getting VPN server {{.VPNServerID}} under account {{.AccountName}} as user {{.Username}}...",
                    ProgressFields(context_, *config_, true, {{"VPNServerID", *id}})));
  client::vpn_servers::VpnServerParams params;
  params.ID = *id;
  auto got = client_->GetVpnServer(params);
  if (!got) return Fail(common::FailedTo(TranslateText("Failed to show VPN server."), got.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", got->Payload, PrintVPNServer);
}

Result<void> VPNServer::Create(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  // Kept because the security group name lookup below also needs the output format.
  const bool json = *format == "JSON";
  // These four flags must be given before anything else is read.
  if (auto r = plugin::ValidateRequiredFlags(ctx, {"cert", "client-auth-methods", "client-ip-pool", "subnets"}); !r)
    return r;
  // Reads the CRL text or file first; AuthenticationEntries checks later whether a CRL is allowed.
  auto crl = ReadCRL(ctx, ui_);
  if (!crl) return Fail(crl.error());
  // The methods are lowered here and split on commas for AuthenticationEntries.
  auto methods = Choice(ctx, "client-auth-methods", kAuthMethods);
  if (!methods) return Fail(methods.error());
  auto protocol = Choice(ctx, "protocol", {"udp", "tcp"});
  if (!protocol) return Fail(protocol.error());
  auto split = common::TrueOrFalseListed(ctx.String("enable-split-tunnel"), "enable-split-tunnel");
  if (!split) return Fail(split.error());
  // A group lookup error is reported through FailWithError with its message.
  auto group = common::GetResourceGroupID(ctx, context_);
  if (!group) return Fail(plugin::FailWithError(group.error().Message(), ui_));
  auto entries = AuthenticationEntries(ctx, plugin::CommaSeparated(*methods), *crl);
  if (!entries) return Fail(entries.error());

  client::vpn_servers::CreateVpnServerParams params;
  models::VPNServerPrototype& body = params.Body.emplace();
  body.Certificate = api::CertificateInstanceIdentity{ctx.String("cert")};
  body.ClientAuthentication = std::move(*entries);
  body.ClientDNSServerIps = DNSAddresses(ctx);
  // The idle timeout is always sent, taken as whatever ctx.Int64 returns even when the flag is
  // absent, while port and protocol are sent only when set.
  body.ClientIDLETimeout = ctx.Int64("client-idle-timeout");
  body.ClientIPPool = ctx.String("client-ip-pool");
  body.EnableSplitTunneling = *split;
  body.Name = ctx.String("name");
  if (ctx.IsSet("port")) body.Port = ctx.Int64("port");
  if (ctx.IsSet("protocol")) body.Protocol = *protocol;
  if (!group->first.empty()) body.ResourceGroup = api::ResourceGroupIdentity{group->first};
  // Security group IDs win. Names are resolved one by one, in order, only when no IDs were given,
  // and the first lookup that fails stops the command.
  std::vector<std::string> groups = ctx.StringSlice("security-group");
  if (groups.empty())
    for (const std::string& name : ctx.StringSlice("security-group-name")) {
      auto id = common::SelectResourceID(name, json, context_, ui_, common::kSecurityGroup, {});
      if (!id) return Fail(plugin::FailGotError(id.error(), ui_));
      groups.push_back(*id);
    }
  for (const std::string& id : groups) body.SecurityGroups.push_back(models::SecurityGroupIdentity{id});
  // The subnets come from the required comma-separated --subnets flag, one identity per ID.
  auto& subnets = body.Subnets.emplace();
  for (const std::string& id : plugin::CommaSeparated(ctx.String("subnets")))
    subnets.push_back(models::SubnetIdentity{id});

  ui_.Verbose(TranslateText(
      "Creating VPN server {{.VPNServerName}} in resource group {{.ResourceGroup}} under account {{.AccountName}} as "
      "user {{.Username}}...",
      ProgressFields(context_, *config_, false, {{"VPNServerName", body.Name}, {"ResourceGroup", group->second}})));
  auto created = client_->CreateVpnServer(params);
  if (!created) return Fail(common::FailedTo(TranslateText("Failed to create a VPN server."), created.error(), ui_));
  return common::ShowRecord(ui_, json, created->Payload, PrintVPNServer);
}

Result<void> VPNServer::Set(InvocationContext& ctx) {
  auto format = CheckOutputFormat(ctx, ui_);
  if (!format) return Fail(format.error());
  auto id = GetVPNServerID(ctx);
  if (!id) return Fail(id.error());
  // With no flag given, nothing is patched and the call fails early.
  if (!common::AnyFlagGiven(ctx))
    return Fail(plugin::errors::InvalidUsageError(TranslateText("Please pass at least one of the flags.")));
  auto crl = ReadCRL(ctx, ui_);
  if (!crl) return Fail(crl.error());
  std::string methods;
  // The methods are checked only when given; an empty value leaves the authentication unchanged.
  if (!ctx.String("client-auth-methods").empty()) {
    auto checked = Choice(ctx, "client-auth-methods", kAuthMethods);
    if (!checked) return Fail(checked.error());
    methods = *checked;
  }
  std::string protocol;
  if (!ctx.String("protocol").empty()) {
    auto checked = Choice(ctx, "protocol", {"udp", "tcp"});
    if (!checked) return Fail(checked.error());
    protocol = *checked;
  }
  auto split = common::TrueOrFalseListed(ctx.String("enable-split-tunnel"), "enable-split-tunnel");
  if (!split) return Fail(split.error());

  client::vpn_servers::UpdateVpnServerParams params;
  params.ID = *id;
  models::VPNServerPatch& body = params.Body.emplace();
  // Certificate, idle timeout, port and split tunneling are patched only when given. Pool, name
  // and protocol are assigned as read, which is "" when absent.
  if (std::string cert = ctx.String("cert"); !cert.empty()) body.Certificate = api::CertificateInstanceIdentity{cert};
  if (ctx.IsSet("client-idle-timeout")) body.ClientIDLETimeout = ctx.Int64("client-idle-timeout");
  body.ClientIPPool = ctx.String("client-ip-pool");
  body.Name = ctx.String("name");
  body.Protocol = protocol;
  if (ctx.IsSet("port")) body.Port = ctx.Int64("port");
  if (ctx.IsSet("enable-split-tunnel")) body.EnableSplitTunneling = *split;
  // An empty `methods` gives an empty list, so no authentication entries are built.
  std::vector<std::string> method_list = plugin::CommaSeparated(methods);
  if (!method_list.empty()) {
    auto entries = AuthenticationEntries(ctx, method_list, *crl);
    if (!entries) return Fail(entries.error());
    body.ClientAuthentication = std::move(*entries);
  } else if (ctx.IsSet("client-ca") || ctx.IsSet("client-crl")) {
    if (auto r = AuthenticationEntries(ctx, {}, *crl); !r) return Fail(r.error());
  }
  body.ClientDNSServerIps = DNSAddresses(ctx);

  // A change to authentication or DNS first reads the server. Its ETag goes in If-Match, so the
  // update is refused if the server changed in between.
  if (!method_list.empty() || !body.ClientDNSServerIps.empty()) {
    client::vpn_servers::VpnServerParams read;
    read.ID = *id;
    auto current = client_->GetVpnServer(read);
    if (!current)
      return Fail(common::FailedTo(TranslateText("Failed to fetch vpn server data."), current.error(), ui_));
    params.IfMatch = current->ETag;
    // Giving the methods again without a CRL keeps the revocation list the server has.
    if (!ctx.IsSet("client-crl") && current->Payload && current->Payload->ClientAuthentication)
      for (const auto& had : *current->Payload->ClientAuthentication)
        if (had && !had->Crl.empty())
          for (auto& entry : body.ClientAuthentication)
            if (entry && entry->Method == "certificate") entry->Crl = had->Crl;
  }

  ui_.Verbose(
      TranslateText("Updating VPN server {{.VPNServerID}} under account {{.AccountName}} as user {{.Username}}...",
                    ProgressFields(context_, *config_, false, {{"VPNServerID", *id}})));
  auto updated = client_->UpdateVpnServer(params);
  if (!updated) return Fail(common::FailedTo(TranslateText("Failed to update VPN server."), updated.error(), ui_));
  return common::ShowRecord(ui_, *format == "JSON", updated->Payload, PrintVPNServer);
}

Result<void> VPNServer::Delete(InvocationContext& ctx) {
  // The texts use the VPNServerID field.
  static constexpr common::DeleteTexts kTexts{
      .confirm = "This will delete VPN server {{.VPNServerID}} and cannot be undone. Continue [y/N] ?",
      .deleting = "Deleting VPN server {{.VPNServerID}} under account {{.AccountName}} as user {{.Username}}...",
      .deleted = "Deletion request for VPN server {{.ID}} has been accepted.",
      .deleted_many = "Deletion request for VPN servers {{.IDs}} has been accepted.",
      .failed = "Failed to delete VPN server {{.IDs}}.",
      .id_field = "VPNServerID"};
  common::DeleteParams p = common::NewDeleteParams(ctx, ui_, context_, *config_, kTexts);
  p.GetIDs = [this](InvocationContext& c) -> Result<common::InputValues> {
    // Many servers may be named, unlike the other server commands.
    auto ids = GetVPNServerIDs(c, true);
    if (!ids) return Fail(ids.error());
    return common::InputValues{*ids};
  };
  p.DeleteFunc = [this](const std::vector<std::string>& ids) -> Result<void> {
    client::vpn_servers::VpnServerParams params;
    // Each call deletes the one server ID it is given.
    params.ID = ids.front();
    if (auto r = client_->DeleteVpnServer(params); !r) return Fail(r.error());
    return {};
  };
  return common::DeleteResources(p);
}

Result<void> VPNServer::ClientConfiguration(InvocationContext& ctx) {
  // The path is present only when --file is given; without it the profile is printed.
  const std::optional<std::string> path = ctx.IsSet("file") ? std::optional(ctx.String("file")) : std::nullopt;
  // An empty path names no file; refused before a server name is looked up.
  if (path && path->empty()) return Fail(plugin::errors::NewMissingInputOptionError("file"));
  auto id = GetVPNServerID(ctx);
  if (!id) return Fail(id.error());
  // A path that names no file to write (a directory, a link) fails before the fetch.
  if (path)
    if (auto ok = platform::CheckFileToWrite(*path); !ok) return Fail(plugin::FailWithError(ok.error().Message(), ui_));
  ui_.Verbose(
      TranslateText("Getting OpenVPN client configuration for VPN server {{.VPNServerID}} under account "
                    "{{.AccountName}} as user {{.Username}}...",
                    ProgressFields(context_, *config_, true, {{"VPNServerID", *id}})));
  client::vpn_servers::VpnServerParams params;
  params.ID = *id;
  auto got = client_->GetVpnServerClientConfiguration(params);
  if (!got)
    return Fail(
        common::FailedTo(TranslateText("Failed to retrieve OpenVPN client configuration."), got.error(), ui_));
  // An absent payload becomes "", which cleans to "".
  const std::string profile = CleanClientConfiguration(got->Payload.value_or(""));
  if (path) {
    // The profile may hold keys: it is written whole or not at all, readable by the owner
    // only, at the path as typed (a link found there is not followed).
    if (auto r = platform::WriteFileAsNamed(*path, profile, 0600); !r)
      return Fail(plugin::FailWithError(r.error().Message(), ui_));
    // With a file given, the profile itself is not printed.
    ui_.Verbose(TranslateText("OpenVPN client configuration was saved to {{.FileName}}", {{"FileName", *path}}));
    return {};
  }
  // Without a file, the profile goes to Print after the two verbose lines.
  ui_.Verbose(TranslateText("OpenVPN client configuration contents:"));
  ui_.Verbose("");
  ui_.Print(profile);
  return {};
}

}  // namespace qv::commands::vpn_servers

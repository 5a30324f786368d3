// The bare metal server records: replies decoded and written back, one table per
// resource, and the request bodies as the client sends them.
#include <gtest/gtest.h>

#include "models/bare_metal_server.hpp"
#include "models/bare_metal_server_console_access_token.hpp"
#include "models/bare_metal_server_disk.hpp"
#include "models/bare_metal_server_initialization.hpp"
#include "models/bare_metal_server_network_interface.hpp"
#include "models/bare_metal_server_profile.hpp"
#include "unit/shared/record_trips.hpp"

namespace qv::models {
namespace {

using testing::RoundTrip;
using testing::RunTrips;
using testing::TripCase;

// Disk records. Each case names the record type through RoundTrip, the reply text fed in, and the
// text expected back. When decoding should fail, the expected text is an "error:" message instead.
TEST(BareMetalServerRecords, Disks) {
  // An empty reply writes each disk member as null, except interface_type, which comes out as an
  // empty text. "NVME" shows an interface kind is kept as given. The created_at
  // "2021-01-19T12:00:00Z" comes back with milliseconds as "12:00:00.000Z". A size sent as the
  // text "960" fails, and the message carries the member path "size". A patch whose only name is
  // empty writes "{}", while a collection keeps a null element as null.
  const TripCase cases[] = {
      {"empty disk: interface_type written as an empty text", RoundTrip<BareMetalServerDisk>, "{}",
       R"({"created_at":null,"href":null,"id":null,"interface_type":"","name":null,"resource_type":null,"size":null})"},
      {"full disk, unknown interface kept", RoundTrip<BareMetalServerDisk>,
       R"({"size":0,"resource_type":"bare_metal_server_disk","name":"-d","interface_type":"NVME","id":"d1",
           "href":"https://h/d1","created_at":"2021-01-19T12:00:00Z"})",
       R"({"created_at":"2021-01-19T12:00:00.000Z","href":"https://h/d1","id":"d1","interface_type":"NVME",)"
       R"("name":"-d","resource_type":"bare_metal_server_disk","size":0})"},
      {"size of another kind", RoundTrip<BareMetalServerDisk>, R"({"size":"960"})",
       R"(error: json: cannot decode string into a value of type int64 at "size")"},
      {"collection with a null disk", RoundTrip<BareMetalServerDiskCollection>, R"({"disks":[null]})",
       R"({"disks":[null]})"},
      {"empty collection", RoundTrip<BareMetalServerDiskCollection>, "{}", R"({"disks":null})"},
      {"reference without deleted", RoundTrip<BareMetalServerDiskReference>, R"({"id":"d1"})",
       R"({"deleted":{"more_info":null},"href":null,"id":"d1","name":null,"resource_type":null})"},
      {"patch with an empty name", RoundTrip<BareMetalServerDiskPatch>, R"({"name":""})", "{}"},
  };
  // The whole table goes to the shared runner from record_trips.hpp in one call.
  RunTrips(cases);
}

// Network interface records, their page links and the interface's context reference.
TEST(BareMetalServerRecords, NetworkInterfaces) {
  const TripCase cases[] = {
      {"empty interface: lists null, float and vlan left out", RoundTrip<BareMetalServerNetworkInterface>, "{}",
       R"({"allow_ip_spoofing":null,"allowed_vlans":null,"created_at":null,"enable_infrastructure_nat":null,)"
       R"("floating_ips":null,"href":null,"id":null,"interface_type":null,"mac_address":null,"name":null,)"
       R"("port_speed":null,"primary_ipv4_address":null,"resource_type":null,"security_groups":null,"status":null,)"
       R"("subnet":null,"type":null})"},
      {"PCI interface: an empty VLAN list and false flags kept", RoundTrip<BareMetalServerNetworkInterface>,
       R"({"interface_type":"pci","allowed_vlans":[],"allow_ip_spoofing":false,"enable_infrastructure_nat":false,
           "port_speed":0,"security_groups":[],"floating_ips":[],"vlan":0})",
       R"({"allow_ip_spoofing":false,"allowed_vlans":[],"created_at":null,"enable_infrastructure_nat":false,)"
       R"("floating_ips":[],"href":null,"id":null,"interface_type":"pci","mac_address":null,"name":null,)"
       R"("port_speed":0,"primary_ipv4_address":null,"resource_type":null,"security_groups":[],"status":null,)"
       R"("subnet":null,"type":null})"},
      {"VLAN interface: float and tag", RoundTrip<BareMetalServerNetworkInterface>,
       R"({"interface_type":"vlan","vlan":4094,"allow_interface_to_float":false,"allowed_vlans":[5,0,4095]})",
       R"({"allow_interface_to_float":false,"allow_ip_spoofing":null,"allowed_vlans":[5,0,4095],"created_at":null,)"
       R"("enable_infrastructure_nat":null,"floating_ips":null,"href":null,"id":null,"interface_type":"vlan",)"
       R"("mac_address":null,"name":null,"port_speed":null,"primary_ipv4_address":null,"resource_type":null,)"
       R"("security_groups":null,"status":null,"subnet":null,"type":null,"vlan":4094})"},
      {"page: links with href twice, next left out", RoundTrip<BareMetalServerNetworkInterfaceCollection>,
       R"({"total_count":0,"network_interfaces":[],"limit":0,"first":{"href":"https://h/n?limit=1"}})",
       R"({"first":{"href":"https://h/n?limit=1","href":"https://h/n?limit=1"},"limit":0,"network_interfaces":[],)"
       R"("total_count":0})"},
      {"empty page", RoundTrip<BareMetalServerNetworkInterfaceCollection>, "{}",
       R"({"first":null,"limit":null,"network_interfaces":null,"total_count":null})"},
      {"link without href", RoundTrip<BareMetalServerNetworkInterfaceCollectionNext>, "{}", R"({"href":null})"},
      {"link with a number", RoundTrip<BareMetalServerNetworkInterfaceCollection>, R"({"next":{"href":5}})",
       R"(error: json: cannot decode number 5 into a value of type string at "next.href")"},
      {"its own output read again", RoundTrip<BareMetalServerNetworkInterfaceCollectionFirst>,
       R"({"href":"https://a","href":"https://b"})", R"({"href":"https://b","href":"https://b"})"},
      {"context reference without floating IPs", RoundTrip<NetworkInterfaceBareMetalServerContextReference>,
       R"({"id":"n","subnet":{}})",
       R"({"deleted":{"more_info":null},"floating_ips":null,"href":null,"id":"n","name":null,)"
       R"("primary_ipv4_address":null,"resource_type":null,"subnet":{"deleted":{"more_info":null},"href":null,)"
       R"("id":null,"name":null}})"},
  };
  RunTrips(cases);
}

// Profile records, including the range objects nested inside a profile.
TEST(BareMetalServerRecords, Profiles) {
  // For range members, the expected output encodes these rules. Bandwidth {"value":0} loses the
  // zero but still writes type and values as null. cpu_core_count drops its empty type and keeps
  // its empty values list. cpu_architecture drops an empty default but keeps an empty value.
  // memory {"type":"fixed","value":768} gains "values":null. A plain number such as
  // cpu_socket_count 2 is accepted where the full case sends an object.
  const TripCase cases[] = {
      {"empty profile: thirteen nulls", RoundTrip<BareMetalServerProfile>, "{}",
       R"({"bandwidth":null,"cpu_architecture":null,"cpu_core_count":null,"cpu_socket_count":null,"disks":null,)"
       R"("family":null,"href":null,"memory":null,"name":null,"os_architecture":null,"resource_type":null,)"
       R"("supported_image_flags":null,"supported_trusted_platform_module_modes":null})"},
      {"ranges: zeros and an empty type left out, values and a bandwidth type always written",
       RoundTrip<BareMetalServerProfile>,
       R"({"bandwidth":{"value":0},"cpu_core_count":{"type":"","values":[]},"memory":{"type":"fixed","value":768},
           "cpu_architecture":{"default":"","value":""},"os_architecture":{},"disks":[null,{"quantity":{}}],
           "supported_image_flags":[],"cpu_socket_count":{"value":4,"type":"fixed"},
           "supported_trusted_platform_module_modes":{"values":[]}})",
       R"({"bandwidth":{"type":null,"values":null},"cpu_architecture":{"type":null,"value":""},)"
       R"("cpu_core_count":{"values":[]},"cpu_socket_count":{"type":"fixed","value":4},)"
       R"("disks":[null,{"quantity":{"values":null},"size":null,"supported_interface_types":null}],"family":null,)"
       R"("href":null,"memory":{"type":"fixed","value":768,"values":null},"name":null,)"
       R"("os_architecture":{"default":null,"type":null,"values":null},"resource_type":null,)"
       R"("supported_image_flags":[],"supported_trusted_platform_module_modes":{"type":null,"values":[]}})"},
      {"socket count as a number", RoundTrip<BareMetalServerProfileCollection>,
       R"({"profiles":[{"cpu_socket_count":2}],"next":{"href":"https://h/p?start=b"}})",
       R"({"first":null,"limit":null,"next":{"href":"https://h/p?start=b","href":"https://h/p?start=b"},)"
       R"("profiles":[{"bandwidth":null,"cpu_architecture":null,"cpu_core_count":null,"cpu_socket_count":2,)"
       R"("disks":null,"family":null,"href":null,"memory":null,"name":null,"os_architecture":null,)"
       R"("resource_type":null,"supported_image_flags":null,"supported_trusted_platform_module_modes":null}],)"
       R"("total_count":null})"},
      {"reference", RoundTrip<BareMetalServerProfileReference>, R"({"name":"bx2"})",
       R"({"href":null,"name":"bx2","resource_type":null})"},
      {"identity with an empty name", RoundTrip<BareMetalServerProfileIdentity>, R"({"name":""})", "{}"},
  };
  RunTrips(cases);
}

// Whole server records and a page of them.
TEST(BareMetalServerRecords, Servers) {
  // A null boot_target is written back as an object whose members are all null. A missing
  // enable_secure_boot is written as false, never null. Out-of-range-looking numbers pass through
  // untouched: socket_count 129, limit 101 and total_count -1. A status reason loses its empty
  // more_info and gains "message":null. The module loses its empty mode but keeps enabled false,
  // and the href "not a url" is kept as text.
  const TripCase cases[] = {
      {"empty server: the boot target an object, secure boot false", RoundTrip<BareMetalServer>,
       R"({"boot_target":null})",
       R"({"bandwidth":null,"boot_target":{"deleted":{"more_info":null},"href":null,"id":null,"name":null,)"
       R"("resource_type":null},"cpu":null,"created_at":null,"crn":null,"disks":null,"enable_secure_boot":false,)"
       R"("href":null,"id":null,"memory":null,"name":null,"network_interfaces":null,"primary_network_interface":null,)"
       R"("profile":null,"resource_group":null,"resource_type":null,"status":null,"status_reasons":null,)"
       R"("trusted_platform_module":null,"vpc":null,"zone":null})"},
      {"parts of a server", RoundTrip<BareMetalServer>,
       R"({"enable_secure_boot":true,"boot_target":{"href":"not a url","id":"d1"},"status_reasons":[{"code":"x",
           "more_info":""}],"trusted_platform_module":{"enabled":false,"mode":""},"cpu":{"socket_count":129},
           "disks":[],"network_interfaces":[]})",
       R"({"bandwidth":null,"boot_target":{"deleted":{"more_info":null},"href":"not a url","id":"d1","name":null,)"
       R"("resource_type":null},"cpu":{"architecture":null,"core_count":null,"socket_count":129,)"
       R"("threads_per_core":null},"created_at":null,"crn":null,"disks":[],"enable_secure_boot":true,"href":null,)"
       R"("id":null,"memory":null,"name":null,"network_interfaces":[],"primary_network_interface":null,)"
       R"("profile":null,"resource_group":null,"resource_type":null,"status":null,)"
       R"("status_reasons":[{"code":"x","message":null}],"trusted_platform_module":{"enabled":false},"vpc":null,)"
       R"("zone":null})"},
      {"page", RoundTrip<BareMetalServerCollection>,
       R"({"bare_metal_servers":[null],"limit":101,"total_count":-1,"first":{"href":"https://h/s"}})",
       R"({"bare_metal_servers":[null],"first":{"href":"https://h/s","href":"https://h/s"},"limit":101,)"
       R"("total_count":-1})"},
  };
  RunTrips(cases);
}

// Initialization and console access token records, plus the token request body.
TEST(BareMetalServerRecords, InitializationAndConsole) {
  // The encrypted_password "not base64!" comes back verbatim, so reading it does not decode it. An
  // empty encryption_key object expands to all-null members. expires_at with nine fraction digits,
  // .123456789, is written with three, .123, and keeps the +02:00 offset. A reply without force
  // writes force false. A request without force leaves it out, but a request with force false
  // writes it, and console_type then appears as null.
  const TripCase cases[] = {
      {"empty initialization", RoundTrip<BareMetalServerInitialization>, "{}",
       R"({"image":null,"keys":null,"user_accounts":null})"},
      {"account keeps its password text", RoundTrip<BareMetalServerInitialization>,
       R"({"keys":[],"image":{"id":"i"},
           "user_accounts":[{"username":"root","encrypted_password":"not base64!","encryption_key":{}}]})",
       R"({"image":{"crn":null,"deleted":{"more_info":null},"href":null,"id":"i","name":null},"keys":[],)"
       R"("user_accounts":[{"encrypted_password":"not base64!","encryption_key":)"
       R"({"crn":null,"deleted":{"more_info":null},"fingerprint":null,"href":null,"id":null,"name":null},)"
       R"("resource_type":null,"username":"root"}]})"},
      {"token without force: written false", RoundTrip<BareMetalServerConsoleAccessToken>,
       R"({"href":"wss://h/console","expires_at":"2021-01-19T12:00:00.123456789+02:00"})",
       R"({"access_token":null,"console_type":null,"created_at":null,"expires_at":"2021-01-19T12:00:00.123+02:00",)"
       R"("force":false,"href":"wss://h/console"})"},
      {"token request without force", RoundTrip<BareMetalServerConsoleAccessTokenPrototype>,
       R"({"console_type":"serial"})", R"({"console_type":"serial"})"},
      {"token request with force false", RoundTrip<BareMetalServerConsoleAccessTokenPrototype>, R"({"force":false})",
       R"({"console_type":null,"force":false})"},
  };
  RunTrips(cases);
}

// Bodies as the client fills them: required members null, flags set to false written,
// empty texts, zeros and empty lists left out, except where noted.
TEST(BareMetalServerRecords, Bodies) {
  // Vlan is set to 0 on purpose: the expected body has no vlan, showing a zero tag is dropped.
  // AllowIPSpoofing false is still written.
  BareMetalServerNetworkInterfacePrototype nic;
  nic.AllowIPSpoofing = false;
  nic.AllowedVlans = {1, 4094};
  nic.Vlan = 0;
  // emplace on Keys makes an empty list, which is written as [], whereas the default record writes
  // "keys":null.
  BareMetalServerInitializationPrototype no_keys;
  no_keys.Keys.emplace();
  // emplace creates the module and sets Enabled to false. The patch then writes only that member,
  // while the untouched patch writes "{}".
  BareMetalServerPatch firmware;
  firmware.TrustedPlatformModule.emplace().Enabled = false;
  // An emplaced empty AllowedVlans is written as [], which is how a patch clears the list. Leaving
  // it unset writes nothing at all.
  BareMetalServerNetworkInterfacePatch clear_vlans;
  clear_vlans.AllowedVlans.emplace();
  // Only Type is set here; without it, the expected body writes "type":null.
  BareMetalServerStopOptions hard{.Type = "hard"};
  // got holds the text produced by api::ToJSON when the array is built, so every body is encoded
  // before any comparison runs.
  struct Case {
    const char* name;
    std::string got;
    const char* want;
  };
  // Create bodies write their required members as null when unset. Patches with nothing set write
  // "{}".
  const Case cases[] = {
      {"server create body with nothing set", api::ToJSON(BareMetalServerPrototype{}),
       R"({"initialization":null,"primary_network_interface":null,"profile":null,"zone":null})"},
      {"initialization without keys", api::ToJSON(BareMetalServerInitializationPrototype{}),
       R"({"image":null,"keys":null})"},
      {"initialization with an empty key list", api::ToJSON(no_keys), R"({"image":null,"keys":[]})"},
      {"interface create body", api::ToJSON(nic),
       R"({"allow_ip_spoofing":false,"allowed_vlans":[1,4094],"interface_type":null,"subnet":null})"},
      {"primary interface create body", api::ToJSON(BareMetalServerPrimaryNetworkInterfacePrototype{}),
       R"({"subnet":null})"},
      {"server patch with nothing set", api::ToJSON(BareMetalServerPatch{}), "{}"},
      {"server patch of the module", api::ToJSON(firmware), R"({"trusted_platform_module":{"enabled":false}})"},
      {"interface patch with nothing set: no allowed_vlans", api::ToJSON(BareMetalServerNetworkInterfacePatch{}), "{}"},
      {"interface patch clearing the VLANs", api::ToJSON(clear_vlans), R"({"allowed_vlans":[]})"},
      {"stop options", api::ToJSON(hard), R"({"type":"hard"})"},
      {"stop options without a type", api::ToJSON(BareMetalServerStopOptions{}), R"({"type":null})"},
  };
  // Comparing the std::string with the C string checks content. The case name is streamed into any
  // failure message, and EXPECT_EQ does not stop the loop, so every case is reported.
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.name;
}

}  // namespace
}  // namespace qv::models

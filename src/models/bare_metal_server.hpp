// Bare metal servers: the server, a page of servers and the records that exist only
// inside a server; the create and update bodies and the stop options.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "api/records/record.hpp"
#include "api/records/shared.hpp"
#include "models/bare_metal_server_disk.hpp"
#include "models/bare_metal_server_initialization.hpp"
#include "models/bare_metal_server_network_interface.hpp"
#include "models/bare_metal_server_profile.hpp"
#include "models/composite_page_link.hpp"
#include "models/geography.hpp"
#include "models/vpc.hpp"

namespace qv::models {

// The disk a server boots from: a disk reference and nothing else, so a server without
// one is written with the reference's members null, never as null.
struct BareMetalServerBootTarget : BareMetalServerDiskReference {
  static const api::RecordInfo& Info();
};

struct BareMetalServerCPU {
  std::optional<std::string> Architecture;
  std::optional<int64_t> CoreCount;
  std::optional<int64_t> SocketCount;
  std::optional<int64_t> ThreadsPerCore;
  static const api::RecordInfo& Info();
};

struct BareMetalServerStatusReason {
  std::optional<std::string> Code;
  std::optional<std::string> Message;
  std::string MoreInfo;
  static const api::RecordInfo& Info();
};

struct BareMetalServerTrustedPlatformModule {
  std::optional<bool> Enabled;
  std::string Mode;
  static const api::RecordInfo& Info();
};

// boot_target and enable_secure_boot are always written: a reply without secure boot
// reads as false.
struct BareMetalServer {
  std::optional<int64_t> Bandwidth;
  BareMetalServerBootTarget BootTarget;
  std::optional<BareMetalServerCPU> CPU;
  std::optional<api::DateTimeValue> CreatedAt;
  std::optional<std::string> Crn;
  std::optional<std::vector<std::optional<BareMetalServerDisk>>> Disks;
  bool EnableSecureBoot = false;
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  std::optional<int64_t> Memory;
  std::optional<std::string> Name;
  std::optional<std::vector<std::optional<NetworkInterfaceBareMetalServerContextReference>>> NetworkInterfaces;
  std::optional<NetworkInterfaceBareMetalServerContextReference> PrimaryNetworkInterface;
  std::optional<BareMetalServerProfileReference> Profile;
  std::optional<api::ResourceGroupReference> ResourceGroup;
  std::optional<std::string> ResourceType;
  std::optional<std::string> Status;
  std::optional<std::vector<std::optional<BareMetalServerStatusReason>>> StatusReasons;
  std::optional<BareMetalServerTrustedPlatformModule> TrustedPlatformModule;
  std::optional<VPCReference> Vpc;
  std::optional<ZoneReference> Zone;
  static const api::RecordInfo& Info();
};

using BareMetalServerCollectionFirst = CompositePageLink;
using BareMetalServerCollectionNext = CompositePageLink;

struct BareMetalServerCollection {
  std::optional<std::vector<std::optional<BareMetalServer>>> BareMetalServers;
  std::optional<BareMetalServerCollectionFirst> First;
  std::optional<int32_t> Limit;
  std::optional<BareMetalServerCollectionNext> Next;
  std::optional<int32_t> TotalCount;
  static const api::RecordInfo& Info();
};

// The trusted platform module of a new server, and the change of a server's.
struct BareMetalServerTrustedPlatformModulePrototype {
  std::optional<bool> Enabled;
  std::string Mode;
  static const api::RecordInfo& Info();
};
using BareMetalServerTrustedPlatformModulePatch = BareMetalServerTrustedPlatformModulePrototype;

struct BareMetalServerPrototype {
  std::optional<bool> EnableSecureBoot;
  std::optional<BareMetalServerInitializationPrototype> Initialization;
  std::string Name;
  BareMetalServerNetworkInterfacePrototypeArray NetworkInterfaces;
  std::optional<BareMetalServerPrimaryNetworkInterfacePrototype> PrimaryNetworkInterface;
  std::optional<BareMetalServerProfileIdentity> Profile;
  std::optional<api::ResourceGroupIdentity> ResourceGroup;
  std::optional<BareMetalServerTrustedPlatformModulePrototype> TrustedPlatformModule;
  std::optional<VPCIdentity> Vpc;
  std::optional<ZoneIdentityByName> Zone;
  static const api::RecordInfo& Info();
};

// Secure boot and the trusted platform module change only while the server is stopped.
struct BareMetalServerPatch {
  std::optional<bool> EnableSecureBoot;
  std::string Name;
  std::optional<BareMetalServerTrustedPlatformModulePatch> TrustedPlatformModule;
  static const api::RecordInfo& Info();
};

// "soft" shuts the operating system down cleanly, "hard" stops the server at once.
struct BareMetalServerStopOptions {
  std::optional<std::string> Type;
  static const api::RecordInfo& Info();
};

}  // namespace qv::models

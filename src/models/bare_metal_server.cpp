/*
 * Describes each bare metal server record to the record layer as a table of JSON key, member
 * pointer and holding rule. Each Info() builds its table and RecordInfo as function statics on the
 * first call, which C++ runs once even across threads, and returns the same object on every later
 * call. The holding decides when a member is written: reply records mark most keys kRequired, so
 * they appear even when unset, while the create and update bodies mostly use kOmitAbsent and
 * kOmitEmpty so unset or empty members stay out.
 */
#include "models/bare_metal_server.hpp"

namespace qv::models {

using enum api::Holding;

const api::RecordInfo& BareMetalServerBootTarget::Info() {
  // The boot target has no field table of its own: its keys come from the embedded disk
  // reference's record, so a change to BareMetalServerDiskReference::Info also changes the boot
  // target's JSON.
  static const api::Part parts[] = {api::Embed<BareMetalServerBootTarget, BareMetalServerDiskReference>()};
  static const api::RecordInfo info{"BareMetalServerBootTarget", {}, parts};
  return info;
}

const api::RecordInfo& BareMetalServerCPU::Info() {
  using R = BareMetalServerCPU;
  static const api::Field fields[] = {
      {"architecture", &R::Architecture, kRequired},
      {"core_count", &R::CoreCount, kRequired},
      {"socket_count", &R::SocketCount, kRequired},
      {"threads_per_core", &R::ThreadsPerCore, kRequired},
  };
  static const api::RecordInfo info{"BareMetalServerCPU", fields};
  return info;
}

const api::RecordInfo& BareMetalServerStatusReason::Info() {
  using R = BareMetalServerStatusReason;
  // more_info is a plain string under kOmitEmpty, so an empty one is left out, while code and
  // message are always written.
  static const api::Field fields[] = {
      {"code", &R::Code, kRequired},
      {"message", &R::Message, kRequired},
      {"more_info", &R::MoreInfo, kOmitEmpty},
  };
  static const api::RecordInfo info{"BareMetalServerStatusReason", fields};
  return info;
}

const api::RecordInfo& BareMetalServerTrustedPlatformModule::Info() {
  using R = BareMetalServerTrustedPlatformModule;
  static const api::Field fields[] = {{"enabled", &R::Enabled, kRequired}, {"mode", &R::Mode, kOmitEmpty}};
  static const api::RecordInfo info{"BareMetalServerTrustedPlatformModule", fields};
  return info;
}

const api::RecordInfo& BareMetalServer::Info() {
  using R = BareMetalServer;
  // The two kAlways entries are the two members that are not optional, the boot target struct and
  // the plain bool, which are written whatever their value; every other key is kRequired.
  static const api::Field fields[] = {
      {"bandwidth", &R::Bandwidth, kRequired},
      {"boot_target", &R::BootTarget, kAlways},
      {"cpu", &R::CPU, kRequired},
      {"created_at", &R::CreatedAt, kRequired},
      {"crn", &R::Crn, kRequired},
      {"disks", &R::Disks, kRequired},
      {"enable_secure_boot", &R::EnableSecureBoot, kAlways},
      {"href", &R::Href, kRequired},
      {"id", &R::ID, kRequired},
      {"memory", &R::Memory, kRequired},
      {"name", &R::Name, kRequired},
      {"network_interfaces", &R::NetworkInterfaces, kRequired},
      {"primary_network_interface", &R::PrimaryNetworkInterface, kRequired},
      {"profile", &R::Profile, kRequired},
      {"resource_group", &R::ResourceGroup, kRequired},
      {"resource_type", &R::ResourceType, kRequired},
      {"status", &R::Status, kRequired},
      {"status_reasons", &R::StatusReasons, kRequired},
      {"trusted_platform_module", &R::TrustedPlatformModule, kRequired},
      {"vpc", &R::Vpc, kRequired},
      {"zone", &R::Zone, kRequired},
  };
  static const api::RecordInfo info{"BareMetalServer", fields};
  return info;
}

const api::RecordInfo& BareMetalServerCollection::Info() {
  using R = BareMetalServerCollection;
  // next is the only key held kOmitAbsent, so a last page, whose Next is unset, is written without
  // it while first, limit and total_count stay.
  static const api::Field fields[] = {
      {"bare_metal_servers", &R::BareMetalServers, kRequired},
      {"first", &R::First, kRequired},
      {"limit", &R::Limit, kRequired},
      {"next", &R::Next, kOmitAbsent},
      {"total_count", &R::TotalCount, kRequired},
  };
  static const api::RecordInfo info{"BareMetalServerCollection", fields};
  return info;
}

const api::RecordInfo& BareMetalServerTrustedPlatformModulePrototype::Info() {
  using R = BareMetalServerTrustedPlatformModulePrototype;
  // This record also serves as the trusted platform module patch, so enabled, unlike in the reply
  // record, stays out of the body when unset.
  static const api::Field fields[] = {{"enabled", &R::Enabled, kOmitAbsent}, {"mode", &R::Mode, kOmitEmpty}};
  static const api::RecordInfo info{"BareMetalServerTrustedPlatformModulePrototype", fields};
  return info;
}

const api::RecordInfo& BareMetalServerPrototype::Info() {
  using R = BareMetalServerPrototype;
  // Only initialization, primary_network_interface, profile and zone are kRequired; with just
  // those four set, an empty Name, an empty NetworkInterfaces vector and the optionals unset, the
  // body has exactly four keys.
  static const api::Field fields[] = {
      {"enable_secure_boot", &R::EnableSecureBoot, kOmitAbsent},
      {"initialization", &R::Initialization, kRequired},
      {"name", &R::Name, kOmitEmpty},
      {"network_interfaces", &R::NetworkInterfaces, kOmitEmpty},
      {"primary_network_interface", &R::PrimaryNetworkInterface, kRequired},
      {"profile", &R::Profile, kRequired},
      {"resource_group", &R::ResourceGroup, kOmitAbsent},
      {"trusted_platform_module", &R::TrustedPlatformModule, kOmitAbsent},
      {"vpc", &R::Vpc, kOmitAbsent},
      {"zone", &R::Zone, kRequired},
  };
  static const api::RecordInfo info{"BareMetalServerPrototype", fields};
  return info;
}

const api::RecordInfo& BareMetalServerPatch::Info() {
  using R = BareMetalServerPatch;
  // A patch that sets only Name to "db1" writes just {"name":"db1"}; with Name empty and nothing
  // else set the body is {}.
  static const api::Field fields[] = {
      {"enable_secure_boot", &R::EnableSecureBoot, kOmitAbsent},
      {"name", &R::Name, kOmitEmpty},
      {"trusted_platform_module", &R::TrustedPlatformModule, kOmitAbsent},
  };
  static const api::RecordInfo info{"BareMetalServerPatch", fields};
  return info;
}

const api::RecordInfo& BareMetalServerStopOptions::Info() {
  // type is kRequired, so options with Type unset still send the key, as null.
  static const api::Field fields[] = {{"type", &BareMetalServerStopOptions::Type, kRequired}};
  static const api::RecordInfo info{"BareMetalServerStopOptions", fields};
  return info;
}

}  // namespace qv::models

// The instance records: replies decoded and written back, one table per group of
// records, and the request bodies as they are sent.
#include <gtest/gtest.h>

#include "models/instance.hpp"
#include "models/instance_action.hpp"
#include "models/instance_console_access_token.hpp"
#include "models/instance_initialization.hpp"
#include "models/instance_template.hpp"
#include "unit/shared/record_trips.hpp"

namespace qv::models {
namespace {

using testing::RoundTrip;
using testing::RunTrips;
using testing::TripCase;

TEST(InstanceRecords, RoundTrip) {
  const TripCase cases[] = {
      {"empty instance: seventeen keys null, the empty ones left out", RoundTrip<Instance>, "{}",
       R"({"boot_volume_attachment":null,"created_at":null,"crn":null,"disks":null,"href":null,"id":null,)"
       R"("memory":null,"name":null,"network_interfaces":null,"primary_network_interface":null,"profile":null,)"
       R"("resource_group":null,"status":null,"status_reasons":null,"vcpu":null,"volume_attachments":null,"zone":null})"},
      {"zero bandwidth and false startable left out, empty lists kept", RoundTrip<Instance>,
       R"({"bandwidth":0,"startable":false,"disks":[null],"network_interfaces":[],"volume_attachments":[],)"
       R"("status_reasons":[{"code":"cannot_start","message":"m","more_info":""}]})",
       R"({"boot_volume_attachment":null,"created_at":null,"crn":null,"disks":[null],"href":null,"id":null,)"
       R"("memory":null,"name":null,"network_interfaces":[],"primary_network_interface":null,"profile":null,)"
       R"("resource_group":null,"status":null,"status_reasons":[{"code":"cannot_start","message":"m"}],"vcpu":null,)"
       R"("volume_attachments":[],"zone":null})"},
      {"the optional parts, in another key order", RoundTrip<Instance>,
       R"({"vpc":{"id":"v","crn":""},"startable":true,"placement_target":{"id":"dh"},"image":{},"gpu":{"count":1},)"
       R"("bandwidth":4000,"instance_group_membership":{"instance_group":{"id":"g"}},"memory":8,"status":"Running"})",
       R"({"bandwidth":4000,"boot_volume_attachment":null,"created_at":null,"crn":null,"disks":null,)"
       R"("gpu":{"count":1,"manufacturer":null,"memory":null,"model":null},"href":null,"id":null,"image":{},)"
       R"("instance_group_membership":{"href":null,"id":null,"instance_group":{"crn":null,"deleted":{"more_info":null},)"
       R"("href":null,"id":"g","name":null},"name":null,"resource_type":null},"memory":8,"name":null,)"
       R"("network_interfaces":null,"placement_target":{"crn":null,"deleted":{"more_info":null},"href":null,"id":"dh",)"
       R"("name":null,"resource_type":null},"primary_network_interface":null,"profile":null,"resource_group":null,)"
       R"("startable":true,"status":"Running","status_reasons":null,"vcpu":null,"volume_attachments":null,)"
       R"("vpc":{"id":"v"},"zone":null})"},
      {"a text where a number belongs fails the reply", RoundTrip<Instance>, R"({"memory":"8"})",
       "error: json: cannot decode string into a value of type int64 at \"memory\""},
      {"empty page", RoundTrip<InstanceCollection>, "{}",
       R"({"first":null,"instances":null,"limit":0,"total_count":0})"},
      {"reference without deleted", RoundTrip<InstanceReference>, R"({"id":"i"})",
       R"({"crn":null,"deleted":{"more_info":null},"href":null,"id":"i","name":null})"},
      {"vcpu with an empty architecture", RoundTrip<InstanceVCPU>, R"({"architecture":"","count":0})",
       R"({"architecture":"","count":0})"},
      {"empty disk: interface type as empty text", RoundTrip<InstanceDisk>, "{}",
       R"({"created_at":null,"href":null,"id":null,"interface_type":"","name":null,"resource_type":null,"size":null})"},
      {"disk list null and empty", RoundTrip<InstanceDiskCollection>, "{}", R"({"disks":null})"},
      {"disk list empty", RoundTrip<InstanceDiskCollection>, R"({"disks":[]})", R"({"disks":[]})"},
      {"disk reference", RoundTrip<InstanceDiskReference>, "{}",
       R"({"deleted":{"more_info":null},"href":null,"id":null,"name":null,"resource_type":null})"},
      {"empty placement target", RoundTrip<InstancePlacementTarget>, "{}",
       R"({"crn":null,"deleted":{"more_info":null},"href":null,"id":null,"name":null,"resource_type":null})"},
  };
  RunTrips(cases);
}

TEST(InstanceProfileRecords, RoundTrip) {
  const TripCase cases[] = {
      {"empty profile", RoundTrip<InstanceProfile>, "{}",
       R"({"bandwidth":null,"crn":null,"href":null,"name":null,"port_speed":null})"},
      {"empty disks and family left out", RoundTrip<InstanceProfile>, R"({"disks":[],"family":""})",
       R"({"bandwidth":null,"crn":null,"href":null,"name":null,"port_speed":null})"},
      {"empty page", RoundTrip<InstanceProfileCollection>, "{}",
       R"({"first":null,"limit":0,"profiles":null,"total_count":0})"},
      {"empty bandwidth: type and values null", RoundTrip<InstanceProfileBandwidth>, "{}",
       R"({"type":null,"values":null})"},
      {"empty GPU count: only values", RoundTrip<InstanceProfileGPU>, R"({"type":""})", R"({"values":null})"},
      {"range: zeros left out, an empty values list kept", RoundTrip<InstanceProfileMemory>,
       R"({"type":"range","default":0,"min":2,"max":16,"step":2,"value":0,"values":[]})",
       R"({"max":16,"min":2,"step":2,"type":"range","values":[]})"},
      {"enum of numbers", RoundTrip<InstanceProfileVCPU>, R"({"type":"enum","default":2,"values":[2,4,8]})",
       R"({"default":2,"type":"enum","values":[2,4,8]})"},
      {"dependent", RoundTrip<InstanceProfileDiskSize>, R"({"type":"dependent"})",
       R"({"type":"dependent","values":null})"},
      {"port speed of 0 kept", RoundTrip<InstanceProfilePortSpeed>, R"({"type":"fixed","value":0})",
       R"({"type":"fixed","value":0})"},
      {"vcpu architecture: empty default left out", RoundTrip<InstanceProfileVCPUArchitecture>,
       R"({"default":"","type":"fixed","value":""})", R"({"type":"fixed","value":""})"},
      {"os architectures", RoundTrip<InstanceProfileOSArchitecture>, "{}",
       R"({"default":null,"type":null,"values":null})"},
      {"disk entry with interface types", RoundTrip<InstanceProfileDisk>,
       R"({"supported_interface_types":{"values":["nvme"],"type":"enum","default":"virtio_blk"}})",
       R"({"quantity":null,"size":null,"supported_interface_types":{"default":"virtio_blk","type":"enum",)"
       R"("values":["nvme"]}})"},
      {"a fraction is no whole figure", RoundTrip<InstanceProfileBandwidth>, R"({"value":1.5})",
       "error: json: cannot decode number 1.5 into a value of type int64 at \"value\""},
  };
  RunTrips(cases);
}

TEST(InstanceActionRecords, RoundTrip) {
  const TripCase cases[] = {
      {"empty action", RoundTrip<InstanceAction>, "{}", R"({"created_at":null,"type":null})"},
      {"empty token: force false", RoundTrip<InstanceConsoleAccessToken>, "{}",
       R"({"access_token":null,"console_type":null,"created_at":null,"expires_at":null,"force":false,"href":null})"},
      {"empty initialization: keys null", RoundTrip<InstanceInitialization>, "{}", R"({"keys":null})"},
      {"no keys kept as an empty list", RoundTrip<InstanceInitialization>, R"({"keys":[]})", R"({"keys":[]})"},
      {"keys with a null item and a password", RoundTrip<InstanceInitialization>,
       R"({"keys":[null,{"id":"k"}],"password":{"encrypted_password":"not base64"}})",
       R"({"keys":[null,{"crn":null,"deleted":{"more_info":null},"fingerprint":null,"href":null,"id":"k",)"
       R"("name":null}],"password":{"encrypted_password":"not base64","encryption_key":null}})"},
  };
  RunTrips(cases);
}

TEST(VolumeAttachmentRecords, RoundTrip) {
  const TripCase cases[] = {
      {"no delete flag reads false and stays out", RoundTrip<VolumeAttachment>, R"({"volume":{"id":"v"}})",
       R"({"created_at":null,"href":null,"id":null,"name":null,"status":null,"type":null,"volume":{"id":"v"}})"},
      {"delete flag and device", RoundTrip<VolumeAttachment>,
       R"({"delete_volume_on_instance_delete":true,"device":{"id":""}})",
       R"({"created_at":null,"delete_volume_on_instance_delete":true,"device":{},"href":null,"id":null,"name":null,)"
       R"("status":null,"type":null,"volume":null})"},
      {"collection", RoundTrip<VolumeAttachmentCollection>, R"({"volume_attachments":[]})",
       R"({"volume_attachments":[]})"},
      {"seen from the instance, without deleted", RoundTrip<VolumeAttachmentReferenceInstanceContext>,
       R"({"volume":{"id":"v"}})",
       R"({"deleted":{"more_info":null},"href":null,"id":null,"name":null,"volume":{"crn":null,)"
       R"("deleted":{"more_info":null},"href":null,"id":"v","name":null}})"},
      {"seen from the volume", RoundTrip<VolumeAttachmentReferenceVolumeContext>,
       R"({"delete_volume_on_instance_delete":false,"instance":{"id":"i"}})",
       R"({"deleted":{"more_info":null},"href":null,"id":null,"instance":{"crn":null,"deleted":{"more_info":null},)"
       R"("href":null,"id":"i","name":null},"name":null,"type":null})"},
      {"a prototype made with an instance keeps its false flag", RoundTrip<VolumeAttachmentPrototypeInstanceContext>,
       R"({"delete_volume_on_instance_delete":false,"volume":{"capacity":0,"source_snapshot":{}}})",
       R"({"delete_volume_on_instance_delete":false,"volume":{"source_snapshot":{"id":null}}})"},
  };
  RunTrips(cases);
}

TEST(InstanceTemplateRecords, RoundTrip) {
  const TripCase cases[] = {
      {"empty template: zero date-time, keys null", RoundTrip<InstanceTemplate>, "{}",
       R"({"created_at":"0001-01-01T00:00:00.000Z","crn":null,"href":null,"id":null,"keys":null,"name":null,)"
       R"("resource_group":null})"},
      {"template with its parts, an empty list of interfaces kept", RoundTrip<InstanceTemplate>,
       R"({"created_at":"2024-01-02T03:04:05Z","keys":[],"user_data":"#!","network_interfaces":[],)"
       R"("boot_volume_attachment":{"delete_volume_on_instance_delete":false,"volume":{"id":"v"}},)"
       R"("placement_target":{"id":"dh"},"resource_group":{"id":"g","href":"h"}})",
       R"({"boot_volume_attachment":{"delete_volume_on_instance_delete":false,"volume":{"id":"v"}},)"
       R"("created_at":"2024-01-02T03:04:05.000Z","crn":null,"href":null,"id":null,"keys":[],"name":null,)"
       R"("network_interfaces":[],"placement_target":{"crn":null,"deleted":{"more_info":null},"href":null,"id":"dh","name":null,)"
       R"("resource_type":null},"resource_group":{"href":"h","id":"g"},"user_data":"#!"})"},
      {"empty page", RoundTrip<InstanceTemplateCollection>, "{}",
       R"({"first":null,"limit":0,"templates":null,"total_count":0})"},
  };
  RunTrips(cases);
}

TEST(InstanceRecords, Bodies) {
  InstancePrototype named;
  named.Name = "web";
  named.UserData = "#cloud-config";
  named.Keys = {};
  InstancePrototype targeted;
  targeted.PlacementTarget.emplace();
  InstanceActionPrototype stop{.Force = false, .Type = "stop"};
  InstanceActionPrototype forced{.Force = true, .Type = "stop"};
  InstanceConsoleAccessTokenPrototype serial{.ConsoleType = "serial", .Force = false};
  VolumeAttachmentPatch keep;
  keep.DeleteVolumeOnInstanceDelete = false;
  VolumeAttachmentPrototypeInstanceContext boot;
  boot.DeleteVolumeOnInstanceDelete = false;
  boot.Volume.emplace().Profile.emplace().Name = "general-purpose";
  InstanceTemplatePrototype from_template;
  from_template.SourceTemplate.emplace().ID = "t1";
  struct Case {
    const char* name;
    std::string got;
    const char* want;
  };
  const Case cases[] = {
      {"empty create body", api::ToJSON(InstancePrototype{}), "{}"},
      {"name and user data alone, no empty keys", api::ToJSON(named), R"({"name":"web","user_data":"#cloud-config"})"},
      {"placement target without id", api::ToJSON(targeted), R"({"placement_target":{"id":null}})"},
      {"empty update body", api::ToJSON(InstancePatch{}), "{}"},
      {"action not forced", api::ToJSON(stop), R"({"type":"stop"})"},
      {"action forced", api::ToJSON(forced), R"({"force":true,"type":"stop"})"},
      {"empty token request", api::ToJSON(InstanceConsoleAccessTokenPrototype{}), R"({"console_type":null})"},
      {"token request not forced, said so", api::ToJSON(serial), R"({"console_type":"serial","force":false})"},
      {"attachment patch with the flag alone", api::ToJSON(keep), R"({"delete_volume_on_instance_delete":false})"},
      {"attachment prototype without flag", api::ToJSON(VolumeAttachmentPrototype{}), R"({"volume":null})"},
      {"boot volume kept with its false flag", api::ToJSON(boot),
       R"({"delete_volume_on_instance_delete":false,"volume":{"profile":{"name":"general-purpose"}}})"},
      {"empty disk patch", api::ToJSON(InstanceDiskPatch{}), "{}"},
      {"template from a source template", api::ToJSON(from_template), R"({"source_template":{"id":"t1"}})"},
      {"empty template patch", api::ToJSON(InstanceTemplatePatch{}), "{}"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.name;
}

}  // namespace
}  // namespace qv::models

// Instance templates: the settings from which instances are made, a page of them, and
// the template's create and update bodies. How a request names a template is in
// instance_template_identity.hpp.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "api/records/record.hpp"
#include "api/records/shared.hpp"
#include "models/instance.hpp"

namespace qv::models {

// `created_at` is a plain date-time, written as the zero instant when a reply had none;
// `keys` is always written, null without a list; `network_interfaces` is written when the
// reply had it, an empty list too, which the view shows apart from none.
struct InstanceTemplate {
  std::optional<VolumeAttachmentPrototypeInstanceContext> BootVolumeAttachment;
  api::DateTimeValue CreatedAt;
  std::optional<std::string> Crn;
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  std::optional<ImageIdentity> Image;
  std::optional<std::vector<std::optional<KeyIdentityByID>>> Keys;
  std::optional<std::string> Name;
  std::optional<NetworkInterfacePrototypeArray> NetworkInterfaces;
  std::optional<InstancePlacementTarget> PlacementTarget;
  std::optional<NetworkInterfacePrototype> PrimaryNetworkInterface;
  std::optional<InstanceProfileIdentity> Profile;
  std::optional<api::ResourceGroupReference> ResourceGroup;
  std::string UserData;
  VolumeAttachmentPrototypeInstanceContextArray VolumeAttachments;
  std::optional<VPCIdentity> Vpc;
  std::optional<ZoneIdentityByName> Zone;
  static const api::RecordInfo& Info();
};

using InstanceTemplateCollectionFirst = api::PageLink;
using InstanceTemplateCollectionNext = api::PageLink;

struct InstanceTemplateCollection {
  std::optional<InstanceTemplateCollectionFirst> First;
  api::Limit Limit = 0;
  std::optional<InstanceTemplateCollectionNext> Next;
  std::optional<std::vector<std::optional<InstanceTemplate>>> Templates;
  api::TotalCount TotalCount = 0;
  static const api::RecordInfo& Info();
};

struct InstanceTemplatePatch {
  std::string Name;
  static const api::RecordInfo& Info();
};

// A template's create body has exactly the members and holdings of an instance's.
using InstanceTemplatePrototype = InstancePrototype;

}  // namespace qv::models

/*
 * Builds the key tables of an instance template, its list page and its update body. Each Info
 * builds its table on its first call and returns the same record on every later call.
 */
#include "models/instance_template.hpp"

namespace qv::models {

using enum api::Holding;

const api::RecordInfo& InstanceTemplate::Info() {
  using R = InstanceTemplate;
  // user_data and volume_attachments are left out when empty. network_interfaces is held as an
  // optional, so it is written once it is set, an empty list included.
  static const api::Field fields[] = {
      {"boot_volume_attachment", &R::BootVolumeAttachment, kOmitAbsent},
      {"created_at", &R::CreatedAt, kAlways},
      {"crn", &R::Crn, kRequired},
      {"href", &R::Href, kRequired},
      {"id", &R::ID, kRequired},
      {"image", &R::Image, kOmitAbsent},
      {"keys", &R::Keys, kRequired},
      {"name", &R::Name, kRequired},
      {"network_interfaces", &R::NetworkInterfaces, kOmitAbsent},
      {"placement_target", &R::PlacementTarget, kOmitAbsent},
      {"primary_network_interface", &R::PrimaryNetworkInterface, kOmitAbsent},
      {"profile", &R::Profile, kOmitAbsent},
      {"resource_group", &R::ResourceGroup, kRequired},
      {"user_data", &R::UserData, kOmitEmpty},
      {"volume_attachments", &R::VolumeAttachments, kOmitEmpty},
      {"vpc", &R::Vpc, kOmitAbsent},
      {"zone", &R::Zone, kOmitAbsent},
  };
  static const api::RecordInfo info{"InstanceTemplate", fields};
  return info;
}

const api::RecordInfo& InstanceTemplateCollection::Info() {
  using R = InstanceTemplateCollection;
  // limit and total_count are plain counts under kAlways, so a page read without them writes 0.
  static const api::Field fields[] = {
      {"first", &R::First, kRequired},          {"limit", &R::Limit, kAlways},
      {"next", &R::Next, kOmitAbsent},          {"templates", &R::Templates, kRequired},
      {"total_count", &R::TotalCount, kAlways},
  };
  static const api::RecordInfo info{"InstanceTemplateCollection", fields};
  return info;
}

const api::RecordInfo& InstanceTemplatePatch::Info() {
  // An empty Name is left out, so a patch without a name changes nothing.
  static const api::Field fields[] = {{"name", &InstanceTemplatePatch::Name, kOmitEmpty}};
  static const api::RecordInfo info{"InstanceTemplatePatch", fields};
  return info;
}

}  // namespace qv::models

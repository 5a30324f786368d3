/*
 * Builds the field tables for instance group memberships: the membership record, its page and its
 * update body, each built once as a static and returned by reference. The membership record holds
 * instance, template and pool member references, and each of these is read and written through its
 * own type's table.
 */
#include "models/instance_group_membership.hpp"

namespace qv::models {

using enum api::Holding;

const api::RecordInfo& InstanceGroupMembership::Info() {
  using R = InstanceGroupMembership;
  // pool_member is the only key written just when set; every other key is kRequired.
  static const api::Field fields[] = {
      {"created_at", &R::CreatedAt, kRequired},
      {"delete_instance_on_membership_delete", &R::DeleteInstanceOnMembershipDelete, kRequired},
      {"href", &R::Href, kRequired},
      {"id", &R::ID, kRequired},
      {"instance", &R::Instance, kRequired},
      {"instance_template", &R::InstanceTemplate, kRequired},
      {"name", &R::Name, kRequired},
      {"pool_member", &R::PoolMember, kOmitAbsent},
      {"status", &R::Status, kRequired},
  };
  static const api::RecordInfo info{"InstanceGroupMembership", fields};
  return info;
}

const api::RecordInfo& InstanceGroupMembershipCollection::Info() {
  using R = InstanceGroupMembershipCollection;
  // Both counts are held kAlways and are written even at 0; next is left out when unset.
  static const api::Field fields[] = {
      {"first", &R::First, kRequired},
      {"limit", &R::Limit, kAlways},
      {"memberships", &R::Memberships, kRequired},
      {"next", &R::Next, kOmitAbsent},
      {"total_count", &R::TotalCount, kAlways},
  };
  static const api::RecordInfo info{"InstanceGroupMembershipCollection", fields};
  return info;
}

const api::RecordInfo& InstanceGroupMembershipPatch::Info() {
  using R = InstanceGroupMembershipPatch;
  // An empty name is not sent, so a patch that sets only the flag to false writes just the
  // delete_instance_on_membership_delete key.
  static const api::Field fields[] = {
      {"delete_instance_on_membership_delete", &R::DeleteInstanceOnMembershipDelete, kOmitAbsent},
      {"name", &R::Name, kOmitEmpty},
  };
  static const api::RecordInfo info{"InstanceGroupMembershipPatch", fields};
  return info;
}

}  // namespace qv::models

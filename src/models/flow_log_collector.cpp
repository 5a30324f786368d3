/*
 * Binds the JSON keys of the flow log collector records to their members: the storage bucket and
 * target a collector points at, the collector and its paged list, and the create and update
 * bodies. Reply records mark nearly every key kRequired, so an absent value is written as null,
 * while the request bodies mostly drop what is empty so that only given values are sent. Each Info
 * builds its table once, on the first call, and returns that same record afterwards.
 */
#include "models/flow_log_collector.hpp"

namespace qv::models {

using enum api::Holding;

// endpoint is kOmitEmpty, so a bucket known by name alone writes only its name key.
const api::RecordInfo& StovanBucket::Info() {
  static const api::Field fields[] = {
      {"endpoint", &StovanBucket::Endpoint, kOmitEmpty},
      {"name", &StovanBucket::Name, kRequired},
  };
  static const api::RecordInfo info{"StovanBucket", fields};
  return info;
}

// All five keys are kOmitEmpty, so a create body that sets only ID sends just the id key.
const api::RecordInfo& FlowLogCollectorTarget::Info() {
  static const api::Field fields[] = {
      {"crn", &FlowLogCollectorTarget::Crn, kOmitEmpty},
      {"href", &FlowLogCollectorTarget::Href, kOmitEmpty},
      {"id", &FlowLogCollectorTarget::ID, kOmitEmpty},
      {"name", &FlowLogCollectorTarget::Name, kOmitEmpty},
      {"resource_type", &FlowLogCollectorTarget::ResourceType, kOmitEmpty},
  };
  static const api::RecordInfo info{"FlowLogCollectorTarget", fields};
  return info;
}

const api::RecordInfo& FlowLogCollector::Info() {
  static const api::Field fields[] = {
      {"active", &FlowLogCollector::Active, kRequired},
      {"auto_delete", &FlowLogCollector::AutoDelete, kOmitEmpty},
      {"created_at", &FlowLogCollector::CreatedAt, kRequired},
      {"crn", &FlowLogCollector::Crn, kRequired},
      {"href", &FlowLogCollector::Href, kRequired},
      {"id", &FlowLogCollector::ID, kRequired},
      {"lifecycle_state", &FlowLogCollector::LifecycleState, kRequired},
      {"name", &FlowLogCollector::Name, kRequired},
      {"resource_group", &FlowLogCollector::ResourceGroup, kRequired},
      {"storage_bucket", &FlowLogCollector::StorageBucket, kRequired},
      {"target", &FlowLogCollector::Target, kRequired},
      {"vpc", &FlowLogCollector::Vpc, kRequired},
  };
  static const api::RecordInfo info{"FlowLogCollector", fields};
  return info;
}

// total_count is kAlways beside limit, so both numbers are written even when they are 0.
const api::RecordInfo& FlowLogCollectorCollection::Info() {
  static const api::Field fields[] = {
      {"first", &FlowLogCollectorCollection::First, kRequired},
      {"flow_log_collectors", &FlowLogCollectorCollection::FlowLogCollectors, kRequired},
      {"limit", &FlowLogCollectorCollection::Limit, kAlways},
      {"next", &FlowLogCollectorCollection::Next, kOmitAbsent},
      {"total_count", &FlowLogCollectorCollection::TotalCount, kAlways},
  };
  static const api::RecordInfo info{"FlowLogCollectorCollection", fields};
  return info;
}

// storage_bucket and target are kRequired, so a create body carries both keys even when the
// builder set neither, while an empty name is dropped.
const api::RecordInfo& FlowLogCollectorPrototype::Info() {
  static const api::Field fields[] = {
      {"active", &FlowLogCollectorPrototype::Active, kOmitAbsent},
      {"name", &FlowLogCollectorPrototype::Name, kOmitEmpty},
      {"resource_group", &FlowLogCollectorPrototype::ResourceGroup, kOmitAbsent},
      {"storage_bucket", &FlowLogCollectorPrototype::StorageBucket, kRequired},
      {"target", &FlowLogCollectorPrototype::Target, kRequired},
  };
  static const api::RecordInfo info{"FlowLogCollectorPrototype", fields};
  return info;
}

// Both keys may be left out, so a patch that only sets active sends no name key.
const api::RecordInfo& FlowLogCollectorPatch::Info() {
  static const api::Field fields[] = {
      {"active", &FlowLogCollectorPatch::Active, kOmitAbsent},
      {"name", &FlowLogCollectorPatch::Name, kOmitEmpty},
  };
  static const api::RecordInfo info{"FlowLogCollectorPatch", fields};
  return info;
}

}  // namespace qv::models

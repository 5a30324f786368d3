/*
 * Builds the key tables of load balancers: the balancer, its logging settings, its list page and
 * page link, its create and update bodies, and its statistics. Each Info fills function-local
 * statics on its first call, so the table and record live for the whole program.
 * LoadBalancerLogging nests the datapath record.
 */
#include "models/load_balancer.hpp"

namespace qv::models {

using enum api::Holding;

const api::RecordInfo& LoadBalancerLoggingDatapath::Info() {
  // active is a plain bool under kAlways, so false is written as well as true.
  static const api::Field fields[] = {{"active", &LoadBalancerLoggingDatapath::Active, kAlways}};
  static const api::RecordInfo info{"LoadBalancerLoggingDatapath", fields};
  return info;
}

const api::RecordInfo& LoadBalancerLogging::Info() {
  static const api::Field fields[] = {{"datapath", &LoadBalancerLogging::Datapath, kOmitAbsent}};
  static const api::RecordInfo info{"LoadBalancerLogging", fields};
  return info;
}

const api::RecordInfo& LoadBalancer::Info() {
  using R = LoadBalancer;
  // security_group_supported and security_groups_supported each map to their own member. Only
  // logging and profile may be left out; every other key is required.
  static const api::Field fields[] = {
      {"created_at", &R::CreatedAt, kRequired},
      {"crn", &R::Crn, kRequired},
      {"hostname", &R::Hostname, kRequired},
      {"href", &R::Href, kRequired},
      {"id", &R::ID, kRequired},
      {"is_public", &R::IsPublic, kRequired},
      {"listeners", &R::Listeners, kRequired},
      {"logging", &R::Logging, kOmitAbsent},
      {"name", &R::Name, kRequired},
      {"operating_status", &R::OperatingStatus, kRequired},
      {"pools", &R::Pools, kRequired},
      {"private_ips", &R::PrivateIps, kRequired},
      {"profile", &R::Profile, kOmitAbsent},
      {"provisioning_status", &R::ProvisioningStatus, kRequired},
      {"public_ips", &R::PublicIps, kRequired},
      {"resource_group", &R::ResourceGroup, kRequired},
      {"security_group_supported", &R::SecurityGroupSupported, kRequired},
      {"security_groups", &R::SecurityGroups, kRequired},
      {"security_groups_supported", &R::SecurityGroupsSupported, kRequired},
      {"subnets", &R::Subnets, kRequired},
  };
  static const api::RecordInfo info{"LoadBalancer", fields};
  return info;
}

const api::RecordInfo& LoadBalancerCollectionFirst::Info() {
  using R = LoadBalancerCollectionFirst;
  static const api::Field fields[] = {{"href", &R::Href, kOmitAbsent}};
  // Embed adds the keys of the PageLink base to this record, so the written object holds them
  // together with this record's own href.
  static const api::Part parts[] = {api::Embed<R, api::PageLink>()};
  static const api::RecordInfo info{"LoadBalancerCollectionFirst", fields, parts};
  return info;
}

const api::RecordInfo& LoadBalancerCollection::Info() {
  using R = LoadBalancerCollection;
  // Unlike the other list pages, limit and total_count here are optionals under kRequired, so a
  // page read without them writes null rather than 0.
  static const api::Field fields[] = {
      {"first", &R::First, kRequired},
      {"limit", &R::Limit, kRequired},
      {"load_balancers", &R::LoadBalancers, kRequired},
      {"next", &R::Next, kOmitAbsent},
      {"total_count", &R::TotalCount, kRequired},
  };
  static const api::RecordInfo info{"LoadBalancerCollection", fields};
  return info;
}

const api::RecordInfo& LoadBalancerPrototype::Info() {
  using R = LoadBalancerPrototype;
  // is_public and subnets are always sent. listeners, pools, security_groups and name are dropped
  // when empty, and logging, profile and resource_group are sent only when set.
  static const api::Field fields[] = {
      {"is_public", &R::IsPublic, kRequired},
      {"listeners", &R::Listeners, kOmitEmpty},
      {"logging", &R::Logging, kOmitAbsent},
      {"name", &R::Name, kOmitEmpty},
      {"pools", &R::Pools, kOmitEmpty},
      {"profile", &R::Profile, kOmitAbsent},
      {"resource_group", &R::ResourceGroup, kOmitAbsent},
      {"security_groups", &R::SecurityGroups, kOmitEmpty},
      {"subnets", &R::Subnets, kRequired},
  };
  static const api::RecordInfo info{"LoadBalancerPrototype", fields};
  return info;
}

const api::RecordInfo& LoadBalancerPatch::Info() {
  using R = LoadBalancerPatch;
  // data_log goes out once set, false included; name goes out only when it is not empty.
  static const api::Field fields[] = {
      {"data_log", &R::DataLog, kOmitAbsent},
      {"logging", &R::Logging, kOmitAbsent},
      {"name", &R::Name, kOmitEmpty},
  };
  static const api::RecordInfo info{"LoadBalancerPatch", fields};
  return info;
}

const api::RecordInfo& LoadBalancerStatistics::Info() {
  using R = LoadBalancerStatistics;
  // All four statistics are required, so a missing one is written as null.
  static const api::Field fields[] = {
      {"active_connections", &R::ActiveConnections, kRequired},
      {"connection_rate", &R::ConnectionRate, kRequired},
      {"data_processed_this_month", &R::DataProcessedThisMonth, kRequired},
      {"throughput", &R::Throughput, kRequired},
  };
  static const api::RecordInfo info{"LoadBalancerStatistics", fields};
  return info;
}

}  // namespace qv::models

/*
 * Gives the api layer the key tables of the four address-prefix records. Each Info() fills a
 * function-local static array that pairs every JSON key with a member pointer and a Holding mode,
 * in alphabetical key order. It wraps that array in a RecordInfo under the record's name and
 * returns the same object on every later call. The array is declared before the RecordInfo, so the
 * table is complete before the RecordInfo is built from it.
 */
#include "models/address_prefix.hpp"

namespace qv::models {

using enum api::Holding;

const api::RecordInfo& AddressPrefix::Info() {
  static const api::Field fields[] = {
      {"cidr", &AddressPrefix::Cidr, kRequired},
      {"created_at", &AddressPrefix::CreatedAt, kRequired},
      {"has_subnets", &AddressPrefix::HasSubnets, kRequired},
      {"href", &AddressPrefix::Href, kRequired},
      {"id", &AddressPrefix::ID, kRequired},
      {"is_default", &AddressPrefix::IsDefault, kRequired},
      {"name", &AddressPrefix::Name, kRequired},
      {"zone", &AddressPrefix::Zone, kRequired},
  };
  // Both statics are initialised once, even when the first calls come from several threads at the
  // same moment.
  static const api::RecordInfo info{"AddressPrefix", fields};
  return info;
}

// limit is the one kAlways key here, and its Limit member is a plain api::Limit starting at 0
// rather than an optional.
const api::RecordInfo& AddressPrefixCollection::Info() {
  static const api::Field fields[] = {
      {"address_prefixes", &AddressPrefixCollection::AddressPrefixes, kRequired},
      {"first", &AddressPrefixCollection::First, kRequired},
      {"limit", &AddressPrefixCollection::Limit, kAlways},
      {"next", &AddressPrefixCollection::Next, kOmitAbsent},
  };
  static const api::RecordInfo info{"AddressPrefixCollection", fields};
  return info;
}

const api::RecordInfo& AddressPrefixPatch::Info() {
  static const api::Field fields[] = {
      {"is_default", &AddressPrefixPatch::IsDefault, kOmitAbsent},
      {"name", &AddressPrefixPatch::Name, kOmitEmpty},
  };
  static const api::RecordInfo info{"AddressPrefixPatch", fields};
  return info;
}

const api::RecordInfo& AddressPrefixPrototype::Info() {
  static const api::Field fields[] = {
      {"cidr", &AddressPrefixPrototype::Cidr, kRequired},
      {"is_default", &AddressPrefixPrototype::IsDefault, kOmitAbsent},
      {"name", &AddressPrefixPrototype::Name, kOmitEmpty},
      {"zone", &AddressPrefixPrototype::Zone, kRequired},
  };
  static const api::RecordInfo info{"AddressPrefixPrototype", fields};
  return info;
}

}  // namespace qv::models

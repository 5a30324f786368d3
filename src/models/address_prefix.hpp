// Address prefixes: the IPv4 ranges of a VPC, one zone each.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "api/records/record.hpp"
#include "api/records/shared.hpp"
#include "models/geography.hpp"

namespace qv::models {

// All eight members are std::optional, even though address_prefix.cpp marks every one of their
// keys kRequired.
struct AddressPrefix {
  std::optional<std::string> Cidr;
  std::optional<api::DateTimeValue> CreatedAt;
  std::optional<bool> HasSubnets;
  std::optional<std::string> Href;
  std::optional<std::string> ID;
  std::optional<bool> IsDefault;
  std::optional<std::string> Name;
  std::optional<ZoneReference> Zone;
  static const api::RecordInfo& Info();
};

using AddressPrefixCollectionFirst = api::PageLink;
using AddressPrefixCollectionNext = api::PageLink;

struct AddressPrefixCollection {
  std::optional<std::vector<std::optional<AddressPrefix>>> AddressPrefixes;
  std::optional<AddressPrefixCollectionFirst> First;
  // This is the collection's only non-optional member, and it keeps 0 until it is set; its key is
  // kAlways in the table.
  api::Limit Limit = 0;
  std::optional<AddressPrefixCollectionNext> Next;
  static const api::RecordInfo& Info();
};

// Name is a plain string whose key is kOmitEmpty, while IsDefault stays optional with kOmitAbsent;
// AddressPrefixPrototype pairs these two keys the same way.
struct AddressPrefixPatch {
  std::optional<bool> IsDefault;
  std::string Name;
  static const api::RecordInfo& Info();
};

struct AddressPrefixPrototype {
  std::optional<std::string> Cidr;
  std::optional<bool> IsDefault;
  std::string Name;
  // The create body names its zone with a ZoneIdentityByName, while the AddressPrefix read back
  // holds a ZoneReference.
  std::optional<ZoneIdentityByName> Zone;
  static const api::RecordInfo& Info();
};

}  // namespace qv::models

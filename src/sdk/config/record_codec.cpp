/*
 * Encodes and decodes the configuration records as JSON objects, using a table of fields for each
 * record type. Each row pairs a JSON key with an accessor that finds the member inside a `void*`
 * record, plus the kind that picks how the member is read or written. `Encode` walks a table in
 * order and writes one key per row, following nested tables and plugin-repo lists. `Decode` walks
 * the same table, looks each key up in the object, and hands any present, non-null value to
 * `DecodeValue`.
 */
#include "sdk/config/record_codec.hpp"

#include <limits>

namespace qv::sdk::config::codec {

namespace {

// Table order is the key order in the written JSON; each key is matched against the input when
// decoding.
constinit const Field kAccountFields[] = {
    Member<&Account::GUID>("GUID"),
    Member<&Account::Name>("Name"),
    Member<&Account::Owner>("Owner"),
};
constinit const Field kResourceGroupFields[] = {
    Member<&ResourceGroup::GUID>("GUID"),       Member<&ResourceGroup::Name>("Name"),
    Member<&ResourceGroup::State>("State"),     Member<&ResourceGroup::Default>("Default"),
    Member<&ResourceGroup::QuotaID>("QuotaID"),
};
constinit const Field kPluginRepoFields[] = {
    Member<&PluginRepo::Name>("Name"),
    Member<&PluginRepo::URL>("URL"),
};
// Unlike the other tables, these keys are lower-case. `Encode` drops the guid row when it is an
// empty text, because `omit_empty` only takes effect for text members.
constinit const Field kQuotaFieldsFields[] = {
    Member<&QuotaFields::GUID>("guid", nullptr, true),
    Member<&QuotaFields::Name>("name"),
    Member<&QuotaFields::MemoryLimitInMB>("memory_limit"),
    Member<&QuotaFields::InstanceMemoryLimitInMB>("instance_memory_limit"),
    Member<&QuotaFields::RoutesLimit>("total_routes"),
    Member<&QuotaFields::ServicesLimit>("total_services"),
    Member<&QuotaFields::NonBasicServicesAllowed>("non_basic_services_allowed"),
    Member<&QuotaFields::AppInstanceLimit>("app_instance_limit"),
};
constinit const Field kOrganizationFieldsFields[] = {
    Member<&OrganizationFields::GUID>("GUID"),
    Member<&OrganizationFields::Name>("Name"),
    Member<&OrganizationFields::QuotaDefinition>("QuotaDefinition", &kQuotaFields),
};
constinit const Field kSpaceFieldsFields[] = {
    Member<&SpaceFields::GUID>("GUID"),
    Member<&SpaceFields::Name>("Name"),
    Member<&SpaceFields::AllowSSH>("AllowSSH"),
};

// A number shows its value and anything else only its type name, so 1.5 gives "number 1.5" and a
// string gives its type name.
std::string KindName(const json::Value& v) {
  if (v.is_number()) return "number " + v.dump();
  return v.type_name();
}

Error Mismatch(const json::Value& v, std::string_view key) {
  return Error("json: cannot unmarshal " + KindName(v) + " into the field " + std::string(key));
}

// Unsigned values are checked first so that anything above the int64 maximum is refused rather
// than wrapped; for example, 2^63 gives nullopt. Non-integer numbers, such as 3.0, also give
// nullopt.
std::optional<int64_t> AsInt(const json::Value& v) {
  if (v.is_number_unsigned()) {
    if (v.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
    return static_cast<int64_t>(v.get<uint64_t>());
  }
  if (v.is_number_integer()) return v.get<int64_t>();
  return std::nullopt;
}

// Decodes one present, non-null value into its member; false when it is of the wrong kind.
Result<bool> DecodeValue(const Field& f, const json::Value& v, void* p, bool strict) {
  switch (f.kind) {
    case Kind::kText:
      if (!v.is_string()) return false;
      *static_cast<std::string*>(p) = v.get<std::string>();
      return true;
    case Kind::kFlag:
      if (!v.is_boolean()) return false;
      *static_cast<bool*>(p) = v.get<bool>();
      return true;
    case Kind::kInt:
    case Kind::kDuration: {
      auto n = AsInt(v);
      if (!n) return false;
      // A duration is built from the plain integer count, which is the same unit `Encode` writes
      // with `count()`, so values round-trip.
      if (f.kind == Kind::kInt)
        *static_cast<int64_t*>(p) = *n;
      else
        *static_cast<Duration*>(p) = Duration(*n);
      return true;
    }
    case Kind::kUint:
      // Accepts an unsigned value or a signed one that is not negative, so 5 is stored but -1
      // counts as the wrong kind.
      if (!v.is_number_unsigned() && !(v.is_number_integer() && v.get<int64_t>() >= 0)) return false;
      *static_cast<uint64_t*>(p) = v.get<uint64_t>();
      return true;
    case Kind::kDateTime: {
      if (!v.is_string()) return false;
      auto t = ParseRFC3339(v.get<std::string>());
      // A string that is not a valid RFC 3339 time counts as the wrong kind, the same as a
      // non-string.
      if (!t) return false;
      *static_cast<DateTime*>(p) = *t;
      return true;
    }
    case Kind::kUnixTime: {
      auto t = rest::UnixTime::FromJSON(v);
      if (!t) return false;
      *static_cast<rest::UnixTime*>(p) = *t;
      return true;
    }
    case Kind::kRecord:
      if (!v.is_object()) return false;
      // Decodes into the existing member, so keys missing from the nested object keep that
      // member's current values.
      if (auto r = Decode(v, *f.nested, p, strict); !r) return std::unexpected(r.error());
      return true;
    case Kind::kRepoList: {
      if (!v.is_array()) return false;
      // Items are collected in a fresh vector that replaces the member only when every item has
      // succeeded. When not strict, a non-object item still adds a default `PluginRepo`.
      std::vector<PluginRepo> repos;
      for (const json::Value& item : v) {
        PluginRepo repo;
        if (!item.is_object()) {
          if (strict) return false;
        } else if (auto r = Decode(item, kPluginRepo, &repo, strict); !r) {
          return std::unexpected(r.error());
        }
        repos.push_back(std::move(repo));
      }
      *static_cast<PluginRepoList*>(p) = std::move(repos);
      return true;
    }
  }
  // Any kind not handled above counts as the wrong kind.
  return false;
}

}  // namespace

// Defined outside the unnamed namespace so that the `extern` declarations in the header refer to
// these tables.
constinit const Desc kAccount{kAccountFields};
constinit const Desc kResourceGroup{kResourceGroupFields};
constinit const Desc kPluginRepo{kPluginRepoFields};
constinit const Desc kQuotaFields{kQuotaFieldsFields};
constinit const Desc kOrganizationFields{kOrganizationFieldsFields};
constinit const Desc kSpaceFields{kSpaceFieldsFields};

void Encode(json::Writer& w, const Desc& desc, const void* record) {
  // `Field::at` takes a non-const pointer, so the const is cast away to reach the members.
  void* rec = const_cast<void*>(record);  // members are only read here
  w.BeginObject();
  for (const Field& f : desc.fields) {
    void* p = f.at(rec);
    if (f.omit_empty && f.kind == Kind::kText && static_cast<std::string*>(p)->empty()) continue;
    w.Key(f.key);
    switch (f.kind) {
      case Kind::kText:
        w.String(*static_cast<std::string*>(p));
        break;
      case Kind::kFlag:
        w.Bool(*static_cast<bool*>(p));
        break;
      case Kind::kInt:
        w.Int(*static_cast<int64_t*>(p));
        break;
      case Kind::kUint:
        w.Uint(*static_cast<uint64_t*>(p));
        break;
      case Kind::kDuration:
        // Written as the raw tick count, which is what `DecodeValue` reads back.
        w.Int(static_cast<Duration*>(p)->count());
        break;
      case Kind::kDateTime:
        w.String(FormatRFC3339(*static_cast<DateTime*>(p), Fraction::kNanoTrimmed));
        break;
      case Kind::kUnixTime:
        static_cast<rest::UnixTime*>(p)->WriteJSON(w);
        break;
      case Kind::kRecord:
        Encode(w, *f.nested, p);
        break;
      case Kind::kRepoList: {
        auto& list = *static_cast<PluginRepoList*>(p);
        // An unset list is written as null; an engaged but empty list is written as [].
        if (!list) {
          w.Null();
          break;
        }
        w.BeginArray();
        for (const PluginRepo& repo : *list) Encode(w, kPluginRepo, &repo);
        w.EndArray();
        break;
      }
    }
  }
  w.EndObject();
}

// `indent` goes to the writer unchanged; the RF store passes 2.
std::string Encode(const Desc& desc, const void* record, int indent) {
  json::Writer w(indent);
  Encode(w, desc, record);
  return w.Take();
}

Result<void> Decode(const json::Value& object, const Desc& desc, void* record, bool strict) {
  if (!object.is_object()) return Fail("json: cannot unmarshal " + KindName(object) + " into a record");
  for (const Field& f : desc.fields) {
    const json::Value* v = json::Find(object, f.key);
    // An absent key leaves the member as it is, so decoding over a filled record merges the file
    // into it instead of resetting it.
    if (v == nullptr) continue;
    void* p = f.at(record);
    if (v->is_null()) {
      // Null empties a list and leaves everything else as it is.
      if (f.kind == Kind::kRepoList) static_cast<PluginRepoList*>(p)->reset();
      continue;
    }
    Result<bool> ok = DecodeValue(f, *v, p, strict);
    if (!ok) return std::unexpected(ok.error());
    // When not strict, a wrong-kind value is skipped silently and the member keeps its earlier
    // value.
    if (!*ok && strict) return Fail(Mismatch(*v, f.key));
  }
  return {};
}

}  // namespace qv::sdk::config::codec

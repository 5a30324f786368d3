/*
 * Answers feature-flag questions from a built-in constant table of defaults, a process-wide map
 * made from it, and environment overrides. Find reads the map once FeatureFlags has published it
 * through an atomic pointer, and the constant array until then; Evaluate combines the generation
 * check, the override variable and the stored default. A thread-local cache, active while any
 * HeldFeatureFlags lives in the thread, remembers each answer so repeated questions skip the
 * lookup and getenv. FeatureFlagAnswers gives the answer of every entry as a string of digits in
 * table order.
 */
#include "plugin/featureflag/featureflag.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <optional>
#include <span>

#include <unistd.h>

#include "support/ascii.hpp"

namespace qv::plugin {

namespace {

// Texts are held in place (no pointers), so that the table is read-only data that
// loading the program does not have to relocate.
struct Default {
  // Zero-padded to 32 bytes; Named relies on the byte just after the name being '\0'.
  char name[32];
  std::array<GenerationType, 2> generations;
  // How many of the two generation slots are used.
  size_t generation_count;
  bool enabled;
  // The allow-list API name, empty for flags the region refresh does not decide.
  char allow_list_api[24];
};

// N and A count the terminating '\0', so a name may have up to 31 characters and an API name up to
// 23.
template <size_t N, size_t A = 1>
constexpr Default D(const char (&name)[N], std::initializer_list<GenerationType> generations, bool enabled,
                    const char (&allow_list_api)[A] = "") {
  static_assert(N <= sizeof(Default::name) && A <= sizeof(Default::allow_list_api));
  // Value-initialised, so every unused byte is zero and generation_count starts at 0.
  Default d{};
  for (size_t i = 0; i < N; ++i) d.name[i] = name[i];
  for (size_t i = 0; i < A; ++i) d.allow_list_api[i] = allow_list_api[i];
  // A list longer than two would write past the array, which constant evaluation of kDefaults
  // rejects.
  for (GenerationType g : generations) d.generations[d.generation_count++] = g;
  d.enabled = enabled;
  return d;
}

// Whether the entry is the one of `name`, without measuring the entry's name first:
// the definitions ask for flags by name at every command they make.
bool Named(const Default& d, std::string_view name) {
  // The length test keeps the index inside the array, and the '\0' at name.size() rules out longer
  // entries: "SNAPSHOT" does not match "SNAPSHOT_INSTANCE_TEMPLATE" because that entry has '_'
  // there.
  return name.size() < sizeof d.name && d.name[name.size()] == '\0' && std::equal(name.begin(), name.end(), d.name);
}

// The built-in defaults.
constexpr Default kDefaults[] = {
    D("NAME_FLAG", {2, 1}, false),
    D("CONVERT_ARG_TO_FLAG", {2, 1}, false),
    D("MEMORY_GIB", {2}, true),
    D("GEN1_ACCESS", {2, 1}, true),
    D("FLOW_LOGS_NG", {2}, true),
    D("ALLOW_IP_SPOOFING", {2}, true),
    D("ROUTING_TABLE_EGRESS", {2}, true),
    D("ROUTING_TABLE", {2}, true),
    D("ROUTING_TABLE_BYOIP", {2}, true),
    D("VPN_ROUTE", {2}, true),
    D("RESERVED_IP", {2}, true),
    D("RESERVED_IP_PII", {2}, false),
    D("ENDPOINT_GATEWAY", {2}, true),
    D("ENDPOINT_GATEWAY_REGISTRATION", {2}, true),
    D("NETWORK_LOADBALANCER", {2}, true),
    D("LB_DATALOG", {2, 1}, true),
    D("LB_PROXY_PROTOCOL", {2, 1}, true),
    D("LB_PARAMETER_ROUTE", {2}, true),
    D("LB_COOKIE_PERSISTENT", {2}, false),
    D("SECURITY_GROUP_TARGET", {2}, true),
    D("DEDICATED_HOST", {2}, true),
    D("DEDICATED_HOST_DISKS", {2}, true),
    D("PATCH_INSTANCE_DH", {2}, false),
    D("INSTANCE_RESIZE", {2}, true),
    D("AUTOSCALE", {2}, true),
    D("AUTOSCALE_DH", {2}, false),
    D("AUTOSCALE_SCHEDULED", {2}, true),
    D("INSTANCE_STORAGE", {2}, true),
    D("INSTANCE_CONSOLE", {2}, true),
    D("PLACEMENT_GROUP", {2}, false),
    D("BARE_METAL_SERVER", {2}, false),
    D("ENCRYPTED_IMAGE", {2}, true),
    D("BYOK_NG", {2}, true),
    D("VOLUME_16TB", {2}, false, "volume_profiles"),
    D("VOLUME_EXPAND", {2}, true),
    D("VOLUME_EXPAND_PH1", {2}, true),
    D("SNAPSHOT", {2}, true),
    D("BACKUP_POLICY", {2}, false),
    D("SNAPSHOT_INSTANCE_TEMPLATE", {2}, false),
    D("FILESHARE", {2}, false),
    D("IMAGE_OBSOLETE", {2}, false),
    D("IMAGE_FROM_VOLUME", {2}, true),
    D("IMAGE_VENDOR", {2}, true),
    D("IMAGE_VENDOR_PATCH", {2}, false),
    D("VPN_ENC_SHA512_DH19", {2}, true),
    D("VPN_SERVER", {2}, false),
    D("SECURITY_GROUP_TARGET_VPE", {2}, false),
};

// The process-wide table once something has asked for it; until then lookups read the
// built-in defaults, which is what the table would hold, without building it.
std::atomic<const FeatureFlagTable*> materialized{nullptr};

// A flag's generations and enabled value, viewed in place in the map entry or the constant array;
// the span is only as valid as the entry it points into.
struct Setting {
  std::span<const GenerationType> generations;
  bool enabled;
};

std::optional<Setting> Find(std::string_view name) {
  // The acquire load pairs with the release store in FeatureFlags, so a published pointer is seen
  // together with the fully built map.
  if (const FeatureFlagTable* table = materialized.load(std::memory_order_acquire)) {
    auto it = table->find(name);
    if (it == table->end()) return std::nullopt;
    return Setting{it->second.Generations, it->second.Enabled};
  }
  // Linear scan of the constant array; a name missing from it is unknown and gives nullopt.
  for (const Default& d : kDefaults)
    if (Named(d, name)) return Setting{std::span(d.generations.data(), d.generation_count), d.enabled};
  return std::nullopt;
}

bool InGeneration(const Setting& s) {
  // An empty generation list means the flag exists in every generation.
  return s.generations.empty() ||
         std::find(s.generations.begin(), s.generations.end(), CurrentGeneration) != s.generations.end();
}

constexpr std::string_view kOverridePrefix = "CORVANECLOUD_QV_FEATURE_";

// The override variable's value, or nullptr. Start-up asks this for many flags, so the
// variable's name is made on the stack when it fits.
const char* Override(std::string_view name) {
  constexpr std::string_view kPrefix = kOverridePrefix;
  char buf[128];
  std::string heap;
  char* var = buf;
  // Prefix, name and terminator: the 24-character prefix leaves room in buf for names up to 103
  // characters; longer ones use the heap string.
  const size_t size = kPrefix.size() + name.size() + 1;
  if (size > sizeof buf) {
    heap.resize(size);
    var = heap.data();
  }
  std::copy(kPrefix.begin(), kPrefix.end(), var);
  // Upper-cased, so "lb_datalog" reads the variable CORVANECLOUD_QV_FEATURE_LB_DATALOG.
  for (size_t i = 0; i < name.size(); ++i) var[kPrefix.size() + i] = AsciiUpper(name[i]);
  var[size - 1] = '\0';
  return std::getenv(var);
}

bool Evaluate(std::string_view name) {
  std::optional<Setting> s = Find(name);
  // Unknown flags and flags outside CurrentGeneration are off whatever the override says.
  if (!s || !InGeneration(*s)) return false;
  if (const char* v = Override(name)) {
    // Only the exact values "true" and "false" count; any other value falls back to the stored
    // default.
    if (std::string_view(v) == "true") return true;
    if (std::string_view(v) == "false") return false;
  }
  return s->enabled;
}

// The answers worked out while a HeldFeatureFlags lives: names (copied, as every flag
// name fits) in a small open-addressed table.
struct HeldAnswers {
  // The name is stored without a terminator; size 0 marks a free slot, which is why empty names
  // are never stored.
  struct Slot {
    char name[sizeof Default::name];
    uint8_t size;  // 0: free
    bool enabled;
  };
  static constexpr size_t kSlots = 128;
  int holders = 0;
  size_t used = 0;
  Slot slots[kSlots];

  // Mixes the length with the first, middle and last bytes, so the name must not be empty.
  // "NAME_FLAG" gives (9*31 + 'N'*7 + '_'*5 + 'G') % 128 = 1371 % 128 = 91.
  static size_t Hash(std::string_view name) {
    return (name.size() * 31 + static_cast<unsigned char>(name.front()) * 7 +
            static_cast<unsigned char>(name[name.size() / 2]) * 5 + static_cast<unsigned char>(name.back())) %
           kSlots;
  }

  bool Enabled(std::string_view name) {
    // Empty names and names too long for a slot are evaluated afresh at every call.
    if (name.empty() || name.size() >= sizeof Slot::name) return Evaluate(name);
    // Linear probing from the hash; the loop ends at a match or at the first free slot, which
    // always exists because the last free slot is never filled.
    for (size_t i = Hash(name);; i = (i + 1) % kSlots) {
      Slot& slot = slots[i];
      if (slot.size == name.size() && std::equal(name.begin(), name.end(), slot.name)) return slot.enabled;
      if (slot.size != 0) continue;
      const bool enabled = Evaluate(name);
      if (used + 1 >= kSlots) return enabled;  // full: keep one slot free to end the probes
      std::copy(name.begin(), name.end(), slot.name);
      slot.size = static_cast<uint8_t>(name.size());
      slot.enabled = enabled;
      ++used;
      return enabled;
    }
  }
};

// Per thread, so a holder in one thread never sees answers cached in another.
thread_local HeldAnswers held;

}  // namespace

HeldFeatureFlags::HeldFeatureFlags() {
  // Only the outermost holder clears the slots; nested holders share the cached answers.
  if (held.holders++ == 0) {
    held.used = 0;
    for (HeldAnswers::Slot& slot : held.slots) slot.size = 0;
  }
}

// The slots are left as they are; the next outermost holder clears them.
HeldFeatureFlags::~HeldFeatureFlags() { --held.holders; }

FeatureFlagTable DefaultFeatureFlags() {
  FeatureFlagTable table;
  // Copies each entry of the constant array, with no regions.
  for (const Default& d : kDefaults)
    table[std::string(d.name)] = FeatureFlagSetting{{d.generations.begin(), d.generations.begin() + d.generation_count},
                                                    d.enabled,
                                                    std::string(d.allow_list_api),
                                                    {}};
  return table;
}

FeatureFlagTable& FeatureFlags() {
  // Built once under the language's rule for local statics; each call republishes the same
  // address.
  static FeatureFlagTable table = DefaultFeatureFlags();
  materialized.store(&table, std::memory_order_release);
  return table;
}

bool IsFeatureGenerationMatch(std::string_view name) {
  std::optional<Setting> s = Find(name);
  return s && InGeneration(*s);
}

// Without a live holder in this thread, every call goes to Evaluate and reads the environment.
bool IsFeatureEnabled(std::string_view name) { return held.holders > 0 ? held.Enabled(name) : Evaluate(name); }

std::optional<std::string> FeatureFlagAnswers() {
  // Any variable with the prefix gives nullopt, since an override could make answers differ from
  // the defaults.
  for (char** var = environ; *var != nullptr; ++var)
    if (std::string_view(*var).starts_with(kOverridePrefix)) return std::nullopt;
  std::string answers;
  answers.reserve(std::size(kDefaults));
  // Before the table is made, each default is its own answer: no name is looked up.
  const bool defaults = materialized.load(std::memory_order_acquire) == nullptr;
  for (const Default& d : kDefaults) {
    std::optional<Setting> s =
        defaults ? Setting{std::span(d.generations.data(), d.generation_count), d.enabled} : Find(d.name);
    // '1' only when the flag exists in CurrentGeneration and is enabled, as Evaluate answers
    // without overrides; one digit per kDefaults entry, in its order.
    answers += s && InGeneration(*s) && s->enabled ? '1' : '0';
  }
  return answers;
}

std::map<APIName, std::vector<FeatureFlagName>> GetAllowListAPIs() {
  std::map<APIName, std::vector<FeatureFlagName>> apis;
  // Reading FeatureFlags here publishes the map, so later lookups use it instead of the constant
  // array.
  for (const auto& [name, setting] : FeatureFlags())
    if (!setting.AllowListAPI.empty()) apis[setting.AllowListAPI].push_back(name);
  return apis;
}

}  // namespace qv::plugin

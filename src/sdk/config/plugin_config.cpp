/*
 * Keeps a plugin's settings as one JSON object in one file and reads them back converted to the
 * type the caller asks for. The store loads the file through its Persistor on the first get or
 * change, once per store. Getters take a shared lock and copy the value out, while Set and Erase
 * take the exclusive lock, change the map and save the whole map. A missing or null value gives
 * the getter's default; one that cannot be converted gives PluginConfigInvalidTypeError with the
 * key, the expected type and the type found.
 */
#include "sdk/config/plugin_config.hpp"

#include <charconv>
#include <cmath>
#include <limits>
#include <mutex>
#include <shared_mutex>

#include "sdk/i18n/sdk_i18n.hpp"
#include "support/ascii.hpp"
#include "support/once.hpp"

namespace qv::sdk::config {

namespace {

// The type names of the values the store can hold, as the error shows them.
std::string TypeName(const json::Value& v) {
  switch (v.type()) {
    case json::Value::value_t::null:
      return "<nil>";
    case json::Value::value_t::boolean:
      return "bool";
    case json::Value::value_t::number_float:
      return "float64";
    case json::Value::value_t::number_integer:
    case json::Value::value_t::number_unsigned:
      return "int";
    case json::Value::value_t::string:
      return "string";
    case json::Value::value_t::array:
      return "[]interface {}";
    default:
      // Objects and every other kind the switch does not list share this name.
      return "map[string]interface {}";
  }
}

// The message reads, for example, "plugin config: invalid type of value for key 'port', expected
// type int, but got string".
Error InvalidType(const std::string& key, std::string expected, const json::Value& v) {
  PluginConfigInvalidTypeError e;
  e.Key = key;
  e.ExpectedType = std::move(expected);
  e.Value = v;
  return e;
}

std::optional<std::string> ToText(const json::Value& v) {
  // Null reads as empty text; arrays and objects fall through to nullopt.
  if (v.is_null()) return std::string();
  if (v.is_string()) return v.get<std::string>();
  if (v.is_boolean()) return std::string(v.get<bool>() ? "true" : "false");
  if (v.is_number_unsigned()) return std::to_string(v.get<uint64_t>());
  if (v.is_number_integer()) return std::to_string(v.get<int64_t>());
  if (v.is_number_float()) {
    // Shortest exact digits, never an exponent: 1e21 is written out in full.
    char buf[400];
    // No precision is given, so the digits are the shortest that read back to the same double: 0.1
    // gives "0.1". A whole number loaded from the file is a float after GenericNumbers, so 3 gives
    // "3".
    auto r = std::to_chars(buf, buf + sizeof buf, v.get<double>(), std::chars_format::fixed);
    return std::string(buf, r.ptr);
  }
  return std::nullopt;
}

std::optional<bool> ToFlag(const json::Value& v) {
  // Only booleans and the twelve listed spellings count; a number such as 1 is refused.
  if (v.is_boolean()) return v.get<bool>();
  if (!v.is_string()) return std::nullopt;
  const std::string& s = v.get_ref<const std::string&>();
  for (const char* t : {"1", "t", "T", "TRUE", "true", "True"})
    if (s == t) return true;
  for (const char* f : {"0", "f", "F", "FALSE", "false", "False"})
    if (s == f) return false;
  return std::nullopt;
}

// Underscores must stand between digits or right after a base prefix.
bool UnderscoresOK(std::string_view s) {
  // saw records the last kind of character: '^' for the start, '0' for a digit, '_' for an
  // underscore, '!' for anything else. "1__2", "_1" and "1_" fail, while "0x_1f" passes because
  // the prefix counts as a digit.
  char saw = '^';
  size_t i = 0;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) s.remove_prefix(1);
  bool hex = false;
  if (s.size() >= 2 && s[0] == '0' && (AsciiLower(s[1]) == 'b' || AsciiLower(s[1]) == 'o' || AsciiLower(s[1]) == 'x')) {
    i = 2;
    saw = '0';
    hex = AsciiLower(s[1]) == 'x';
  }
  for (; i < s.size(); i++) {
    char c = AsciiLower(s[i]);
    if ((c >= '0' && c <= '9') || (hex && c >= 'a' && c <= 'f')) {
      saw = '0';
    } else if (c == '_') {
      if (saw != '0') return false;
      saw = '_';
    } else {
      if (saw == '_') return false;
      saw = '!';
    }
  }
  return saw != '_';
}

// A signed 64-bit integer literal with an optional base prefix (0x, 0b, 0o, or a bare 0).
std::optional<int64_t> ParseIntLiteral(std::string_view s) {
  if (s.empty() || !UnderscoresOK(s)) return std::nullopt;
  bool negative = false;
  if (s[0] == '+' || s[0] == '-') {
    negative = s[0] == '-';
    s.remove_prefix(1);
  }
  int base = 10;
  if (s.size() >= 2 && s[0] == '0') {
    char p = AsciiLower(s[1]);
    // A leading 0 without a letter means octal and only the 0 is dropped: "010" is 8, and "09"
    // fails on the digit 9. A lone "0" stays decimal.
    base = p == 'x' ? 16 : p == 'b' ? 2 : p == 'o' ? 8 : 8;
    s.remove_prefix(p == 'x' || p == 'b' || p == 'o' ? 2 : 1);
  }
  uint64_t n = 0;
  bool any = false;
  for (char c : s) {
    if (c == '_') continue;
    c = AsciiLower(c);
    // Letters map to 10 through 35 and anything else to 99, so the base check also rejects signs
    // and stray characters.
    int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'z') ? c - 'a' + 10 : 99;
    if (d >= base) return std::nullopt;
    // Refuses before n * base + d could pass the largest uint64.
    if (n > (std::numeric_limits<uint64_t>::max() - d) / base) return std::nullopt;
    n = n * base + d;
    any = true;
  }
  // A prefix with no digits, such as "0x", gives nothing.
  if (!any) return std::nullopt;
  // A negative value may reach one past the int64 maximum, so "-9223372036854775808" parses; the
  // unsigned subtraction below wraps to the int64 minimum.
  const uint64_t limit = static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) + (negative ? 1 : 0);
  if (n > limit) return std::nullopt;
  return negative ? static_cast<int64_t>(0 - n) : static_cast<int64_t>(n);
}

std::optional<int64_t> ToInt(const json::Value& v) {
  if (v.is_number_unsigned()) {
    if (v.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
    return static_cast<int64_t>(v.get<uint64_t>());
  }
  if (v.is_number_integer()) return v.get<int64_t>();
  if (v.is_number_float()) {
    // Truncates toward zero: 2.9 gives 2 and -2.9 gives -2. The negated range test also refuses
    // NaN, and the upper bound 2^63 is excluded because it does not fit.
    double d = std::trunc(v.get<double>());
    if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0)) return std::nullopt;
    return static_cast<int64_t>(d);
  }
  if (v.is_string()) return ParseIntLiteral(v.get_ref<const std::string&>());
  return std::nullopt;
}

// A 64-bit float: decimal, hexadecimal with a binary exponent, or the words for
// infinity and not-a-number in any case.
std::optional<double> ParseFloatText(std::string_view s) {
  bool negative = false;
  std::string_view body = s;
  if (!body.empty() && (body[0] == '+' || body[0] == '-')) {
    negative = body[0] == '-';
    body.remove_prefix(1);
  }
  // The sign is taken once here, so "--1" fails below; the sign of "nan" is ignored.
  if (AsciiEqualFold(body, "inf") || AsciiEqualFold(body, "infinity"))
    return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
  if (AsciiEqualFold(body, "nan")) return std::numeric_limits<double>::quiet_NaN();
  auto format = std::chars_format::general;
  // from_chars takes hexadecimal without the "0x" and needs the "p" exponent here, so "0x1p4"
  // gives 16 while "0x10" fails. A bare "0x" stays general and fails because the parse stops
  // before the "x".
  if (body.size() > 2 && body[0] == '0' && AsciiLower(body[1]) == 'x') {
    body.remove_prefix(2);
    if (body.find_first_of("pP") == std::string_view::npos) return std::nullopt;
    format = std::chars_format::hex;
  }
  if (body.empty() || body[0] == '+' || body[0] == '-') return std::nullopt;
  double d = 0;
  auto r = std::from_chars(body.data(), body.data() + body.size(), d, format);
  // The whole text must be used, and an out-of-range value such as "1e400" fails.
  if (r.ec != std::errc() || r.ptr != body.data() + body.size()) return std::nullopt;
  return negative ? -d : d;
}

std::optional<double> ToFloat(const json::Value& v) {
  // Integers are read as doubles; booleans are not numbers here.
  if (v.is_number()) return v.get<double>();
  if (v.is_string()) return ParseFloatText(v.get_ref<const std::string&>());
  return std::nullopt;
}

template <class T, class Convert>
Result<std::vector<T>> ToSlice(const std::string& key, const json::Value& v, const char* type, Convert convert) {
  std::vector<T> out;
  // A missing key gives an empty list. One item that does not convert fails the whole call, and
  // the error shows the whole list.
  if (v.is_null()) return out;
  if (!v.is_array()) return Fail(InvalidType(key, type, v));
  for (const json::Value& item : v) {
    std::optional<T> x = convert(item);
    if (!x) return Fail(InvalidType(key, type, v));
    out.push_back(std::move(*x));
  }
  return out;
}

class PluginConfigStore : public PluginConfig {
 public:
  explicit PluginConfigStore(std::unique_ptr<Persistor> persistor) : persistor_(std::move(persistor)) {}

  Result<void> Erase(const std::string& key) override {
    // Erase and Set change the map before saving, so after a failed save the change stays in
    // memory and its error goes to the caller.
    return Change([&] { data_.values.erase(key); });
  }
  Result<void> Set(const std::string& key, const json::Value& value) override {
    return Change([&] { data_.values[key] = value; });
  }
  json::Value Get(const std::string& key) override { return Lookup(key); }
  json::Value GetWithDefault(const std::string& key, const json::Value& def) override {
    json::Value v = Lookup(key);
    // A stored null counts as absent, so the default is returned and Exists is false for it.
    return v.is_null() ? def : v;
  }
  bool Exists(const std::string& key) override { return !Lookup(key).is_null(); }

  Result<std::string> GetString(const std::string& key) override { return GetStringWithDefault(key, ""); }
  Result<std::string> GetStringWithDefault(const std::string& key, const std::string& def) override {
    return Scalar<std::string>(key, def, "string", ToText);
  }
  Result<bool> GetBool(const std::string& key) override { return GetBoolWithDefault(key, false); }
  Result<bool> GetBoolWithDefault(const std::string& key, bool def) override {
    return Scalar<bool>(key, def, "bool", ToFlag);
  }
  Result<int64_t> GetInt(const std::string& key) override { return GetIntWithDefault(key, 0); }
  Result<int64_t> GetIntWithDefault(const std::string& key, int64_t def) override {
    return Scalar<int64_t>(key, def, "int", ToInt);
  }
  Result<double> GetFloat(const std::string& key) override { return GetFloatWithDefault(key, 0); }
  Result<double> GetFloatWithDefault(const std::string& key, double def) override {
    return Scalar<double>(key, def, "float", ToFloat);
  }
  Result<std::vector<std::string>> GetStringSlice(const std::string& key) override {
    return ToSlice<std::string>(key, Lookup(key), "[]string", ToText);
  }
  Result<std::vector<int64_t>> GetIntSlice(const std::string& key) override {
    return ToSlice<int64_t>(key, Lookup(key), "[]int", ToInt);
  }
  Result<std::vector<double>> GetFloatSlice(const std::string& key) override {
    return ToSlice<double>(key, Lookup(key), "[]float64", ToFloat);
  }
  Result<json::Value> GetStringMap(const std::string& key) override {
    json::Value v = Lookup(key);
    // Values are returned as stored, without conversion.
    if (v.is_null()) return json::Value::object();
    if (!v.is_object()) return Fail(InvalidType(key, "map[string]interface{}", v));
    return v;
  }
  Result<std::map<std::string, std::string>> GetStringMapString(const std::string& key) override {
    json::Value v = Lookup(key);
    std::map<std::string, std::string> out;
    if (v.is_null()) return out;
    if (!v.is_object()) return Fail(InvalidType(key, "map[string]string", v));
    for (auto& [k, item] : v.items()) {
      // Numbers and booleans become text through ToText; a nested list or object fails the whole
      // map.
      std::optional<std::string> s = ToText(item);
      if (!s) return Fail(InvalidType(key, "map[string]string", v));
      out[k] = *s;
    }
    return out;
  }

 private:
  // Loads once; the first caller alone gets the failure, as FatalError.
  void Init() {
    std::optional<Error> failed;
    once_.Call([&] {
      // Persistors may treat a missing or damaged file as no error and leave the map empty; only
      // other failures get here.
      if (auto r = persistor_->Load(data_); !r) failed = r.error();
    });
    // Later callers find the load done and read whatever the map holds, without an error.
    if (failed) throw FatalError(failed->Message());
  }

  json::Value Lookup(const std::string& key) {
    std::shared_lock lock(mu_);
    // Runs under the shared lock, so the first readers may reach the one-time load together.
    Init();
    auto it = data_.values.find(key);
    // A copy of the value is returned, so it stays valid after the lock is released.
    return it == data_.values.end() ? json::Value() : *it;
  }

  template <class T, class Convert>
  Result<T> Scalar(const std::string& key, const T& def, const char* type, Convert convert) {
    json::Value v = Lookup(key);
    // Null gives the default before any conversion.
    if (v.is_null()) return def;
    std::optional<T> x = convert(v);
    if (!x) return Fail(InvalidType(key, type, v));
    return *x;
  }

  template <class F>
  Result<void> Change(F change) {
    std::unique_lock lock(mu_);
    Init();
    change();
    // The whole map is written on each change, not only the changed key.
    if (auto r = persistor_->Save(data_); !r)
      return Fail(SDKTranslateText("Unable to save plugin config: ") + r.error().Message());
    return {};
  }

  std::unique_ptr<Persistor> persistor_;
  Once once_;
  std::shared_mutex mu_;
  JSONMap data_;
};

}  // namespace

std::string PluginConfigInvalidTypeError::Message() const {
  return "plugin config: invalid type of value for key '" + Key + "', expected type " + ExpectedType + ", but got " +
         TypeName(Value);
}

std::shared_ptr<PluginConfig> NewPluginConfig(const std::string& file_path) {
  // Nothing is read from the file until the first get or change.
  return NewPluginConfigFromPersistor(std::make_unique<DiskPersistor>(file_path));
}

std::shared_ptr<PluginConfig> NewPluginConfigFromPersistor(std::unique_ptr<Persistor> persistor) {
  return std::make_shared<PluginConfigStore>(std::move(persistor));
}

}  // namespace qv::sdk::config

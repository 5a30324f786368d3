#include "sdk/plugin/metadata.hpp"

#include "support/gofmt.hpp"
#include "support/json.hpp"

namespace qv::sdk::plugin {

std::string VersionType::String() const { return Sprintf("%d.%d.%d", {Major, Minor, Build}); }

static std::vector<std::string> Prepend(const std::string& name, const std::vector<std::string>& rest) {
  std::vector<std::string> out{name};
  out.insert(out.end(), rest.begin(), rest.end());
  return out;
}

std::vector<std::string> Command::NameAndAliases() const {
  if (Aliases.empty() && !Alias.empty()) return {Name, Alias};
  return Prepend(Name, Aliases);
}
std::vector<std::string> Namespace::NameAndAliases() const { return Prepend(Name, Aliases); }
std::vector<std::string> PluginMetadata::NameAndAliases() const { return Prepend(Name, Aliases); }

namespace {

// An empty list goes out as null, as a list that was never filled.
template <class T, class F>
void List(json::Writer& w, std::string_view key, const std::vector<T>& v, F each) {
  w.Key(key);
  if (v.empty()) {
    w.Null();
    return;
  }
  w.BeginArray();
  for (auto& e : v) each(w, e);
  w.EndArray();
}

void Text(json::Writer& w, const std::string& s) { w.String(s); }

void Texts(json::Writer& w, std::string_view key, const std::vector<std::string>& v) { List(w, key, v, Text); }

void Version(json::Writer& w, std::string_view key, const VersionType& v) {
  w.Key(key).BeginObject();
  w.Key("Major").Int(v.Major).Key("Minor").Int(v.Minor).Key("Build").Int(v.Build);
  w.EndObject();
}

void WriteFlag(json::Writer& w, const Flag& f) {
  w.BeginObject();
  w.Key("Name").String(f.Name).Key("Description").String(f.Description);
  w.Key("HasValue").Bool(f.HasValue).Key("Hidden").Bool(f.Hidden);
  w.EndObject();
}

void WriteCommand(json::Writer& w, const Command& c) {
  w.BeginObject();
  w.Key("Namespace").String(c.Namespace).Key("Name").String(c.Name).Key("Alias").String(c.Alias);
  Texts(w, "Aliases", c.Aliases);
  w.Key("Description").String(c.Description).Key("Usage").String(c.Usage);
  List(w, "Flags", c.Flags, WriteFlag);
  w.Key("Hidden").Bool(c.Hidden).Key("Stage").String(c.Stage);
  w.EndObject();
}

void WriteNamespace(json::Writer& w, const Namespace& n) {
  w.BeginObject();
  w.Key("ParentName").String(n.ParentName).Key("Name").String(n.Name);
  Texts(w, "Aliases", n.Aliases);
  w.Key("Description").String(n.Description).Key("Stage").String(n.Stage);
  w.EndObject();
}

}  // namespace

std::string EncodeMetadata(const PluginMetadata& m) {
  json::Writer w(0, true);
  w.BeginObject();
  w.Key("Name").String(m.Name);
  Texts(w, "Aliases", m.Aliases);
  Version(w, "Version", m.Version);
  Version(w, "MinCliVersion", m.MinCliVersion);
  List(w, "Namespaces", m.Namespaces, WriteNamespace);
  List(w, "Commands", m.Commands, WriteCommand);
  Version(w, "SDKVersion", m.SDKVersion);
  w.Key("DelegateBashCompletion").Bool(m.DelegateBashCompletion);
  w.Key("PrivateEndpointSupported").Bool(m.PrivateEndpointSupported);
  w.EndObject();
  return w.Take();
}

}  // namespace qv::sdk::plugin

#include "sdk/plugin/metadata.hpp"

#include <unordered_map>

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
template <class L, class F>
void List(json::Writer& w, std::string_view key, const L& v, F each) {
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

// A command with the flags of `flags`, each written by `write_flag`.
template <class Flags, class F>
void WriteCommandWith(json::Writer& w, const Command& c, const Flags& flags, F write_flag) {
  w.BeginObject();
  w.Key("Namespace").String(c.Namespace).Key("Name").String(c.Name).Key("Alias").String(c.Alias);
  Texts(w, "Aliases", c.Aliases);
  w.Key("Description").String(c.Description).Key("Usage").String(c.Usage);
  List(w, "Flags", flags, write_flag);
  w.Key("Hidden").Bool(c.Hidden).Key("Stage").String(c.Stage);
  w.EndObject();
}

void WriteCommand(json::Writer& w, const Command& c) { WriteCommandWith(w, c, c.Flags, WriteFlag); }

// Most commands share most of their flags, so while a record is written each distinct
// flag record is encoded once.
class FlagTexts {
 public:
  void Write(json::Writer& w, const Flag* f) {
    auto [it, fresh] = texts_.try_emplace(f);
    if (fresh) {
      scratch_.ClearText();
      WriteFlag(scratch_, *f);
      it->second = scratch_.str();
    }
    w.Encoded(it->second);
  }

 private:
  std::unordered_map<const Flag*, std::string> texts_;
  json::Writer scratch_{0, true};  // one buffer for every flag's text
};

void WriteNamespace(json::Writer& w, const Namespace& n) {
  w.BeginObject();
  w.Key("ParentName").String(n.ParentName).Key("Name").String(n.Name);
  Texts(w, "Aliases", n.Aliases);
  w.Key("Description").String(n.Description).Key("Stage").String(n.Stage);
  w.EndObject();
}

void Head(json::Writer& w, const PluginMetadata& m) {
  w.BeginObject();
  w.Key("Name").String(m.Name);
  Texts(w, "Aliases", m.Aliases);
  Version(w, "Version", m.Version);
  Version(w, "MinCliVersion", m.MinCliVersion);
  List(w, "Namespaces", m.Namespaces, WriteNamespace);
}

void Tail(json::Writer& w, const PluginMetadata& m) {
  Version(w, "SDKVersion", m.SDKVersion);
  w.Key("DelegateBashCompletion").Bool(m.DelegateBashCompletion);
  w.Key("PrivateEndpointSupported").Bool(m.PrivateEndpointSupported);
  w.EndObject();
}

}  // namespace

std::string EncodeMetadata(const PluginMetadata& m) {
  json::Writer w(0, true);
  Head(w, m);
  List(w, "Commands", m.Commands, WriteCommand);
  Tail(w, m);
  return w.Take();
}

namespace {

// The value of "Commands" for `commands`.
void CommandsValue(json::Writer& w, const CommandStream& commands) {
  bool any = false;
  FlagTexts texts;
  commands([&](const Command& c, std::span<const Flag* const> flags) {
    if (!any) w.BeginArray();
    any = true;
    WriteCommandWith(w, c, flags, [&](json::Writer& out, const Flag* f) { texts.Write(out, f); });
  });
  // No command at all is an empty list, which goes out as null.
  if (any)
    w.EndArray();
  else
    w.Null();
}

}  // namespace

// The writers hand their text to `out` in pieces as they go, so a long text needs no
// buffer of its own size.
void WriteMetadata(io::Writer& out, const PluginMetadata& m, const CommandStream& commands) {
  json::Writer w(0, true, out);
  Head(w, m);
  w.Key("Commands");
  CommandsValue(w, commands);
  Tail(w, m);
  w.Flush();
}

std::string EncodeCommands(const CommandStream& commands) {
  json::Writer w(0, true);
  CommandsValue(w, commands);
  return w.Take();
}

void WriteMetadata(io::Writer& out, const PluginMetadata& m, std::string_view encoded_commands) {
  json::Writer w(0, true, out);
  Head(w, m);
  // The value goes out as it is, between the head and the tail, without a copy.
  w.Key("Commands").Encoded({});
  w.Flush();
  out << encoded_commands;
  Tail(w, m);
  w.Flush();
}

}  // namespace qv::sdk::plugin

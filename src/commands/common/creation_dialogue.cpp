/*
 * Building blocks of an interactive creation dialogue. DialogueState holds the fetched lists, the
 * answers and the clients. Each DialogueSteps method asks one question or does one fetch and
 * stores its result back into that state. Later steps read what earlier ones stored:
 * OfferSecurityGroups and SecondarySubnets need the VPC and zone fixed by the primary subnet, and
 * AskSecondaryInterface needs the groups OfferSecurityGroups put on offer. Prompt failures are
 * reported through the UI where they arise and then passed up as they are. FetchSideBySide runs
 * the list fetches on threads, and ShellCommandLine writes the matching command for display.
 */
#include "commands/common/creation_dialogue.hpp"

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <iterator>
#include <mutex>
#include <tuple>

#include "client/geography/geography.hpp"
#include "client/keys/keys.hpp"
#include "commands/common/display.hpp"
#include "commands/common/factories.hpp"
#include "commands/common/json_input.hpp"
#include "commands/common/prompts.hpp"
#include "commands/common/resource_groups.hpp"
#include "models/geography.hpp"
#include "platform/platform.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/generation/generation.hpp"
#include "plugin/i18n/i18n.hpp"
#include "plugin/utils/utils.hpp"
#include "sdk/context/plugin_context.hpp"
#include "sdk/terminal/color.hpp"
#include "sdk/terminal/ui.hpp"
#include "support/channel.hpp"

namespace qv::commands::common {

namespace {

using plugin::FailGotError;
using plugin::FailWithError;
using plugin::TextId;
using plugin::TranslateText;

// A word as a POSIX shell reads it back: bare when it holds only safe characters,
// else in single quotes, each single quote written '\''.
std::string ShellWord(const std::string& word) {
  // Besides letters and digits, only these characters leave a word bare. For example, "a b"
  // becomes 'a b', "it's" becomes 'it'\''s', and the empty word becomes '' because bare starts
  // false.
  static const std::string safe = "_./,:=@%+-";
  bool bare = !word.empty();
  // Going through unsigned char keeps bytes above 127 from reaching isalnum as negative values,
  // which it does not accept.
  for (unsigned char c : word) bare = bare && (std::isalnum(c) || safe.find(static_cast<char>(c)) != std::string::npos);
  if (bare) return word;
  std::string quoted = "'";
  // A single quote cannot appear inside single quotes, so the quote is closed, an escaped quote is
  // added, and the quote is reopened.
  for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Strips whitespace at both ends, for example the newline at the end of a key file: "abc \n"
// becomes "abc".
std::string TrimmedBlanks(std::string text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
  size_t start = 0;
  while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) start++;
  return text.substr(start);
}

}  // namespace

// IDs are comma-joined in the order the keys were selected. A key without an ID adds an empty
// item, so IDs a, none and c give "a,,c".
std::string DialogueState::SelectedKeyIDs() const {
  std::vector<std::string> ids;
  for (const models::Key& key : selected_keys) ids.push_back(key.ID.value_or(""));
  return plugin::definitions::Join(ids, ",");
}

std::string DialogueState::SelectedKeysTable() const {
  std::vector<std::vector<std::string>> rows;
  for (const models::Key& key : selected_keys) rows.push_back({key.ID.value_or(""), key.Name.value_or("")});
  return TableText({TranslateText("ID"), TranslateText("Name")}, rows);
}

// Words are joined by single spaces, each quoted by ShellWord, so {"create", "my vm"} gives:
// create 'my vm'.
std::string ShellCommandLine(const std::vector<std::string>& words) {
  std::string line;
  for (const std::string& w : words) line += (line.empty() ? "" : " ") + ShellWord(w);
  return line;
}

// w_ is the UI's writer, taken once here; the prompt helpers that write directly (TextInput,
// SelectOne, SelectMany) all use it.
DialogueSteps::DialogueSteps(DialogueState& s) : s_(s), w_(s.ui.Writer()) {}

// These helpers translate the prompt and report a failed read through the UI. They return the
// error so callers can pass it up without reporting it again.
Result<bool> DialogueSteps::YesNo(std::string_view question) {
  auto answer = s_.ui.Confirm(TranslateText(question));
  if (!answer) return Fail(FailGotError(answer.error(), s_.ui));
  return *answer;
}

Result<bool> DialogueSteps::YesNoDefault(bool def, std::string_view question) {
  auto answer = s_.ui.ConfirmWithDefault(def, TranslateText(question));
  if (!answer) return Fail(FailGotError(answer.error(), s_.ui));
  return *answer;
}

Result<std::string> DialogueSteps::Text(std::string_view prompt, std::string_view def, bool required) {
  auto answer = TextInput(w_, TranslateText(prompt), def, required);
  if (!answer) return Fail(FailGotError(answer.error(), s_.ui));
  return *answer;
}

// Callers index their list with the answer directly, so it is a zero-based position even though
// the tables number rows from 1.
Result<size_t> DialogueSteps::Choose(std::string_view prompt, size_t count) {
  auto answer = SelectOne(w_, TranslateText(prompt), count, 1);
  if (!answer) return Fail(FailGotError(answer.error(), s_.ui));
  return *answer;
}

Result<size_t> DialogueSteps::Menu(std::string_view title, const std::vector<std::string>& rows,
                                   std::string_view prompt) {
  auto table = s_.ui.Table({"", TranslateText(title)});
  for (size_t i = 0; i < rows.size(); i++) table->Add({std::to_string(i + 1), rows[i]});
  table->Print();
  return Choose(prompt, rows.size());
}

// Each fetch runs as a task through `start`. Whenever a task ends, it appends its index to a
// shared queue, and the loop takes tasks in the order they end. The first one that returns an
// error cancels all of them and is reported. Tasks that report not Started are not waited on in
// the loop; they are checked with Get, in index order, after it.
Result<void> FetchSideBySide(sdk::terminal::UI& ui, const std::vector<ListFetch>& fetches, const StartThread& start) {
  // Which fetches have ended, in the order they did.
  struct Ended {
    std::mutex mu;
    std::condition_variable changed;
    std::deque<size_t> order;
  };
  // Shared so that each task keeps the queue alive on its own, even after this call has returned.
  auto ended = std::make_shared<Ended>();
  std::vector<Task<std::optional<Error>>> tasks;
  tasks.reserve(fetches.size());
  for (size_t i = 0; i < fetches.size(); i++) {
    tasks.push_back(Spawn(
        [run = fetches[i].run_, ended, i] {
          // Said however the fetch ends, a fatal error included (Get gives it).
          struct Say {
            Ended& ended;
            size_t i;
            // The destructor runs on a normal return and while unwinding, so a fetch that throws
            // still puts its index in the queue; without that, the wait below would never end.
            ~Say() {
              {
                std::lock_guard lock(ended.mu);
                ended.order.push_back(i);
              }
              ended.changed.notify_all();
            }
          } say{*ended, i};
          return run();
        },
        start));
  }
  // Get takes task i's result. Only the first error found cancels the tasks and is reported.
  auto failed = [&](size_t i) -> std::optional<Error> {
    std::optional<Error> error = tasks[i].Get();
    if (!error) return std::nullopt;
    for (auto& t : tasks) t.Cancel();  // the rest are given up before they are joined
    return FailedTo(fetches[i].failed_, *error, ui);
  };
  // Only started tasks will push an index, so counting any others would leave the loop waiting
  // forever.
  size_t running = std::ranges::count_if(tasks, [](const auto& t) { return t.Started(); });
  while (running > 0) {
    size_t i;
    {
      std::unique_lock lock(ended->mu);
      // The predicate covers spurious wakeups and indexes pushed before the wait began.
      ended->changed.wait(lock, [&] { return !ended->order.empty(); });
      i = ended->order.front();
      ended->order.pop_front();
    }
    running--;
    // The error reported is the first in order of ending, not the lowest index. For example, if
    // fetch 3 fails before fetch 1 does, fetch 3 is reported.
    if (auto error = failed(i)) return Fail(*error);
  }
  for (size_t i = 0; i < tasks.size(); i++)
    if (!tasks[i].Started())
      if (auto error = failed(i)) return Fail(*error);
  return {};
}

// The resource groups prefetch starts first and runs alongside the list fetches. The list order is
// images, the given profiles, VPCs, subnets, security groups, the other given fetches, then keys.
// This order decides which failure wins among tasks that did not start.
Result<void> DialogueSteps::FetchLists(std::vector<ListFetch> profiles, std::vector<ListFetch> others) {
  auto groups = SpawnPrefetchAllResourceGroups(s_.context);
  std::vector<ListFetch> fetches;
  fetches.emplace_back(
      TranslateText("Failed to list images."), [this] { return s_.images.FetchAll("", "", ""); }, s_.image_list);
  std::ranges::move(profiles, std::back_inserter(fetches));
  fetches.emplace_back(
      TranslateText("Failed to list vpcs."), [this] { return s_.vpcs.FetchAll(s_.cli); }, s_.vpc_list);
  fetches.emplace_back(
      TranslateText("Failed to list subnets."), [this] { return s_.subnets.FetchAll(); }, s_.subnet_list);
  fetches.emplace_back(
      TranslateText("Failed to list security groups."), [this] { return s_.groups.FetchAll(); }, s_.group_list);
  std::ranges::move(others, std::back_inserter(fetches));
  fetches.emplace_back(
      TranslateText("Failed to list SSH keys."), [this] { return s_.keys.FetchAll(); }, s_.key_list);
  auto fetched = FetchSideBySide(s_.ui, fetches);
  // A dialogue that cannot go on does not wait for the groups either.
  if (!fetched) {
    groups.Cancel();
    return fetched;
  }
  (void)groups.Get();
  return fetched;
}

// The choice indexes the list PrintList returns, as shown, not image_list, so a reordered display
// still maps to the right image. An empty entry becomes a default Image.
Result<void> DialogueSteps::SetImage() {
  if (s_.image_list.empty()) return Fail(FailWithError(TranslateText("No image is found"), s_.ui));
  s_.images.AddResourceGroupName(s_.image_list);
  auto shown = s_.images.PrintList(s_.cli, s_.image_list, "", true);
  auto i = Choose(TextId("Enter the number of the image that you want to select: "), shown.size());
  if (!i) return Fail(i.error());
  s_.image = shown[*i].value_or(models::Image{});
  return {};
}

// With no candidate subnet, a VPC is created only if none exist, then a subnet. CreateSubnet
// leaves subnet_list holding just the new subnet, so front() is that subnet. CreateSubnet also
// sets the VPC ID and the zone.
Result<void> DialogueSteps::SetPrimarySubnet() {
  // A zone fixed already narrows the subnets to it; the list is sorted as shown.
  commands::subnets::SubnetList zoned;
  if (!s_.zone.empty())
    for (const auto& sn : s_.subnet_list)
      if (sn && sn->Zone && sn->Zone->Name == s_.zone) zoned.push_back(sn);
  commands::subnets::SubnetList& candidates = s_.zone.empty() ? s_.subnet_list : zoned;
  if (!candidates.empty()) {
    s_.subnets.PrintList(s_.cli, candidates, true);
    auto i =
        Choose(TextId("Enter the number of the subnet that you want to select for the primary network interface: "),
               candidates.size());
    if (!i) return Fail(i.error());
    s_.primary_subnet = candidates[*i].value_or(models::Subnet{});
    s_.vpc_id = s_.primary_subnet.Vpc ? s_.primary_subnet.Vpc->ID : "";
    s_.zone = s_.primary_subnet.Zone ? s_.primary_subnet.Zone->Name.value_or("") : "";
    return {};
  }
  if (s_.vpc_list.empty())
    if (auto made = CreateVPC(); !made) return made;
  if (auto made = CreateSubnet(); !made) return made;
  s_.primary_subnet = s_.subnet_list.front().value_or(models::Subnet{});
  return {};
}

// A returned status of "failed" counts as a failure. vpc_list becomes just the new VPC, so a
// following CreateSubnet asks no VPC question.
Result<void> DialogueSteps::CreateVPC() {
  auto name = Text(TextId("Optionally, enter a unique name for your new vpc:"), "", false);
  if (!name) return Fail(name.error());
  auto vpc = s_.vpcs.CreateSimpleVPC(s_.cli, *name);
  if (!vpc) return Fail(vpc.error());
  if (vpc->Status == "failed") return Fail(FailWithError(TranslateText("Failed to create vpc."), s_.ui));
  s_.vpc_id = vpc->ID.value_or("");
  s_.vpc_list = {*vpc};
  // The new VPC's default group is offered, so every group is listed again.
  auto groups = Spawn([this] { return s_.groups.FetchAll(); }).Get();
  if (groups.Error) {
    return Fail(FailedTo(TranslateText("Failed to list security groups."), *groups.Error, s_.ui));
  }
  s_.group_list = std::move(groups.List);
  return {};
}

Result<void> DialogueSteps::CreateSubnet() {
  // With exactly one VPC there is nothing to choose; it is named and used.
  if (s_.vpc_list.size() == 1) {
    const models::VPC& vpc = s_.vpc_list.front().value_or(models::VPC{});
    s_.ui.Print(TranslateText("This will create a new subnet under VPC {{.Name}}",
                              {{"Name", sdk::terminal::EntityNameColor(vpc.Name.value_or(""))}}));
    s_.vpc_id = vpc.ID.value_or("");
  } else {
    s_.vpcs.PrintVPCList(s_.cli, s_.vpc_list, true);
    auto i = Choose(TextId("Enter the number of the vpc where you want to create subnet: "), s_.vpc_list.size());
    if (!i) return Fail(i.error());
    s_.vpc_id = s_.vpc_list[*i] ? s_.vpc_list[*i]->ID.value_or("") : "";
  }
  auto name = Text(TextId("Optionally, enter a unique name for your new subnet:"), "", false);
  if (!name) return Fail(name.error());

  std::string zone = s_.zone;
  // No zone is fixed yet, so one is chosen among the zones of the context's current region.
  if (zone.empty()) {
    client::geography::ListRegionZonesParams params;
    params.RegionName = s_.context.CurrentRegion().Name;
    auto listed = s_.geo.Client().ListRegionZones(params);
    if (!listed) return Fail(FailGotError(listed.error(), s_.ui));
    ZoneList zones;
    if (listed->Payload && listed->Payload->Zones) zones = *listed->Payload->Zones;
    if (zones.empty()) return Fail(FailWithError(TranslateText("No zones were found."), s_.ui));
    PrintZoneList(s_.ui, s_.cli, zones, true);
    auto i = Choose(TextId("Enter the number of the zone where you want to create subnet: "), zones.size());
    if (!i) return Fail(i.error());
    zone = zones[*i] ? zones[*i]->Name.value_or("") : "";
  }

  auto subnet = s_.subnets.CreateSimple(s_.cli, s_.vpc_id, *name, zone);
  if (!subnet) return Fail(subnet.error());
  if (subnet->Status == "failed") return Fail(FailWithError(TranslateText("Failed to create subnet."), s_.ui));
  // From here on subnet_list holds only the new subnet, so SecondarySubnets can offer only that
  // subnet.
  s_.subnet_list = {*subnet};
  s_.zone = zone;
  return {};
}

// Groups on offer are those without a VPC and those in the chosen VPC. default_group_numbers holds
// the one-based positions of that VPC's default group in the offered list. AskSecurityGroups uses
// them as the preselected answer.
Result<void> DialogueSteps::OfferSecurityGroups() {
  s_.groups.AddResourceGroupName(s_.group_list);
  s_.groups_in_vpc.clear();
  for (const auto& g : s_.group_list)
    if (g && (!g->Vpc || g->Vpc->ID == s_.vpc_id)) s_.groups_in_vpc.push_back(g);
  if (s_.groups_in_vpc.empty()) return Fail(FailWithError(TranslateText("No security groups were found."), s_.ui));
  s_.groups.PrintList(s_.cli, s_.groups_in_vpc, true);
  std::optional<std::string> default_group;
  for (const auto& v : s_.vpc_list)
    if (v && v->ID == s_.vpc_id && v->DefaultSecurityGroup) default_group = v->DefaultSecurityGroup->ID;
  s_.default_group_numbers.clear();
  for (size_t i = 0; i < s_.groups_in_vpc.size(); i++)
    if (default_group && s_.groups_in_vpc[i]->ID == default_group) s_.default_group_numbers.push_back(int(i) + 1);
  return {};
}

// The 0 and 5 or 65535 limit how many numbers may be entered: generation 1 allows up to 5 groups,
// other generations up to 65535, and none at all is accepted.
Result<std::vector<models::SecurityGroup>> DialogueSteps::AskSecurityGroups(bool print) {
  if (print) s_.groups.PrintList(s_.cli, s_.groups_in_vpc, true);
  bool gen1 = plugin::CurrentGeneration == 1;
  auto chosen = SelectMany(w_, gen1 ? SecurityGroupsPromptGen1() : SecurityGroupsPrompt(), s_.groups_in_vpc.size(), 0,
                           gen1 ? 5 : 65535, s_.default_group_numbers);
  if (!chosen) return Fail(FailGotError(chosen.error(), s_.ui));
  std::vector<models::SecurityGroup> groups;
  for (size_t i : *chosen) groups.push_back(s_.groups_in_vpc[i].value_or(models::SecurityGroup{}));
  return groups;
}

// Secondary interfaces may only use subnets in the primary's VPC and zone; entries without a VPC
// or zone are left out.
commands::subnets::SubnetList DialogueSteps::SecondarySubnets() const {
  commands::subnets::SubnetList offered;
  for (const auto& sn : s_.subnet_list)
    if (sn && sn->Vpc && sn->Vpc->ID == s_.vpc_id && sn->Zone && sn->Zone->Name == s_.zone) offered.push_back(sn);
  return offered;
}

// The primary subnet is asked before the address and groups because OfferSecurityGroups filters by
// the VPC that choice sets. The chosen group names are appended to primary_group_names.
Result<InterfaceAnswers> DialogueSteps::AskPrimaryInterface() {
  InterfaceAnswers a;
  auto name = Text(TextId("Enter a unique name for your primary network interface:"), "eth0", false);
  if (!name) return Fail(name.error());
  a.name = *name;
  if (auto chosen = SetPrimarySubnet(); !chosen) return Fail(chosen.error());
  a.subnet = s_.primary_subnet;
  auto ip = Text(TextId("Optionally, enter the private IP address for your network interface:"), "", false);
  if (!ip) return Fail(ip.error());
  a.ip = *ip;
  if (auto offered = OfferSecurityGroups(); !offered) return Fail(offered.error());
  auto chosen = AskSecurityGroups(false);
  if (!chosen) return Fail(chosen.error());
  a.groups = std::move(*chosen);
  for (const models::SecurityGroup& g : a.groups) s_.primary_group_names.push_back(g.Name.value_or(""));
  return a;
}

// The first pass asks about adding one, later passes about adding more. The default name follows
// the pass, so pass 1 offers eth1 and pass 2 eth2. Declining returns an empty optional.
Result<std::optional<std::string>> DialogueSteps::AskSecondaryInterfaceName(int pass) {
  auto more = YesNo(pass == 1 ? TextId("Do you want to add a secondary network interface? [y/N]")
                              : TextId("Do you want to add more secondary network interfaces? [y/N]"));
  if (!more) return Fail(more.error());
  if (!*more) return std::optional<std::string>();
  auto name =
      Text(TextId("Enter a unique name for your secondary network interface:"), "eth" + std::to_string(pass), false);
  if (!name) return Fail(name.error());
  return std::optional<std::string>(*name);
}

// The groups are printed again because the subnet table was printed since the groups were last
// listed.
Result<InterfaceAnswers> DialogueSteps::AskSecondaryInterface(const std::string& name,
                                                              commands::subnets::SubnetList& offered) {
  InterfaceAnswers a;
  a.name = name;
  s_.subnets.PrintList(s_.cli, offered, true);
  auto s =
      Choose(TextId("Enter the number of the subnet that you want to select for your secondary network interface: "),
             offered.size());
  if (!s) return Fail(s.error());
  a.subnet = offered[*s].value_or(models::Subnet{});
  auto ip = Text(TextId("Optionally, enter the private IP address for the network interface:"), "", false);
  if (!ip) return Fail(ip.error());
  a.ip = *ip;
  auto chosen = AskSecurityGroups(true);
  if (!chosen) return Fail(chosen.error());
  a.groups = std::move(*chosen);
  return a;
}

// The raw answer, possibly "@path", is kept in user_data for the command line shown at the end;
// user_data_sent holds what ReadUserData produced from it.
Result<void> DialogueSteps::SetUserData() {
  auto data = Text(TextId("Optionally, enter user data for your instance:"), "", false);
  if (!data) return Fail(data.error());
  // The same reader as --user-data, so that the command line shown at the end sends
  // what the dialogue sends.
  auto sent = ReadUserData(*data, s_.ui);
  if (!sent) return Fail(sent.error());
  if (data->starts_with("@"))
    s_.ui.Print(TranslateText("User data is read from the file {{.Path}}.", {{"Path", data->substr(1)}}));
  s_.user_data = *data;
  s_.user_data_sent = std::move(*sent);
  return {};
}

// With no keys, a new one is created instead. Otherwise one to ten numbers are accepted, and the
// first key is preselected.
Result<void> DialogueSteps::SetSSHKeys() {
  s_.keys.AddResourceGroupName(s_.key_list);
  s_.keys.PrintList(s_.cli, s_.key_list, true);
  if (s_.key_list.empty()) return CreateSSHKey();
  auto chosen = SelectMany(
      w_, TranslateText("Enter one to ten numbers (separated by a space) of the keys that you want to select:"),
      s_.key_list.size(), 1, 10, {1});
  if (!chosen) return Fail(FailGotError(chosen.error(), s_.ui));
  for (size_t i : *chosen) s_.selected_keys.push_back(s_.key_list[i].value_or(models::Key{}));
  return {};
}

// A leading "~" is replaced by the home directory, so "~/k.pub" becomes the home directory
// followed by "/k.pub". If that path is not a regular file, the answer as typed, unexpanded, is
// sent as the key.
Result<void> DialogueSteps::CreateSSHKey() {
  auto name = Text(TextId("Optionally, enter a unique name for your new ssh key:"), "", false);
  if (!name) return Fail(name.error());
  auto source = Text(TextId("Enter public key file path or content:"), "", true);
  if (!source) return Fail(source.error());
  std::string path = *source;
  if (path.starts_with("~")) path = platform::SystemHomeDir() + path.substr(1);
  // Only an existing regular file is read: a long pasted key is no path at all.
  std::string key = *source;
  std::error_code ec;
  // The error_code overload keeps a malformed or unreadable path from throwing; it simply counts
  // as no file.
  if (std::filesystem::is_regular_file(path, ec)) {
    auto content = plugin::ReadFile(path);
    if (!content)
      return Fail(FailWithError(
          Sprintf("%s %s: %s", {TranslateText("failed reading file"), path, content.error().Message()}), s_.ui));
    key = TrimmedBlanks(*content);
  }
  client::keys::CreateKeyParams params;
  models::KeyPrototype& body = params.Body.emplace();
  body.Name = *name;
  body.PublicKey = key;
  auto created = NewKeyClient(s_.context).CreateKey(params);
  if (!created) return Fail(FailGotError(created.error(), s_.ui));
  // selected_keys is replaced by the new key alone.
  s_.selected_keys = {created->Payload.value_or(models::Key{})};
  return {};
}

// The sort key negates Default, and false sorts before true, so the default group comes first. For
// example, groups B (default) and A, C (not default) are listed as B, A, C.
Result<void> DialogueSteps::SetResourceGroup() {
  std::vector<api::services::ResourceGroup> groups;
  for (const auto& [id, group] : GetAllResourceGroups(s_.context)) groups.push_back(group);
  if (groups.empty()) return Fail(FailWithError(TranslateText("No resource groups were found."), s_.ui));
  // The account's default group first, then by name; equal names by ID.
  std::sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) {
    return std::make_tuple(!a.Default, a.Name, a.ID) < std::make_tuple(!b.Default, b.Name, b.ID);
  });
  auto table = s_.ui.Table({"", TranslateText("ID"), TranslateText("Name"), TranslateText("Default")});
  for (size_t i = 0; i < groups.size(); i++)
    table->Add({std::to_string(i + 1), groups[i].ID, groups[i].Name, groups[i].Default ? "true" : "false"});
  table->Print();
  auto i = Choose(TextId("Enter the number of the resource group that you want to select: "), groups.size());
  if (!i) return Fail(i.error());
  s_.resource_group = groups[*i];
  return {};
}

}  // namespace qv::commands::common

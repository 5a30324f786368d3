/*
 * Formatting shared by the command families. It builds the translated column titles once, writes
 * the opening line of a list, reports failures and shows dates, IDs, names and references, using
 * "-" for anything absent or empty. It also pulls parent IDs out of hrefs and builds small tables
 * as text. It writes records as JSON: a long list is encoded in blocks by several ListBlocks
 * worker threads. Each block's text is held in one of two slots per thread and sent out in block
 * order, so the output matches what a single writer would produce.
 */
#include "commands/common/display.hpp"

#include <algorithm>
#include <charconv>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "api/client/paging.hpp"
#include "commands/common/account.hpp"
#include "commands/common/pages.hpp"
#include "commands/common/resource_groups.hpp"
#include "models/load_balancer_pool.hpp"
#include "models/routing_table.hpp"
#include "models/security_group.hpp"
#include "models/subnet_refs.hpp"
#include "models/vpc.hpp"
#include "platform/platform.hpp"
#include "plugin/generation/generation.hpp"
#include "plugin/i18n/i18n.hpp"
#include "plugin/utils/utils.hpp"
#include "sdk/config/core_config.hpp"
#include "sdk/context/plugin_context.hpp"
#include "sdk/terminal/color.hpp"
#include "sdk/terminal/table.hpp"
#include "sdk/terminal/ui.hpp"
#include "support/datetime.hpp"

namespace qv::commands::common {

namespace {

using plugin::TranslateText;
using sdk::terminal::EntityNameColor;

// SharedTitles is filled by position, so these 26 texts must stay in the order of its members,
// ending with OptionsFormat.
SharedTitles MakeTitles() {
  return {TranslateText("ID"),
          TranslateText("Name"),
          TranslateText("Status"),
          TranslateText("Type"),
          TranslateText("Subnet"),
          TranslateText("Subnets"),
          TranslateText("Routes"),
          TranslateText("Created"),
          TranslateText("Address"),
          TranslateText("Resource type"),
          TranslateText("Private IP"),
          TranslateText("Primary address"),
          TranslateText("The primary IPv4 address"),
          TranslateText("Security groups"),
          TranslateText("FloatIPs"),
          TranslateText("Speed"),
          TranslateText("Source IP Spoofing"),
          TranslateText("Route Fibrelane Ingress"),
          TranslateText("Route Hubspan Ingress"),
          TranslateText("Route VPC Zones Ingress"),
          TranslateText("Auto Delete"),
          TranslateText("Owner"),
          TranslateText("Target"),
          TranslateText("Instance ID"),
          TranslateText("CRN"),
          TranslateText("options for %s are %s")};
}

// The group of "<prefix>(.*)<suffix>" searched anywhere: the greedy group runs from the
// first prefix to the last suffix after it.
std::string Between(std::string_view href, std::string_view prefix, std::string_view suffix) {
  size_t start = href.find(prefix);
  size_t end = href.rfind(suffix);
  // Gives "" when either mark is missing, or when the last suffix begins before the prefix ends.
  // For example, "a/network_interfaces/instances/" finds the suffix at 1 and the prefix later, so
  // it gives "".
  if (start == std::string_view::npos || end == std::string_view::npos || end < start + prefix.size()) return "";
  // For "/v1/instances/abc/network_interfaces/n1" with "instances/" and "/network_interfaces", the
  // group starts after the prefix and stops at the suffix, giving "abc".
  return std::string(href.substr(start + prefix.size(), end - start - prefix.size()));
}

template <class T>
std::string PrintReferences(const RecordList<T>& refs) {
  // An absent list shows as "-". A null item still takes a row, with "-" in both cells.
  if (!refs) return "-";
  std::vector<std::vector<std::string>> rows;
  for (const auto& r : *refs) rows.push_back({r ? OrDash(r->ID) : "-", r ? OrDash(r->Name) : "-"});
  return TableText({Titles().ID, Titles().Name}, rows);
}

}  // namespace

const SharedTitles& Titles() {
  // The function-local static is built once, on the first call, even when that call comes from
  // several threads. The titles keep the language in effect at that moment.
  static const SharedTitles titles = MakeTitles();
  return titles;
}

std::string GetListCommandContext(sdk::context::PluginContext& context, sdk::config::ReadWriter& config,
                                  std::string_view resources_name, bool resource_groups, std::string_view group_name) {
  // Every value except the resources name is coloured as an entity name. The account is looked up
  // with impersonation allowed.
  plugin::Fields fields = {{"ResourcesName", resources_name},
                           {"Generation", EntityNameColor(std::to_string(plugin::CurrentGeneration))},
                           {"RegionName", EntityNameColor(context.CurrentRegion().Name)},
                           {"AccountName", EntityNameColor(GetCurrentAccountName(context, true))},
                           {"Username", EntityNameColor(config.UserDisplayText())}};
  // Without resource groups the region-only wording is used and group_name is ignored.
  if (!resource_groups)
    return TranslateText(
        "Listing {{.ResourcesName}} for generation {{.Generation}} compute in region "
        "{{.RegionName}} under account {{.AccountName}} as user {{.Username}}...",
        fields);
  // Resource groups with no group name means the list spans every group.
  if (group_name.empty())
    return TranslateText(
        "Listing {{.ResourcesName}} for generation {{.Generation}} compute in all resource groups "
        "and region {{.RegionName}} under account {{.AccountName}} as user {{.Username}}...",
        fields);
  // Only the named-group wording has this field, so it is added only here.
  fields["ResourceGroupName"] = EntityNameColor(group_name);
  return TranslateText(
      "Listing {{.ResourcesName}} for generation {{.Generation}} compute in resource group "
      "{{.ResourceGroupName}} and region {{.RegionName}} under account {{.AccountName}} as user "
      "{{.Username}}...",
      fields);
}

void PrintListCommandContext(sdk::terminal::UI& ui, const plugin::cli::InvocationContext&,
                             sdk::context::PluginContext& context, sdk::config::ReadWriter& config,
                             std::string_view resources_name, bool resource_groups, std::string_view group_name) {
  ui.Verbose(GetListCommandContext(context, config, resources_name, resource_groups, group_name));
}

Result<std::pair<std::string, std::string>> BeginList(sdk::terminal::UI& ui, const plugin::cli::InvocationContext& ctx,
                                                      sdk::context::PluginContext& context,
                                                      sdk::config::ReadWriter& config, std::string_view resources_name,
                                                      bool resource_groups) {
  // This stays an empty {ID, name} pair when resource groups are off. Its empty name then selects
  // the region-only or all-groups wording.
  std::pair<std::string, std::string> group;
  if (resource_groups) {
    auto found = GetResourceGroupID(ctx, context);
    // On a failed lookup the error is reported through the UI and no opening line is printed.
    if (!found) return Fail(plugin::FailGotError(found.error(), ui));
    group = std::move(*found);
  }
  PrintListCommandContext(ui, ctx, context, config, resources_name, resource_groups, group.second);
  return group;
}

Error FailedTo(const std::string& what, const Error& err, sdk::terminal::UI& ui) {
  // A listing that its page links stopped failed in qv, not at the server: one block.
  if (err.Is<api::PagingError>()) return plugin::FailWithError(what + "\n" + err.Message(), ui);
  // Nobody reads the list any more: that is all there is to say.
  if (err.Is<OutputGoneError>()) return plugin::FailWithError(err.Message(), ui);
  // Any other error prints the failed operation first, then the error itself.
  ui.Failed(what);
  return plugin::FailGotError(err, ui);
}

plugin::Fields ProgressFields(sdk::context::PluginContext& context, sdk::config::ReadWriter& config, bool impersonated,
                              const plugin::Fields& values) {
  // Starts from an empty object, so only the given values and the two fields below end up in it.
  plugin::Fields fields = plugin::Fields::object();
  // Each given value is read as a string and recoloured.
  for (const auto& [key, value] : values.items()) fields[key] = EntityNameColor(value.get<std::string>());
  // These are written after the loop, so they replace any AccountName or Username passed in
  // values.
  fields["AccountName"] = EntityNameColor(GetCurrentAccountName(context, impersonated));
  fields["Username"] = EntityNameColor(config.UserDisplayText());
  return fields;
}

std::string DisplayCreatedAt(const std::optional<api::DateTimeValue>& t) {
  if (!t) return "-";
  DateTime shown = *t;
  // Marks the instant as UTC exactly when its offset is zero, before it is formatted with
  // millisecond fractions and humanized.
  shown.utc = shown.offset_seconds == 0;
  return plugin::HumanizeDate(FormatRFC3339(shown, Fraction::kMillis));
}

// Dates in general are shown the same way as creation times.
std::string DisplayDateTime(const std::optional<api::DateTimeValue>& t) { return DisplayCreatedAt(t); }

std::string TableText(std::vector<std::string> titles, const std::vector<std::vector<std::string>>& rows) {
  // The table prints into a string buffer rather than the terminal, so its text can sit inside
  // another table's cell.
  io::StringWriter buffer;
  sdk::terminal::PrintableTable table(buffer, std::move(titles));
  for (const auto& row : rows) table.Add(row);
  table.Print();
  return buffer.str();
}

void PrintKeyValues(sdk::terminal::UI& ui, const std::vector<std::vector<std::string>>& rows) {
  // Two empty titles give a plain label and value layout.
  auto view = ui.Table({"", ""});
  for (const auto& row : rows) view->Add(row);
  view->Print();
}

// An absent text defers to the string overload, so absent and empty both give "-".
std::string OrDash(const std::optional<std::string>& text) { return text ? OrDash(*text) : "-"; }
std::string OrDash(const std::string& text) { return text.empty() ? "-" : text; }
std::string ResourceGroupCell(const std::optional<api::ResourceGroupReference>& group) {
  return std::string(GroupNameOrIDView(group));
}
std::string_view OrDashView(const std::optional<std::string>& text) {
  // The view points into the optional's own string, so that optional must outlive the view.
  return text && !text->empty() ? std::string_view(*text) : "-";
}
std::string_view OrDashView(const std::string& text) { return text.empty() ? "-" : std::string_view(text); }

std::string_view NameOrIDView(const std::optional<api::ResourceReference>& ref) {
  if (!ref) return "-";
  // An empty name falls back to the ID, and an empty ID then gives "-".
  return OrDashView(ref->Name.empty() ? ref->ID : ref->Name);
}

std::string_view GroupNameOrIDView(const std::optional<api::ResourceGroupReference>& group) {
  if (!group) return "-";
  // The name is used as it is; only the optional ID goes through the dash fallback.
  return group->Name.empty() ? OrDashView(group->ID) : std::string_view(group->Name);
}

std::string_view DecimalText::Of(int64_t n) {
  // 24 characters are enough for any int64_t, including the sign of the smallest value. Each call
  // overwrites the buffer, so it ends the view returned by the previous call.
  auto end = std::to_chars(text_, text_ + sizeof text_, n).ptr;
  return std::string_view(text_, static_cast<size_t>(end - text_));
}

namespace {

// The number of writer threads is capped at this, however many processors are usable.
constexpr size_t kMostThreads = 8;

// The blocks of a list that several threads write: block b goes to thread b % threads,
// which writes it into one of its two texts once the text it wrote there before is out;
// the caller sends the texts out in block order. The threads are those that could start.
class ListBlocks {
 public:
  // blocks_ is items divided by block, rounded up: 100 items in blocks of 32 give 4 blocks, the
  // last holding 4. block must not be zero. Each planned thread gets two text slots.
  ListBlocks(const api::Codec& list, const void* value, size_t threads, size_t block)
      : list_(list),
        value_(value),
        items_(list.size(value)),
        block_(block),
        blocks_((items_ + block - 1) / block),
        threads_(threads),
        texts_(2 * threads) {}

  // Setting stop_ wakes workers that wait for the start or for a free slot so they return; only
  // then are they joined. This covers the case where WriteTo throws midway.
  ~ListBlocks() {
    {
      std::lock_guard lock(mu_);
      stop_ = true;
    }
    changed_.notify_all();
    for (std::thread& t : workers_) t.join();
  }

  // Whether the list was written: not when no thread could start.
  bool WriteTo(io::Writer& out, const StartThread& start) {
    for (size_t t = 0; t < threads_; t++) {
      // Stops at the first thread that cannot start, so the running workers are always numbered 0
      // to k-1.
      std::optional<std::thread> worker = TryStartThread(start, [this, t] { Work(t); });
      if (!worker) break;  // a limit on threads or memory: those that run take every block
      workers_.push_back(std::move(*worker));
    }
    {
      std::lock_guard lock(mu_);
      // The real thread count is fixed under the lock before started_ is set. Workers read it only
      // after started_, and TextOf needs the final count to map blocks to slots.
      threads_ = workers_.size();
      started_ = true;
    }
    changed_.notify_all();
    // With no running worker nothing has been written, so the caller can write the whole list
    // itself.
    if (threads_ == 0) return false;
    out.Write("[");
    for (size_t b = 0; b < blocks_; b++) {
      Text& text = TextOf(b);
      {
        std::unique_lock lock(mu_);
        // Waits for this block's text, or for any worker's failure. A failure is rethrown on this
        // thread, and the destructor then stops and joins the rest.
        changed_.wait(lock, [&] { return text.ready || failure_; });
        if (failure_) std::rethrow_exception(failure_);
      }
      // The write is done outside the lock; the block's worker does not touch a slot while its
      // ready flag is set.
      out.Write(text.json.str());
      {
        std::lock_guard lock(mu_);
        // Freeing the slot lets its worker write the block two rounds later. With 3 threads,
        // blocks 0 and 6 share text 0 of thread 0, and block 3 uses its text 1.
        text.ready = false;
      }
      changed_.notify_all();
    }
    // A fresh writer closes the array. ContinueArray tells it whether any block came before.
    json::Writer end(4, true, out);
    end.ContinueArray(blocks_ > 0).EndArray();
    end.Flush();
    return true;
  }

 private:
  struct Text {
    io::StringWriter json;
    bool ready = false;  // written, and not out yet
  };
  // Text 0 or 1 of the block's thread, in turn.
  Text& TextOf(size_t b) { return texts_[2 * (b % threads_) + (b / threads_) % 2]; }

  void Work(size_t thread) {
    {
      std::unique_lock lock(mu_);
      // No worker reads threads_ until WriteTo has fixed it.
      changed_.wait(lock, [&] { return started_ || stop_; });
      if (stop_ || thread >= threads_) return;
    }
    try {
      // Worker t writes blocks t, t + threads_, t + 2·threads_, and so on.
      for (size_t b = thread; b < blocks_; b += threads_) {
        Text& text = TextOf(b);
        {
          std::unique_lock lock(mu_);
          // Waits until the slot's previous text has gone out, so at most two of this worker's
          // blocks are pending at a time.
          changed_.wait(lock, [&] { return !text.ready || stop_; });
          if (stop_) return;
        }
        Write(b, text.json);
        {
          std::lock_guard lock(mu_);
          text.ready = true;
        }
        changed_.notify_all();
      }
    } catch (...) {
      {
        std::lock_guard lock(mu_);
        // The exception is kept for the writing thread, and this worker stops. If several workers
        // fail, the last one stored is rethrown.
        failure_ = std::current_exception();
      }
      changed_.notify_all();
    }
  }

  // The items of block b as the list's one writer writes them.
  void Write(size_t b, io::StringWriter& into) {
    into.clear();
    json::Writer w(4, true, into);
    // Only block 0 starts the array's first item; later blocks continue after the items written
    // before them.
    w.ContinueArray(b > 0);
    // The last block may be short: with 100 items and blocks of 32, block 3 covers items 96 to 99.
    const size_t end = std::min(items_, (b + 1) * block_);
    for (size_t i = b * block_; i < end; i++)
      api::EncodeWith(*list_.inner, list_.item(const_cast<void*>(value_), i), w);
    w.Flush();
  }

  // The codec and the list value are borrowed and must outlive the ListBlocks.
  const api::Codec& list_;
  const void* value_;
  const size_t items_, block_, blocks_;
  size_t threads_;  // those that run, once started_
  std::vector<Text> texts_;
  std::mutex mu_;
  std::condition_variable changed_;
  bool stop_ = false;
  bool started_ = false;  // threads_ holds the threads that run
  std::exception_ptr failure_;
  std::vector<std::thread> workers_;  // last: they end before what they use
};

}  // namespace

void WriteListJSON(const api::Codec& list, const void* value, io::Writer& out, size_t threads, size_t block,
                   const StartThread& start) {
  // The temporary's destructor joins every worker before the fallback starts. An exception from a
  // worker propagates out of this function.
  if (ListBlocks(list, value, threads, block).WriteTo(out, start)) return;
  // Reached only when no thread could start: the calling thread encodes the whole list.
  json::Writer w(4, true, out);
  api::EncodeWith(list, value, w);
  w.Flush();
}

Result<void> WriteRecordJSONWith(const api::Codec& codec, const void* value, sdk::terminal::UI& ui) {
  // A long list is written by several threads, so that its text costs little more than
  // its output.
  if (codec.kind == api::Kind::kList) {
    // For example, 4 usable processors and 200 items give 4 threads and 7 blocks of 32.
    const size_t threads = std::min<size_t>(platform::UsableProcessors(), kMostThreads);
    // Threads are used only with at least two of them and at least four blocks' worth of items
    // (128). Shorter lists go through the single writer below.
    if (threads > 1 && codec.size(value) >= 4 * kListBlockItems) {
      WriteListJSON(codec, value, ui.Writer(), threads, kListBlockItems);
      return {};
    }
  }
  json::Writer w(4, true, ui.Writer());
  api::EncodeWith(codec, value, w);
  w.Flush();
  return {};
}

std::string PrintIDAndName(const std::string& id, const std::string& name) {
  if (id.empty()) return "-";
  if (name.empty()) return id;
  // Both parts are present, so they are shown as a one-row table of ID and name.
  return TableText({Titles().ID, Titles().Name}, {{id, name}});
}

std::string PrintIDAndNameRef(const std::optional<std::string>& id, const std::optional<std::string>& name) {
  // An absent part becomes "-", which is not empty. So an absent name gives a table with "-" as
  // the name, not the ID alone, and an absent ID gives a table with "-" as the ID.
  return PrintIDAndName(id.value_or("-"), name.value_or("-"));
}

std::string PrintResourceGroupReference(const std::optional<api::ResourceGroupReference>& ref) {
  // An absent group ID becomes "", so it prints as "-".
  return ref ? PrintIDAndName(ref->ID.value_or(""), ref->Name) : "-";
}
std::string PrintResourceReference(const std::optional<api::ResourceReference>& ref) {
  return ref ? PrintIDAndName(ref->ID, ref->Name) : "-";
}
std::string PrintReoutingTableReference(const std::optional<models::RoutingTableReference>& ref) {
  // Both parts default to "", so an absent name shows the ID alone, unlike subnet and VPC
  // references.
  return ref ? PrintIDAndName(ref->ID.value_or(""), ref->Name.value_or("")) : "-";
}
std::string PrintSubnetReference(const std::optional<models::SubnetReference>& ref) {
  return ref ? PrintIDAndNameRef(ref->ID, ref->Name) : "-";
}
std::string PrintVPCReference(const std::optional<models::VPCReference>& ref) {
  return ref ? PrintIDAndNameRef(ref->ID, ref->Name) : "-";
}

// Each of these instantiates the shared template for its reference type.
std::string PrintSubnetReferences(const RecordList<models::SubnetReference>& refs) { return PrintReferences(refs); }
std::string PrintSecurityGroupTargetReferences(const RecordList<models::SecurityGroupReference>& refs) {
  return PrintReferences(refs);
}
std::string PrintPoolReferences(const RecordList<models::LoadBalancerPoolReference>& refs) {
  return PrintReferences(refs);
}

std::string GetInstanceIDFromNICHref(std::string_view h) { return Between(h, "instances/", "/network_interfaces"); }
std::string GetBareMetalServerIDFromNICHref(std::string_view h) {
  return Between(h, "bare_metal_servers/", "/network_interfaces");
}
std::string GetInstanceIDFromDiskHref(std::string_view h) { return Between(h, "instances/", "/disks"); }
std::string GetSubnetIDFromReservedIPHref(std::string_view h) { return Between(h, "subnets/", "/reserved_ips"); }
// For example, "/v1/load_balancers/lb1/pools/p1" gives "lb1".
std::string GetLBIDFromPoolHref(std::string_view h) { return Between(h, "load_balancers/", "/pools"); }

}  // namespace qv::commands::common

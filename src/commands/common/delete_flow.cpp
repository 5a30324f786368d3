/*
 * Runs the delete flow: DeleteResources reads the output format and the inputs, splits them into
 * parent IDs and the IDs to delete, and asks once unless -f or JSON output is given. It then
 * deletes either in sequence, waiting on the parent between deletions, or on worker threads,
 * keeping one DeleteResult per ID in ID order. The results become messages or a JSON array.
 * NewDeleteParams builds the message callbacks from a copy of the DeleteTexts, so the texts
 * outlive the caller's struct.
 */
#include "commands/common/delete_flow.hpp"

#include <algorithm>

#include "api/client/api_client.hpp"
#include "api/client/operation.hpp"
#include "api/records/errors.hpp"
#include "commands/common/display.hpp"
#include "commands/common/params.hpp"
#include "commands/common/workers.hpp"
#include "plugin/cli/cli.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "plugin/i18n/i18n.hpp"
#include "plugin/utils/utils.hpp"
#include "sdk/terminal/ui.hpp"
#include "support/json.hpp"

namespace qv::commands::common {

namespace {

using plugin::TranslateText;
using plugin::definitions::Join;

DeleteResult DeleteOne(const DeleteParams& p, std::vector<std::string> ids) {
  DeleteResult slot;
  // The vector holds the parent IDs followed by the resource's own ID, so its last element is the
  // ID recorded.
  slot.ID = ids.back();
  auto r = p.DeleteFunc(ids);
  slot.Result = r.has_value();
  if (!r) slot.Error = r.error();
  return slot;
}

// Each call copies the parents, so concurrent deletions never share a vector; parents {"vpc-1"}
// and id "sub-2" give {"vpc-1","sub-2"}.
std::vector<std::string> With(std::vector<std::string> parents, const std::string& id) {
  parents.push_back(id);
  return parents;
}

// One ID after another, waiting between two for the parent to settle. A failed wait
// is reported here and ends the flow.
Result<std::vector<DeleteResult>> DeleteInSequence(const DeleteParams& p, const std::vector<std::string>& parents,
                                                   const std::vector<std::string>& ids) {
  std::vector<DeleteResult> slots;
  for (size_t i = 0; i < ids.size(); ++i) {
    slots.push_back(DeleteOne(p, With(parents, ids[i])));
    // No wait without a wait function, without parents, or after the last ID: with three IDs it
    // waits after the first and second only, even when a deletion failed.
    if (!p.WaitResourceStatusFunc || parents.empty() || i + 1 == ids.size()) continue;
    if (auto w = p.WaitResourceStatusFunc(parents); !w) {
      std::string text = w.error().Message() == "Timeout"
                             ? TranslateText("Fail to wait for the resource to be active, abort to execute.")
                             : TranslateText("Caught error while waiting for resource to be active: {{.Error}}",
                                             {{"Error", w.error().Message()}});
      // Returning here drops the results gathered so far, so no summary of earlier deletions is
      // printed.
      return std::unexpected(plugin::FailWithError(text, *p.UI));
    }
  }
  return slots;
}

// At most kMaxWorkers deletions at a time; the results keep ID order. Where fewer
// threads can be started, those that run take every ID all the same.
std::vector<DeleteResult> DeleteAtOnce(const DeleteParams& p, const std::vector<std::string>& parents,
                                       const std::vector<std::string>& ids) {
  // Presized so each worker writes only its own index; nothing reallocates during the concurrent
  // writes.
  std::vector<DeleteResult> slots(ids.size());
  RunOnWorkers(ids.size(), [&](size_t i) { slots[i] = DeleteOne(p, With(parents, ids[i])); });
  return slots;
}

// The error as the record it is: an API error reply, a reply no reader understood (a
// listed status's too), or a wrapped error; any other kind has no members to show.
void WriteErrorRecord(const Error& e, json::Writer& w) {
  const ErrorBase* base = &e.Base();
  auto unread = [&w](int status, const std::string& body) {
    w.BeginObject().Key("StatusCode").Int(status).Key("Message").String(body).EndObject();
  };
  if (auto* listed = dynamic_cast<const api::ListedError*>(base)) {
    // A listed error with a raw body is written like a server error, as {"StatusCode","Message"};
    // otherwise its decoded payload goes under "Payload".
    if (listed->Body) return unread(listed->StatusCode, *listed->Body);
    w.BeginObject().Key("Payload");
    api::Encode(listed->Payload, w);
    w.EndObject();
  } else if (auto* container = dynamic_cast<const api::ErrorContainer*>(base)) {
    api::Encode(*container, w);
  } else if (auto* server = dynamic_cast<const api::ServerError*>(base)) {
    unread(server->StatusCode, server->RawMessage);
  } else if (auto* wrap = dynamic_cast<const api::ErrorWrap*>(base)) {
    w.BeginObject().Key("StatusCode").Int(wrap->StatusCode).Key("RawError");
    // A wrapped error nests its inner error's record under "RawError", recursing through any depth
    // of wrapping.
    WriteErrorRecord(wrap->RawError, w);
    w.EndObject();
  } else {
    w.BeginObject().EndObject();
  }
}

Result<void> WriteResults(const std::vector<DeleteResult>& slots, sdk::terminal::UI& ui) {
  json::Writer w;
  w.BeginArray();
  for (const DeleteResult& s : slots) {
    // Each element is {"id","result","Error"}, with "Error" null for a successful deletion.
    w.BeginObject().Key("id").String(s.ID).Key("result").Bool(s.Result).Key("Error");
    if (s.Error)
      WriteErrorRecord(*s.Error, w);
    else
      w.Null();
    w.EndObject();
  }
  w.EndArray();
  return plugin::WriteJSONText(w.str(), ui);
}

Result<void> Summarise(const DeleteParams& p, const std::vector<DeleteResult>& slots) {
  std::vector<std::string> deleted, failed, errors;
  for (const DeleteResult& s : slots) {
    if (s.Error) {
      failed.push_back(s.ID);
      errors.push_back(plugin::AdjustErrorMsg(*s.Error));
    } else {
      deleted.push_back(s.ID);
    }
  }
  if (!deleted.empty()) {
    p.UI->Ok();
    // One deletion uses the single-ID text; {"a","b"} uses the plural text with "a, b".
    p.UI->Print(deleted.size() == 1 ? p.SDeletedMsg(deleted.front()) : p.MDeletedMsg(Join(deleted, ", ")));
  }
  if (failed.empty()) return {};
  p.UI->Failed(p.FailedMsg(Join(failed, ", ")));
  // Successes are printed before failures, and the adjusted error messages, one per line, become
  // the returned error.
  return std::unexpected(plugin::FailWithError(Join(errors, "\n"), *p.UI));
}

// The parent IDs under the fields the texts name for them.
plugin::Fields ParentFields(const DeleteTexts& t, const std::vector<std::string>& parents) {
  plugin::Fields fields = plugin::Fields::object();
  // Bounded by both lengths, and a null name skips its parent: names {"VPC", nullptr} with parents
  // {"v1","x"} fill only VPC.
  for (size_t i = 0; i < t.parent_fields.size() && i < parents.size(); ++i)
    if (t.parent_fields[i]) fields[t.parent_fields[i]] = parents[i];
  return fields;
}

}  // namespace

DeleteParams NewDeleteParams(plugin::cli::InvocationContext& ctx, sdk::terminal::UI& ui,
                             sdk::context::PluginContext& context, sdk::config::ReadWriter& config,
                             const DeleteTexts& texts) {
  DeleteParams p;
  p.Context = &context;
  p.CoreConfig = &config;
  p.CliContext = &ctx;
  p.UI = &ui;
  p.ConfirmMsg = [t = texts](const std::vector<std::string>& parents, const std::string& ids) {
    plugin::Fields fields = ParentFields(t, parents);
    fields[t.confirm_id_field ? t.confirm_id_field : t.id_field] = ids;
    return TranslateText(t.confirm, fields);
  };
  // Captures the context and config by reference, so both must outlive the returned parameters.
  p.DeletingMsg = [t = texts, &context, &config](const std::vector<std::string>& parents, const std::string& ids) {
    plugin::Fields values = ParentFields(t, parents);
    if (!t.plain_ids) values[t.id_field] = ids;
    plugin::Fields fields = ProgressFields(context, config, false, values);
    // With plain_ids the IDs are added after ProgressFields, so they bypass it and stay
    // uncoloured.
    if (t.plain_ids) fields[t.id_field] = ids;
    return TranslateText(t.deleting, fields);
  };
  p.SDeletedMsg = [t = texts](const std::string& id) { return TranslateText(t.deleted, {{t.deleted_field, id}}); };
  p.MDeletedMsg = [t = texts](const std::string& ids) { return TranslateText(t.deleted_many, {{"IDs", ids}}); };
  p.FailedMsg = [t = texts](const std::string& ids) { return TranslateText(t.failed, {{"IDs", ids}}); };
  return p;
}

Result<void> DeleteResources(DeleteParams& p) {
  plugin::cli::InvocationContext& ctx = *p.CliContext;
  auto format = plugin::definitions::CheckOutputFormat(ctx, *p.UI);
  if (!format) return Fail(format.error());
  bool json_output = *format == "JSON";
  auto inputs = p.GetIDs(ctx);
  if (!inputs) return Fail(inputs.error());

  std::vector<std::string> parents, ids;
  // Every input but the last gives its first value as a parent (empty when it has none); inputs
  // {{"vpc-1"},{"a","b"}} give parents {"vpc-1"} and ids {"a","b"}.
  for (size_t i = 0; i < inputs->size(); ++i) {
    const auto& values = (*inputs)[i];
    if (i + 1 == inputs->size())
      ids = values;
    else
      parents.push_back(values.empty() ? std::string() : values.front());
  }
  std::string all = Join(ids, ", ");

  // JSON output never asks, so a JSON run always deletes without confirmation.
  if (!ctx.IsSet("f") && !json_output) {
    auto yes = p.UI->Confirm(p.ConfirmMsg(parents, all));
    // A failed question ends with exit status 1 and the question's error message.
    if (!yes) return Fail(plugin::cli::ExitCodeError(yes.error().Message(), 1));
    if (!*yes) {
      p.UI->Print(TranslateText("Aborted."));
      return {};
    }
  }
  p.UI->Verbose(p.DeletingMsg(parents, all));

  std::vector<DeleteResult> slots;
  if (p.IsSequential) {
    auto done = DeleteInSequence(p, parents, ids);
    if (!done) return Fail(done.error());
    slots = std::move(*done);
  } else {
    // Concurrent mode never stops early: every ID is tried whatever the others' outcome.
    slots = DeleteAtOnce(p, parents, ids);
  }

  if (!json_output) return Summarise(p, slots);
  if (auto r = WriteResults(slots, *p.UI); !r) return r;
  // The failures are already in the JSON list, so only exit status 1 with an empty message is
  // returned.
  for (const DeleteResult& s : slots)
    if (s.Error) return Fail(plugin::cli::ExitCodeError("", 1));
  return {};
}

}  // namespace qv::commands::common

/*
 * Shared output and failure reporting for commands. JSON values are checked for non-finite
 * numbers, then written through json::Writer indented by four. Encoding failures and other errors
 * go through FailWithError, which traces the message, prints FAILED through the UI and yields exit
 * status 1. PromptDelete turns a declined confirmation into status 2.
 */
#include <cmath>

#include "plugin/cli/cli.hpp"
#include "plugin/i18n/i18n.hpp"
#include "plugin/utils/utils.hpp"
#include "sdk/terminal/color.hpp"
#include "sdk/terminal/ui.hpp"
#include "sdk/trace/trace.hpp"

namespace qv::plugin {

namespace {

// Non-finite numbers have no JSON form; they fail rather than turn into null.
template <class V>
Result<void> CheckEncodable(const V& v) {
  // The check recurses, so a NaN nested at any depth in an array or object fails the whole write
  // before anything reaches the output.
  if (v.is_number_float() && !std::isfinite(v.template get<double>()))
    return Fail("json: unsupported value: " + std::string(std::isnan(v.template get<double>()) ? "NaN" : "+Inf"));
  if (v.is_structured())
    for (const auto& child : v)
      if (auto ok = CheckEncodable(child); !ok) return ok;
  return {};
}

Result<void> FailEncoding(const Error& err, sdk::terminal::UI& ui) {
  std::string text = "Unable to unmarshal JSON response:\n";
  // The trace gets the untranslated prefix, while the user sees the translated one.
  sdk::trace::TraceLogger()->Println({text, err.Message()});
  return std::unexpected(FailWithError(TranslateText("Unable to unmarshal JSON response:\n") + err.Message(), ui));
}

template <class V>
Result<void> WriteValue(const V& value, sdk::terminal::UI& ui) {
  if (auto ok = CheckEncodable(value); !ok) return FailEncoding(ok.error(), ui);
  json::Writer w(4);
  w.Write(value);
  ui.Writer() << w.str();
  return {};
}

}  // namespace

Error FailWithError(std::string_view message, sdk::terminal::UI& ui) {
  sdk::trace::TraceLogger()->Println({TranslateText("Failing with error: "), message});
  ui.Failed(message);
  return cli::ExitCodeError("", 1);
}

Result<void> WriteJSON(const json::Value& value, sdk::terminal::UI& ui) { return WriteValue(value, ui); }
Result<void> WriteJSON(const json::OrderedValue& value, sdk::terminal::UI& ui) { return WriteValue(value, ui); }

Result<void> WriteJSONText(std::string_view json_text, sdk::terminal::UI& ui) {
  json::Writer w(4);
  if (auto ok = w.Raw(json_text); !ok) return FailEncoding(ok.error(), ui);
  ui.Writer() << w.str();
  return {};
}

Result<void> PromptDelete(const cli::InvocationContext& ctx, std::string_view question, sdk::terminal::UI& ui) {
  // With -f set, no question is asked and the caller goes on.
  if (ctx.IsSet("f")) return {};
  auto yes = ui.Confirm(question);
  if (!yes) return std::unexpected(FailGotError(yes.error(), ui));
  if (!*yes) {
    ui.Print(sdk::terminal::FailureColor(TranslateText("Aborted.")));
    // Status 2 tells a declined prompt apart from a failure, which FailWithError reports with
    // status 1.
    return Fail(cli::ExitCodeError("", 2));
  }
  return {};
}

}  // namespace qv::plugin

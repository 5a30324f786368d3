/*
 * Declares the JSON key table of each error record and turns a parsed error reply into translated
 * text. Error::Text renders one error as a few lines, and ErrorContainer::Message stacks the text
 * of every error above the trace ID, so a caller needs only the container.
 */
#include "models/errors.hpp"

#include "plugin/i18n/i18n.hpp"

namespace qv::models {

using enum api::Holding;
using plugin::TranslateText;

const api::RecordInfo& ErrorTarget::Info() {
  static const api::Field fields[] = {
      {"name", &ErrorTarget::Name, kRequired},
      {"type", &ErrorTarget::Type, kRequired},
      {"value", &ErrorTarget::Value, kOmitEmpty},
  };
  static const api::RecordInfo info{"ErrorTarget", fields};
  return info;
}

const api::RecordInfo& Error::Info() {
  static const api::Field fields[] = {
      {"code", &Error::Code, kRequired},
      {"message", &Error::Message, kRequired},
      {"more_info", &Error::MoreInfo, kOmitEmpty},
      {"target", &Error::Target, kOmitAbsent},
  };
  static const api::RecordInfo info{"Error", fields};
  return info;
}

const api::RecordInfo& ErrorContainer::Info() {
  static const api::Field fields[] = {
      {"errors", &ErrorContainer::Errors, kRequired},
      {"trace", &ErrorContainer::Trace, kRequired},
  };
  static const api::RecordInfo info{"ErrorContainer", fields};
  return info;
}

// Adds one line per part that is set, with a newline between lines and none at the end; with the
// untranslated templates, a code of "x" and a message of "y" give "Error code: x", a newline, then
// "Error message: y".
std::string Error::Text() const {
  std::string out;
  auto line = [&out](std::string text) {
    if (!out.empty()) out += "\n";
    out += text;
  };
  if (Code && !Code->empty()) line(TranslateText("Error code: {{.ErrorCode}}", {{"ErrorCode", *Code}}));
  if (Message && !Message->empty()) line(TranslateText("Error message: {{.Msg}}", {{"Msg", *Message}}));
  // The target line needs only a name, and a missing type shows as empty; the value line below is
  // checked on its own, so it can appear without a name line.
  if (Target && Target->Name)
    line(TranslateText("Error target name: {{.TargetName}}, type: {{.TargetField}}",
                       {{"TargetName", *Target->Name}, {"TargetField", Target->Type.value_or("")}}));
  if (Target && !Target->Value.empty())
    line(TranslateText("Error target value: {{.TargetValue}}", {{"TargetValue", Target->Value}}));
  if (!MoreInfo.empty()) line(TranslateText("More information: {{.MoreInfo}}", {{"MoreInfo", MoreInfo}}));
  return out;
}

std::string ErrorContainer::Message() const {
  std::string joined;
  if (Errors)
    for (const auto& e : *Errors)
      if (e) joined += e->Text() + "\n";
  // Each present error adds a newline after its text, so the trace ID starts a fresh line; with no
  // errors the result is only the trace line, and a missing trace leaves the ID empty.
  return TranslateText("{{.Msg}}Trace ID: {{.TraceId}}", {{"Msg", joined}, {"TraceId", Trace.value_or("")}}) + "\n";
}

}  // namespace qv::models

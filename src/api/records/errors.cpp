#include "api/records/errors.hpp"

#include "api/client/paging.hpp"
#include "plugin/i18n/i18n.hpp"
#include "support/text.hpp"

namespace qv::api {

using enum Holding;
using plugin::TranslateText;

const RecordInfo& ErrorTarget::Info() {
  static const Field fields[] = {
      {"name", &ErrorTarget::Name, kRequired},
      {"type", &ErrorTarget::Type, kRequired},
      {"value", &ErrorTarget::Value, kOmitEmpty},
  };
  static const RecordInfo info{"ErrorTarget", fields};
  return info;
}

const RecordInfo& ErrorItem::Info() {
  static const Field fields[] = {
      {"code", &ErrorItem::Code, kRequired},
      {"message", &ErrorItem::Message, kRequired},
      {"more_info", &ErrorItem::MoreInfo, kOmitEmpty},
      {"target", &ErrorItem::Target, kOmitAbsent},
  };
  static const RecordInfo info{"Error", fields};
  return info;
}

const RecordInfo& ErrorContainer::Info() {
  static const Field fields[] = {
      {"errors", &ErrorContainer::Errors, kRequired},
      {"trace", &ErrorContainer::Trace, kRequired},
  };
  static const RecordInfo info{"ErrorContainer", fields};
  return info;
}

// Every value comes from the server: cut to a readable length and kept on its line, its
// control characters escaped, as a page link is shown (a line feed of its own would let
// a server print a line that looks like qv's).
std::string ErrorItem::Text() const {
  std::string out;
  auto line = [&out](std::string text) {
    if (!out.empty()) out += "\n";
    out += text;
  };
  if (Code && !Code->empty()) line(TranslateText("Error code: {{.ErrorCode}}", {{"ErrorCode", ShownLinkText(*Code)}}));
  if (Message && !Message->empty()) line(TranslateText("Error message: {{.Msg}}", {{"Msg", ShownLinkText(*Message)}}));
  if (Target && Target->Name)
    line(TranslateText(
        "Error target name: {{.TargetName}}, type: {{.TargetField}}",
        {{"TargetName", ShownLinkText(*Target->Name)}, {"TargetField", ShownLinkText(Target->Type.value_or(""))}}));
  if (Target && !Target->Value.empty())
    line(TranslateText("Error target value: {{.TargetValue}}", {{"TargetValue", ShownLinkText(Target->Value)}}));
  if (!MoreInfo.empty())
    line(TranslateText("More information: {{.MoreInfo}}", {{"MoreInfo", ShownLinkText(MoreInfo)}}));
  return out;
}

std::string ErrorContainer::Message() const {
  std::string joined;
  if (Errors)
    for (const auto& e : *Errors)
      if (e) joined += e->Text() + "\n";
  // However many errors the reply lists, the trace ID stays in view.
  if (joined.size() > kReadableLength) joined = CutText(joined) + "\n";
  return TranslateText("{{.Msg}}Trace ID: {{.TraceId}}",
                       {{"Msg", joined}, {"TraceId", ShownLinkText(Trace.value_or(""))}}) +
         "\n";
}

}  // namespace qv::api

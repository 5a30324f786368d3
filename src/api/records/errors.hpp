// The error reply of the regional API and the health state it shares across families.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "api/records/record.hpp"
#include "support/error.hpp"

namespace qv::api {

// The part of the request an error is about.
struct ErrorTarget {
  std::optional<std::string> Name;
  std::optional<std::string> Type;
  std::string Value;
  static const RecordInfo& Info();
};

// One error of an error reply; the API calls it Error, a name qv::Error holds here.
struct ErrorItem {
  std::optional<std::string> Code;
  std::optional<std::string> Message;
  std::string MoreInfo;
  std::optional<ErrorTarget> Target;
  static const RecordInfo& Info();

  // Up to five translated lines: code, message, target, target value, more information.
  std::string Text() const;
};

// The error reply, and itself the error of the failed operation.
struct ErrorContainer : ErrorBase {
  std::optional<std::vector<std::optional<ErrorItem>>> Errors;
  std::optional<std::string> Trace;
  static const RecordInfo& Info();

  // The errors' texts, each ended by a line break, then the trace line and a line break.
  std::string Message() const override;
};

}  // namespace qv::api

// The diagnostic trace: a process-wide printer that discards, writes to standard
// error or appends to a file, and the masking of secrets in what it shows.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "support/error.hpp"
#include "support/gofmt.hpp"

namespace qv::sdk::trace {

// Trace output. Each call writes one record (a line break is added when the text lacks
// one); records of concurrent callers never interleave. The format of Printf is always a
// literal of the code: texts from servers or users go in as values.
class Printer {
 public:
  virtual ~Printer() = default;
  // Values side by side; a blank between two neighbours only when neither is a text.
  void Print(std::initializer_list<FmtArg> values);
  void Printf(std::string_view format, std::initializer_list<FmtArg> values = {});
  // Values separated by blanks.
  void Println(std::initializer_list<FmtArg> values);

  // Writes one record as it is.
  virtual void Write(std::string_view record) = 0;
  // True when everything is dropped, so callers may skip building what they would print.
  virtual bool Discards() const { return false; }
};

class PrinterCloser : public Printer {
 public:
  virtual Result<void> Close() = 0;
};

// Drops everything.
class NullLogger : public Printer {
 public:
  void Write(std::string_view) override {}
  bool Discards() const override { return true; }
};

// The printer chosen by a trace setting: "" or "false" (any letter case) discards,
// "true" (any letter case) writes to standard error, anything else is a file path
// (letter case kept) that NewFileLogger opens.
std::shared_ptr<Printer> NewLogger(std::string_view setting);

// Appends to the file, which is opened at the first record (so a run that traces
// nothing leaves no file), created with mode 0600 and never through a symbolic link.
// When it cannot be opened the printer writes to standard error instead, after a
// message there saying why.
std::shared_ptr<PrinterCloser> NewFileLogger(const std::string& path);

// The process-wide trace printer; a NullLogger until SetTraceLogger is called.
// Set it during start-up, before background tasks run.
std::shared_ptr<Printer> TraceLogger();
void SetTraceLogger(std::shared_ptr<Printer> printer);

// The text with secrets replaced by "[PRIVATE DATA HIDDEN]": the values of the header
// lines whose name (in any letter case) begins with X-Auth or holds authorization,
// authenticate, cookie, token, api-key, apikey, secret, password or passcode; form and
// query values whose key ends in password, token, apikey or passcode; JSON string
// members whose key holds password, token, apikey or passcode with no '_' after the
// word; and form, query and JSON string values whose key contains secret, psk,
// passphrase, private_key, access_token, api_key, api-key or authorization;
// and JSON strings that are web socket URLs (console addresses).
std::string Sanitize(std::string_view text);

inline constexpr std::string_view kPrivateDataHidden = "[PRIVATE DATA HIDDEN]";

}  // namespace qv::sdk::trace

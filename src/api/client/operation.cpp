#include "api/client/operation.hpp"

#include <cctype>

#include "api/client/api_client.hpp"
#include "api/client/paging.hpp"
#include "plugin/generation/generation.hpp"
#include "support/gofmt.hpp"
#include "support/text.hpp"

namespace qv::api {

namespace http = sdk::http;

namespace {

using op::ParamRow;
using op::Place;
using op::Reply;
using op::StatusRow;
using op::Value;

template <class T>
const T& Get(const ParamRow& row, const void* params) {
  return *static_cast<const T*>(row.at(params));
}

std::string_view ReasonWord(int code) {
  switch (code) {
    case 400:
      return "BadRequest";
    case 403:
      return "Forbidden";
    case 404:
      return "NotFound";
    case 406:
      return "NotAcceptable";
    case 409:
      return "Conflict";
    default:
      return "";
  }
}

// A body of blanks only is as good as none: the decoder would see just the end of input.
bool IsBlank(std::string_view s) {
  for (char c : s)
    if (!std::isspace(static_cast<unsigned char>(c))) return false;
  return true;
}

template <class List, class Word>
std::string Joined(const List& items, Word word) {
  std::string out;
  for (size_t i = 0; i < items.size(); i++) out += (i ? "," : "") + std::string(word(items[i]));
  return out;
}

template <class T>
std::optional<std::string> Given(const ParamRow& row, const void* params) {
  const auto& v = Get<std::optional<T>>(row, params);
  if (!v) return std::nullopt;
  if constexpr (std::is_same_v<T, bool>)
    return std::string(*v ? "true" : "false");
  else
    return std::to_string(*v);
}

// The text a query or header value sends, or none.
std::optional<std::string> Text(const ParamRow& row, const void* params) {
  switch (row.value) {
    case Value::kText: {
      const auto& v = Get<std::string>(row, params);
      if (v.empty()) return std::nullopt;
      return v;
    }
    case Value::kOptText: {
      const auto& v = Get<std::optional<std::string>>(row, params);
      // A header is sent when given; a query text only when also not empty.
      if (!v || (row.place != Place::kHeader && v->empty())) return std::nullopt;
      return *v;
    }
    case Value::kInt64:
      return std::to_string(Get<int64_t>(row, params));
    case Value::kOptInt32:
      return Given<int32_t>(row, params);
    case Value::kOptInt64:
      return Given<int64_t>(row, params);
    case Value::kOptBool:
      return Given<bool>(row, params);
    case Value::kBoolList: {
      const auto& v = Get<std::vector<bool>>(row, params);
      if (v.empty()) return std::nullopt;
      return Joined(v, [](bool b) { return b ? "true" : "false"; });
    }
    case Value::kTextList: {
      const auto& v = Get<std::vector<std::string>>(row, params);
      if (v.empty()) return std::nullopt;
      return Joined(v, [](const std::string& s) { return s; });
    }
    case Value::kRecord:
      break;
  }
  return std::nullopt;
}

// "address_prefixes" -> "address prefix".
std::string Singular(std::string word) {
  auto ends = [&](std::string_view tail) { return word.ends_with(tail); };
  if (ends("ies"))
    word.replace(word.size() - 3, 3, "y");
  else if (ends("xes") || ends("sses") || ends("ches"))
    word.resize(word.size() - 2);
  else if (ends("s"))
    word.pop_back();
  return word;
}

// The path value as the user knows it: "/vpcs/{id}" -> "vpc ID", "{vpc_id}" -> "vpc ID",
// "/regions/{name}" -> "region name".
std::string ArgumentName(std::string_view url, std::string_view name) {
  std::string words(name);
  size_t at = url.find("/{" + words + "}");
  if ((name == "id" || name == "name") && at != std::string::npos && at > 0) {
    size_t from = url.rfind('/', at - 1);
    from = from == std::string_view::npos ? 0 : from + 1;
    words = Singular(std::string(url.substr(from, at - from))) + "_" + words;
  }
  for (char& c : words)
    if (c == '_') c = ' ';
  if (words == "id" || words.ends_with(" id")) words.replace(words.size() - 2, 2, "ID");
  return words;
}

class Builder : public RequestBuilder {
 public:
  Builder(const op::Table& table, const Params& base, const void* params)
      : table_(table), base_(base), params_(params) {}

  Result<std::string> PopulatePath(std::string url) const override {
    for (const ParamRow& row : table_.params) {
      if (row.place != Place::kPath) continue;
      if (auto filled = Fill(url, row.name, Get<std::string>(row, params_)); !filled) return Fail(filled.error());
    }
    return url;
  }

  Result<void> PopulateRequest(sdk::rest::Request& req) const override {
    for (const ParamRow& row : table_.params) {
      if (row.place == Place::kPath) continue;
      if (row.place == Place::kBody) {
        const void* body = row.at(params_);
        if (!body) continue;
        const Codec* codec = &row.codec();
        req.Body(
            sdk::rest::BodyEncoder([codec, body] { return Result<std::string>(ToJSONWith(*codec, body, 0, true)); }));
        continue;
      }
      auto value = Text(row, params_);
      if (!value) continue;
      if (row.place == Place::kHeader)
        req.Set(row.name, std::move(*value));
      else
        req.Query(std::string(row.name), std::move(*value));
    }
    req.Query("generation", std::to_string(base_.Generation));
    if (!base_.Version.empty()) req.Query("version", base_.Version);
    return {};
  }

 private:
  // Puts `value` in place of every "{name}" of the URL, as one segment.
  static Result<void> Fill(std::string& url, std::string_view name, const std::string& value) {
    std::string placeholder = "{" + std::string(name) + "}";
    if (url.find(placeholder) == std::string::npos) return {};
    // An empty, "." or ".." segment would change which resource the path names.
    if (value.empty() || value == "." || value == "..")
      return Fail(Sprintf("Invalid value %q for the %s: a path value cannot be empty, \".\" or \"..\"",
                          {value, ArgumentName(url, name)}));
    std::string escaped = EscapeSegment(value);
    for (size_t at = url.find(placeholder); at != std::string::npos; at = url.find(placeholder, at + escaped.size()))
      url.replace(at, placeholder.size(), escaped);
    return {};
  }

  const op::Table& table_;
  const Params& base_;
  const void* params_;
};

class Reader : public ResponseReader {
 public:
  Reader(const op::Table& table, void* result) : table_(table), result_(result) {}

  Result<void> Read(const http::Response& resp) override {
    const StatusRow* row = nullptr;
    for (const StatusRow& s : table_.statuses)
      if (s.reply != Reply::kHeader && s.code == resp.status_code) row = &s;
    if (!row) return Unlisted(resp);
    if (row->reply == Reply::kListed) return Listed(resp, row->code);
    for (const StatusRow& s : table_.statuses)
      if (s.reply == Reply::kHeader)
        *static_cast<std::string*>(s.make(result_)) = http::GetHeader(resp.headers, s.header);
    // The payload is made even for an empty body, so a success always carries one.
    void* member = row->make(result_);
    if (row->reply == Reply::kText) *static_cast<std::string*>(member) = resp.body;
    if (row->reply == Reply::kDecode && !IsBlank(resp.body)) {
      ReplyWatch::Show(row->codec(), resp.body);
      if (auto r = ParseAndDecode(resp.body, row->codec(), member, IllFormedText::kReplaced); !r) return r;
    }
    return {};
  }

 private:
  // A status the operation lists: its record, with the error reply when the body is one
  // (a blank body gives an empty one), else with the body as it came.
  Result<void> Listed(const http::Response& resp, int code) const {
    std::string name = std::string(table_.name) + std::string(ReasonWord(code));
    if (IsBlank(resp.body)) return Fail(ListedError(std::move(name), code, ErrorContainer()));
    if (std::optional<ErrorContainer> reply = ErrorReply(resp.body))
      return Fail(ListedError(std::move(name), code, std::move(*reply)));
    return Fail(ListedError::OfBody(std::move(name), code, resp.body));
  }

  // A status the operation does not list: the error reply when the body is one, else
  // the body as it came.
  static Result<void> Unlisted(const http::Response& resp) {
    if (std::optional<ErrorContainer> reply = ErrorReply(resp.body); reply && !reply->Message().empty())
      return Fail(std::move(*reply));
    return Fail(ServerError(resp.status_code, resp.body));
  }

  // The error reply of a body that is not blank and decodes into one, read the one way
  // for every status.
  static std::optional<ErrorContainer> ErrorReply(std::string_view body) {
    ErrorContainer reply;
    if (IsBlank(body) || !DecodeReply(body, reply)) return std::nullopt;
    return reply;
  }

  const op::Table& table_;
  void* result_;
};

}  // namespace

ListedError::ListedError(std::string name, int status, ErrorContainer payload)
    : Name(std::move(name)), StatusCode(status), Payload(payload), payload_error_(std::move(payload)) {}

ListedError ListedError::OfBody(std::string name, int status, std::string body) {
  ListedError e(std::move(name), status, ErrorContainer());
  e.Body = std::move(body);
  return e;
}

// A body that is no error reply reads as ServerError shows it, after the status line.
std::string ListedError::Message() const { return Body ? CutText(*Body) : Payload.Message(); }

std::string EscapeSegment(std::string_view value) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (char c : value) {
    auto u = static_cast<unsigned char>(c);
    if (std::isalnum(u) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += c;
    } else {
      out += '%';
      out += hex[u >> 4];
      out += hex[u & 15];
    }
  }
  return out;
}

Result<void> op::Run(APIClient& client, const Table& table, Params& base, const void* params, void* result) {
  // The defaults go into the caller's record, where the caller can see what was sent.
  if (base.Generation == 0) base.Generation = plugin::CurrentGeneration;
  if (base.Version.empty()) base.Version = DefaultAPIVersion();
  Builder builder(table, base, params);
  Reader reader(table, result);
  if (auto sent = client.Call(table.method, table.path, builder, &reader); !sent) return Fail(sent.error());
  return {};
}

}  // namespace qv::api

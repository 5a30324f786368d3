#include "api/client/operation.hpp"

#include <cctype>

#include "plugin/generation/generation.hpp"
#include "support/gofmt.hpp"

namespace qv::api {

namespace http = sdk::http;

namespace {

template <class T>
T& At(void* base, size_t offset) {
  return *reinterpret_cast<T*>(static_cast<char*>(base) + offset);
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

class Builder : public RequestBuilder {
 public:
  Builder(const Operation& op, void* params) : op_(op), params_(params) {}

  Result<std::string> PopulatePath(std::string url) const override {
    for (const Param& p : op_.params) {
      if (p.in != In::kPath) continue;
      const std::string& value = At<std::string>(params_, p.offset);
      std::string placeholder = "{" + std::string(p.name) + "}";
      if (url.find(placeholder) == std::string::npos) continue;
      // An empty, "." or ".." segment would change which resource the path names.
      if (value.empty() || value == "." || value == "..")
        return Fail(Sprintf("Invalid value %q for {%s}: a path value cannot be empty, \".\" or \"..\"",
                            {value, std::string(p.name)}));
      std::string escaped = EscapeSegment(value);
      for (size_t at = url.find(placeholder); at != std::string::npos; at = url.find(placeholder, at + escaped.size()))
        url.replace(at, placeholder.size(), escaped);
    }
    return url;
  }

  Result<void> PopulateRequest(sdk::rest::Request& req) const override {
    for (const Param& p : op_.params) {
      if (p.in == In::kPath) continue;
      if (p.in == In::kBody) {
        const void* body = p.body->get(static_cast<const char*>(params_) + p.offset);
        if (!body) continue;
        const Codec* codec = p.body->inner;
        req.Body(
            sdk::rest::BodyEncoder([codec, body] { return Result<std::string>(ToJSONWith(*codec, body, 0, true)); }));
        continue;
      }
      auto value = Text(p);
      if (!value) continue;
      if (p.in == In::kHeader)
        req.Set(p.name, std::move(*value));
      else
        req.Query(std::string(p.name), std::move(*value));
    }
    return {};
  }

 private:
  // The text a query or header parameter sends, or none.
  std::optional<std::string> Text(const Param& p) const {
    switch (p.type) {
      case ParamType::kText: {
        const auto& v = At<std::string>(params_, p.offset);
        if (v.empty()) return std::nullopt;
        return v;
      }
      case ParamType::kOptText: {
        const auto& v = At<std::optional<std::string>>(params_, p.offset);
        // A header is sent when given; a query text only when also not empty.
        if (!v || (p.in != In::kHeader && v->empty())) return std::nullopt;
        return *v;
      }
      case ParamType::kInt64:
        return std::to_string(At<int64_t>(params_, p.offset));
      case ParamType::kOptInt32: {
        const auto& v = At<std::optional<int32_t>>(params_, p.offset);
        if (!v) return std::nullopt;
        return std::to_string(*v);
      }
      case ParamType::kOptInt64: {
        const auto& v = At<std::optional<int64_t>>(params_, p.offset);
        if (!v) return std::nullopt;
        return std::to_string(*v);
      }
      case ParamType::kOptBool: {
        const auto& v = At<std::optional<bool>>(params_, p.offset);
        if (!v) return std::nullopt;
        return std::string(*v ? "true" : "false");
      }
      case ParamType::kBoolList: {
        const auto& v = At<std::vector<bool>>(params_, p.offset);
        if (v.empty()) return std::nullopt;
        std::string out;
        for (size_t i = 0; i < v.size(); i++) out += (i ? "," : "") + std::string(v[i] ? "true" : "false");
        return out;
      }
      case ParamType::kTextList: {
        const auto& v = At<std::vector<std::string>>(params_, p.offset);
        if (v.empty()) return std::nullopt;
        std::string out;
        for (size_t i = 0; i < v.size(); i++) out += (i ? "," : "") + v[i];
        return out;
      }
      case ParamType::kRecord:
        break;
    }
    return std::nullopt;
  }

  const Operation& op_;
  void* params_;
};

class Reader : public ResponseReader {
 public:
  Reader(const Operation& op, std::span<void* const> slots) : op_(op), slots_(slots) {}

  int filled = -1;

  Result<void> Read(const http::Response& resp) override {
    const Status* row = nullptr;
    for (const Status& s : op_.statuses)
      if (s.code == resp.status_code) row = &s;
    if (!row) return Unlisted(resp);
    if (row->slot < 0) {
      models::ErrorContainer payload;
      if (!IsBlank(resp.body))
        if (auto r = DecodeJSON(resp.body, payload); !r) return r;
      std::string name = std::string(op_.name) + std::string(ReasonWord(row->code));
      return Fail(ListedError(std::move(name), row->code, std::move(payload)));
    }
    void* record = slots_[static_cast<size_t>(row->slot)];
    for (const KeptHeader& h : row->headers) At<std::string>(record, h.offset) = http::GetHeader(resp.headers, h.name);
    if (row->text) {
      At<std::optional<std::string>>(record, row->payload_offset) = resp.body;
    } else if (row->payload) {
      // The payload is made even for an empty body, so a success always carries one.
      void* payload = row->payload->emplace(static_cast<char*>(record) + row->payload_offset);
      if (!IsBlank(resp.body))
        if (auto r = ParseAndDecode(resp.body, *row->payload->inner, payload); !r) return r;
    }
    filled = row->slot;
    return {};
  }

 private:
  // A status the operation does not list: the error reply when the body is one, else
  // the body as it came.
  static Result<void> Unlisted(const http::Response& resp) {
    models::ErrorContainer container;
    if (!IsBlank(resp.body) && DecodeJSON(resp.body, container) && !container.Message().empty())
      return Fail(std::move(container));
    return Fail(ServerError(resp.status_code, resp.body));
  }

  const Operation& op_;
  std::span<void* const> slots_;
};

}  // namespace

ListedError::ListedError(std::string name, int status, models::ErrorContainer payload)
    : Name(std::move(name)), StatusCode(status), Payload(payload), payload_error_(std::move(payload)) {}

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

Result<int> Call(APIClient& client, const Operation& op, void* params, std::span<void* const> slots) {
  if (!params) throw FatalError("parameter cannot be nil");
  // The defaults go into the caller's record, where the caller can see what was sent.
  for (const Param& p : op.params) {
    if (p.in == In::kGeneration) {
      auto& g = At<int64_t>(params, p.offset);
      if (g == 0) g = plugin::CurrentGeneration;
    } else if (p.in == In::kVersion) {
      auto& v = At<std::string>(params, p.offset);
      if (v.empty()) v = DefaultAPIVersion();
    }
  }
  Builder builder(op, params);
  Reader reader(op, slots);
  if (auto sent = client.Call(op.method, op.path, builder, &reader); !sent) return Fail(sent.error());
  return reader.filled;
}

Result<AcceptedOrNoContent> CallPair(APIClient& client, const Operation& op, void* params) {
  api::Accepted accepted;
  api::NoContent no_content;
  void* slots[] = {&accepted, &no_content};
  auto filled = Call(client, op, params, slots);
  if (!filled) return Fail(filled.error());
  AcceptedOrNoContent out;
  if (*filled == 0) out.Accepted = accepted;
  if (*filled == 1) out.NoContent = no_content;
  return out;
}

}  // namespace qv::api

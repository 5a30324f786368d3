/*
 * Turns a Request's accumulated parts into the http::Request that Client sends. The URL keeps its
 * own query and gets the added values after it. Header keys are stored in canonical form. One body
 * is chosen by precedence: multipart when files are attached, a URL-encoded form when only fields
 * are, and otherwise the text, JSON value or encoder given to Body. Setters return the Request so
 * calls chain. Nothing is checked until Build, which also validates the method and the final URL.
 */
#include <random>

#include "sdk/rest/rest.hpp"
#include "support/encoding.hpp"
#include "support/gofmt.hpp"

namespace qv::sdk::rest {

namespace {

// Go-style lenient query parsing: pairs that do not decode are left out.
void AppendQuery(std::string_view raw, encoding::Pairs& out) {
  size_t i = 0;
  // The loop runs past the last '&' so the trailing piece is seen; an empty query adds nothing.
  // For "a=1&b" the pairs are ("a","1") and ("b","").
  while (i <= raw.size() && !raw.empty()) {
    size_t amp = raw.find('&', i);
    if (amp == std::string_view::npos) amp = raw.size();
    std::string_view pair = raw.substr(i, amp - i);
    i = amp + 1;
    // A piece containing ';' is dropped whole, as is any pair whose key or value fails to
    // unescape.
    if (pair.empty() || pair.find(';') != std::string_view::npos) continue;
    size_t eq = pair.find('=');
    auto key = encoding::QueryUnescape(pair.substr(0, eq));
    auto value = encoding::QueryUnescape(eq == std::string_view::npos ? "" : pair.substr(eq + 1));
    if (key && value) out.emplace_back(*key, *value);
  }
}

void AppendValues(const Values& values, encoding::Pairs& out) {
  for (const auto& [k, vs] : values)
    for (const auto& v : vs) out.emplace_back(k, v);
}

std::string EscapeQuotes(std::string_view s) {
  std::string out;
  for (char c : s) {
    if (c == '\\' || c == '"') out += '\\';
    out += c;
  }
  return out;
}

std::string RandomBoundary() {
  static const char* hex = "0123456789abcdef";
  std::random_device rd;
  std::string out;
  for (int i = 0; i < 30; i++) {
    // Each of the 30 random bytes gives two hex digits, so the boundary is 60 lowercase hex
    // characters.
    unsigned byte = rd() & 0xff;
    out += hex[byte >> 4];
    out += hex[byte & 0xf];
  }
  return out;
}

void CloseContent(const std::shared_ptr<io::Reader>& content) {
  if (content) content->Close();
}

Result<void> CopyContent(io::Reader* in, std::string& out) {
  if (!in) return Fail("multipart: file has no content");
  char buf[16384];
  // A Read of 0 ends the loop; Failed then tells a read error apart from the end of the content.
  for (size_t n; (n = in->Read(buf, sizeof buf)) > 0;) out.append(buf, n);
  if (in->Failed()) return Fail("multipart: cannot read file content");
  return {};
}

}  // namespace

Request::Request(std::string raw_url) : raw_url_(std::move(raw_url)) {}

Request& Request::Method(std::string method) {
  method_ = std::move(method);
  return *this;
}

Request& Request::Add(std::string_view key, std::string value) {
  header_[http::CanonicalHeaderKey(key)].push_back(std::move(value));
  return *this;
}

Request& Request::Set(std::string_view key, std::string value) {
  header_[http::CanonicalHeaderKey(key)] = {std::move(value)};
  return *this;
}

Request& Request::Query(const std::string& key, std::string value) {
  query_[key].push_back(std::move(value));
  return *this;
}

Request& Request::Field(const std::string& key, std::string value) {
  form_[key].push_back(std::move(value));
  return *this;
}

Request& Request::File(const std::string& field, rest::File file) {
  files_[field].push_back(std::move(file));
  return *this;
}

Request& Request::Body(std::string text) {
  body_ = std::move(text);
  return *this;
}
Request& Request::Body(json::Value value) {
  body_ = std::move(value);
  return *this;
}
Request& Request::Body(json::OrderedValue value) {
  body_ = std::move(value);
  return *this;
}
Request& Request::Body(BodyEncoder encoder) {
  body_ = std::move(encoder);
  return *this;
}

Result<std::string> Request::BuildURL() const {
  // With no added query values the URL is returned as given, unparsed; Build parses it afterwards.
  if (raw_url_.empty() || query_.empty()) return raw_url_;
  auto url = encoding::ParseUrl(raw_url_);
  if (!url) return Fail(url.error());
  encoding::Pairs pairs;
  AppendQuery(url->raw_query, pairs);
  AppendValues(query_, pairs);
  // The merged query is re-encoded as a whole, so existing pairs are escaped anew and pairs that
  // did not decode are left out.
  url->raw_query = encoding::FormEncode(std::move(pairs));
  return url->String();
}

Result<std::string> Request::BuildMultipart(std::string& content_type) const {
  std::string boundary = RandomBoundary();
  std::string body;
  // Each part after the first starts with a CRLF before its delimiter, so the line break ending
  // one part's content belongs to the next delimiter.
  auto begin_part = [&] { body += body.empty() ? "--" + boundary + "\r\n" : "\r\n--" + boundary + "\r\n"; };

  // Every file taken up is closed on the way out, also after a failure.
  std::vector<const rest::File*> taken;
  auto close_taken = [&] {
    for (auto* f : taken) CloseContent(f->Content);
  };
  for (const auto& [field, files] : files_) {
    for (const auto& f : files) {
      // The file is recorded before its content is read, so a failed copy still closes it along
      // with the earlier ones.
      taken.push_back(&f);
      begin_part();
      body += "Content-Disposition: form-data; name=\"" + EscapeQuotes(field) + "\"; filename=\"" +
              EscapeQuotes(f.Name) + "\"\r\n";
      body += "Content-Type: " + (f.Type.empty() ? std::string("application/octet-stream") : f.Type) + "\r\n\r\n";
      if (auto copied = CopyContent(f.Content.get(), body); !copied) {
        close_taken();
        return Fail(copied.error());
      }
    }
  }
  // Files are closed once all of them are copied; form fields are written after the files.
  close_taken();
  for (const auto& [key, values] : form_) {
    for (const auto& v : values) {
      begin_part();
      body += "Content-Disposition: form-data; name=\"" + EscapeQuotes(key) + "\"\r\n\r\n" + v;
    }
  }
  // The closing delimiter follows the same rule: it gets a leading CRLF unless no part was
  // written.
  body += body.empty() ? "--" + boundary + "--\r\n" : "\r\n--" + boundary + "--\r\n";
  content_type = "multipart/form-data; boundary=" + boundary;
  return body;
}

Result<http::Request> Request::Build() const {
  http::Request out;
  auto url = BuildURL();
  if (!url) return Fail(url.error());
  out.url = std::move(*url);

  HeaderMap header = header_;
  // File and form bodies take precedence over anything given to Body and replace any Content-Type
  // set through Set or Add.
  if (!files_.empty()) {
    std::string type;
    auto body = BuildMultipart(type);
    if (!body) return Fail(body.error());
    out.body = std::move(*body);
    header["Content-Type"] = {type};
  } else if (!form_.empty()) {
    encoding::Pairs pairs;
    AppendValues(form_, pairs);
    out.body = encoding::FormEncode(std::move(pairs));
    header["Content-Type"] = {"application/x-www-form-urlencoded"};
  } else if (auto* text = std::get_if<std::string>(&body_)) {
    out.body = *text;
  } else if (auto* v = std::get_if<json::Value>(&body_)) {
    out.body = json::Encode(*v);
  } else if (auto* ov = std::get_if<json::OrderedValue>(&body_)) {
    out.body = json::Encode(*ov);
  } else if (auto* enc = std::get_if<BodyEncoder>(&body_)) {
    // An empty encoder sends the JSON literal null; an encoder failure is reported as an invalid
    // JSON request.
    auto encoded = *enc ? (*enc)() : Result<std::string>(std::string("null"));
    if (!encoded) return Fail(Sprintf("Invalid JSON request: %v", {encoded.error().Message()}));
    out.body = std::move(*encoded);
  }

  // An empty method means GET. The method must be an HTTP token and a non-empty URL must parse;
  // both checks run after the body is built.
  out.method = method_.empty() ? "GET" : method_;
  if (!http::IsHTTPToken(out.method)) return Fail(Sprintf("net/http: invalid method %q", {out.method}));
  if (!out.url.empty()) {
    if (auto parsed = encoding::ParseUrl(out.url); !parsed) return Fail(parsed.error());
  }
  // Because Client fills defaults only for missing keys, headers set here win over the client's
  // DefaultHeader.
  for (const auto& [k, values] : header)
    for (const auto& v : values) http::AddHeader(out.headers, http::CanonicalHeaderKey(k), v);
  return out;
}

// NewRequest leaves the method empty, which Build turns into GET.
Request NewRequest(std::string url) { return Request(std::move(url)); }
Request GetRequest(std::string url) { return Request(std::move(url)).Method("GET"); }
Request PostRequest(std::string url) { return Request(std::move(url)).Method("POST"); }
Request PutRequest(std::string url) { return Request(std::move(url)).Method("PUT"); }
Request PatchRequest(std::string url) { return Request(std::move(url)).Method("PATCH"); }
Request DeleteRequest(std::string url) { return Request(std::move(url)).Method("DELETE"); }

}  // namespace qv::sdk::rest

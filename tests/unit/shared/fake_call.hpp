// One call of the fake regional API as a client sends it over loopback, for the fake's
// own tests: the required parameters and a bearer token added, the reply read as JSON;
// and the row of a table of such calls with the outcome each must have.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "fake/fake_server.hpp"

namespace qv::fake {

struct FakeReply {
  int status;
  nlohmann::json body;
  // "STATUS code", the first error's code; "STATUS" for a reply without one.
  std::string Outcome() const {
    std::string code = body.is_object() && body.contains("errors") ? body["errors"][0].value("code", "") : "";
    return std::to_string(status) + (code.empty() ? "" : " " + code);
  }
  std::string Id() const { return body.is_object() ? body.value("id", "") : ""; }
};

// A complete request to `path`, which may hold a query of its own.
inline FakeReply CallFake(const FakeServer& server, const std::string& method, const std::string& path,
                          const nlohmann::json& body = nullptr) {
  const char* glue = path.find('?') == std::string::npos ? "?" : "&";
  Reply r = Send(server, method, path + glue + "generation=2&version=2021-01-19", body.is_null() ? "" : body.dump(),
                 {{"Authorization", "Bearer t"}, {"Content-Type", "application/json"}});
  return {r.status, nlohmann::json::parse(r.body, nullptr, false)};
}

// A request of a table and the outcome (FakeReply::Outcome) it must have.
struct OutcomeRow {
  const char* name;
  const char* method;
  std::string path;
  nlohmann::json body;
  const char* want;
};

}  // namespace qv::fake

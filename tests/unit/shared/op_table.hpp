// What the operation tests of every API family share: a fake regional API with the
// network families on loopback, one-line summaries of what an operation returned, and
// the table a family's test is: one row per call of an operation, with the request it
// must send, what it must give, and the error statuses the operation lists.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "api/client/api_client.hpp"
#include "api/client/operation.hpp"
#include "fake/fake_server.hpp"
#include "fake/network_api.hpp"
#include "fake/regional_api.hpp"
#include "plugin/generation/generation.hpp"
#include "unit/shared/fake_context.hpp"
#include "unit/shared/record_trips.hpp"

namespace qv::optest {

inline const char* kStdQuery = "generation=2&version=2021-01-19";
inline const char* kErrorReply = R"({"errors":[{"code":"bad","message":"went wrong"}],"trace":"t-9"})";

class FakeAPI : public ::testing::Test {
 protected:
  // Started here, so that the clients that derived fixtures hold see its port.
  FakeAPI() { started_ = server.Start(); }
  void SetUp() override {
    ASSERT_TRUE(started_);
    plugin::CurrentGeneration = 2;
  }
  template <class C>
  C Make() {
    return C(context, nullptr, api.BaseUrl());
  }
  // The last request sent to this method and path.
  fake::LoggedRequest Last(const std::string& method, const std::string& path) {
    auto reqs = server.RequestsTo(method, path);
    return reqs.empty() ? fake::LoggedRequest{} : reqs.back();
  }

  fake::FakeServer server;
  fake::RegionalApi api{server};
  fake::NetworkApi net{server, api};
  testing::FakeContext context;

 private:
  bool started_ = false;
};

inline std::string Reason(int status) {
  switch (status) {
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
  }
  return "?";
}

// "GetSubnetNotFound 404" (followed by ": " and the text when the body is no error
// reply), "container 418" (an unlisted status with an error reply), "server 500" (an
// unlisted status whose body is no error reply), else the text.
inline std::string Kind(const Error& e) {
  if (auto* s = e.As<api::ServerError>()) return "server " + std::to_string(s->StatusCode);
  auto* w = e.As<api::ErrorWrap>();
  std::string status = w ? " " + std::to_string(w->StatusCode) : " unwrapped";
  if (auto* l = e.As<api::ListedError>()) return l->Name + status + (l->Body ? ": " + e.Message() : "");
  if (e.As<api::ErrorContainer>()) return "container" + status;
  return "error" + status + ": " + e.Message();
}

// A payload as its id, or a page as its items' ids ("[a,b] next" while a next page exists).
template <class P>
std::string PayloadSum(const P& payload) {
  nlohmann::json j = nlohmann::json::parse(api::ToJSON(payload));
  if (j.contains("id") && j["id"].is_string()) return j["id"].get<std::string>();
  for (auto& [key, v] : j.items()) {
    if (!v.is_array()) continue;
    std::string out = "[";
    for (size_t i = 0; i < v.size(); i++) out += (i ? "," : "") + v[i].value("id", std::string("?"));
    return out + "]" + (j.contains("next") ? " next" : "");
  }
  return j.dump();
}

// One line for any operation result.
template <class T>
std::string Sum(const Result<T>& r) {
  if (!r) return Kind(r.error());
  if constexpr (std::is_same_v<T, api::AcceptedOrNoContent>) {
    if (r->Accepted && !r->NoContent) return "accepted";
    if (r->NoContent && !r->Accepted) return "no content";
    return "both or neither";
  } else {
    if (!r->Payload) return "no payload";
    return PayloadSum(*r->Payload);
  }
}

using Call = std::function<std::string()>;

// Builds a params record, lets `fill` set it, calls `op` and sums up the result.
template <class P, class C, class R>
Call Op(C& client, Result<R> (C::*op)(P&), std::function<void(P&)> fill = {}) {
  return [&client, op, fill] {
    P p;
    if (fill) fill(p);
    return Sum((client.*op)(p));
  };
}

using testing::RoundTrip;

// The error statuses an operation lists (none: Listed()), for the row that tries them.
inline std::optional<std::vector<int>> Listed(std::initializer_list<int> codes = {}) { return std::vector<int>(codes); }

// One call of an operation, as the fake sees it and as the caller gets it back.
struct OpCase {
  const char* name;  // the operation's name first ("ListVpcs", "ListVpcs page")
  Call call;
  const char* method;
  const char* path;   // raw path, as sent
  const char* query;  // raw query, as sent
  const char* body;   // the body sent ("" for none); nullptr: not checked
  const char* want;   // Sum of the result
  // When set, the same call is then answered with each listed status in turn, which
  // gives the operation's error record, and with an unlisted status with an error
  // reply and one without, which give the general errors.
  std::optional<std::vector<int>> listed = std::nullopt;
};

inline void RunListed(const OpCase& c, fake::FakeServer& server) {
  std::string op;
  for (const char* at = c.name; std::isalnum(static_cast<unsigned char>(*at)); at++) op += *at;
  for (int status : *c.listed) {
    server.Script(c.method, c.path, fake::Reply::Json(status, kErrorReply));
    EXPECT_EQ(c.call(), op + Reason(status) + " " + std::to_string(status)) << c.name;
  }
  server.Script(c.method, c.path, fake::Reply::Json(418, kErrorReply));
  EXPECT_EQ(c.call(), "container 418") << c.name;
  server.Script(c.method, c.path, fake::Reply::Json(500, ""));
  EXPECT_EQ(c.call(), "server 500") << c.name;
}

// Runs the rows in order: each sends exactly one request.
inline void RunOps(std::span<const OpCase> cases, fake::FakeServer& server) {
  for (const OpCase& c : cases) {
    server.ClearRequests();
    EXPECT_EQ(c.call(), c.want) << c.name;
    auto reqs = server.Requests();
    ASSERT_EQ(reqs.size(), 1u) << c.name;
    EXPECT_EQ(reqs[0].method, c.method) << c.name;
    EXPECT_EQ(reqs[0].path, c.path) << c.name;
    EXPECT_EQ(reqs[0].query, c.query) << c.name;
    if (c.body) {
      EXPECT_EQ(reqs[0].body, c.body) << c.name;
    }
    if (c.listed) RunListed(c, server);
  }
}

// A reply that the fake does not give by itself, scripted for one call of an
// operation, and what the call must give.
struct ScriptCase {
  const char* name;
  const char* method;
  const char* path;
  fake::Reply reply;
  Call call;
  const char* want;
};

inline void RunScripted(std::span<const ScriptCase> cases, fake::FakeServer& server) {
  for (const ScriptCase& c : cases) {
    server.Script(c.method, c.path, c.reply);
    EXPECT_EQ(c.call(), c.want) << c.name;
  }
}

}  // namespace qv::optest

// Helpers of the family operation tests: a fake regional API with the network
// families on loopback, and one-line summaries of what an operation returned, so that
// tables of cases can compare texts.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "api/client/operation.hpp"
#include "fake/fake_server.hpp"
#include "fake/network_api.hpp"
#include "fake/regional_api.hpp"
#include "plugin/generation/generation.hpp"
#include "unit/api_client/fake_context.hpp"
#include "unit/record_trips.hpp"

namespace qv::nettest {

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
    case 409:
      return "Conflict";
  }
  return "?";
}

// "GetSubnetNotFound 404", "container 418" (an unlisted status with an error reply),
// "server 500" (an unlisted status whose body is no error reply), else the text.
inline std::string Kind(const Error& e) {
  if (auto* s = e.As<api::ServerError>()) return "server " + std::to_string(s->StatusCode);
  auto* w = e.As<api::ErrorWrap>();
  std::string status = w ? " " + std::to_string(w->StatusCode) : " unwrapped";
  if (auto* l = e.As<api::ListedError>()) return l->Name + status;
  if (e.As<models::ErrorContainer>()) return "container" + status;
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

// Builds a params record, lets `fill` set it, calls `op` and sums up the result.
template <class P, class C, class R>
std::function<std::string()> Op(C& client, Result<R> (C::*op)(P*), std::function<void(P&)> fill = {}) {
  return [&client, op, fill] {
    P p;
    if (fill) fill(p);
    return Sum((client.*op)(&p));
  };
}

using testing::RoundTrip;

// An operation as its route table sees it: sent to a fake that answers as the API does.
struct RouteCase {
  const char* op;
  std::function<std::string()> call;
  const char* method;
  const char* path;   // raw path, as sent
  const char* query;  // raw query, as sent
  const char* want;   // Sum of the result
};

// An operation's listed error statuses; every one is scripted in turn, then an unlisted
// status with an error reply and one without.
struct StatusCase {
  const char* op;
  std::function<std::string()> call;
  const char* method;
  const char* path;
  std::vector<int> listed;
};

inline void RunRoutes(std::span<const RouteCase> cases, fake::FakeServer& server) {
  for (const RouteCase& c : cases) {
    size_t before = server.Requests().size();
    EXPECT_EQ(c.call(), c.want) << c.op;
    auto reqs = server.Requests();
    ASSERT_EQ(reqs.size(), before + 1) << c.op;
    EXPECT_EQ(reqs.back().method, c.method) << c.op;
    EXPECT_EQ(reqs.back().path, c.path) << c.op;
    EXPECT_EQ(reqs.back().query, c.query) << c.op;
  }
}

inline void RunStatuses(std::span<const StatusCase> cases, fake::FakeServer& server) {
  for (const StatusCase& c : cases) {
    for (int status : c.listed) {
      server.Script(c.method, c.path, fake::Reply::Json(status, kErrorReply));
      EXPECT_EQ(c.call(), std::string(c.op) + Reason(status) + " " + std::to_string(status)) << c.op;
    }
    server.Script(c.method, c.path, fake::Reply::Json(418, kErrorReply));
    EXPECT_EQ(c.call(), "container 418") << c.op;
    server.Script(c.method, c.path, fake::Reply::Json(500, ""));
    EXPECT_EQ(c.call(), "server 500") << c.op;
  }
}

}  // namespace qv::nettest

// Reading the token services' JSON replies into records: a key matches exactly, else
// without regard to case; absent keys and nulls leave the member as it is; a member of
// the wrong kind fails the whole reply. And the sending both token clients do.
// Used by the auth sources only.
#pragma once

#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "sdk/rest/rest.hpp"
#include "support/error.hpp"
#include "support/json.hpp"

namespace qv::sdk::auth::fields {

// The member of an object, or nullptr when absent or null.
const json::Value* Member(const json::Value& obj, std::string_view key);

Result<void> Text(const json::Value& obj, std::string_view key, std::string& out);
Result<void> Int64(const json::Value& obj, std::string_view key, int64_t& out);
// Fails for a value that is neither an object nor null (reading members of a non-object
// finds nothing, so the reads may run in the same list).
Result<void> Object(const json::Value& v, std::string_view record);
// The first failure of several reads.
Result<void> First(std::initializer_list<Result<void>> reads);

// Refuses a plain-HTTP URL to any host but this machine: token requests carry the
// client credentials and a refresh token or password.
Result<void> CheckPlainHTTP(const std::string& url);

// Sends the request and reads a success reply into a T; failures pass through `map`.
template <class T>
Result<T> Send(const rest::Client& client, std::chrono::milliseconds timeout, const rest::Request& req,
               Error (*map)(const Error&)) {
  if (auto plain = CheckPlainHTTP(req.raw_url()); !plain) return Fail(plain.error());
  T out;
  auto res = client.DoWithContext({timeout}, req, rest::Target::Into(out));
  if (!res.ok()) return Fail(map(*res.error));
  return out;
}

// A POST of the form with the given Authorization header.
rest::Request FormPost(const std::string& url, const std::string& authorization, const rest::Values& form);

}  // namespace qv::sdk::auth::fields

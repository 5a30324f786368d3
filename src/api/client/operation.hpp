// The one engine behind every API operation. An operation is data: a table of its
// parameters (where each member of its Params struct goes) and a table of the statuses
// it lists (which result slot a success fills, with its payload and kept headers, or
// that the status is a listed error). Call fills the defaults, builds the request,
// sends it through APIClient and reads the reply by the status table.
//
//   Result<GetRegionOK> Client::GetRegion(GetRegionParams* params) {
//     static const api::Param in[] = {{"generation", &GetRegionParams::Generation, api::In::kGeneration},
//                                     {"name", &GetRegionParams::Name, api::In::kPath},
//                                     {"version", &GetRegionParams::Version, api::In::kVersion}};
//     static const api::Status out[] = {api::Success(200, &GetRegionOK::Payload), api::Listed(404)};
//     static const api::Operation op{"GetRegion", "GET", "/regions/{name}", in, out};
//     return api::CallOne<GetRegionOK>(client_, op, params);
//   }
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "api/client/api_client.hpp"
#include "api/records/record.hpp"
#include "models/errors.hpp"

namespace qv::api {

// Where a member of a Params struct goes.
enum class In : uint8_t {
  kPath,        // "{name}" of the path template, one percent-encoded segment
  kQuery,       // a query parameter
  kHeader,      // a request header (If-Match)
  kBody,        // the request body, a std::optional of a record
  kGeneration,  // int64_t "generation": 0 takes the current generation
  kVersion,     // std::string "version": "" takes DefaultAPIVersion()
};

// The member types a parameter may have.
enum class ParamType : uint8_t {
  kText,
  kOptText,
  kInt64,
  kOptInt32,
  kOptInt64,
  kOptBool,
  kBoolList,
  kTextList,
  kRecord
};

template <class M>
constexpr ParamType ParamTypeOf() {
  if constexpr (std::is_same_v<M, std::string>)
    return ParamType::kText;
  else if constexpr (std::is_same_v<M, std::optional<std::string>>)
    return ParamType::kOptText;
  else if constexpr (std::is_same_v<M, int64_t>)
    return ParamType::kInt64;
  else if constexpr (std::is_same_v<M, std::optional<int32_t>>)
    return ParamType::kOptInt32;
  else if constexpr (std::is_same_v<M, std::optional<int64_t>>)
    return ParamType::kOptInt64;
  else if constexpr (std::is_same_v<M, std::optional<bool>>)
    return ParamType::kOptBool;
  else if constexpr (std::is_same_v<M, std::vector<bool>>)
    return ParamType::kBoolList;
  else if constexpr (std::is_same_v<M, std::vector<std::string>>)
    return ParamType::kTextList;
  else
    return ParamType::kRecord;  // a body: std::optional<SomeRecord>
}

// One row of a parameter table: {"name", &XParams::Member, In::kQuery}. The name is the
// placeholder without braces, the query key or the header name.
struct Param {
  template <class P, class M>
  Param(std::string_view name, M P::*member, In in)  // NOLINT: rows are written as braces
      : name(name), offset(OffsetOf(member)), in(in), type(ParamTypeOf<M>()) {
    if constexpr (ParamTypeOf<M>() == ParamType::kRecord) body = &CodecFor<M>::Get();
  }

  std::string_view name;
  size_t offset;
  In in;
  ParamType type;
  const Codec* body = nullptr;
};

// A response header copied into a std::string member of a result record.
struct KeptHeader {
  template <class R>
  KeptHeader(std::string_view name, std::string R::*member)  // NOLINT: rows are written as braces
      : name(name), offset(OffsetOf(member)) {}
  std::string_view name;
  size_t offset;
};

// One listed status.
struct Status {
  int code = 0;
  int slot = -1;                   // the success slot it fills; -1 for a listed error
  const Codec* payload = nullptr;  // of the std::optional<Record> Payload member; none: body not read
  size_t payload_offset = 0;
  bool text = false;  // Payload is a std::optional<std::string> holding the body as it came
  std::span<const KeptHeader> headers;
};

// A success whose body is decoded into `payload` (a std::optional<Record> member), or
// kept as text when the member is a std::optional<std::string>. `headers` must outlive
// the row (a static array).
template <class R, class M>
Status Success(int code, M R::*payload, std::span<const KeptHeader> headers = {}, int slot = 0) {
  Status s{.code = code, .slot = slot, .payload_offset = OffsetOf(payload), .headers = headers};
  if constexpr (std::is_same_v<M, std::optional<std::string>>)
    s.text = true;
  else
    s.payload = &CodecFor<M>::Get();
  return s;
}
// A success without payload (202, 204): the slot gets an empty record; the body is not read.
inline Status Empty(int code, int slot = 0) { return Status{.code = code, .slot = slot, .headers = {}}; }
// A listed error status: the reply becomes a ListedError.
inline Status Listed(int code) { return Status{.code = code, .headers = {}}; }

struct Operation {
  std::string_view name;    // "GetRegion"; names the listed errors ("GetRegionNotFound")
  std::string_view method;  // "GET", "POST", "PUT", "PATCH", "DELETE"
  std::string_view path;    // "/regions/{name}"
  std::span<const Param> params;
  std::span<const Status> statuses;
};

// The error record of a listed error status, such as GetRegionNotFound: its text is its
// payload's (the error reply). As<models::ErrorContainer>() finds the payload.
struct ListedError : ErrorBase {
  std::string Name;
  int StatusCode = 0;
  models::ErrorContainer Payload;
  ListedError(std::string name, int status, models::ErrorContainer payload);
  std::string Message() const override { return Payload.Message(); }
  const Error* Cause() const override { return &payload_error_; }

 private:
  Error payload_error_;
};

// Runs the operation with `params` (a pointer to its Params struct; null is a fatal
// error). The success records go to `slots` by their slot number; the result is the
// slot the reply filled.
Result<int> Call(APIClient& client, const Operation& op, void* params, std::span<void* const> slots);

// An operation with one success record.
template <class R>
Result<R> CallOne(APIClient& client, const Operation& op, void* params) {
  R out{};
  void* slot = &out;
  if (auto r = Call(client, op, params, {&slot, 1}); !r) return Fail(r.error());
  return out;
}

// The records of 202 and 204 replies without payload.
struct Accepted {};
struct NoContent {};
// An operation that lists both 202 (slot 0) and 204 (slot 1): exactly one is present.
struct AcceptedOrNoContent {
  std::optional<api::Accepted> Accepted;
  std::optional<api::NoContent> NoContent;
};
Result<AcceptedOrNoContent> CallPair(APIClient& client, const Operation& op, void* params);

// Percent-encodes a text as one path segment: all but letters, digits and "-._~".
std::string EscapeSegment(std::string_view value);

}  // namespace qv::api

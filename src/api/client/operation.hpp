// The one engine behind every API operation. An operation is a constant that knows its
// params record P and its result record R; its rows say where each member of P goes
// and what each listed status puts into R, so a row of another record does not compile:
//
//   constexpr auto kGetVpc = api::MakeOp<VpcParams, GetVpcOK>(
//       "GetVpc", "GET", "/vpcs/{id}",
//       {api::Path<&VpcParams::ID>("id")},
//       {api::Ok<&GetVpcOK::Payload>(200), api::Listed(404)});
//
//   Result<GetVpcOK> Client::GetVpc(VpcParams& params) { return api::Call(client_, kGetVpc, params); }
//
// Generation and Version come from api::Params, the base of every params record, and
// need no rows. The templates here only take a member's address and codec; the work
// (defaults, path, query, body, sending, reading the statuses) is done once, in
// operation.cpp.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "api/records/errors.hpp"
#include "api/records/record.hpp"
#include "support/error.hpp"

namespace qv::api {

class APIClient;

// The members every params record has first: 0 takes the current generation, "" the
// default API version. The operation writes what it sent back into them.
struct Params {
  int64_t Generation = 0;
  std::string Version;
};

// The records of 202 and 204 replies without payload.
struct Accepted {};
struct NoContent {};
// The result of an operation answered with 202 or 204: exactly one is present.
struct AcceptedOrNoContent {
  std::optional<api::Accepted> Accepted;
  std::optional<api::NoContent> NoContent;
};

namespace op {

// Where a params member goes.
enum class Place : uint8_t { kPath, kQuery, kHeader, kBody };

// The member types a path, query or header value may have.
enum class Value : uint8_t { kText, kOptText, kInt64, kOptInt32, kOptInt64, kOptBool, kBoolList, kTextList, kRecord };

// What a row of the status table does.
enum class Reply : uint8_t {
  kDecode,  // a success whose body is decoded into the member
  kText,    // a success whose body is kept as it came
  kEmpty,   // a success without payload: the member is made, the body not read
  kListed,  // a listed error status
  kHeader,  // a reply header kept in a text member of every success
};

// One row of a params table. `at` gives the member in a params record: its address,
// or for the body the value of the std::optional, null when absent.
struct ParamRow {
  std::string_view name;  // placeholder without braces, query key or header name
  Place place = Place::kQuery;
  Value value = Value::kText;
  const void* (*at)(const void* params) = nullptr;
  const Codec& (*codec)() = nullptr;  // the body's
};

// One row of a status table. `make` gives the member in a result record, made fresh
// for a payload.
struct StatusRow {
  int code = 0;
  Reply reply = Reply::kListed;
  std::string_view header;  // kHeader
  void* (*make)(void* result) = nullptr;
  const Codec& (*codec)() = nullptr;  // kDecode
};

// What the engine needs of an operation, whatever its records.
struct Table {
  std::string_view name;    // "GetRegion"; names the listed errors ("GetRegionNotFound")
  std::string_view method;  // "GET", "POST", "PUT", "PATCH", "DELETE"
  std::string_view path;    // "/regions/{name}"
  std::span<const ParamRow> params;
  std::span<const StatusRow> statuses;
};

// Runs the operation: `params` and `result` are the records of its rows, `base` the
// same params record as its api::Params.
Result<void> Run(APIClient& client, const Table& table, Params& base, const void* params, void* result);

template <class T>
struct MemberOf;
template <class C, class M>
struct MemberOf<M C::*> {
  using Class = C;
  using Type = M;
};
template <auto M>
using ClassOf = typename MemberOf<decltype(M)>::Class;
template <auto M>
using TypeOf = typename MemberOf<decltype(M)>::Type;

template <auto M>
const void* Address(const void* record) {
  return &(static_cast<const ClassOf<M>*>(record)->*M);
}
template <auto M>
const void* BodyValue(const void* record) {
  const auto& body = static_cast<const ClassOf<M>*>(record)->*M;
  return body ? &*body : nullptr;
}
template <auto M>
void* Fresh(void* record) {
  return &(static_cast<ClassOf<M>*>(record)->*M).emplace();
}
template <auto M>
void* Member(void* record) {
  return &(static_cast<ClassOf<M>*>(record)->*M);
}

template <class T>
inline constexpr bool kIsOptional = false;
template <class T>
inline constexpr bool kIsOptional<std::optional<T>> = true;

template <class M>
constexpr Value QueryValue() {
  if constexpr (std::is_same_v<M, std::string>) return Value::kText;
  if constexpr (std::is_same_v<M, std::optional<std::string>>) return Value::kOptText;
  if constexpr (std::is_same_v<M, int64_t>) return Value::kInt64;
  if constexpr (std::is_same_v<M, std::optional<int32_t>>) return Value::kOptInt32;
  if constexpr (std::is_same_v<M, std::optional<int64_t>>) return Value::kOptInt64;
  if constexpr (std::is_same_v<M, std::optional<bool>>) return Value::kOptBool;
  if constexpr (std::is_same_v<M, std::vector<bool>>) return Value::kBoolList;
  if constexpr (std::is_same_v<M, std::vector<std::string>>) return Value::kTextList;
  return Value::kRecord;
}

}  // namespace op

// A row of the params table of P; a row of another record does not convert.
template <class P>
struct In : op::ParamRow {};
// A row of the status table of R.
template <class R>
struct Out : op::StatusRow {};

// "{name}" of the path template, sent as one percent-encoded segment.
template <auto M>
constexpr In<op::ClassOf<M>> Path(std::string_view name) {
  static_assert(std::is_same_v<op::TypeOf<M>, std::string>, "a path value is a std::string member");
  return {{name, op::Place::kPath, op::Value::kText, &op::Address<M>, nullptr}};
}

// A query parameter: a text (sent when not empty), an optional text (sent when given
// and not empty), an integer, an optional integer or flag (sent when given), a list of
// flags or texts (sent joined with commas when not empty).
template <auto M>
constexpr In<op::ClassOf<M>> Query(std::string_view name) {
  constexpr op::Value kValue = op::QueryValue<op::TypeOf<M>>();
  static_assert(kValue != op::Value::kRecord,
                "a query member is std::string, int64_t, std::optional of std::string, int32_t, int64_t or bool, "
                "or std::vector of bool or std::string");
  return {{name, op::Place::kQuery, kValue, &op::Address<M>, nullptr}};
}

// A request header (If-Match): a text sent when not empty, or an optional text sent when given.
template <auto M>
constexpr In<op::ClassOf<M>> Header(std::string_view name) {
  using T = op::TypeOf<M>;
  static_assert(std::is_same_v<T, std::string> || std::is_same_v<T, std::optional<std::string>>,
                "a header member is std::string or std::optional<std::string>");
  return {{name, op::Place::kHeader, op::QueryValue<T>(), &op::Address<M>, nullptr}};
}

// The request body: a std::optional of a record, encoded as JSON when present.
template <auto M>
constexpr In<op::ClassOf<M>> Body() {
  using T = op::TypeOf<M>;
  static_assert(op::kIsOptional<T> && std::is_class_v<typename T::value_type>,
                "a body member is a std::optional of a record");
  return {{"body", op::Place::kBody, op::Value::kRecord, &op::BodyValue<M>, &CodecFor<typename T::value_type>::Get}};
}

// A success status whose body goes into the member: a std::optional of a record
// (decoded; an empty body gives an empty record) or of a text (kept as it came).
template <auto M>
constexpr Out<op::ClassOf<M>> Ok(int code) {
  using T = op::TypeOf<M>;
  static_assert(op::kIsOptional<T>, "a payload member is a std::optional");
  using V = typename T::value_type;
  if constexpr (std::is_same_v<V, std::string>)
    return {{code, op::Reply::kText, {}, &op::Fresh<M>, nullptr}};
  else
    return {{code, op::Reply::kDecode, {}, &op::Fresh<M>, &CodecFor<V>::Get}};
}

// A success without payload (202, 204): the member, a std::optional of an empty record,
// is made; the body is not read.
template <auto M>
constexpr Out<op::ClassOf<M>> Empty(int code) {
  static_assert(op::kIsOptional<op::TypeOf<M>> && std::is_empty_v<typename op::TypeOf<M>::value_type>,
                "an empty success member is a std::optional of an empty record");
  return {{code, op::Reply::kEmpty, {}, &op::Fresh<M>, nullptr}};
}

// A reply header copied into a std::string member at every success ("" when absent).
template <auto M>
constexpr Out<op::ClassOf<M>> Keep(std::string_view header) {
  static_assert(std::is_same_v<op::TypeOf<M>, std::string>, "a kept header is a std::string member");
  return {{0, op::Reply::kHeader, header, &op::Member<M>, nullptr}};
}

// A listed error status: the reply becomes a ListedError, such as GetVpcNotFound.
struct Listed {
  constexpr explicit Listed(int status) : code(status) {}
  int code;
  template <class R>
  constexpr operator Out<R>() const {  // NOLINT: rows are written as braces
    return {{code, op::Reply::kListed, {}, nullptr, nullptr}};
  }
};

// The two successes of an operation answered with 202 or 204.
inline constexpr Out<AcceptedOrNoContent> kAccepted = Empty<&AcceptedOrNoContent::Accepted>(202);
inline constexpr Out<AcceptedOrNoContent> kNoContent = Empty<&AcceptedOrNoContent::NoContent>(204);

// The error record of a listed error status, such as GetRegionNotFound: its text is its
// payload's (the error reply), which As<api::ErrorContainer>() also finds. A body that
// is no error reply is kept as Body instead, with an empty payload that no As<> finds,
// and shown as the body of an unlisted status is (ServerError): the status decides the
// record, the body only what it says.
struct ListedError : ErrorBase {
  std::string Name;
  int StatusCode = 0;
  ErrorContainer Payload;
  std::optional<std::string> Body;
  ListedError(std::string name, int status, ErrorContainer payload);
  static ListedError OfBody(std::string name, int status, std::string body);
  std::string Message() const override;
  const Error* Cause() const override { return Body ? nullptr : &payload_error_; }

 private:
  Error payload_error_;
};

// An operation with params record P and result record R, its rows kept in place.
// Made by MakeOp, which counts the rows.
template <class P, class R, size_t kIn, size_t kOut>
struct Op {
  static_assert(std::is_base_of_v<Params, P>, "a params record derives from api::Params");

  std::string_view name;
  std::string_view method;
  std::string_view path;
  std::array<op::ParamRow, kIn> in;
  std::array<op::StatusRow, kOut> out;

  constexpr op::Table Table() const { return {name, method, path, in, out}; }
};

// The operation `name` ("GetVpc"): its method, path template, params rows and status rows.
template <class P, class R, size_t kIn, size_t kOut>
constexpr Op<P, R, kIn, kOut> MakeOp(std::string_view name, std::string_view method, std::string_view path,
                                     const In<P> (&in)[kIn], const Out<R> (&out)[kOut]) {
  Op<P, R, kIn, kOut> made{name, method, path, {}, {}};
  for (size_t i = 0; i < kIn; i++) made.in[i] = in[i];
  for (size_t i = 0; i < kOut; i++) made.out[i] = out[i];
  return made;
}
// An operation whose params are Generation and Version alone.
template <class P, class R, size_t kOut>
constexpr Op<P, R, 0, kOut> MakeOp(std::string_view name, std::string_view method, std::string_view path,
                                   const Out<R> (&out)[kOut]) {
  Op<P, R, 0, kOut> made{name, method, path, {}, {}};
  for (size_t i = 0; i < kOut; i++) made.out[i] = out[i];
  return made;
}

// Runs `op` with `params`, whose Generation and Version are filled with the defaults
// when unset. The result is R as the reply filled it, or the error.
template <class P, class R, size_t kIn, size_t kOut>
Result<R> Call(APIClient& client, const Op<P, R, kIn, kOut>& op, P& params) {
  // Made in place and returned as it is, so that no record is moved.
  Result<R> result{std::in_place};
  if (auto ran = op::Run(client, op.Table(), params, &params, &*result); !ran) result = std::unexpected(ran.error());
  return result;
}

// Percent-encodes a text as one path segment: all but letters, digits and "-._~".
std::string EscapeSegment(std::string_view value);

}  // namespace qv::api

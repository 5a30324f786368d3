// Operations that must not compile. Each CASE feeds the operation engine one mistake;
// CASE 0 is the control, which compiles, so that a broken command line cannot pass
// for a refusal. compile_check.sh compiles one case and looks for its message:
//
// expect 1: to const qv::api::Out<qv::check::GetThingOK>
// expect 2: deduced conflicting types for parameter P (qv::check::GetThingParams and qv::check::OtherParams)
// expect 3: to const qv::api::In<qv::check::GetThingParams>
// expect 4: a query member is
// expect 5: a query member is
#include <optional>
#include <string>
#include <vector>

#include "api/client/operation.hpp"

namespace qv::check {

struct Thing {
  std::optional<std::string> ID;
  static const api::RecordInfo& Info();
};

struct GetThingParams : api::Params {
  std::string ID;
  std::optional<int32_t> Limit;
  std::optional<double> Ratio;
  std::optional<std::vector<std::string>> Names;
  std::optional<Thing> Body;
};
struct OtherParams : api::Params {
  std::string ID;
};
struct GetThingOK {
  std::optional<Thing> Payload;
};
struct OtherOK {
  std::optional<Thing> Payload;
};

using P = GetThingParams;

#if CASE == 0
constexpr auto kOp = api::MakeOp<P, GetThingOK>(
    "GetThing", "GET", "/things/{id}", {api::Path<&P::ID>("id"), api::Query<&P::Limit>("limit"), api::Body<&P::Body>()},
    {api::Ok<&GetThingOK::Payload>(200), api::Listed(404)});
#elif CASE == 1  // a success row of another result record
constexpr auto kOp = api::MakeOp<P, GetThingOK>("GetThing", "GET", "/things/{id}", {api::Path<&P::ID>("id")},
                                                {api::Ok<&OtherOK::Payload>(200)});
#elif CASE == 3  // a path row of another params record
constexpr auto kOp = api::MakeOp<P, GetThingOK>("GetThing", "GET", "/things/{id}", {api::Path<&OtherParams::ID>("id")},
                                                {api::Ok<&GetThingOK::Payload>(200)});
#elif CASE == 4  // a query member the engine cannot send
constexpr auto kOp = api::MakeOp<P, GetThingOK>("GetThing", "GET", "/things", {api::Query<&P::Ratio>("ratio")},
                                                {api::Ok<&GetThingOK::Payload>(200)});
#elif CASE == 5  // a list of texts that may be absent: not a query member either
constexpr auto kOp = api::MakeOp<P, GetThingOK>("GetThing", "GET", "/things", {api::Query<&P::Names>("names")},
                                                {api::Ok<&GetThingOK::Payload>(200)});
#else
constexpr auto kOp = api::MakeOp<P, GetThingOK>("GetThing", "GET", "/things/{id}", {api::Path<&P::ID>("id")},
                                                {api::Ok<&GetThingOK::Payload>(200)});
#endif

Result<GetThingOK> GetThing(api::APIClient& client, GetThingParams& params) { return api::Call(client, kOp, params); }

#if CASE == 2  // the params record of another operation
Result<GetThingOK> GetOther(api::APIClient& client, OtherParams& params) { return api::Call(client, kOp, params); }
#endif

}  // namespace qv::check

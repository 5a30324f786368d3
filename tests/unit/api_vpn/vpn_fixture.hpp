// What the VPN gateway and VPN server operation tests share: the fake regional API with
// the VPN families, and calls that sum up a result as its payload's JSON or text.
#pragma once

#include <functional>
#include <string>
#include <type_traits>

#include "fake/vpn_api.hpp"
#include "unit/shared/op_table.hpp"

namespace qv::optest {

class VpnFake : public FakeAPI {
 protected:
  fake::VpnApi vpn{server, api};
};

// Like Op, but the result is the payload's JSON (a text payload as it came).
template <class P, class C, class R>
Call Payload(C& client, Result<R> (C::*op)(P&), std::function<void(P&)> fill = {}) {
  return [&client, op, fill] {
    P p;
    if (fill) fill(p);
    auto r = (client.*op)(p);
    if (!r) return Kind(r.error());
    if (!r->Payload) return std::string("no payload");
    if constexpr (std::is_same_v<std::decay_t<decltype(*r->Payload)>, std::string>)
      return *r->Payload;
    else
      return api::ToJSON(*r->Payload);
  };
}

}  // namespace qv::optest

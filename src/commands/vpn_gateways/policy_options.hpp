// The algorithm options of the IKE and IPsec policy commands: the builders of their
// flags (each computes its values from the feature state at the call), the check of
// a value against a fresh builder, and the key-lifetime range.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "plugin/cli/cli.hpp"
#include "plugin/definitions/syntax_flags.hpp"
#include "support/error.hpp"

namespace qv::commands::vpn_gateways {

// The values of each option, in help order. The last of the authentication
// algorithms, the DH groups and the PFS values is offered only while
// VPN_ENC_SHA512_DH19 is on.
inline constexpr std::string_view kAuthenticationAlgorithms[] = {"md5", "sha1", "sha256", "sha512"};
inline constexpr std::string_view kDHGroups[] = {"2", "5", "14", "19"};
inline constexpr std::string_view kEncryptionAlgorithms[] = {"triple_des", "aes128", "aes256"};
inline constexpr std::string_view kIKEVersions[] = {"1", "2"};
inline constexpr std::string_view kPFSValues[] = {"disabled", "group_2", "group_5", "group_14", "group_19"};
// The values without the one that VPN_ENC_SHA512_DH19 adds.
template <size_t N>
constexpr std::span<const std::string_view> BaseValues(const std::string_view (&values)[N]) {
  return std::span<const std::string_view>(values, N - 1);
}

using PolicyOptionFlag = std::shared_ptr<const plugin::definitions::EnumSyntaxFlag>;
using PolicyOptionBuilder = PolicyOptionFlag (*)(bool required, bool hidden);

// --authentication-algorithm: md5, sha1, sha256 (and sha512 with VPN_ENC_SHA512_DH19).
PolicyOptionFlag GetAuthenticationAlgorithmFlag(bool required, bool hidden);
// --dh-group, an integer: 2, 5, 14 (and 19 with VPN_ENC_SHA512_DH19).
PolicyOptionFlag GetDHGroupFlag(bool required, bool hidden);
// --encryption-algorithm: triple_des, aes128, aes256.
PolicyOptionFlag GetEncryptionAlgorithmFlag(bool required, bool hidden);
// --ike-version, an integer: 1, 2.
PolicyOptionFlag GetIKEVersionFlag(bool required, bool hidden);
// --pfs: disabled, group_2, group_5, group_14 (and group_19 with VPN_ENC_SHA512_DH19).
PolicyOptionFlag GetPFSFlag(bool required, bool hidden);

// The value of a policy option, lower-cased and checked against a fresh `builder`. A
// refused value is the usage error that names `arg_name`, or "--" and the flag's name
// when `arg_name` is empty.
Result<std::string> CheckedPolicyOption(PolicyOptionBuilder builder, const std::string& value,
                                        const std::string& arg_name);
// The same in a create, where the message names the argument only when the flag is not
// set; an integer option given as a flag is tested as its number in decimal.
Result<std::string> CheckedCreateOption(const plugin::cli::InvocationContext& ctx, PolicyOptionBuilder builder,
                                        const std::string& value, const std::string& arg_name);

// The --key-lifetime of both update commands: no default shown.
plugin::definitions::SyntaxFlagPtr UpdateKeyLifetimeFlag();

// --key-lifetime: 0 when it is not set, else its value within 1800 to 86400 (a usage
// error outside).
Result<int64_t> KeyLifetime(const plugin::cli::InvocationContext& ctx);

}  // namespace qv::commands::vpn_gateways

/*
 * Builds the enum flags of the IKE and IPsec policy options and checks user values against them.
 * Each Get*Flag builder runs its value table through PolicyValues, which drops the table's last
 * entry unless told to keep it. PolicyOption then wraps a fresh flag definition in a shared,
 * immutable EnumSyntaxFlag. CheckedPolicyOption and CheckedCreateOption call a builder again to
 * validate a lower-cased value. KeyLifetime enforces the range of the key-lifetime flag.
 */
#include "commands/vpn_gateways/policy_options.hpp"

#include "commands/common/params.hpp"
#include "plugin/definitions/shared.hpp"
#include "plugin/cli/flags.hpp"
#include "plugin/errors/errors.hpp"
#include "plugin/featureflag/featureflag.hpp"
#include "plugin/i18n/i18n.hpp"
#include "support/ascii.hpp"
#include "support/gofmt.hpp"

namespace qv::commands::vpn_gateways {

namespace {

using plugin::TranslateText;
using plugin::definitions::EnumSyntaxFlag;

// Read on every call, so each builder reflects the feature state at the moment it runs.
bool StrongerSuites() { return plugin::IsFeatureEnabled("VPN_ENC_SHA512_DH19"); }

// The values, the last left out unless `stronger`.
std::vector<std::string> PolicyValues(std::span<const std::string_view> all, bool stronger) {
  // Drops the last entry. For example, kDHGroups {"2","5","14","19"} becomes {"2","5","14"} when
  // stronger is false and keeps all four when it is true.
  if (!stronger) all = all.first(all.size() - 1);
  return {all.begin(), all.end()};
}

// D is the flag definition type, a string or an Int64 flag. Hidden is set on both the inner
// definition and the enum wrapper so that the two agree.
template <class D>
PolicyOptionFlag PolicyOption(std::string name, std::string usage, std::vector<std::string> values, bool required,
                              bool hidden) {
  D d;
  d.Name = std::move(name);
  d.Usage = std::move(usage);
  d.Hidden = hidden;
  EnumSyntaxFlag e;
  e.Flag = plugin::cli::MakeFlag(std::move(d));
  e.Hidden = hidden;
  e.Required = required;
  e.Enums = std::move(values);
  return std::make_shared<const EnumSyntaxFlag>(std::move(e));
}

}  // namespace

// Only the authentication, DH-group and PFS builders make their last value depend on
// StrongerSuites. The encryption and IKE builders pass true and keep every value.
PolicyOptionFlag GetAuthenticationAlgorithmFlag(bool required, bool hidden) {
  return PolicyOption<plugin::cli::StringFlagDefinition>(
      "authentication-algorithm", TranslateText("The authentication algorithm."),
      PolicyValues(kAuthenticationAlgorithms, StrongerSuites()), required, hidden);
}

PolicyOptionFlag GetDHGroupFlag(bool required, bool hidden) {
  return PolicyOption<plugin::definitions::Int64Flag>("dh-group", TranslateText("The Diffie-Hellman group."),
                                                      PolicyValues(kDHGroups, StrongerSuites()), required, hidden);
}

PolicyOptionFlag GetEncryptionAlgorithmFlag(bool required, bool hidden) {
  return PolicyOption<plugin::cli::StringFlagDefinition>("encryption-algorithm",
                                                         TranslateText("The encryption algorithm."),
                                                         PolicyValues(kEncryptionAlgorithms, true), required, hidden);
}

PolicyOptionFlag GetIKEVersionFlag(bool required, bool hidden) {
  return PolicyOption<plugin::definitions::Int64Flag>("ike-version", TranslateText("The IKE protocol version."),
                                                      PolicyValues(kIKEVersions, true), required, hidden);
}

PolicyOptionFlag GetPFSFlag(bool required, bool hidden) {
  return PolicyOption<plugin::cli::StringFlagDefinition>("pfs", TranslateText("Perfect Forward Secrecy."),
                                                         PolicyValues(kPFSValues, StrongerSuites()), required, hidden);
}

plugin::definitions::SyntaxFlagPtr UpdateKeyLifetimeFlag() {
  // A function-local static, so it is built and translated once, on the first call. Every later
  // call returns the same pointer.
  static const plugin::definitions::SyntaxFlagPtr flag = plugin::definitions::PlainInteger(
      "key-lifetime", TranslateText("The key lifetime in seconds. Maximum: 86400, Minimum: 1800."));
  return flag;
}

Result<std::string> CheckedPolicyOption(PolicyOptionBuilder builder, const std::string& value,
                                        const std::string& arg_name) {
  // Built with required and hidden set to false only to read its value list and name.
  const PolicyOptionFlag flag = builder(false, false);
  // Lower-casing lets "SHA256" match "sha256", and the lower-cased text is what the function
  // returns.
  const std::string text = AsciiLower(value);
  if (auto r = common::IsValidEnumOption(text, *flag, arg_name); !r) return Fail(r.error());
  return text;
}

Result<std::string> CheckedCreateOption(const plugin::cli::InvocationContext& ctx, PolicyOptionBuilder builder,
                                        const std::string& value, const std::string& arg_name) {
  const PolicyOptionFlag flag = builder(false, false);
  const std::string& name = flag->GetName();
  // The flag is not set, so the value came positionally and any error names arg_name.
  if (!ctx.IsSet(name)) return CheckedPolicyOption(builder, value, arg_name);
  // An integer option's flag holds a number, which is tested in decimal; a positional
  // value stays the text typed (so 02 is refused there).
  const bool integer = dynamic_cast<const plugin::definitions::Int64Flag*>(flag->Flag.get()) != nullptr;
  // A set integer flag is read with ctx.Int64 and tested as its decimal text, so 14 becomes "14".
  // When a positional argument is present (NArg above 0), the typed value is kept. The empty
  // arg_name makes an error name the flag.
  return CheckedPolicyOption(builder, integer && ctx.NArg() == 0 ? std::to_string(ctx.Int64(name)) : value, "");
}

Result<int64_t> KeyLifetime(const plugin::cli::InvocationContext& ctx) {
  // 0 stands for unset; it cannot clash with a set value, since any accepted value is at least
  // 1800.
  if (!ctx.IsSet("key-lifetime")) return 0;
  const int64_t seconds = ctx.Int64("key-lifetime");
  // Both bounds are inclusive: 1800 and 86400 pass, while 1799 gives a usage error naming
  // --key-lifetime.
  if (seconds < 1800 || seconds > 86400)
    return Fail(plugin::errors::InvalidUsageError(
        Sprintf(TranslateText("options for %s: Maximum: 86400, Minimum: 1800"), {"--key-lifetime"})));
  return seconds;
}

}  // namespace qv::commands::vpn_gateways

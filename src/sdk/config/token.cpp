/*
 * Reads the claims of an access token without verifying it. DecodeAccessToken cuts out the segment
 * between the first two dots and base64url-decodes it. DecodePayload then parses those bytes as
 * JSON and fills an IAM or UAA record through the field tables. A failure in decoding, parsing or
 * filling gives a default-constructed record, not an error.
 */
#include "sdk/config/token.hpp"

#include "sdk/config/record_codec.hpp"
#include "support/encoding.hpp"

namespace qv::sdk::config {

namespace {

using codec::Member;

// Each entry binds a struct member to its JSON key; the account entry also carries the descriptor
// for its nested object.
constinit const codec::Field kAccountsInfoFields[] = {
    Member<&AccountsInfo::AccountID>("bss"),
    Member<&AccountsInfo::LorqAccountID>("lorq"),
    Member<&AccountsInfo::Valid>("valid"),
};
constinit const codec::Desc kAccountsInfo{kAccountsInfoFields};

constinit const codec::Field kIAMTokenInfoFields[] = {
    Member<&IAMTokenInfo::IAMID>("iam_id"),
    Member<&IAMTokenInfo::ID>("id"),
    Member<&IAMTokenInfo::RealmID>("realmid"),
    Member<&IAMTokenInfo::Identifier>("identifier"),
    Member<&IAMTokenInfo::Firstname>("given_name"),
    Member<&IAMTokenInfo::Lastname>("family_name"),
    Member<&IAMTokenInfo::Fullname>("name"),
    Member<&IAMTokenInfo::UserEmail>("email"),
    Member<&IAMTokenInfo::Accounts>("account", &kAccountsInfo),
    Member<&IAMTokenInfo::Subject>("sub"),
    Member<&IAMTokenInfo::SubjectType>("sub_type"),
    Member<&IAMTokenInfo::Issuer>("iss"),
    Member<&IAMTokenInfo::GrantType>("grant_type"),
    Member<&IAMTokenInfo::Scope>("scope"),
    Member<&IAMTokenInfo::Expiry>("exp"),
    Member<&IAMTokenInfo::IssueAt>("iat"),
};
constinit const codec::Desc kIAMTokenInfo{kIAMTokenInfoFields};

constinit const codec::Field kUAATokenInfoFields[] = {
    Member<&UAATokenInfo::Username>("user_name"), Member<&UAATokenInfo::Email>("email"),
    Member<&UAATokenInfo::UserGUID>("user_id"),   Member<&UAATokenInfo::Expiry>("exp"),
    Member<&UAATokenInfo::IssueAt>("iat"),
};
constinit const codec::Desc kUAATokenInfo{kUAATokenInfoFields};

template <class T>
T DecodePayload(std::string_view token, const codec::Desc& desc) {
  Result<std::string> bytes = DecodeAccessToken(token);
  if (!bytes) return T{};
  Result<json::Value> doc = json::Parse(*bytes);
  if (!doc) return T{};
  T info;
  // A partly filled record is dropped: on a decode failure the caller gets T{}, not the fields
  // read so far.
  if (!codec::Decode(*doc, desc, &info, /*strict=*/true)) return T{};
  return info;
}

}  // namespace

Result<std::string> DecodeAccessToken(std::string_view token) {
  size_t first = token.find('.');
  // A token with one dot or none has no payload segment and gives empty bytes rather than a
  // failure.
  if (first == std::string_view::npos) return std::string();
  size_t second = token.find('.', first + 1);
  if (second == std::string_view::npos) return std::string();
  std::string segment;
  // Line breaks inside the segment are dropped so that a wrapped token still decodes: in "Bearer
  // h.p\nq.s" the segment "p\nq" becomes "pq".
  for (char c : token.substr(first + 1, second - first - 1))
    if (c != '\r' && c != '\n') segment += c;
  std::optional<std::string> payload = encoding::Base64URLDecodeRaw(segment);
  if (!payload) return Fail("illegal base64 data in the token payload");
  return *payload;
}

IAMTokenInfo NewIAMTokenInfo(std::string_view token) { return DecodePayload<IAMTokenInfo>(token, kIAMTokenInfo); }
UAATokenInfo NewUAATokenInfo(std::string_view token) { return DecodePayload<UAATokenInfo>(token, kUAATokenInfo); }

}  // namespace qv::sdk::config

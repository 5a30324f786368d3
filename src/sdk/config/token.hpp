// The payload fields of the stored access tokens. Only the payload is read: the
// header and signature are never looked at, and nothing is checked against them.
#pragma once

#include <string>
#include <string_view>

#include "sdk/rest/unix_time.hpp"
#include "support/error.hpp"

namespace qv::sdk::config {

struct AccountsInfo {
  std::string AccountID;      // "bss"
  std::string LorqAccountID;  // "lorq"
  bool Valid = false;         // "valid"
};

struct IAMTokenInfo {
  std::string IAMID;        // "iam_id"
  std::string ID;           // "id"
  std::string RealmID;      // "realmid"
  std::string Identifier;   // "identifier"
  std::string Firstname;    // "given_name"
  std::string Lastname;     // "family_name"
  std::string Fullname;     // "name"
  std::string UserEmail;    // "email"
  AccountsInfo Accounts;    // "account"
  std::string Subject;      // "sub"
  std::string SubjectType;  // "sub_type"
  std::string Issuer;       // "iss"
  std::string GrantType;    // "grant_type"
  std::string Scope;        // "scope"
  rest::UnixTime Expiry;    // "exp", local time; unset when absent
  rest::UnixTime IssueAt;   // "iat"
};

struct UAATokenInfo {
  std::string Username;  // "user_name"
  std::string Email;     // "email"
  std::string UserGUID;  // "user_id"
  rest::UnixTime Expiry;
  rest::UnixTime IssueAt;
};

// The decoded payload (second segment) of a token; empty bytes for fewer than three
// segments. Anything may stand before the first point, such as "Bearer ".
Result<std::string> DecodeAccessToken(std::string_view token);

// The payload records; a token that does not decode gives the empty record.
IAMTokenInfo NewIAMTokenInfo(std::string_view token);
UAATokenInfo NewUAATokenInfo(std::string_view token);

}  // namespace qv::sdk::config

#include "sdk/config/token.hpp"

#include "helpers.hpp"

namespace qv::sdk::config {
namespace {

using qv::testing::Token;

TEST(TokenInfo, DecodesThePayload) {
  IAMTokenInfo info = NewIAMTokenInfo(
      Token(R"({"iam_id":"iam-1","EMAIL":"a@b.test","sub":"me","sub_type":"ServiceId","exp":1700000000,)"
            R"("account":{"bss":"acc","lorq":"lq"},"other":[1,2]})",
            "!!garbage!!"));
  EXPECT_EQ(info.IAMID, "iam-1");
  EXPECT_EQ(info.UserEmail, "a@b.test");  // keys match without regard to case
  EXPECT_EQ(info.SubjectType, "ServiceId");
  EXPECT_EQ(info.Accounts.AccountID, "acc");
  EXPECT_EQ(info.Accounts.LorqAccountID, "lq");
  EXPECT_FALSE(info.Accounts.Valid);
  EXPECT_EQ(info.Expiry.Time().unix_seconds, 1700000000);
  EXPECT_TRUE(rest::IsUnset(info.IssueAt.Time()));  // absent
}

TEST(TokenInfo, MalformedTokensGiveTheEmptyRecord) {
  const std::string cases[] = {
      "",
      "nodots",
      "one.dot",
      "a." + encoding::Base64Encode(R"({"sub":"x>?"})") + ".c",  // standard alphabet or padding
      Token(R"({"sub":"me","exp":1.5})"),                        // a fraction loses every field
      Token(R"({"sub":"me","account":"text"})"),                 // wrong kind
      Token(R"(["sub"])"),
  };
  for (const std::string& t : cases) {
    IAMTokenInfo info = NewIAMTokenInfo(t);
    EXPECT_EQ(info.Subject, "") << t;
    EXPECT_TRUE(rest::IsUnset(info.Expiry.Time())) << t;
  }
}

TEST(TokenInfo, UAAPayload) {
  UAATokenInfo info = NewUAATokenInfo(Token(R"({"user_name":"u","email":"e@x","user_id":"g","iat":5})"));
  EXPECT_EQ(info.Username, "u");
  EXPECT_EQ(info.Email, "e@x");
  EXPECT_EQ(info.UserGUID, "g");
  EXPECT_EQ(info.IssueAt.Time().unix_seconds, 5);
}

TEST(UnixTime, JSONForms) {
  struct Case {
    const char* json;
    std::optional<int64_t> seconds;  // nullopt: fails
  };
  const Case cases[] = {{"0", 0},
                        {"null", 0},
                        {"-5", -5},
                        {"1700000000", 1700000000},
                        {"1.5", std::nullopt},
                        {"1e3", std::nullopt},
                        {"\"1\"", std::nullopt},
                        {"18446744073709551615", std::nullopt}};
  for (const Case& c : cases) {
    Result<rest::UnixTime> t = rest::UnixTime::FromJSON(json::Value::parse(c.json));
    ASSERT_EQ(t.has_value(), c.seconds.has_value()) << c.json;
    if (!t) continue;
    EXPECT_EQ(t->Time().unix_seconds, *c.seconds) << c.json;
    json::Writer w;
    t->WriteJSON(w);
    EXPECT_EQ(w.str(), std::to_string(*c.seconds));
  }
}

}  // namespace
}  // namespace qv::sdk::config

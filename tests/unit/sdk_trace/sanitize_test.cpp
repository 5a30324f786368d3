/*
 * Checks Sanitize, which masks secrets in HTTP trace dumps, with one parameterised test per Case:
 * `in` must come back exactly as `want`, each hidden value replaced by H. The cases cover three
 * shapes: header lines, form and query values, and JSON members whose value is a string. Text that
 * only resembles a secret must pass through unchanged, such as a header name in mid-line or a name
 * with a blank in it, a secret word used as a value, or a number or boolean under a secret key.
 */
#include <gtest/gtest.h>

#include "sdk/trace/trace.hpp"

namespace qv::sdk::trace {
namespace {

// One dump: name labels the test, in goes to Sanitize, and want is the whole expected result.
struct Case {
  const char* name;
  std::string in;
  std::string want;
};

// A case prints as its name, so that test listings (and the test names made from them)
// stay the same from run to run instead of showing the object's bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// The mask text; a masked JSON value keeps its quotes around it.
const std::string H = "[PRIVATE DATA HIDDEN]";

class SanitizeTest : public ::testing::TestWithParam<Case> {};

TEST_P(SanitizeTest, Masks) { EXPECT_EQ(Sanitize(GetParam().in), GetParam().want); }

// As the cases fix it, a masked header loses its carriage return but keeps the line break. A form
// value ends at the next '&' or runs to the end of the text, so 'to_end_of_text' loses the rest of
// the request line and the Host line. A masked JSON member is rewritten with no blanks around its
// colon. Keys that merely contain a secret word, like access_token_x, are masked, while
// password_hash is not. The last argument makes each test's name from Case::name.
INSTANTIATE_TEST_SUITE_P(
    Dumps, SanitizeTest,
    ::testing::Values(
        // Header lines: the value and the carriage return go, the line break stays.
        Case{"bearer", "GET / HTTP/1.1\r\nAuthorization: Bearer abc.def\r\nAccept: */*\r\n",
             "GET / HTTP/1.1\r\nAuthorization: " + H + "\nAccept: */*\r\n"},
        Case{"x_auth", "X-Auth-Refresh-Token: r1\r\nX-Auth: v\n",
             "X-Auth-Refresh-Token: " + H + "\nX-Auth: " + H + "\n"},
        // Header names in any letter case, with or without a blank after the colon; a name
        // with a blank in it is no header.
        Case{"header_case", "authorization: a\nAuthorization:b\nX-Auth-Token : c\n",
             "authorization: " + H + "\nAuthorization: " + H + "\nX-Auth-Token : c\n"},
        Case{"secret_header_names",
             "X-Api-Key: k1\r\nX-Access-Token: t1\r\nWWW-Authenticate: Bearer realm=\"x\"\r\nX-Client-Secret: s\r\n"
             "Content-Type: text/plain\r\n",
             "X-Api-Key: " + H + "\nX-Access-Token: " + H + "\nWWW-Authenticate: " + H + "\nX-Client-Secret: " + H +
                 "\nContent-Type: text/plain\r\n"},
        Case{"header_mid_line", "see Authorization: x\n", "see Authorization: x\n"},
        Case{"proxy_and_cookies", "Proxy-Authorization: Basic cTp3\r\nCookie: s=1\r\nset-cookie: id=2; Path=/\r\n",
             "Proxy-Authorization: " + H + "\nCookie: " + H + "\nset-cookie: " + H + "\n"},
        // Form and query values.
        Case{"refresh_form", "grant_type=refresh_token&refresh_token=abc&response_type=cloud_iam",
             "grant_type=refresh_token&refresh_token=" + H + "&response_type=cloud_iam"},
        Case{"to_end_of_text", "POST /?a=1&PassWord=x HTTP/1.1\r\nHost: h\r\n", "POST /?a=1&PassWord=" + H},
        Case{"apikey_passcode", "apikey=k&passcode=p&x=1", "apikey=" + H + "&passcode=" + H + "&x=1"},
        Case{"added_form_keys", "client_secret=s&my_psk_id=p&passphrase_1=q&private_key=k&access_tokens=t&n=1",
             "client_secret=" + H + "&my_psk_id=" + H + "&passphrase_1=" + H + "&private_key=" + H +
                 "&access_tokens=" + H + "&n=1"},
        Case{"plain_form", "name=vpc1&zone=z1&boundary=xyz", "name=vpc1&zone=z1&boundary=xyz"},
        // JSON members.
        Case{"token_reply",
             R"({"access_token":"a.b.c","refresh_token":"r","token_type":"Bearer","expiration":1700000000})",
             R"({"access_token":")" + H + R"(","refresh_token":")" + H +
                 R"(","token_type":"Bearer","expiration":1700000000})"},
        Case{"pretty_json", "{\n  \"Password\": \"p\",\n  \"apikey\":\"k\"\n}",
             "{\n  \"Password\":\"" + H + "\",\n  \"apikey\":\"" + H + "\"\n}"},
        Case{"comma_inside_value", R"({"password": "p,q\"r", "n": 1})", R"({"password":")" + H + R"(", "n": 1})"},
        Case{"not_strings_or_not_keys", R"({"token": 5, "ok_token": true, "name": "token", "password_hash": "h"})",
             R"({"token": 5, "ok_token": true, "name": "token", "password_hash": "h"})"},
        Case{"added_json_keys",
             R"({"psk":"s1","client_secret":"s2","passphrase":"s3","private_key":"s4","access_token_x":"s5"})",
             R"({"psk":")" + H + R"(","client_secret":")" + H + R"(","passphrase":")" + H + R"(","private_key":")" + H +
                 R"(","access_token_x":")" + H + R"("})"},
        Case{"console_token",
             R"({"access_token":"t1","console_type":"vnc","force":false,"href": "wss://h/v1/instances/i/console/t1",)"
             R"("self":"https://h/v1/instances/i"})",
             R"({"access_token":")" + H + R"(","console_type":"vnc","force":false,"href":")" + H +
                 R"(","self":"https://h/v1/instances/i"})"},
        Case{"blanks_around_colon", "{\"refresh_token\" : \"x\", \"apikey\"\n:\n\"y\"}",
             R"({"refresh_token":")" + H + R"(", "apikey":")" + H + R"("})"},
        Case{"added_words", R"({"api_key":"k","passcode":"p","Authorization":"Bearer t","x_api_key":"k2"})",
             R"({"api_key":")" + H + R"(","passcode":")" + H + R"(","Authorization":")" + H + R"(","x_api_key":")" + H +
                 R"("})"},
        Case{"added_form_words", "api_key=k&x-api-key=k2&authorization=a&n=1",
             "api_key=" + H + "&x-api-key=" + H + "&authorization=" + H + "&n=1"},
        Case{"body_line_is_no_header", "{\n  \"name\": \"token\"\n}", "{\n  \"name\": \"token\"\n}"},
        Case{"nothing_secret", R"({"id":"r1","name":"vpc"})", R"({"id":"r1","name":"vpc"})"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qv::sdk::trace

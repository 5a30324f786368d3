// The initialization values of a server (bm-init) in the real binary against the fake,
// the passwords encrypted and decrypted with RSA keys that openssl makes here.
#include "commands/bare_metal_servers/bms_fixture.hpp"

namespace qv::e2e::bms_cases {

namespace {

// Reads the command's whole stdout in 4096-byte chunks until fread returns 0. A failed popen gives
// an empty string, and the exit status is not checked.
std::string ShellOutput(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (p == nullptr) return out;
  char buf[4096];
  while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  pclose(p);
  return out;
}

}  // namespace

class BareMetalInitE2E : public BareMetalE2E {
 protected:
  void SetUp() override {
    BareMetalE2E::SetUp();
    key_ = home_.Dir() + "/server_key.pem";
    // A 2048-bit key in the traditional PEM form; a failure stops SetUp.
    ASSERT_EQ(std::system(("openssl genrsa -traditional -out " + key_ + " 2048 2>/dev/null").c_str()), 0);
    // PKCS#1 padding is random, so the cipher text differs each run and the cases compare with
    // cipher_. base64 -w0 keeps it on one line.
    cipher_ = ShellOutput("printf 'S3cret-pass' | openssl pkeyutl -encrypt -inkey " + key_ +
                  " -pkeyopt rsa_padding_mode:pkcs1 | base64 -w0");
    // Empty output means the encryption pipeline failed.
    ASSERT_FALSE(cipher_.empty());
  }
  // The server bms-a, initialized with an image, one key and the accounts given.
  void Seed(const nlohmann::json& accounts) {
    AddServer("bms-a", "alpha");
    bms_.SetInitialization("bms-a", {{"image", {{"id", "img-1"}, {"name", "ubuntu"}}},
                                     {"keys", {{{"id", "key-1"}, {"name", "mine"}, {"fingerprint", "SHA256:abc"}}}},
                                     {"user_accounts", accounts}});
  }
  nlohmann::json Account(const std::string& password) const {
    nlohmann::json a = {{"resource_type", "host_user_account"},
                        {"username", "root"},
                        {"encryption_key", {{"id", "key-1"}, {"name", "mine"}, {"fingerprint", "SHA256:abc"}}}};
    // An empty password leaves encrypted_password out, and the view shows "-" for it.
    if (!password.empty()) a["encrypted_password"] = password;
    return a;
  }
  std::string key_, cipher_;
};

const std::string kRetrieving =
    "Retrieving configuration variables used to initialize the bare metal server bms-a" + kWho;
const std::string kImageAndKeys =
    "              \n"
    "Image      ID      Name      \n"
    "           img-1   ubuntu      \n"
    "              \n"
    "SSH keys   ID      Name   Fingerprint      \n"
    "           key-1   mine   SHA256:abc      \n"
    "              \n";

std::string AccountTable(const std::string& encrypted, const std::string& password_row) {
  // The table's blank row is 24 spaces; password_row follows the closing blank row and is "" when
  // nothing is decrypted.
  const std::string blank = std::string(24, ' ') + "\n";
  return blank +
         "Resource type        host_user_account   \n"
         "User name            root   \n"
         "Encrypted password   " + encrypted + "   \n"
         "Encryption key       ID      Name   Fingerprint      \n"
         "                     key-1   mine   SHA256:abc      \n" +
         blank + password_row;
}

TEST_F(BareMetalInitE2E, Init) {
  // Without --private-key no Password row appears. With the key, the first account's password is
  // decrypted, while the second, lacking one, shows "-" and no row. With no accounts, -q leaves
  // only image and keys and no "User accounts:" header. A value key_ cannot decrypt still prints
  // the table, then fails with status 1. A missing key file fails before any request, so the
  // progress line is absent.
  RunCases({
      {.name = "without a key: no password row",
       .args = {"bm-init", "bms-a"},
       .seed = [this] { Seed(nlohmann::json::array({Account(cipher_)})); },
       .out = kRetrieving + kImageAndKeys + AccountTable(cipher_, ""),
       .err = "User accounts:\n"},
      {.name = "with the key: the password decrypted",
       .args = {"bm-init", "bms-a", "--private-key", "@" + key_},
       .seed = [this] { Seed(nlohmann::json::array({Account(cipher_), Account("")})); },
       .out = kRetrieving + kImageAndKeys + AccountTable(cipher_, "Password             S3cret-pass   \n") +
              AccountTable("-", ""),
       .err = "User accounts:\n"},
      {.name = "no accounts",
       .args = {"bm-init", "bms-a", "-q"},
       .seed = [this] { Seed(nlohmann::json::array()); },
       .out = kImageAndKeys},
      {.name = "a password the key does not decrypt",
       .args = {"bm-init", "bms-a", "--private-key", "@" + key_, "-q"},
       .seed = [this] { Seed(nlohmann::json::array({Account("bm90LWVuY3J5cHRlZA==")})); },
       .out = kImageAndKeys,
       .err = "Can not decrypt the password with the given key: pkcs decoding error\n",
       .status = 1},
      {.name = "an unknown server",
       .args = {"bm-init", "bms-z"},
       .out = "Retrieving configuration variables used to initialize the bare metal server bms-z" + kWho,
       .err = "FAILED\nFailed to retrieve bare metal server initilization configurations.\n\n" +
              APIError(404, "not_found", "Bare metal server bms-z not found"),
       .status = 1},
      {.name = "a key file that is not there, before any call",
       .args = {"bm-init", "bms-a", "--private-key", "@/nonexistent/key.pem"},
       .seed = [this] { Seed(nlohmann::json::array({Account(cipher_)})); },
       .err = "FAILED\nfailed reading file @/nonexistent/key.pem: open /nonexistent/key.pem: no such file or "
              "directory\n\n",
       .status = 1},
  });
}

TEST_F(BareMetalInitE2E, JSONKeepsThePasswordEncrypted) {
  Seed(nlohmann::json::array({Account(cipher_)}));
  RunResult r = home_.Qv({"bm-init", "bms-a", "--private-key", "@" + key_, "--json"});
  ASSERT_EQ(r.status, 0) << r.err;
  auto init = nlohmann::json::parse(r.out);
  EXPECT_EQ(init["user_accounts"][0]["encrypted_password"], cipher_);
  // Even with the key given, the plain password reaches neither stdout nor stderr.
  EXPECT_EQ((r.out + r.err).find("S3cret-pass"), std::string::npos);
}

}  // namespace qv::e2e::bms_cases

// The instance initialization values (in-init) in the real binary against the fake: the
// keys, the encrypted password, and the password decrypted with keys of `openssl genrsa`
// (and the same key in the OpenSSH format of `ssh-keygen`) from ciphertexts of `openssl
// pkeyutl`.
#include <cstdlib>
#include <filesystem>

#include "commands/instances/instance_fixture.hpp"
#include "e2e/console_kit.hpp"

namespace qv::e2e::instance_cases {

// Two RSA keys in PKCS#1 PEM files, made once, the first also in the OpenSSH format, in
// the clear ("openssh") and encrypted with kSesame ("openssh-enc"), and the password
// encrypted with the first.
inline constexpr const char* kSesame = "open sesame";
// The && chains stop at the first command that fails and leave ok false, so SetUp reports that
// once instead of each case failing on its own.
struct InitKeys {
  InitKeys() {
    // The process id keeps concurrent test processes from sharing, overwriting or deleting each
    // other's key files.
    dir = std::filesystem::temp_directory_path() / ("qv-init-keys-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    for (const char* name : {"key", "other"})
      ok = ok && std::system(("openssl genrsa -traditional -out " + Path(name) + " 2048 2>/dev/null").c_str()) == 0;
    // Each pass copies key.pem and lets ssh-keygen -p rewrite the copy in place in the OpenSSH
    // format. The old passphrase is empty and the new one is pass, so "" gives openssh.pem and
    // kSesame gives openssh-enc.pem; -a 2 keeps the key derivation rounds low.
    for (std::string pass : {"", kSesame})
      ok = ok && std::system(("cp -p " + Path("key") + " " + Path(pass.empty() ? "openssh" : "openssh-enc") +
                              " && ssh-keygen -q -p -a 2 -P '' -N '" + pass + "' -f " +
                              Path(pass.empty() ? "openssh" : "openssh-enc") + " >/dev/null")
                                 .c_str()) == 0;
    // Two ciphertexts of the same password under key.pem: one with PKCS#1 v1.5 padding, one with
    // OAEP where both the digest and MGF1 use SHA-256.
    pkcs1 = Encrypt("-pkeyopt rsa_padding_mode:pkcs1");
    oaep = Encrypt("-pkeyopt rsa_padding_mode:oaep -pkeyopt rsa_oaep_md:sha256 -pkeyopt rsa_mgf1_md:sha256");
  }
  // Runs at static destruction and removes the whole directory along with every key file.
  ~InitKeys() { std::filesystem::remove_all(dir); }
  std::string Path(const std::string& name) const { return (dir / (name + ".pem")).string(); }
  // base64 -w0 puts the ciphertext on one unwrapped line, so it can be set as the password and
  // matched in the expected output as it is.
  std::string Encrypt(const std::string& padding) const {
    std::string text =
        Capture("printf 'Adm1n-Pa55' | openssl pkeyutl -encrypt -inkey " + Path("key") + " " + padding + " | base64 -w0");
    return text;
  }
  std::filesystem::path dir;
  bool ok = true;
  std::string pkcs1, oaep;
};

// The function-local static makes the keys once, on first use, and every test in the process
// shares them.
const InitKeys& Keys() {
  static const InitKeys keys;
  return keys;
}

// The view of the keys alone, and the Keys row beside the password rows.
const std::string kKeysOnly =
    "          \n"
    "Keys   ID      Name    Fingerprint      \n"
    "       key-1   admin   SHA256:abc      \n"
    "       key-2   -       -      \n"
    "          \n";
// The same keys table as kKeysOnly, padded to the wider label column that "Encrypted password"
// needs.
const std::string kKeysRow =
    "                        \n"
    "Keys                 ID      Name    Fingerprint      \n"
    "                     key-1   admin   SHA256:abc      \n"
    "                     key-2   -       -      \n"
    "                        \n";

class InstanceInitE2E : public InstanceE2E {
 protected:
  void SetUp() override {
    InstanceE2E::SetUp();
    // Stops the test before any case runs with an empty ciphertext or a key file that is missing.
    ASSERT_TRUE(Keys().ok && !Keys().pkcs1.empty() && !Keys().oaep.empty()) << "openssl could not make the keys";
  }
  // ins-1 with two keys, one without name, and `password` when it is not empty.
  std::function<void()> Seed(const std::string& password) {
    // password is captured by value because the closure runs after Seed has returned.
    return [this, password] {
      AddInstance("ins-1", "win-1");
      // key-2 has no name and an empty fingerprint; both show as "-" in the table, and as null and
      // "" in JSON.
      nlohmann::json init = {{"keys",
                              {{{"id", "key-1"}, {"name", "admin"}, {"fingerprint", "SHA256:abc"}},
                               {{"id", "key-2"}, {"fingerprint", ""}}}}};
      // Without a password the initialization holds only keys, which is the kKeysOnly view.
      if (!password.empty())
        init["password"] = {{"encrypted_password", password},
                            {"encryption_key", {{"id", "key-1"}, {"name", "admin"}, {"fingerprint", "SHA256:abc"}}}};
      instances_.SetInitialization("ins-1", init);
    };
  }
};

TEST_F(InstanceInitE2E, Values) {
  const std::string pkcs1 = Keys().pkcs1;
  // A leading "@" makes the flag a file path; the "as text" case passes the PEM contents
  // themselves.
  const std::string key = "@" + Keys().Path("key");
  // An empty password gives only the keys table. A password adds the encrypted-password and
  // encryption-key rows, and a non-empty plain adds the decrypted Password row.
  auto values = [&](const std::string& password, const std::string& plain) {
    if (password.empty()) return kKeysOnly;
    std::string out = kKeysRow;
    out += "Encrypted password   " + password + "   \n";
    out += "Encryption key       ID      Name    Fingerprint      \n"
           "                     key-1   admin   SHA256:abc      \n"
           "                        \n";
    if (!plain.empty()) out += "Password             " + plain + "   \n";
    return out;
  };
  const std::string getting = "Getting instance initialization values for ins-1" + kWho;
  // Some cases pin down order: a given key is read even when there is no password, a key that is
  // not PEM fails even with JSON output, and a wrong passphrase fails after the prompt. The
  // unknown-instance and bad-format cases seed nothing.
  RunCases({
      {.name = "no password: the keys alone",
       .args = {"in-init", "ins-1"},
       .seed = Seed(""),
       .out = getting + values("", "")},
      {.name = "no password, a key given: read, not used",
       .args = {"in-init", "ins-1", "--private-key", key, "-q"},
       .seed = Seed(""),
       .out = values("", "")},
      {.name = "a password without a key",
       .args = {"instance-initialization-values", "ins-1", "-q"},
       .seed = Seed(pkcs1),
       .out = values(pkcs1, "")},
      {.name = "decrypted with the key file (PKCS#1 v1.5)",
       .args = {"in-init", "ins-1", "--private-key", key, "-q"},
       .seed = Seed(pkcs1),
       .out = values(pkcs1, "Adm1n-Pa55")},
      {.name = "decrypted with the key as text",
       .args = {"in-init", "-n", "win-1", "--private-key", Slurp(Keys().Path("key")), "-q"},
       .seed = Seed(pkcs1),
       .out = values(pkcs1, "Adm1n-Pa55")},
      {.name = "decrypted with the key in the OpenSSH format",
       .args = {"in-init", "ins-1", "--private-key", "@" + Keys().Path("openssh"), "-q"},
       .seed = Seed(pkcs1),
       .out = values(pkcs1, "Adm1n-Pa55")},
      {.name = "decrypted with the key in the OpenSSH format, encrypted",
       .args = {"in-init", "ins-1", "--private-key", "@" + Keys().Path("openssh-enc"), "-q"},
       .seed = Seed(pkcs1),
       .input = std::string(kSesame) + "\n",
       .out = "Please enter passphrase for the encrypted private key:> \n" + values(pkcs1, "Adm1n-Pa55")},
      {.name = "the OpenSSH key with a wrong passphrase",
       .args = {"in-init", "ins-1", "--private-key", "@" + Keys().Path("openssh-enc"), "-q"},
       .seed = Seed(pkcs1),
       .input = "open sesam\n",
       .out = "Please enter passphrase for the encrypted private key:> \n",
       .err = "Fail to decrypting the private key: the passphrase is wrong\n",
       .status = 1},
      {.name = "JSON: the password as it comes",
       .args = {"in-init", "ins-1", "--private-key", key, "--output", "JSON"},
       .seed = Seed(pkcs1),
       .out = "{\n    \"keys\": [\n        {\n            \"crn\": null,\n            \"deleted\": {\n"
              "                \"more_info\": null\n            },\n            \"fingerprint\": \"SHA256:abc\",\n"
              "            \"href\": null,\n            \"id\": \"key-1\",\n            \"name\": \"admin\"\n"
              "        },\n        {\n            \"crn\": null,\n            \"deleted\": {\n"
              "                \"more_info\": null\n            },\n            \"fingerprint\": \"\",\n"
              "            \"href\": null,\n            \"id\": \"key-2\",\n            \"name\": null\n        }\n"
              "    ],\n    \"password\": {\n        \"encrypted_password\": \"" +
              pkcs1 +
              "\",\n        \"encryption_key\": {\n            \"crn\": null,\n            \"deleted\": {\n"
              "                \"more_info\": null\n            },\n            \"fingerprint\": \"SHA256:abc\",\n"
              "            \"href\": null,\n            \"id\": \"key-1\",\n            \"name\": \"admin\"\n"
              "        }\n    }\n}"},
      {.name = "a password that is not base64",
       .args = {"in-init", "ins-1", "--private-key", key, "-q"},
       .seed = Seed("***"),
       .err = "Can not decode the password\n",
       .status = 1},
      {.name = "a key that is no PEM, read first even for JSON",
       .args = {"in-init", "ins-1", "--private-key", "not a key", "--output", "JSON"},
       .seed = Seed(pkcs1),
       .err = "Failed to load the private key from the given key contents instead of the key file path, please make "
              "sure the private key is pem format.\n",
       .status = 1},
      {.name = "an unknown instance",
       .args = {"in-init", "ins-9"},
       .out = "Getting instance initialization values for ins-9" + kWho,
       .err = APIError(404, "not_found", "Instance ins-9 not found"),
       .status = 1},
      {.name = "bad output format",
       .args = {"in-init", "ins-1", "--output", "yaml"},
       .err = kBadFormat,
       .status = 2,
       .help = "in-init"},
  });
}

// A key pair other than the one that encrypted the password: the command fails with status 1 and
// prints no table at all.
TEST_F(InstanceInitE2E, AKeyThatDoesNotFitPrintsNoTable) {
  Seed(Keys().pkcs1)();
  RunResult r = home_.Qv({"in-init", "ins-1", "--private-key", "@" + Keys().Path("other"), "-q"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  // The reason after the colon is the crypto library's, which depends on the keys.
  EXPECT_TRUE(r.err.starts_with("Can not decrypt the password with the given key: ")) << r.err;
  // The decrypted text must never show up in the error.
  EXPECT_EQ(r.err.find("Adm1n"), std::string::npos);
}

// Under generation 1 the OAEP ciphertext decrypts with the same key file.
TEST_F(InstanceInitE2E, Generation1DecryptsOAEP) {
  home_.WritePluginConfig({{"generation", "1"}});
  Seed(Keys().oaep)();
  RunResult r = home_.Qv({"in-init", "ins-1", "--private-key", "@" + Keys().Path("key"), "-q"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("Password             Adm1n-Pa55   \n"), std::string::npos) << r.out;
  // The PKCS#1 v1.5 text is no OAEP text.
  instances_.SetInitialization("ins-1", {{"keys", nlohmann::json::array()},
                                         {"password", {{"encrypted_password", Keys().pkcs1}}}});
  r = home_.Qv({"in-init", "ins-1", "--private-key", "@" + Keys().Path("key"), "-q"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
}

}  // namespace qv::e2e::instance_cases

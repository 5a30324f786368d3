/*
 * Reads the RSA private key named by --private-key and decrypts the initial password with it.
 * GetRSAKey takes the option text, or the file behind an "@", and decodes its first PEM block.
 * Encrypted then decides whether a passphrase is needed, which is asked for hidden, and the key is
 * parsed and checked to be RSA. DecryptPassword base64-decodes the password and RSA-decrypts it
 * with that key. Every failure goes through FailWithError, which reports it, and its error is what
 * the caller gets.
 */
#include "commands/common/private_key.hpp"

#include <cstring>

#include "plugin/cli/cli.hpp"
#include "plugin/generation/generation.hpp"
#include "plugin/i18n/i18n.hpp"
#include "plugin/utils/utils.hpp"
#include "sdk/terminal/ui.hpp"
#include "support/encoding.hpp"

namespace qv::commands::common {

namespace {

Result<std::unique_ptr<platform::PrivateKey>> Failing(const std::string& message, sdk::terminal::UI& ui) {
  return std::unexpected(plugin::FailWithError(message, ui));
}

// The key text of the option value, or the report of an unreadable file.
Result<std::string> KeyText(const std::string& value, sdk::terminal::UI& ui) {
  // Expects a non-empty value, which GetRSAKey ensures. A leading "@" hands the value to
  // ReadFileFromArg as a file reference; any other text is the key itself.
  if (value[0] != '@') return value;
  auto text = plugin::ReadFileFromArg(value);
  if (!text)
    return std::unexpected(plugin::FailWithError(
        plugin::TranslateText("failed reading file") + " " + value + ": " + text.error().Message(), ui));
  return *text;
}

// The message that refuses a key its reader cannot read, with the reader's reason.
std::string KeyRefusal(const Error& reason) {
  using plugin::TranslateText;
  // A key over the size limit gets a message naming platform::kMaxRSAKeyBits; any other reason
  // keeps the reader's own text.
  std::string why =
      reason.Is<platform::RSAKeyTooLargeError>()
          ? TranslateText("the RSA key has more than {{.Bits}} bits", {{"Bits", platform::kMaxRSAKeyBits}})
          : reason.Message();
  return TranslateText("Fail to decrypting the private key: ") + why;
}

// Whether the block's key is encrypted, or the message that refuses the block. A damaged
// OpenSSH key is refused as its reader refuses it, before a passphrase is asked for.
std::expected<bool, std::string> Encrypted(const platform::PemBlock& block) {
  // Legacy PKCS#1 encryption shows as a DEK-Info header, matched only at the start of the headers
  // or at the start of one of their lines.
  if (block.type == "RSA PRIVATE KEY")
    return block.headers.starts_with("DEK-Info:") || block.headers.find("\nDEK-Info:") != std::string::npos;
  if (block.type == "OPENSSH PRIVATE KEY") {
    auto encrypted = IsOpenSSHPrivKeyEncrypted(block.bytes);
    if (encrypted) return *encrypted;
    // Only a damaged key keeps the reader's reason; any other failure of the check gets the
    // generic message.
    if (encrypted.error().Is<platform::MalformedOpenSSHKeyError>())
      return std::unexpected(KeyRefusal(encrypted.error()));
    return std::unexpected(plugin::TranslateText("Failed to check if the provided open ssh key is encrypted or not"));
  }
  // Any other block type, such as a PKCS#8 "PRIVATE KEY", is refused with its type named.
  return std::unexpected(
      plugin::TranslateText("PEM and OpenSSH private key formats with RSA key type are supported, can not support "
                            "this key file type: ") +
      block.type);
}

Result<std::string> AskPassphrase(sdk::terminal::UI& ui) {
  sdk::terminal::PromptOptions options;
  options.Required = true;
  options.HideInput = true;
  std::string passphrase;
  auto prompt = ui.Prompt(plugin::TranslateText("Please enter passphrase for the encrypted private key:"), options);
  // A failed prompt passes its error up unreported; GetRSAKey reports a message of its own
  // instead.
  if (auto asked = prompt.Resolve(&passphrase); !asked) return std::unexpected(asked.error());
  return passphrase;
}

}  // namespace

Result<bool> IsOpenSSHPrivKeyEncrypted(std::string_view block) {
  auto file = platform::ReadOpenSSHKeyFile(block);
  if (!file) return std::unexpected(file.error());
  // An unencrypted key file has both set to "none", so either one differing counts as encrypted.
  return file->cipher != "none" || file->kdf != "none";
}

Result<std::unique_ptr<platform::PrivateKey>> GetRSAKey(const plugin::cli::InvocationContext& ctx,
                                                        sdk::terminal::UI& ui) {
  using plugin::TranslateText;
  std::string value = ctx.String("private-key");
  // An empty option gives null with no report, so the caller can tell no key apart from a failure.
  if (value.empty()) return nullptr;
  auto text = KeyText(value, ui);
  if (!text) return std::unexpected(text.error());
  auto block = platform::DecodeFirstPem(*text);
  if (!block)
    return Failing(value[0] == '@' ? TranslateText("Failed to load the private key from the given key path, please "
                                                   "make sure the private key is pem format")
                                   : TranslateText("Failed to load the private key from the given key contents "
                                                   "instead of the key file path, please make sure the private key "
                                                   "is pem format."),
                   ui);
  auto encrypted = Encrypted(*block);
  if (!encrypted) return Failing(encrypted.error(), ui);
  std::optional<std::string> passphrase;
  // The passphrase is wiped once the key is read, whatever the outcome.
  struct Wipe {
    std::optional<std::string>& text;
    ~Wipe() {
      if (text) explicit_bzero(text->data(), text->size());
    }
  } wipe{passphrase};
  if (*encrypted) {
    auto asked = AskPassphrase(ui);
    if (!asked) return Failing(TranslateText("Failed to handle the private key while reading passphrase"), ui);
    passphrase = *asked;  // a copy, so that no moved-from buffer keeps the text
    explicit_bzero(asked->data(), asked->size());
  }
  // A PKCS#1 key is parsed from the whole text, whose headers carry its encryption, and an OpenSSH
  // key from the decoded block bytes. An unencrypted key is parsed with no passphrase.
  auto key = block->type == "RSA PRIVATE KEY" ? platform::ParsePemPrivateKey(*text, passphrase)
                                              : platform::ParseOpenSSHPrivateKey(block->bytes, passphrase);
  explicit_bzero(block->bytes.data(), block->bytes.size());  // an unencrypted key's numbers
  if (!key) return Failing(KeyRefusal(key.error()), ui);
  // A parser may succeed with a null key or with a key of another algorithm; both are refused
  // here.
  if (!*key || !(*key)->IsRSA()) return Failing(TranslateText("Failed to convert to RSA private key"), ui);
  return key;
}

Result<std::string> DecryptPassword(const platform::PrivateKey& key, std::string_view password, sdk::terminal::UI& ui) {
  using plugin::TranslateText;
  // Text that is not valid base64 is reported before any decryption is tried.
  auto ciphertext = encoding::Base64Decode(password);
  if (!ciphertext) return std::unexpected(plugin::FailWithError(TranslateText("Can not decode the password"), ui));
  auto padding = plugin::CurrentGeneration == 1 ? platform::RSAPadding::kOAEPSHA256 : platform::RSAPadding::kPKCS1v15;
  auto plain = platform::RSADecrypt(key, *ciphertext, padding);
  if (!plain)
    return std::unexpected(
        plugin::FailWithError(TranslateText("Can not decrypt the password with the given key: {{.Error}}",
                                            {{"Error", plain.error().Message()}}),
                              ui));
  return *plain;
}

}  // namespace qv::commands::common

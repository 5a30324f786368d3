#include "platform/private_keys.hpp"

#include <libssh/libssh.h>
#include <openssl/bio.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <string.h>

#include <algorithm>
#include <memory>

#include "platform/platform.hpp"

namespace qv::platform {

namespace {

struct Crypto {
  decltype(&::BIO_new_mem_buf) bio_new_mem_buf;
  decltype(&::BIO_free) bio_free;
  decltype(&::PEM_read_bio) pem_read_bio;
  decltype(&::PEM_read_bio_PrivateKey) pem_read_private_key;
  decltype(&::CRYPTO_free) crypto_free;
  decltype(&::EVP_PKEY_free) pkey_free;
  decltype(&::EVP_PKEY_get_base_id) pkey_base_id;
  decltype(&::EVP_PKEY_CTX_new) ctx_new;
  decltype(&::EVP_PKEY_CTX_free) ctx_free;
  decltype(&::EVP_PKEY_decrypt_init) decrypt_init;
  decltype(&::EVP_PKEY_decrypt) decrypt;
  decltype(&::EVP_PKEY_CTX_set_rsa_padding) set_padding;
  decltype(&::EVP_PKEY_CTX_set_rsa_oaep_md) set_oaep_md;
  decltype(&::EVP_PKEY_CTX_ctrl_str) ctrl_str;
  decltype(&::EVP_sha256) sha256;
  decltype(&::ERR_get_error) err_get;
  decltype(&::ERR_reason_error_string) err_reason;
  decltype(&::ERR_clear_error) err_clear;
};

const Crypto& LibCrypto() {
  static const Crypto lib = [] {
    const Library so("libcrypto.so.3");
    Crypto c{};
    so.Bind("BIO_new_mem_buf", c.bio_new_mem_buf);
    so.Bind("BIO_free", c.bio_free);
    so.Bind("PEM_read_bio", c.pem_read_bio);
    so.Bind("PEM_read_bio_PrivateKey", c.pem_read_private_key);
    so.Bind("CRYPTO_free", c.crypto_free);
    so.Bind("EVP_PKEY_free", c.pkey_free);
    so.Bind("EVP_PKEY_get_base_id", c.pkey_base_id);
    so.Bind("EVP_PKEY_CTX_new", c.ctx_new);
    so.Bind("EVP_PKEY_CTX_free", c.ctx_free);
    so.Bind("EVP_PKEY_decrypt_init", c.decrypt_init);
    so.Bind("EVP_PKEY_decrypt", c.decrypt);
    so.Bind("EVP_PKEY_CTX_set_rsa_padding", c.set_padding);
    so.Bind("EVP_PKEY_CTX_set_rsa_oaep_md", c.set_oaep_md);
    so.Bind("EVP_PKEY_CTX_ctrl_str", c.ctrl_str);
    so.Bind("EVP_sha256", c.sha256);
    so.Bind("ERR_get_error", c.err_get);
    so.Bind("ERR_reason_error_string", c.err_reason);
    so.Bind("ERR_clear_error", c.err_clear);
    return c;
  }();
  return lib;
}

// libssh 0.11 takes the output format as an argument: PEM is this value of its file
// format enumeration. 0.10 has no such function and writes PEM for RSA keys.
constexpr int kSshFilePem = 2;
using ExportFormatFn = int (*)(const ssh_key, const char*, ssh_auth_callback, void*, char**, int);

struct Ssh {
  decltype(&::ssh_pki_import_privkey_base64) import_key;
  decltype(&::ssh_pki_export_privkey_base64) export_key;
  ExportFormatFn export_key_format;  // null before 0.11
  decltype(&::ssh_key_type) key_type;
  decltype(&::ssh_key_free) key_free;
  decltype(&::ssh_string_free_char) free_text;
};

const Ssh& LibSsh() {
  static const Ssh lib = [] {
    std::unique_ptr<Library> so;
    try {
      so = std::make_unique<Library>("libssh.so.4");
    } catch (const FatalError& e) {
      throw FatalError(std::string(e.what()) +
                       "\nOpenSSH private keys need the libssh library: install the package libssh-4 (Debian, "
                       "Ubuntu) or libssh (Fedora, RHEL) and try again.");
    }
    Ssh s{};
    so->Bind("ssh_pki_import_privkey_base64", s.import_key);
    so->Bind("ssh_pki_export_privkey_base64", s.export_key);
    so->TryBind("ssh_pki_export_privkey_base64_format", s.export_key_format);
    so->Bind("ssh_key_type", s.key_type);
    so->Bind("ssh_key_free", s.key_free);
    so->Bind("ssh_string_free_char", s.free_text);
    return s;
  }();
  return lib;
}

// Why the last libcrypto call failed, from its error queue, which is emptied.
std::string CryptoReason(const char* fallback) {
  const auto& c = LibCrypto();
  std::string reason;
  while (unsigned long e = c.err_get())
    if (reason.empty())
      if (const char* text = c.err_reason(e)) reason = text;
  return reason.empty() ? fallback : reason;
}

struct Bio {
  explicit Bio(std::string_view text) : bio(LibCrypto().bio_new_mem_buf(text.data(), static_cast<int>(text.size()))) {}
  ~Bio() {
    if (bio) LibCrypto().bio_free(bio);
  }
  BIO* bio;
};

// Hands OpenSSL the passphrase, or nothing: never a prompt of its own on the terminal.
extern "C" int GivePassphrase(char* buf, int size, int, void* u) {
  if (u == nullptr) return -1;
  const auto& pass = *static_cast<const std::string*>(u);
  int n = static_cast<int>(std::min<size_t>(pass.size(), static_cast<size_t>(size)));
  std::copy_n(pass.data(), n, buf);
  return n;
}

}  // namespace

std::optional<PemBlock> DecodeFirstPem(std::string_view text) {
  const auto& c = LibCrypto();
  Bio in(text);
  char *name = nullptr, *header = nullptr;
  unsigned char* data = nullptr;
  long len = 0;
  if (in.bio == nullptr || c.pem_read_bio(in.bio, &name, &header, &data, &len) != 1) {
    c.err_clear();
    return std::nullopt;
  }
  PemBlock block{name, header ? header : "", std::string(reinterpret_cast<char*>(data), static_cast<size_t>(len))};
  explicit_bzero(data, static_cast<size_t>(len));
  for (void* p : {static_cast<void*>(name), static_cast<void*>(header), static_cast<void*>(data)})
    c.crypto_free(p, __FILE__, __LINE__);
  return block;
}

PrivateKey::~PrivateKey() { LibCrypto().pkey_free(key_); }

bool PrivateKey::IsRSA() const { return LibCrypto().pkey_base_id(key_) == EVP_PKEY_RSA; }

Result<std::unique_ptr<PrivateKey>> ParsePemPrivateKey(std::string_view text,
                                                       const std::optional<std::string>& passphrase) {
  const auto& c = LibCrypto();
  Bio in(text);
  void* pass = passphrase ? const_cast<std::string*>(&*passphrase) : nullptr;
  EVP_PKEY* key = in.bio ? c.pem_read_private_key(in.bio, nullptr, GivePassphrase, pass) : nullptr;
  if (key == nullptr) return Fail(CryptoReason("the private key cannot be read"));
  return std::make_unique<PrivateKey>(key);
}

Result<std::unique_ptr<PrivateKey>> ParseOpenSSHPrivateKey(std::string_view text,
                                                           const std::optional<std::string>& passphrase) {
  const auto& s = LibSsh();
  std::string whole(text);  // libssh reads a C string
  ssh_key key = nullptr;
  int rc = s.import_key(whole.c_str(), passphrase ? passphrase->c_str() : nullptr, nullptr, nullptr, &key);
  explicit_bzero(whole.data(), whole.size());
  if (rc != SSH_OK || key == nullptr)
    return Fail("the OpenSSH private key cannot be read: the passphrase is wrong or the key is malformed");
  std::unique_ptr<ssh_key_struct, decltype(s.key_free)> held(key, s.key_free);
  if (s.key_type(key) != SSH_KEYTYPE_RSA) return std::unique_ptr<PrivateKey>();
  // libssh keeps its keys to itself: the key goes over to libcrypto as PEM, in memory.
  char* pem = nullptr;
  rc = s.export_key_format ? s.export_key_format(key, nullptr, nullptr, nullptr, &pem, kSshFilePem)
                           : s.export_key(key, nullptr, nullptr, nullptr, &pem);
  // libssh 0.10 keeps only n, e and d of an OpenSSH RSA key (libcrypto 3 ignores the
  // primes it sets afterwards), and libcrypto cannot write such a key out: it is refused
  // with the way round it.
  if (rc != SSH_OK || pem == nullptr) return std::unexpected(Error(kOpenSSHUnconvertible));
  auto parsed = ParsePemPrivateKey(pem, std::nullopt);
  explicit_bzero(pem, strlen(pem));
  s.free_text(pem);
  return parsed;
}

Result<std::string> RSADecrypt(const PrivateKey& key, std::string_view ciphertext, RSAPadding padding) {
  const auto& c = LibCrypto();
  std::unique_ptr<EVP_PKEY_CTX, decltype(c.ctx_free)> ctx(c.ctx_new(key.Native(), nullptr), c.ctx_free);
  if (!ctx || c.decrypt_init(ctx.get()) <= 0) return Fail(CryptoReason("decryption error"));
  bool oaep = padding == RSAPadding::kOAEPSHA256;
  if (c.set_padding(ctx.get(), oaep ? RSA_PKCS1_OAEP_PADDING : RSA_PKCS1_PADDING) <= 0 ||
      (oaep && c.set_oaep_md(ctx.get(), c.sha256()) <= 0))
    return Fail(CryptoReason("decryption error"));
  // A bad PKCS#1 v1.5 padding must fail: newer libcrypto versions return random bytes
  // instead unless told not to (older ones do not know the setting).
  if (!oaep) c.ctrl_str(ctx.get(), "rsa_pkcs1_implicit_rejection", "0");
  c.err_clear();
  const auto* in = reinterpret_cast<const unsigned char*>(ciphertext.data());
  size_t size = 0;
  if (c.decrypt(ctx.get(), nullptr, &size, in, ciphertext.size()) <= 0) return Fail(CryptoReason("decryption error"));
  std::string out(size, '\0');
  if (c.decrypt(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &size, in, ciphertext.size()) <= 0)
    return Fail(CryptoReason("decryption error"));
  out.resize(size);
  return out;
}

}  // namespace qv::platform

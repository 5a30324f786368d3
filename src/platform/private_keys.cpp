#include "platform/private_keys.hpp"

#include <botan/ffi.h>
#include <openssl/bio.h>
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <string.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <memory>
#include <span>
#include <vector>

#include "platform/platform.hpp"

namespace qv::platform {

namespace {

struct Crypto {
  decltype(&::BIO_new_mem_buf) bio_new_mem_buf;
  decltype(&::BIO_free) bio_free;
  decltype(&::PEM_read_bio) pem_read_bio;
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
  // A PKCS#1 key: its legacy encryption, and the key of its DER bytes.
  decltype(&::PEM_get_EVP_CIPHER_INFO) pem_cipher_info;
  decltype(&::PEM_do_header) pem_decrypt;
  decltype(&::EVP_CIPHER_get_block_size) cipher_block_size;
  decltype(&::d2i_PrivateKey) d2i_private_key;
  // The RSA key of an OpenSSH key file, from its numbers.
  decltype(&::BN_bin2bn) bn_bin2bn;
  decltype(&::BN_clear_free) bn_clear_free;
  decltype(&::BN_dup) bn_dup;
  decltype(&::BN_sub_word) bn_sub_word;
  decltype(&::BN_div) bn_div;
  decltype(&::BN_CTX_new) bn_ctx_new;
  decltype(&::BN_CTX_free) bn_ctx_free;
  decltype(&::OSSL_PARAM_BLD_new) param_bld_new;
  decltype(&::OSSL_PARAM_BLD_push_BN) param_bld_push_bn;
  decltype(&::OSSL_PARAM_BLD_to_param) param_bld_to_param;
  decltype(&::OSSL_PARAM_BLD_free) param_bld_free;
  decltype(&::OSSL_PARAM_free) param_free;
  decltype(&::EVP_PKEY_CTX_new_from_name) ctx_new_from_name;
  decltype(&::EVP_PKEY_fromdata_init) fromdata_init;
  decltype(&::EVP_PKEY_fromdata) fromdata;
  // Its private block's cipher.
  decltype(&::EVP_CIPHER_fetch) cipher_fetch;
  decltype(&::EVP_CIPHER_free) cipher_free;
  decltype(&::EVP_CIPHER_CTX_new) cipher_ctx_new;
  decltype(&::EVP_CIPHER_CTX_free) cipher_ctx_free;
  decltype(&::EVP_DecryptInit_ex) decrypt_init_ex;
  decltype(&::EVP_CIPHER_CTX_set_padding) cipher_set_padding;
  decltype(&::EVP_CIPHER_CTX_ctrl) cipher_ctrl;
  decltype(&::EVP_DecryptUpdate) decrypt_update;
  decltype(&::EVP_DecryptFinal_ex) decrypt_final;
};

const Crypto& LibCrypto() {
  static const Crypto lib = [] {
    const Library so("libcrypto.so.3");
    Crypto c{};
    so.Bind("BIO_new_mem_buf", c.bio_new_mem_buf);
    so.Bind("BIO_free", c.bio_free);
    so.Bind("PEM_read_bio", c.pem_read_bio);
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
    so.Bind("PEM_get_EVP_CIPHER_INFO", c.pem_cipher_info);
    so.Bind("PEM_do_header", c.pem_decrypt);
    so.Bind("EVP_CIPHER_get_block_size", c.cipher_block_size);
    so.Bind("d2i_PrivateKey", c.d2i_private_key);
    so.Bind("BN_bin2bn", c.bn_bin2bn);
    so.Bind("BN_clear_free", c.bn_clear_free);
    so.Bind("BN_dup", c.bn_dup);
    so.Bind("BN_sub_word", c.bn_sub_word);
    so.Bind("BN_div", c.bn_div);
    so.Bind("BN_CTX_new", c.bn_ctx_new);
    so.Bind("BN_CTX_free", c.bn_ctx_free);
    so.Bind("OSSL_PARAM_BLD_new", c.param_bld_new);
    so.Bind("OSSL_PARAM_BLD_push_BN", c.param_bld_push_bn);
    so.Bind("OSSL_PARAM_BLD_to_param", c.param_bld_to_param);
    so.Bind("OSSL_PARAM_BLD_free", c.param_bld_free);
    so.Bind("OSSL_PARAM_free", c.param_free);
    so.Bind("EVP_PKEY_CTX_new_from_name", c.ctx_new_from_name);
    so.Bind("EVP_PKEY_fromdata_init", c.fromdata_init);
    so.Bind("EVP_PKEY_fromdata", c.fromdata);
    so.Bind("EVP_CIPHER_fetch", c.cipher_fetch);
    so.Bind("EVP_CIPHER_free", c.cipher_free);
    so.Bind("EVP_CIPHER_CTX_new", c.cipher_ctx_new);
    so.Bind("EVP_CIPHER_CTX_free", c.cipher_ctx_free);
    so.Bind("EVP_DecryptInit_ex", c.decrypt_init_ex);
    so.Bind("EVP_CIPHER_CTX_set_padding", c.cipher_set_padding);
    so.Bind("EVP_CIPHER_CTX_ctrl", c.cipher_ctrl);
    so.Bind("EVP_DecryptUpdate", c.decrypt_update);
    so.Bind("EVP_DecryptFinal_ex", c.decrypt_final);
    return c;
  }();
  return lib;
}

// Botan, for the key derivation of encrypted OpenSSH keys.
struct Botan {
  decltype(&::botan_pwdhash) pwdhash;
};

const Botan& LibBotan() {
  static const Botan lib = [] {
    std::unique_ptr<Library> so;
    try {
      so = std::make_unique<Library>("libbotan-2.so.19");
    } catch (const FatalError& e) {
      throw FatalError(std::string(e.what()) +
                       "\nEncrypted OpenSSH private keys need the Botan 2 library: install the package libbotan-2-19 "
                       "(Debian, Ubuntu) or botan2 (Fedora, RHEL) and try again.");
    }
    Botan b{};
    so->Bind("botan_pwdhash", b.pwdhash);
    return b;
  }();
  return lib;
}

constexpr const char* kWrongPassphrase = "the passphrase is wrong";

// Why the last libcrypto call failed, from its error queue, which is emptied. A PEM key
// that its passphrase does not decrypt is said to have a wrong passphrase, as an OpenSSH
// key is.
std::string CryptoReason(const char* fallback) {
  const auto& c = LibCrypto();
  std::string reason;
  bool bad_decrypt = false;
  while (unsigned long e = c.err_get()) {
    bad_decrypt = bad_decrypt || (ERR_GET_LIB(e) == ERR_LIB_PEM && ERR_GET_REASON(e) == PEM_R_BAD_DECRYPT);
    if (reason.empty())
      if (const char* text = c.err_reason(e)) reason = text;
  }
  if (bad_decrypt) return kWrongPassphrase;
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

constexpr std::string_view kOpenSSHMagic{"openssh-key-v1\0", 15};
constexpr const char* kOpenSSHMalformed = "the OpenSSH private key is malformed";

// The number of bits of a big-endian number, leading zero bytes aside.
size_t BitLength(std::string_view number) {
  size_t zeros = std::min(number.find_first_not_of('\0'), number.size());
  number.remove_prefix(zeros);
  return number.empty() ? 0 : (number.size() - 1) * 8 + std::bit_width(static_cast<unsigned char>(number.front()));
}

// Reads bytes in turn, none past their end.
class ByteReader {
 public:
  explicit ByteReader(std::string_view data) : rest_(data) {}
  // The next `n` bytes as they stand.
  std::optional<std::string_view> Bytes(size_t n) {
    if (n > rest_.size()) return std::nullopt;
    auto s = rest_.substr(0, n);
    rest_.remove_prefix(n);
    return s;
  }
  // The next `n` bytes as a big-endian number; `n` is at most the size of one.
  std::optional<size_t> BigEndian(size_t n) {
    auto bytes = Bytes(n);
    if (!bytes) return std::nullopt;
    size_t number = 0;
    for (char c : *bytes) number = number << 8 | static_cast<unsigned char>(c);
    return number;
  }
  std::string_view Rest() const { return rest_; }
  bool AtEnd() const { return rest_.empty(); }

 private:
  std::string_view rest_;
};

// Reads the SSH wire encoding: big-endian 32-bit numbers, strings after their length.
class WireReader : public ByteReader {
 public:
  using ByteReader::ByteReader;
  std::optional<uint32_t> Number() {
    auto n = BigEndian(4);
    return n ? std::optional<uint32_t>(static_cast<uint32_t>(*n)) : std::nullopt;
  }
  std::optional<std::string_view> String() {
    auto n = Number();
    return n ? Bytes(*n) : std::nullopt;
  }
};

// Reads DER: elements of one tag byte, the length of their contents and the contents. The
// length is definite, in one byte below 0x80 or in the bytes whose number follows 0x80;
// BER's indefinite length (0x80 alone) is refused.
class DerReader : public ByteReader {
 public:
  using ByteReader::ByteReader;
  // The contents of the next element, which must be of `tag`.
  std::optional<std::string_view> Element(unsigned char tag) {
    auto head = BigEndian(2);
    if (!head || *head >> 8 != tag) return std::nullopt;
    std::optional<size_t> length = *head & 0xff;
    if (*length & 0x80) {
      const size_t bytes = *length & 0x7f;
      if (bytes == 0 || bytes > sizeof(size_t)) return std::nullopt;
      length = BigEndian(bytes);
    }
    return length ? Bytes(*length) : std::nullopt;
  }
};

// The size of the work on an RSA key is the size of its numbers, checked before any work:
// each of them a big-endian number in two's complement that is not negative, as both key
// formats write them; the modulus, the first, of at most kMaxRSAKeyBits bits; and the
// others, which a key holds below its modulus, no longer than it. The refusal is an
// RSAKeyTooLargeError, or `malformed`.
Result<void> CheckRSANumbers(std::span<const std::string_view> numbers, const Error& malformed) {
  for (const auto& number : numbers)
    if (number.empty() || (static_cast<unsigned char>(number.front()) & 0x80)) return Fail(malformed);
  const size_t bits = numbers.empty() ? 0 : BitLength(numbers.front());
  if (bits > kMaxRSAKeyBits) return Fail(RSAKeyTooLargeError());
  for (const auto& number : numbers)
    if (BitLength(number) > bits) return Fail(malformed);
  return {};
}

// libcrypto uses an RSA key of at most five primes.
constexpr size_t kMaxRSAPrimes = 5;

// The numbers of a PKCS#1 RSAPrivateKey in DER, after its version: the modulus, the
// public and the private exponent, the two primes, the private exponent modulo each prime
// less one and the inverse of the second prime modulo the first; then, in a key of more
// primes, each further prime with its exponent and coefficient. Nullopt for bytes of
// another form, cut short, or of more primes than libcrypto uses. Bytes after the key are
// left, as libcrypto leaves them.
std::optional<std::vector<std::string_view>> PKCS1Numbers(std::string_view der) {
  constexpr unsigned char kInteger = 0x02, kSequence = 0x30;
  std::vector<std::string_view> numbers;
  auto read = [&numbers](DerReader& from, int count) {
    for (int i = 0; i < count; i++) {
      auto number = from.Element(kInteger);
      if (!number) return false;
      numbers.push_back(*number);
    }
    return true;
  };
  auto key = DerReader(der).Element(kSequence);
  if (!key) return std::nullopt;
  DerReader r(*key);
  if (!r.Element(kInteger) || !read(r, 8)) return std::nullopt;  // the version, then the numbers
  if (r.AtEnd()) return numbers;
  auto further = r.Element(kSequence);
  if (!further || !r.AtEnd()) return std::nullopt;
  DerReader primes(*further);
  for (size_t count = 2; !primes.AtEnd(); count++) {
    auto prime = primes.Element(kSequence);
    if (!prime || count == kMaxRSAPrimes) return std::nullopt;
    DerReader info(*prime);
    if (!read(info, 3) || !info.AtEnd()) return std::nullopt;
  }
  return numbers;
}

// A cipher of OpenSSH private keys: its name in the key file, libcrypto's name for it,
// the sizes of its key and IV (derived from the passphrase together), its block size
// (the private block is a whole number of blocks) and the size of the tag it appends.
struct SshCipher {
  std::string_view name;
  const char* evp;  // null where libcrypto has no such cipher
  size_t key, iv, block, tag;
};

constexpr SshCipher kSshCiphers[] = {
    {"aes128-ctr", "AES-128-CTR", 16, 16, 16, 0},
    {"aes192-ctr", "AES-192-CTR", 24, 16, 16, 0},
    {"aes256-ctr", "AES-256-CTR", 32, 16, 16, 0},
    {"aes128-cbc", "AES-128-CBC", 16, 16, 16, 0},
    {"aes192-cbc", "AES-192-CBC", 24, 16, 16, 0},
    {"aes256-cbc", "AES-256-CBC", 32, 16, 16, 0},
    {"aes128-gcm@openssh.com", "AES-128-GCM", 16, 12, 16, 16},
    {"aes256-gcm@openssh.com", "AES-256-GCM", 32, 12, 16, 16},
    // OpenSSH's own construction, which libcrypto lacks: known for the size of its tag.
    {"chacha20-poly1305@openssh.com", nullptr, 64, 0, 8, 16},
};

const SshCipher* FindCipher(std::string_view name) {
  for (const auto& c : kSshCiphers)
    if (c.name == name) return &c;
  return nullptr;
}

template <class T, class F>
std::unique_ptr<T, F> Own(T* p, F free) {
  return std::unique_ptr<T, F>(p, free);
}

// Wipes a text of secret bytes when it goes, whatever the outcome.
struct Wiped {
  std::string& text;
  ~Wiped() { explicit_bzero(text.data(), text.size()); }
};

// The private block of an encrypted OpenSSH key, decrypted with the key and IV that
// bcrypt-pbkdf derives from the passphrase.
Result<std::string> DecryptPrivateBlock(const OpenSSHKeyFile& file, const std::string& passphrase) {
  const SshCipher* cipher = FindCipher(file.cipher);
  if (cipher == nullptr || cipher->evp == nullptr)
    return Fail("the cipher " + std::string(file.cipher) + " of the OpenSSH private key is not supported");
  if (file.kdf != "bcrypt")
    return Fail("the key derivation " + std::string(file.kdf) + " of the OpenSSH private key is not supported");
  WireReader options(file.kdf_options);
  auto salt = options.String();
  auto rounds = options.Number();
  if (!salt || !rounds || *rounds == 0 || !options.AtEnd() || file.private_block.empty() ||
      file.private_block.size() % cipher->block != 0)
    return Fail(MalformedOpenSSHKeyError());
  const auto& c = LibCrypto();
  auto algorithm = Own(c.cipher_fetch(nullptr, cipher->evp, nullptr), c.cipher_free);
  c.err_clear();
  if (!algorithm)
    return Fail("the cipher " + std::string(file.cipher) + " of the OpenSSH private key is not supported");
  std::string derived(cipher->key + cipher->iv, '\0');
  const Wiped wipe_derived{derived};
  auto* derived_bytes = reinterpret_cast<uint8_t*>(derived.data());
  if (LibBotan().pwdhash("Bcrypt-PBKDF", *rounds, 0, 0, derived_bytes, derived.size(), passphrase.data(),
                         passphrase.size(), reinterpret_cast<const uint8_t*>(salt->data()), salt->size()) != 0)
    return Fail(MalformedOpenSSHKeyError());
  auto ctx = Own(c.cipher_ctx_new(), c.cipher_ctx_free);
  std::string plain(file.private_block.size(), '\0');
  auto* out = reinterpret_cast<unsigned char*>(plain.data());
  int written = 0, last = 0;
  bool ok =
      ctx && c.decrypt_init_ex(ctx.get(), algorithm.get(), nullptr, derived_bytes, derived_bytes + cipher->key) == 1;
  ok = ok && c.cipher_set_padding(ctx.get(), 0) == 1;
  ok = ok &&
       c.decrypt_update(ctx.get(), out, &written, reinterpret_cast<const unsigned char*>(file.private_block.data()),
                        static_cast<int>(file.private_block.size())) == 1;
  if (ok && cipher->tag > 0)
    ok = c.cipher_ctrl(ctx.get(), EVP_CTRL_AEAD_SET_TAG, static_cast<int>(file.tag.size()),
                       const_cast<char*>(file.tag.data())) == 1;
  // A tag that does not match is the sign of a wrong passphrase for an authenticating
  // cipher, as the check numbers are for the others.
  bool authentic = ok && c.decrypt_final(ctx.get(), out + written, &last) == 1;
  c.err_clear();
  if (!authentic) {
    explicit_bzero(plain.data(), plain.size());
    if (ok && cipher->tag > 0) return Fail(kWrongPassphrase);
    return Fail(MalformedOpenSSHKeyError());
  }
  return plain;
}

// The RSA key of an OpenSSH private block in the clear: two equal check numbers (which a
// wrong passphrase garbles), the key type, the numbers n, e, d, iqmp, p and q, a comment
// and the padding 1, 2, 3, ... up to a whole block. A key of another type gives null.
Result<std::unique_ptr<PrivateKey>> OpenSSHPrivateBlock(std::string_view block, bool encrypted) {
  WireReader r(block);
  auto check1 = r.Number(), check2 = r.Number();
  if (!check1 || !check2) return Fail(MalformedOpenSSHKeyError());
  if (*check1 != *check2) {
    if (encrypted) return Fail(kWrongPassphrase);
    return Fail(MalformedOpenSSHKeyError());
  }
  auto type = r.String();
  if (!type) return Fail(MalformedOpenSSHKeyError());
  if (*type != "ssh-rsa") return std::unique_ptr<PrivateKey>();
  // n, e, d, iqmp, p, q: multiple-precision integers, big-endian in two's complement.
  std::string_view numbers[6];
  for (auto& number : numbers) {
    auto read = r.String();
    if (!read) return Fail(MalformedOpenSSHKeyError());
    number = *read;
  }
  auto comment = r.String();
  if (!comment) return Fail(MalformedOpenSSHKeyError());
  std::string_view padding = r.Rest();
  for (size_t i = 0; i < padding.size(); i++)
    if (static_cast<unsigned char>(padding[i]) != i + 1) return Fail(MalformedOpenSSHKeyError());
  if (auto fit = CheckRSANumbers(numbers, MalformedOpenSSHKeyError()); !fit) return std::unexpected(fit.error());

  const auto& c = LibCrypto();
  using BigNumber = std::unique_ptr<BIGNUM, decltype(c.bn_clear_free)>;
  auto big = [&](std::string_view bytes) {
    return BigNumber(
        c.bn_bin2bn(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()), nullptr),
        c.bn_clear_free);
  };
  BigNumber n = big(numbers[0]), e = big(numbers[1]), d = big(numbers[2]), iqmp = big(numbers[3]), p = big(numbers[4]),
            q = big(numbers[5]);
  // The CRT exponents d mod (p - 1) and d mod (q - 1), which the file leaves out.
  auto bn_ctx = Own(c.bn_ctx_new(), c.bn_ctx_free);
  auto exponent = [&](const BigNumber& prime) {
    BigNumber result(nullptr, c.bn_clear_free);
    if (!bn_ctx || !prime || !d) return result;
    BigNumber less(c.bn_dup(prime.get()), c.bn_clear_free);
    BigNumber rem(c.bn_dup(prime.get()), c.bn_clear_free);
    if (less && rem && c.bn_sub_word(less.get(), 1) == 1 &&
        c.bn_div(nullptr, rem.get(), d.get(), less.get(), bn_ctx.get()) == 1)
      result = std::move(rem);
    return result;
  };
  BigNumber dmp1 = exponent(p), dmq1 = exponent(q);
  auto builder = Own(c.param_bld_new(), c.param_bld_free);
  bool ok = builder && n && e && d && iqmp && p && q && dmp1 && dmq1;
  const std::pair<const char*, const BigNumber*> fields[] = {{OSSL_PKEY_PARAM_RSA_N, &n},
                                                             {OSSL_PKEY_PARAM_RSA_E, &e},
                                                             {OSSL_PKEY_PARAM_RSA_D, &d},
                                                             {OSSL_PKEY_PARAM_RSA_FACTOR1, &p},
                                                             {OSSL_PKEY_PARAM_RSA_FACTOR2, &q},
                                                             {OSSL_PKEY_PARAM_RSA_EXPONENT1, &dmp1},
                                                             {OSSL_PKEY_PARAM_RSA_EXPONENT2, &dmq1},
                                                             {OSSL_PKEY_PARAM_RSA_COEFFICIENT1, &iqmp}};
  for (const auto& [name, value] : fields) ok = ok && c.param_bld_push_bn(builder.get(), name, value->get()) == 1;
  auto params = Own(ok ? c.param_bld_to_param(builder.get()) : nullptr, c.param_free);
  auto pctx = Own(params ? c.ctx_new_from_name(nullptr, "RSA", nullptr) : nullptr, c.ctx_free);
  EVP_PKEY* key = nullptr;
  if (!pctx || c.fromdata_init(pctx.get()) != 1 || c.fromdata(pctx.get(), &key, EVP_PKEY_KEYPAIR, params.get()) != 1 ||
      key == nullptr)
    return Fail(CryptoReason(kOpenSSHMalformed));
  c.err_clear();
  return std::make_unique<PrivateKey>(key);
}

}  // namespace

std::string RSAKeyTooLargeError::Message() const {
  return "the RSA key has more than " + std::to_string(kMaxRSAKeyBits) + " bits";
}

std::string MalformedOpenSSHKeyError::Message() const { return kOpenSSHMalformed; }

std::string MalformedPemKeyError::Message() const { return "the PEM private key is malformed"; }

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
  auto block = DecodeFirstPem(text);
  if (!block || block->type != "RSA PRIVATE KEY") return Fail("the text holds no PEM RSA private key");
  const Wiped wipe_bytes{block->bytes};
  const auto& c = LibCrypto();
  std::string_view der = block->bytes;
  EVP_CIPHER_INFO cipher;
  if (c.pem_cipher_info(block->headers.data(), &cipher) != 1)
    return Fail(CryptoReason("the encryption of the private key cannot be read"));
  if (cipher.cipher != nullptr) {
    // The encryption pads the key to whole blocks: other bytes are damaged whatever the
    // passphrase.
    const size_t size = static_cast<size_t>(std::max(c.cipher_block_size(cipher.cipher), 1));
    if (der.empty() || der.size() % size != 0) return Fail(MalformedPemKeyError());
    long length = static_cast<long>(der.size());
    void* pass = passphrase ? const_cast<std::string*>(&*passphrase) : nullptr;
    if (c.pem_decrypt(&cipher, reinterpret_cast<unsigned char*>(block->bytes.data()), &length, GivePassphrase, pass) !=
        1)
      return Fail(CryptoReason("the private key cannot be decrypted"));
    der = der.substr(0, static_cast<size_t>(length));
  }
  auto numbers = PKCS1Numbers(der);
  if (!numbers) return Fail(MalformedPemKeyError());
  if (auto fit = CheckRSANumbers(*numbers, MalformedPemKeyError()); !fit) return std::unexpected(fit.error());
  const auto* bytes = reinterpret_cast<const unsigned char*>(der.data());
  EVP_PKEY* key = c.d2i_private_key(EVP_PKEY_RSA, nullptr, &bytes, static_cast<long>(der.size()));
  c.err_clear();
  if (key == nullptr) return Fail(MalformedPemKeyError());
  return std::make_unique<PrivateKey>(key);
}

Result<OpenSSHKeyFile> ReadOpenSSHKeyFile(std::string_view bytes) {
  if (!bytes.starts_with(kOpenSSHMagic)) return Fail("Invalid openssh private key format");
  WireReader r(bytes.substr(kOpenSSHMagic.size()));
  auto cipher = r.String(), kdf = r.String(), kdf_options = r.String();
  auto keys = r.Number();
  auto public_key = r.String(), private_block = r.String();
  std::optional<std::string_view> tag;
  if (cipher) {
    const SshCipher* known = FindCipher(*cipher);
    tag = r.Bytes(known ? known->tag : 0);
  }
  if (!cipher || !kdf || !kdf_options || !keys || !public_key || !private_block || !tag || !r.AtEnd())
    return Fail(MalformedOpenSSHKeyError());
  return OpenSSHKeyFile{*cipher, *kdf, *kdf_options, *keys, *public_key, *private_block, *tag};
}

Result<std::unique_ptr<PrivateKey>> ParseOpenSSHPrivateKey(std::string_view bytes,
                                                           const std::optional<std::string>& passphrase) {
  auto file = ReadOpenSSHKeyFile(bytes);
  // libcrypto takes the sizes of the block and its numbers as int.
  if (!file || file->keys != 1 || bytes.size() > INT_MAX) return Fail(MalformedOpenSSHKeyError());
  bool encrypted = file->cipher != "none" || file->kdf != "none";
  if (!encrypted) return OpenSSHPrivateBlock(file->private_block, false);
  auto block = DecryptPrivateBlock(*file, passphrase ? *passphrase : std::string());
  if (!block) return std::unexpected(block.error());
  auto key = OpenSSHPrivateBlock(*block, true);
  explicit_bzero(block->data(), block->size());
  return key;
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

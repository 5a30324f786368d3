#include "sdk/http/tls.hpp"

#include <dirent.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <cctype>

#include "platform/platform.hpp"
#include "support/encoding.hpp"
#include "support/error.hpp"

namespace qv::sdk::http::tls {

namespace {

// "0a1b2c3d.0": the hashed names that OpenSSL's directory lookup opens.
bool IsHashedName(const char* name) {
  int i = 0;
  for (; i < 8; i++)
    if (!std::isxdigit(static_cast<unsigned char>(name[i]))) return false;
  return name[i] == '.' && std::isdigit(static_cast<unsigned char>(name[i + 1]));
}

bool HoldsHashedCertificates(const std::string& dirs) {
  size_t start = 0;
  while (start < dirs.size()) {
    size_t colon = dirs.find(':', start);
    if (colon == std::string::npos) colon = dirs.size();
    DIR* d = ::opendir(dirs.substr(start, colon - start).c_str());
    start = colon + 1;
    if (d == nullptr) continue;
    bool found = false;
    while (const dirent* e = ::readdir(d))
      if ((found = IsHashedName(e->d_name))) break;
    ::closedir(d);
    if (found) return true;
  }
  return false;
}

// OpenSSL's default roots, with one difference: the default bundle file, which holds the
// same certificates as a hashed default directory, is only read when there is no such
// directory. Parsing it costs more than the rest of a request.
void LoadSystemRoots(SSL_CTX* ctx) {
  auto file = platform::LookupEnv(X509_get_default_cert_file_env());
  auto dir = platform::LookupEnv(X509_get_default_cert_dir_env());
  std::string dirs = dir ? *dir : X509_get_default_cert_dir();
  bool hashed = HoldsHashedCertificates(dirs);
  if (hashed) SSL_CTX_load_verify_dir(ctx, dirs.c_str());
  if (file)
    SSL_CTX_load_verify_file(ctx, file->c_str());
  else if (!hashed)
    SSL_CTX_load_verify_file(ctx, X509_get_default_cert_file());
}

SSL_CTX* MakeContext() {
  SSL_CTX* ctx = SSL_CTX_new(TLS_client_method());
  if (ctx == nullptr) throw FatalError("cannot create the TLS client context");
  SSL_CTX_set_min_proto_version(ctx, TLS1_2_VERSION);
  SSL_CTX_set_verify(ctx, SSL_VERIFY_PEER, nullptr);
  LoadSystemRoots(ctx);
  return ctx;
}

TransportError::Kind KindOf(long verify) {
  switch (verify) {
    case X509_V_ERR_HOSTNAME_MISMATCH:
    case X509_V_ERR_IP_ADDRESS_MISMATCH:
      return TransportError::Kind::kCertHostMismatch;
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY:
    case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
    case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN:
    case X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE:
      return TransportError::Kind::kCertUnknownAuthority;
    default:
      return TransportError::Kind::kCertInvalid;
  }
}

}  // namespace

ssl_ctx_st* ClientContext() {
  // Shared by every connection and never freed: sessions may still use it while the
  // process ends.
  static SSL_CTX* const ctx = MakeContext();
  return ctx;
}

bool ExpectServer(ssl_st* ssl, const std::string& host) {
  if (encoding::IsIPAddress(host)) return X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl), host.c_str()) == 1;
  return SSL_set_tlsext_host_name(ssl, host.c_str()) == 1 && SSL_set1_host(ssl, host.c_str()) == 1;
}

std::optional<Refusal> CertificateRefusal(ssl_st* ssl, const std::string& host) {
  long verify = SSL_get_verify_result(ssl);
  if (verify == X509_V_OK) return std::nullopt;
  return Refusal{KindOf(verify),
                 "tls: failed to verify the certificate of " + host + ": " + X509_verify_cert_error_string(verify)};
}

}  // namespace qv::sdk::http::tls

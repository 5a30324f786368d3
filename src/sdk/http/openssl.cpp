// libssl and libcrypto, loaded by the first call into them rather than when the program
// starts: mapping and relocating them takes longer than the whole start of a command,
// and only https requests need them.
//
// The functions that the transport and Asio's TLS stream call are defined here with
// OpenSSL's own signatures (its headers declare them, so a signature that drifts does not
// compile); each binds the library's function on its first call and forwards to it.
// A function missing from this list is an undefined symbol at link time, since qv does
// not link OpenSSL.
#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509_vfy.h>

#include "platform/platform.hpp"
#include "support/error.hpp"

namespace {

const qv::platform::Library& LibSsl() {
  static const qv::platform::Library lib = [] {
    try {
      return qv::platform::Library("libssl.so.3");  // brings libcrypto.so.3 with it
    } catch (const qv::FatalError& e) {
      throw qv::FatalError(std::string(e.what()) +
                           "\nhttps needs the OpenSSL 3 library: install the package libssl3 (Debian, Ubuntu) "
                           "or openssl-libs (Fedora, RHEL) and try again.");
    }
  }();
  return lib;
}

template <class F>
F Bound(const char* name) {
  F fn = nullptr;
  LibSsl().Bind(name, fn);
  return fn;
}

}  // namespace

#define QV_FORWARD(ret, name, params, args)                   \
  ret name params {                                           \
    static const auto real = Bound<decltype(&::name)>(#name); \
    return real args;                                         \
  }

extern "C" {

QV_FORWARD(long, BIO_ctrl, (BIO * b, int cmd, long larg, void* parg), (b, cmd, larg, parg))
QV_FORWARD(size_t, BIO_ctrl_pending, (BIO * b), (b))
QV_FORWARD(int, BIO_free, (BIO * a), (a))
QV_FORWARD(int, BIO_new_bio_pair, (BIO * *a, size_t wa, BIO** b, size_t wb), (a, wa, b, wb))
QV_FORWARD(int, BIO_read, (BIO * b, void* data, int n), (b, data, n))
QV_FORWARD(int, BIO_write, (BIO * b, const void* data, int n), (b, data, n))
QV_FORWARD(void, ERR_clear_error, (void), ())
QV_FORWARD(unsigned long, ERR_get_error, (void), ())
QV_FORWARD(const char*, ERR_reason_error_string, (unsigned long e), (e))
QV_FORWARD(long, SSL_CTX_ctrl, (SSL_CTX * ctx, int cmd, long larg, void* parg), (ctx, cmd, larg, parg))
QV_FORWARD(int, SSL_CTX_load_verify_dir, (SSL_CTX * ctx, const char* path), (ctx, path))
QV_FORWARD(int, SSL_CTX_load_verify_file, (SSL_CTX * ctx, const char* file), (ctx, file))
QV_FORWARD(SSL_CTX*, SSL_CTX_new, (const SSL_METHOD* method), (method))
QV_FORWARD(void, SSL_CTX_set_verify, (SSL_CTX * ctx, int mode, SSL_verify_cb cb), (ctx, mode, cb))
QV_FORWARD(int, SSL_accept, (SSL * s), (s))
QV_FORWARD(int, SSL_connect, (SSL * s), (s))
QV_FORWARD(long, SSL_ctrl, (SSL * s, int cmd, long larg, void* parg), (s, cmd, larg, parg))
QV_FORWARD(void, SSL_free, (SSL * s), (s))
QV_FORWARD(X509_VERIFY_PARAM*, SSL_get0_param, (SSL * s), (s))
QV_FORWARD(int, SSL_get_error, (const SSL* s, int ret), (s, ret))
QV_FORWARD(void*, SSL_get_ex_data, (const SSL* s, int idx), (s, idx))
QV_FORWARD(int, SSL_get_shutdown, (const SSL* s), (s))
QV_FORWARD(long, SSL_get_verify_result, (const SSL* s), (s))
QV_FORWARD(SSL*, SSL_new, (SSL_CTX * ctx), (ctx))
QV_FORWARD(int, SSL_read, (SSL * s, void* buf, int n), (s, buf, n))
QV_FORWARD(int, SSL_set1_host, (SSL * s, const char* host), (s, host))
QV_FORWARD(void, SSL_set_bio, (SSL * s, BIO* rbio, BIO* wbio), (s, rbio, wbio))
QV_FORWARD(int, SSL_set_ex_data, (SSL * s, int idx, void* data), (s, idx, data))
QV_FORWARD(int, SSL_shutdown, (SSL * s), (s))
QV_FORWARD(int, SSL_write, (SSL * s, const void* buf, int n), (s, buf, n))
QV_FORWARD(const SSL_METHOD*, TLS_client_method, (void), ())
QV_FORWARD(int, X509_VERIFY_PARAM_set1_ip_asc, (X509_VERIFY_PARAM * p, const char* ip), (p, ip))
QV_FORWARD(const char*, X509_get_default_cert_dir, (void), ())
QV_FORWARD(const char*, X509_get_default_cert_dir_env, (void), ())
QV_FORWARD(const char*, X509_get_default_cert_file, (void), ())
QV_FORWARD(const char*, X509_get_default_cert_file_env, (void), ())
QV_FORWARD(const char*, X509_verify_cert_error_string, (long n), (n))

}  // extern "C"

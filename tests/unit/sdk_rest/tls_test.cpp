// The curl transport against local TLS endpoints: a self-signed server certificate is
// refused, and a server that never answers the handshake runs into the handshake limit.
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <thread>

#include "sdk/http/transport.hpp"

namespace qv::sdk::http {
namespace {

namespace fs = std::filesystem;

// Writes a self-signed certificate for 127.0.0.1 and its key; false on failure.
bool WriteSelfSigned(const std::string& cert_path, const std::string& key_path) {
  // Builds a P-256 EC key and a certificate valid for one hour from now. The issuer name is set to
  // the subject name and the same key signs it, which makes it self-signed. Among the setup calls,
  // only X509_sign's result is checked.
  EVP_PKEY* key = EVP_EC_gen("P-256");
  X509* x = X509_new();
  bool ok = key && x;
  if (ok) {
    ASN1_INTEGER_set(X509_get_serialNumber(x), 1);
    X509_gmtime_adj(X509_getm_notBefore(x), 0);
    X509_gmtime_adj(X509_getm_notAfter(x), 3600);
    X509_set_pubkey(x, key);
    X509_NAME* name = X509_get_subject_name(x);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    X509_set_issuer_name(x, name);
    ok = X509_sign(x, key, EVP_sha256()) > 0;
  }
  // Both files are opened before writing, so one failed open fails the whole call; each file that
  // did open is closed whichever write failed.
  if (ok) {
    FILE* c = std::fopen(cert_path.c_str(), "w");
    FILE* k = std::fopen(key_path.c_str(), "w");
    ok = c && k && PEM_write_X509(c, x) && PEM_write_PrivateKey(k, key, nullptr, nullptr, 0, nullptr, nullptr);
    if (c) std::fclose(c);
    if (k) std::fclose(k);
  }
  // X509_free and EVP_PKEY_free accept null, so this cleanup also runs when generation failed.
  X509_free(x);
  EVP_PKEY_free(key);
  return ok;
}

// The server loads the certificate and key at construction, so the temporary directory can go
// before it starts. The client has no reason to trust that certificate, so the round trip must
// fail with a TransportError of the unknown-authority kind that reports a certificate problem.
TEST(TlsTest, SelfSignedCertificateIsRefused) {
  fs::path dir = fs::temp_directory_path() / ("qv-tls-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::string cert = (dir / "cert.pem").string(), key = (dir / "key.pem").string();
  ASSERT_TRUE(WriteSelfSigned(cert, key));
  httplib::SSLServer srv(cert.c_str(), key.c_str());
  fs::remove_all(dir);
  ASSERT_TRUE(srv.is_valid());
  srv.Get("/", [](const httplib::Request&, httplib::Response& res) { res.set_content("{}", "application/json"); });
  // bind_to_any_port picks a free loopback port, and the listen loop runs on its own thread until
  // stop. The spin waits until the server is running so the request does not race its start.
  int port = srv.bind_to_any_port("127.0.0.1");
  std::thread loop([&] { srv.listen_after_bind(); });
  while (!srv.is_running()) std::this_thread::yield();

  Request req;
  req.url = "https://127.0.0.1:" + std::to_string(port) + "/";
  auto resp = NewCurlTransport()->RoundTrip(req);
  // The server is stopped and its thread joined before the assertions, so a failing ASSERT
  // returning early never leaves a joinable thread behind.
  srv.stop();
  loop.join();
  ASSERT_FALSE(resp.has_value());
  auto* te = resp.error().As<TransportError>();
  ASSERT_NE(te, nullptr);
  EXPECT_EQ(te->kind, TransportError::Kind::kCertUnknownAuthority) << te->Message();
  EXPECT_TRUE(te->Certificate());
}

TEST(TlsTest, StalledHandshakeTimesOut) {
  // A listening socket that is never accepted: the TCP connection completes, the TLS
  // handshake never starts.
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  // Port zero in the zeroed address lets the kernel choose a port, and getsockname reads back the
  // one it chose.
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  // With a backlog, the kernel completes the TCP handshake without any accept, so the client
  // connects and then waits for a TLS reply that never comes.
  ASSERT_EQ(::listen(fd, 4), 0);
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);

  // The handshake limit is set to 100 ms. The three-second bound on the elapsed time shows this
  // limit, not a longer default, ended the attempt. The error must be a timeout whose message
  // names the TLS handshake.
  Options o;
  o.tls_handshake_timeout = std::chrono::milliseconds(100);
  Request req;
  req.url = "https://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/";
  auto start = std::chrono::steady_clock::now();
  auto resp = NewCurlTransport(o)->RoundTrip(req);
  auto took = std::chrono::steady_clock::now() - start;
  ::close(fd);
  ASSERT_FALSE(resp.has_value());
  auto* te = resp.error().As<TransportError>();
  ASSERT_NE(te, nullptr);
  EXPECT_TRUE(te->Timeout()) << te->Message();
  EXPECT_NE(te->Message().find("TLS handshake timeout"), std::string::npos);
  EXPECT_LT(took, std::chrono::seconds(3));
}

}  // namespace
}  // namespace qv::sdk::http

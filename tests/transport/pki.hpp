// Throw-away certificates for the transport's tests: a certificate authority of the test
// run and server certificates it signs (valid, expired, for another host), and a
// self-signed one that no authority vouches for. Nothing here is trusted by the system;
// the tests point the transport at the authority through SSL_CERT_FILE.
#pragma once

#include <chrono>
#include <string>
#include <vector>

struct evp_pkey_st;
struct x509_st;

namespace qv::testkit {

// A certificate and its private key, as PEM files.
struct Identity {
  std::string cert;
  std::string key;
};

class TestCA {
 public:
  // Makes the authority's key and certificate in a new temporary directory.
  TestCA();
  ~TestCA();  // removes the directory
  TestCA(const TestCA&) = delete;
  TestCA& operator=(const TestCA&) = delete;

  // The authority's certificate, for SSL_CERT_FILE.
  const std::string& CertFile() const { return ca_.cert; }

  // A server certificate for `names` (host names and IP addresses) signed by the authority,
  // valid from now + `from` to now + `to`.
  Identity Issue(const std::vector<std::string>& names, std::chrono::seconds from = std::chrono::seconds(-60),
                 std::chrono::seconds to = std::chrono::hours(1));
  // A server certificate for `names` signed by its own key.
  Identity SelfSigned(const std::vector<std::string>& names);

 private:
  std::string dir_;
  Identity ca_;
  evp_pkey_st* ca_key_ = nullptr;
  x509_st* ca_x509_ = nullptr;
  int issued_ = 0;
};

// The authority of the test process, made on first use; its certificate is then the
// SSL_CERT_FILE of the process, before any TLS context reads it.
TestCA& ProcessCA();

// The first IPv4 address of this machine that is not loopback, or "" when there is none:
// requests to it are proxied, which requests to a loopback host never are.
std::string NonLoopbackAddress();

}  // namespace qv::testkit

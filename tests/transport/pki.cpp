/*
 * Makes throw-away P-256 keys and X.509 certificates with OpenSSL and writes each pair as
 * unencrypted PEM files into a temporary directory that the TestCA owns. Each certificate goes
 * through Make (subject, issuer, validity), then gets its extensions, is signed and is written.
 * The authority's own key and certificate stay in memory, so Issue can sign further certificates
 * with them. ProcessCA keeps one authority per process and exports its certificate as
 * SSL_CERT_FILE on first use.
 */
#include "transport/pki.hpp"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>

namespace qv::testkit {

namespace {

// Deleter with one overload per OpenSSL type, so Key and Cert each free through the matching call.
struct Freer {
  void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
  void operator()(X509* x) const { X509_free(x); }
};
using Key = std::unique_ptr<EVP_PKEY, Freer>;
using Cert = std::unique_ptr<X509, Freer>;

void Check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string("test certificates: ") + what);
}

// Builds the extension from its configuration text, with `issuer` and `cert` as context, which
// values such as "hash" for a key identifier read; appends it after any existing extensions, then
// frees the built one.
void AddExtension(X509* cert, X509* issuer, int nid, const std::string& value) {
  X509V3_CTX ctx;
  X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value.c_str());
  Check(ext != nullptr && X509_add_ext(cert, ext, -1) == 1, "extension");
  X509_EXTENSION_free(ext);
}

// Joins names into subjectAltName text, tagging each IP: when it parses as an IPv4 or IPv6 address
// (the 16-byte buffer fits either) and DNS: otherwise; {"host", "::1"} gives "DNS:host,IP:::1".
std::string AltNames(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& n : names) {
    unsigned char buf[16];
    bool ip = inet_pton(AF_INET, n.c_str(), buf) == 1 || inet_pton(AF_INET6, n.c_str(), buf) == 1;
    out += (out.empty() ? "" : ",") + std::string(ip ? "IP:" : "DNS:") + n;
  }
  return out;
}

// An unsigned certificate for `cn` over `key`, issued by `issuer` (itself when null).
Cert Make(const std::string& cn, EVP_PKEY* key, X509* issuer, long serial, long from, long to) {
  Cert x(X509_new());
  Check(x != nullptr, "new certificate");
  // Version value 2 is X.509 v3, which the extensions need.
  X509_set_version(x.get(), 2);
  ASN1_INTEGER_set(X509_get_serialNumber(x.get()), serial);
  // Validity bounds are offsets in seconds from now, so a negative `from` backdates the start.
  X509_gmtime_adj(X509_getm_notBefore(x.get()), from);
  X509_gmtime_adj(X509_getm_notAfter(x.get()), to);
  X509_set_pubkey(x.get(), key);
  X509_NAME* name = X509_get_subject_name(x.get());
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(cn.c_str()), -1, -1, 0);
  X509_set_issuer_name(x.get(), issuer ? X509_get_subject_name(issuer) : name);
  return x;
}

void Sign(X509* x, EVP_PKEY* signer) { Check(X509_sign(x, signer, EVP_sha256()) > 0, "sign"); }

// Both files are closed before the check, so a failed write leaves no stream open; the key is
// written without a cipher.
Identity Write(const std::string& base, X509* x, EVP_PKEY* key) {
  Identity id{base + ".crt", base + ".key"};
  FILE* c = std::fopen(id.cert.c_str(), "w");
  FILE* k = std::fopen(id.key.c_str(), "w");
  bool ok = c && k && PEM_write_X509(c, x) && PEM_write_PrivateKey(k, key, nullptr, nullptr, 0, nullptr, nullptr);
  if (c) std::fclose(c);
  if (k) std::fclose(k);
  Check(ok, "write");
  return id;
}

Key NewKey() {
  Key k(EVP_EC_gen("P-256"));
  Check(k != nullptr, "key");
  return k;
}

void ServerExtensions(X509* x, X509* issuer, const std::vector<std::string>& names) {
  AddExtension(x, issuer, NID_basic_constraints, "critical,CA:FALSE");
  AddExtension(x, issuer, NID_ext_key_usage, "serverAuth");
  AddExtension(x, issuer, NID_subject_alt_name, AltNames(names));
}

}  // namespace

TestCA::TestCA() {
  char tmpl[] = "/tmp/qv-pki-XXXXXX";
  Check(::mkdtemp(tmpl) != nullptr, "temporary directory");
  dir_ = tmpl;
  Key key = NewKey();
  // Serial 1, valid from an hour ago to a day ahead, and its own issuer.
  Cert x = Make("qv test authority", key.get(), nullptr, 1, -3600, 24 * 3600);
  AddExtension(x.get(), x.get(), NID_basic_constraints, "critical,CA:TRUE");
  AddExtension(x.get(), x.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
  AddExtension(x.get(), x.get(), NID_subject_key_identifier, "hash");
  Sign(x.get(), key.get());
  ca_ = Write(dir_ + "/ca", x.get(), key.get());
  // Ownership moves to the raw members only after every step that can throw, so an earlier failure
  // frees key and certificate through the unique_ptrs.
  ca_key_ = key.release();
  ca_x509_ = x.release();
}

TestCA::~TestCA() {
  EVP_PKEY_free(ca_key_);
  X509_free(ca_x509_);
  std::error_code ignored;
  // Errors while removing are ignored so the destructor does not throw.
  std::filesystem::remove_all(dir_, ignored);
}

Identity TestCA::Issue(const std::vector<std::string>& names, std::chrono::seconds from, std::chrono::seconds to) {
  Key key = NewKey();
  // names.at(0) throws for an empty list, and the first name becomes the common name; the serial
  // is 100 plus the running count, 101 for the first certificate.
  Cert x = Make(names.at(0), key.get(), ca_x509_, 100 + ++issued_, static_cast<long>(from.count()),
                static_cast<long>(to.count()));
  ServerExtensions(x.get(), ca_x509_, names);
  Sign(x.get(), ca_key_);
  return Write(dir_ + "/server" + std::to_string(issued_), x.get(), key.get());
}

Identity TestCA::SelfSigned(const std::vector<std::string>& names) {
  Key key = NewKey();
  // Fixed serial 7, valid from a minute ago for an hour; it shares issued_ with Issue, so Issue,
  // SelfSigned, Issue write server1, self2 and server3.
  Cert x = Make(names.at(0), key.get(), nullptr, 7, -60, 3600);
  ServerExtensions(x.get(), x.get(), names);
  Sign(x.get(), key.get());
  return Write(dir_ + "/self" + std::to_string(++issued_), x.get(), key.get());
}

TestCA& ProcessCA() {
  static TestCA ca;
  // Function-local statics: the authority is built and the variable exported once, on the first
  // call, while the saved result is checked on every call.
  static const bool exported = ::setenv("SSL_CERT_FILE", ca.CertFile().c_str(), 1) == 0;
  Check(exported, "SSL_CERT_FILE");
  return ca;
}

std::string NonLoopbackAddress() {
  ifaddrs* all = nullptr;
  // "" when the interface list cannot be read.
  if (::getifaddrs(&all) != 0) return "";
  std::string found;
  for (ifaddrs* a = all; a != nullptr && found.empty(); a = a->ifa_next) {
    if (a->ifa_addr == nullptr || a->ifa_addr->sa_family != AF_INET) continue;
    auto* in = reinterpret_cast<sockaddr_in*>(a->ifa_addr);
    char text[INET_ADDRSTRLEN];
    // A top octet of 127 marks loopback; the loop stops at the first other IPv4 entry.
    if ((ntohl(in->sin_addr.s_addr) >> 24) != 127 && inet_ntop(AF_INET, &in->sin_addr, text, sizeof text)) found = text;
  }
  ::freeifaddrs(all);
  return found;
}

}  // namespace qv::testkit

// TLS for the transport, on OpenSSL: the client context with the system's trusted roots,
// the server name of a session, and what a refused certificate says. Declared without
// OpenSSL's headers; only the transport includes this.
#pragma once

#include <optional>
#include <string>

#include "sdk/http/transport.hpp"

struct ssl_ctx_st;
struct ssl_st;

namespace qv::sdk::http::tls {

// The process's client context, made on first use: TLS 1.2 or later, and every server
// certificate verified against the system's trusted roots. The roots are OpenSSL's
// default locations (SSL_CERT_FILE and SSL_CERT_DIR where set); a certificate directory
// with hashed names is read one certificate at a time as a chain needs it, so that the
// whole bundle file is not parsed by every command.
ssl_ctx_st* ClientContext();

// Names the server for a session before its handshake: SNI for a host name, and the
// name or address its certificate must be valid for. False when OpenSSL refuses the name.
bool ExpectServer(ssl_st* ssl, const std::string& host);

struct Refusal {
  TransportError::Kind kind;
  std::string reason;
};

// Why the server's certificate was refused in a failed handshake, or nullopt when the
// handshake failed for another reason.
std::optional<Refusal> CertificateRefusal(ssl_st* ssl, const std::string& host);

}  // namespace qv::sdk::http::tls

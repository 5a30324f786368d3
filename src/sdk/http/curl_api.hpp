// libcurl, loaded when the first request is made rather than when the program starts:
// libcurl pulls in some thirty shared libraries (TLS, HTTP/2, name resolution, ...) whose
// loading would otherwise dominate the start-up of every command, also of those that
// never touch the network (the metadata answer, help).
//
// Include this instead of <curl/curl.h>: the curl_* calls below then go through the
// loaded library.
#pragma once

#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

namespace qv::sdk::http {

struct CurlApi {
  decltype(&::curl_global_init) global_init;
  decltype(&::curl_easy_init) easy_init;
  decltype(&::curl_easy_cleanup) easy_cleanup;
  decltype(&::curl_easy_reset) easy_reset;
  decltype(&::curl_easy_setopt) easy_setopt;
  decltype(&::curl_easy_getinfo) easy_getinfo;
  decltype(&::curl_easy_perform) easy_perform;
  decltype(&::curl_easy_strerror) easy_strerror;
  decltype(&::curl_slist_append) slist_append;
  decltype(&::curl_slist_free_all) slist_free_all;
};

// The loaded library; raises a FatalError when libcurl cannot be loaded.
const CurlApi& Curl();

}  // namespace qv::sdk::http

#ifndef QV_CURL_API_IMPL
#define curl_global_init ::qv::sdk::http::Curl().global_init
#define curl_easy_init ::qv::sdk::http::Curl().easy_init
#define curl_easy_cleanup ::qv::sdk::http::Curl().easy_cleanup
#define curl_easy_reset ::qv::sdk::http::Curl().easy_reset
// curl.h makes these two type-checking macros of its own; ours replace them.
#undef curl_easy_setopt
#undef curl_easy_getinfo
#define curl_easy_setopt ::qv::sdk::http::Curl().easy_setopt
#define curl_easy_getinfo ::qv::sdk::http::Curl().easy_getinfo
#define curl_easy_perform ::qv::sdk::http::Curl().easy_perform
#define curl_easy_strerror ::qv::sdk::http::Curl().easy_strerror
#define curl_slist_append ::qv::sdk::http::Curl().slist_append
#define curl_slist_free_all ::qv::sdk::http::Curl().slist_free_all
#endif

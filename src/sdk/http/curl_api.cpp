/*
 * Binds the libcurl entry points the transport calls, once per process, from the shared library
 * loaded by name. QV_CURL_API_IMPL is defined before the header so that its redirecting macros
 * stay off here, and the ::curl_* names in decltype and Bind keep meaning curl's own declarations.
 */
#define QV_CURL_API_IMPL
#include "sdk/http/curl_api.hpp"

#include "platform/platform.hpp"

namespace qv::sdk::http {

namespace {

CurlApi Load() {
  const platform::Library so("libcurl.so.4");
  CurlApi api{};
  so.Bind("curl_global_init", api.global_init);
  so.Bind("curl_easy_init", api.easy_init);
  so.Bind("curl_easy_cleanup", api.easy_cleanup);
  so.Bind("curl_easy_reset", api.easy_reset);
  so.Bind("curl_easy_setopt", api.easy_setopt);
  so.Bind("curl_easy_getinfo", api.easy_getinfo);
  so.Bind("curl_easy_perform", api.easy_perform);
  so.Bind("curl_easy_strerror", api.easy_strerror);
  so.Bind("curl_slist_append", api.slist_append);
  so.Bind("curl_slist_free_all", api.slist_free_all);
  return api;
}

}  // namespace

const CurlApi& Curl() {
  static const CurlApi api = Load();  // thread-safe, once per process
  return api;
}

}  // namespace qv::sdk::http

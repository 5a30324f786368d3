#define QV_CURL_API_IMPL
#include "sdk/http/curl_api.hpp"

#include "platform/platform.hpp"

namespace qv::sdk::http {

namespace {

constexpr const char* kSoname = "libcurl.so.4";

CurlApi Load() {
  void* lib = platform::OpenLibrary(kSoname);
  CurlApi api{};
  platform::BindSymbol(lib, kSoname, "curl_global_init", api.global_init);
  platform::BindSymbol(lib, kSoname, "curl_easy_init", api.easy_init);
  platform::BindSymbol(lib, kSoname, "curl_easy_cleanup", api.easy_cleanup);
  platform::BindSymbol(lib, kSoname, "curl_easy_reset", api.easy_reset);
  platform::BindSymbol(lib, kSoname, "curl_easy_setopt", api.easy_setopt);
  platform::BindSymbol(lib, kSoname, "curl_easy_getinfo", api.easy_getinfo);
  platform::BindSymbol(lib, kSoname, "curl_easy_perform", api.easy_perform);
  platform::BindSymbol(lib, kSoname, "curl_easy_strerror", api.easy_strerror);
  platform::BindSymbol(lib, kSoname, "curl_slist_append", api.slist_append);
  platform::BindSymbol(lib, kSoname, "curl_slist_free_all", api.slist_free_all);
  return api;
}

}  // namespace

const CurlApi& Curl() {
  static const CurlApi api = Load();  // thread-safe, once per process
  return api;
}

}  // namespace qv::sdk::http

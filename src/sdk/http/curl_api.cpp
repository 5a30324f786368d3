#define QV_CURL_API_IMPL
#include "sdk/http/curl_api.hpp"

#include <dlfcn.h>

#include <string>

#include "support/error.hpp"

namespace qv::sdk::http {

namespace {

template <class F>
void Bind(void* lib, const char* name, F& slot) {
  void* sym = dlsym(lib, name);
  if (sym == nullptr) throw FatalError(std::string("libcurl lacks ") + name);
  slot = reinterpret_cast<F>(sym);
}

CurlApi Load() {
  void* lib = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
  if (lib == nullptr) {
    const char* why = dlerror();
    throw FatalError(std::string("cannot load libcurl: ") + (why ? why : "unknown error"));
  }
  CurlApi api{};
  Bind(lib, "curl_global_init", api.global_init);
  Bind(lib, "curl_easy_init", api.easy_init);
  Bind(lib, "curl_easy_cleanup", api.easy_cleanup);
  Bind(lib, "curl_easy_reset", api.easy_reset);
  Bind(lib, "curl_easy_setopt", api.easy_setopt);
  Bind(lib, "curl_easy_getinfo", api.easy_getinfo);
  Bind(lib, "curl_easy_perform", api.easy_perform);
  Bind(lib, "curl_easy_strerror", api.easy_strerror);
  Bind(lib, "curl_slist_append", api.slist_append);
  Bind(lib, "curl_slist_free_all", api.slist_free_all);
  return api;
}

}  // namespace

const CurlApi& Curl() {
  static const CurlApi api = Load();  // thread-safe, once per process
  return api;
}

}  // namespace qv::sdk::http

/*
 * Exports one C function that returns a constant table, through which the game readies libcurl,
 * makes clients and releases it again.
 */
#include "platform/http/http_module.hpp"

#include "platform/http/curl_http.hpp"

#include <curl/curl.h>

namespace {

bool prepare() {
    return curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
}

void release() {
    curl_global_cleanup();
}

} // namespace

extern "C" __attribute__((visibility("default"))) const platform::http::Module* quilloHttpModule() {
    static constexpr platform::http::Module module{
        .prepare = prepare, .release = release, .makeHttp = platform::http::makeCurlHttp};
    return &module;
}

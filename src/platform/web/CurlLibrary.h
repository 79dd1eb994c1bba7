#pragma once
// libcurl, loaded when the first web request needs it. Linked into the program it would bring
// some 25 shared libraries (TLS, name resolution, compression) into every start, before the
// window opens; loaded on its own it also stays out of the names the graphics driver is bound
// against. Internal to the web layer: this header pulls in curl's declarations.
#include <curl/curl.h>

namespace platform {

class CurlLibrary {
public:
    /// The loaded library with curl's global set-up done, or null (the reason logged once) when
    /// libcurl.so.4 is missing, lacks a function this program calls, or fails to set up.
    static const CurlLibrary* Get();

    decltype(&curl_version_info) version_info = nullptr;
    decltype(&curl_multi_init) multi_init = nullptr;
    decltype(&curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&curl_multi_perform) multi_perform = nullptr;
    decltype(&curl_multi_info_read) multi_info_read = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;

private:
    CurlLibrary() = default;
    bool Load();
};

}  // namespace platform

/*
 * Opens libcurl at run time and fills a table of function pointers through which curl is called.
 * Get runs Load on its first call and keeps the outcome, so a failed load is not tried or logged
 * again. The table is handed out only when every function was found and curl's global set-up
 * succeeded.
 */
#include "platform/web/CurlLibrary.h"

#include <dlfcn.h>

#include <string>
#include <type_traits>

#include "platform/core/Debug.h"

namespace platform {

const CurlLibrary* CurlLibrary::Get() {
    // Once per process: curl's global state is never torn down, because a later run in the same
    // process (the test binary) needs it again.
    static CurlLibrary* const loaded = [] {
        static CurlLibrary library;
        return library.Load() ? &library : nullptr;
    }();
    return loaded;
}

bool CurlLibrary::Load() {
    void* handle = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        Debug::LogError(std::string("web requests are not available: libcurl cannot be loaded (") +
                        (why ? why : "libcurl.so.4 not found") + ")");
        return false;
    }
    bool complete = true;
    auto bind = [&](auto& function, const char* name) {
        // The cast takes its type from the pointer being filled, so the name must belong to that
        // same function. A missing one does not stop the binding, so a single run logs them all.
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(handle, name));
        if (!function) {
            Debug::LogError(std::string("web requests are not available: libcurl has no ") + name);
            complete = false;
        }
    };
    // Kept local because the set-up below is its only use.
    decltype(&curl_global_init) global_init = nullptr;
    bind(global_init, "curl_global_init");
    bind(version_info, "curl_version_info");
    bind(multi_init, "curl_multi_init");
    bind(multi_cleanup, "curl_multi_cleanup");
    bind(multi_add_handle, "curl_multi_add_handle");
    bind(multi_remove_handle, "curl_multi_remove_handle");
    bind(multi_perform, "curl_multi_perform");
    bind(multi_info_read, "curl_multi_info_read");
    bind(easy_init, "curl_easy_init");
    bind(easy_cleanup, "curl_easy_cleanup");
    bind(easy_setopt, "curl_easy_setopt");
    bind(easy_getinfo, "curl_easy_getinfo");
    bind(easy_strerror, "curl_easy_strerror");
    if (!complete) return false;
    if (global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        Debug::LogError("web requests are not available: libcurl could not be set up");
        return false;
    }
    return true;
}

}  // namespace platform

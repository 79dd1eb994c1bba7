// The preference store opened on a mutated file. It loads the file, or moves it aside and starts
// fresh; either way a value it writes must be what the next open reads (a file whose schema
// misleads the store once took every write where no read looked).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Debug.h"
#include "platform/prefs/PrefsStore.h"

namespace fs = std::filesystem;

namespace {

std::string g_dir;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::Debug::SetConsole(false);
    // Memory-backed when the system has it: every input writes and syncs a database.
    std::string pattern = (fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()) /
                          "railsite-prefs-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        std::abort();
    }
    g_dir = pattern;
    std::atexit([] { fs::remove_all(g_dir); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    for (const auto& entry : fs::directory_iterator(g_dir)) fs::remove_all(entry.path());
    std::ofstream(fs::path(g_dir) / platform::PrefsStore::kFileName, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    {
        platform::PrefsStore store;
        if (!store.Open(g_dir)) return 0;  // kept in memory only: nothing is written
        for (const auto& [key, value] : store.Entries()) (void)platform::PrefTypeName(value);
        store.SetInt("FuzzCheck", 12345);
        store.SetString("FuzzText", "written");
        if (!store.Save()) return 0;
    }
    platform::PrefsStore reopened;
    if (!reopened.Open(g_dir) || reopened.GetInt("FuzzCheck") != 12345 ||
        reopened.GetString("FuzzText") != "written") {
        std::fprintf(stderr, "a value the store wrote is not what the next open reads\n");
        std::abort();
    }
    return 0;
}

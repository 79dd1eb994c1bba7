/*
 * Creates a uniquely named folder and deletes it, contents included, on destruction.
 */
#include "components/TempDataDir.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

TempDataDir::TempDataDir(const std::string& prefix) {
    std::string pattern = "/tmp/" + prefix + ".XXXXXX";
    // mkdtemp overwrites the X's in place, so it needs a writable, null-terminated buffer.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (mkdtemp(name.data())) path_ = name.data();
}

TempDataDir::~TempDataDir() {
    if (path_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

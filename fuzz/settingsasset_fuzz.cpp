// A settings resource file as the game reads it (both settings classes): any bytes either fill
// the record or give one error naming the file, never a crash or a hang.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/ComponentRegistry.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/TypeInfo.h"
#include "progress/TULKGameplaySettings.h"
#include "progress/TULKSettings.h"

namespace {

const std::string& ScratchFile() {
    static const std::string path = [] {
        auto dir = std::filesystem::temp_directory_path() / ("settingsasset-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        return (dir / "resource.json").string();
    }();
    return path;
}

template <class T>
void Read(const std::string& path) {
    T record;
    std::string error;
    const auto result = platform::SceneLoader::LoadRecordFile(path, platform::TypeOf<T>(), &record, error);
    // Every failure says where: the file is named in the message.
    if (result == platform::SceneLoader::RecordResult::Broken && error.find(path) == std::string::npos)
        __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool registered = (railsite::RegisterAllComponents(), true);
    (void)registered;
    const std::string& path = ScratchFile();
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                   static_cast<std::streamsize>(size));
    Read<railsite::TULKGameplaySettings>(path);
    Read<railsite::TULKSettings>(path);
    return 0;
}

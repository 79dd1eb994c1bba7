// The scene and prefab loader's check of a whole file (as the test of every shipped file runs it)
// on arbitrary bytes: each input either passes or gives one error naming the file; nothing
// aborts, reads out of bounds, overflows the stack or casts a number out of range.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FuzzFile.h"
#include "app/AppRuntime.h"
#include "app/ComponentRegistry.h"
#include "platform/core/Application.h"
#include "platform/core/Debug.h"
#include "platform/core/SceneLoader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::Debug::SetConsole(false);
    railsite::RegisterAllComponents();
    // Prefab instances in the input find the shipped prefabs.
    platform::Application::dataPath = railsite::DefaultAssetsDir();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzFile file("scene.json");
    const std::string path = file.Write(data, size);
    std::string error;
    if (!platform::SceneLoader::Validate(path, error) && error.find("'" + path + "'") == std::string::npos) {
        std::fprintf(stderr, "the error does not name the file: %s\n", error.c_str());
        std::abort();
    }
    return 0;
}

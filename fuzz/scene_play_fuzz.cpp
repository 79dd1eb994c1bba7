// A scene built from arbitrary bytes and run for a few frames in a headless game (physics
// included): whatever loads must also run without a crash, a hang or undefined behaviour.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzFile.h"
#include "app/AppRuntime.h"
#include "platform/core/Application.h"
#include "platform/core/ClassState.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

namespace {

// One game for the whole run: a fresh physics world per input would cost far more than the input.
// Never destroyed: at exit the audio device it stops is a static that may already be gone.
railsite::AppRuntime* g_game = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    platform::Debug::SetConsole(false);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    g_game = new railsite::AppRuntime(railsite::AppRuntime::Settings{.headless = true});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzFile file("scene.json");
    const std::string path = file.Write(data, size);
    // Each input starts as a fresh process would: class-level state reset, no objects left over.
    platform::ClassState::ResetAll();
    platform::Application::ResetQuit();
    platform::Engine& engine = g_game->engine();
    std::string error;
    if (engine.LoadSceneNow(path, &error)) {
        for (int frame = 0; frame < 5; ++frame) engine.Frame(1.0f / 60.0f);
    }
    for (platform::GameObject* root : engine.Roots()) platform::Destroy(root);
    engine.Frame(1.0f / 60.0f);
    return 0;
}

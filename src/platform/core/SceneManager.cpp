/*
 * Forwards scene loads and active-scene queries to the engine singleton and keeps no state;
 * existence checks use the loader's name rules and the disk.
 */
#include "platform/core/SceneManager.h"

#include <filesystem>

#include "platform/core/Engine.h"
#include "platform/core/SceneLoader.h"

namespace platform {

void SceneManager::LoadScene(const std::string& name) { Engine::Get().RequestSceneLoad(name); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    return Engine::Get().RequestSceneLoadAsync(name);
}

Scene SceneManager::GetActiveScene() {
    Engine& e = Engine::Get();
    return {e.ActiveSceneName(), e.ActiveScenePath(), e.ActiveSceneHandle()};
}

bool SceneManager::SceneExists(const std::string& name) {
    std::string path, error;
    std::error_code ec;
    // The name check runs first, so path is set before use; with ec, file system errors give
    // false, not an exception.
    return SceneLoader::NamedScenePath(name, path, error) && std::filesystem::is_regular_file(path, ec);
}

}  // namespace platform

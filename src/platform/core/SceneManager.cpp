#include "platform/core/SceneManager.h"

#include "platform/core/Engine.h"

namespace platform {

void SceneManager::LoadScene(const std::string& name) { Engine::Get().RequestSceneLoad(name); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    return Engine::Get().RequestSceneLoadAsync(name);
}

Scene SceneManager::GetActiveScene() {
    Engine& e = Engine::Get();
    return {e.ActiveSceneName(), e.ActiveScenePath(), e.ActiveSceneHandle()};
}

}  // namespace platform

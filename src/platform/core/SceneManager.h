#pragma once
// Scene changes by name, as game code asks for them. Loads happen at the end of the frame.
#include <memory>
#include <string>

namespace platform {

class AsyncOperation;

/// The loaded scene.
struct Scene {
    std::string name;
    std::string path;
    int handle = 0;
};

class SceneManager {
public:
    /// Replaces the current scene with `name` (<assets>/scenes/<name>.json; a name, never a path) at
    /// the end of this frame. A scene that cannot be loaded leaves the current one and logs why.
    static void LoadScene(const std::string& name);
    /// Loads over the next frames; progress runs 0..0.9, then 1 once the scene is activated
    /// (immediately, unless allowSceneActivation is cleared first). The operation stays valid for
    /// as long as the caller holds it, across any number of later loads.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static Scene GetActiveScene();
    /// True when `name` names a scene file of the build (<assets>/scenes/<name>.json; names only).
    static bool SceneExists(const std::string& name);
};

}  // namespace platform

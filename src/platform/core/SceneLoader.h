#pragma once
// Builds object trees from scene and prefab files (JSON). A broken file yields one error that
// names the file and the place inside it, and builds nothing. So do files beyond the loader's
// limits (32 MiB, lists and objects nested over 1024 levels, objects over 256), whose cost would
// otherwise have no bound; within them the time taken follows the file's size.
#include <memory>
#include <string>
#include <vector>

namespace platform {

class GameObject;
class Component;
class Behaviour;
struct TypeInfo;

class SceneLoader {
public:
    /// The file of a scene given by name ("Gameplay" -> <assets>/scenes/Gameplay.json) or by path
    /// (anything ending in ".json" or holding a '/': the command line and tests).
    static std::string ScenePath(const std::string& nameOrFile);
    /// The file of a scene named by game code or data ("Gameplay" -> <assets>/scenes/Gameplay.json).
    /// A stored or scripted name is never a path: false with `error` when it is not a plain file
    /// name ("../x", "/tmp/x.json").
    static bool NamedScenePath(const std::string& name, std::string& path, std::string& error);

    /// Builds the objects of a scene file without handing them to the engine. On failure `error`
    /// names the file and the place, and `objects` is empty.
    static bool LoadSceneFile(const std::string& path, std::vector<std::unique_ptr<GameObject>>& objects,
                              std::string& sceneName, std::string& error);

    /// The template of a prefab by name (<assets>/prefabs/<name>.json), loaded once and kept for the
    /// process. Templates are not part of any scene: instantiate them. Null with `error` set when
    /// the file is missing or broken.
    static const GameObject* GetPrefab(const std::string& name, std::string& error);

    /// Checks a scene or prefab file completely (tests load every shipped file this way).
    static bool Validate(const std::string& path, std::string& error);

    /// Layer number of a layer name ("Default" 0, "TransparentFX" 1, "Ignore Raycast" 2, "Water" 4,
    /// "UI" 5, and the project's own from 8 on), or -1.
    static int NameToLayer(const std::string& name);
    static std::string LayerToName(int layer);
    /// Forgets cached prefabs (tests that rewrite prefab files).
    static void ClearPrefabCache();

    enum class RecordResult { Loaded, Missing, OtherType, Broken };
    /// Reads a record file, {"type": CLASS, "field": value, ...}, into `record` of class `type`
    /// with the same field rules as scenes. Missing: no such file. OtherType: the file holds
    /// another class (`error` says which). Broken: `error` names the file and the field, and
    /// `record` may be partly filled, so callers load into a scratch copy.
    static RecordResult LoadRecordFile(const std::string& path, const TypeInfo& type, void* record,
                                       std::string& error);

    /// The building code's access to objects that are not live yet.
    struct Build {
        static GameObject* NewObject(const std::string& name, std::vector<std::unique_ptr<GameObject>>& out);
        static Component* AddComponent(GameObject& go, const TypeInfo& type);
        static void SetEnabled(Behaviour& b, bool enabled);
    };
};

}  // namespace platform

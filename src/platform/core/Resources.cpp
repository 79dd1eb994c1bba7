/*
 * Finds a settings resource by its plain name and fills the caller's record from the JSON file.
 * Each outcome is reduced to true or false, and the log tells the failures apart: nothing for an
 * absent file, a warning for a file of another class, an error for a broken file or a bad name.
 */
#include "platform/core/Resources.h"

#include "platform/core/Application.h"
#include "platform/core/DataFile.h"
#include "platform/core/Debug.h"
#include "platform/core/SceneLoader.h"

namespace platform {

std::string Resources::Path(const std::string& name) { return Application::dataPath + "/resources/" + name + ".json"; }

bool Resources::LoadInto(const std::string& name, const TypeInfo& type, void* record) {
    // A resource name is a file name inside the resources folder, never a path out of it.
    if (!DataFile::IsPlainName(name)) {
        Debug::LogError("Resources: '" + name + "' is not a resource name (no folders, no '..')");
        return false;
    }
    // Filled for OtherType and Broken; Missing returns before this text is touched.
    std::string error;
    switch (SceneLoader::LoadRecordFile(Path(name), type, record, error)) {
        case SceneLoader::RecordResult::Loaded: return true;
        case SceneLoader::RecordResult::Missing: return false;
        case SceneLoader::RecordResult::OtherType:
            Debug::LogWarning("Resources: " + error + "; resource '" + name + "' counts as missing");
            return false;
        case SceneLoader::RecordResult::Broken:
            Debug::LogError("Resources: " + error + "; the built-in defaults are used instead");
            return false;
    }
    return false;
}

}  // namespace platform

#pragma once
// Settings assets shipped with the game, loaded by resource name from <assets>/resources/NAME.json.
// A resource file is one record: {"type": "CLASS", "field": value, ...}, read with the field
// tables and error rules of scene files.
#include <memory>
#include <string>

#include "platform/core/TypeInfo.h"

namespace platform {

class Resources {
public:
    /// The file of a resource, e.g. "GameplaySettings" -> <assets>/resources/GameplaySettings.json.
    static std::string Path(const std::string& name);

    /// A T read from the resource `name`, or null when there is none: no file, a file holding
    /// another class (one warning line), or a broken file (one error line naming the file and the
    /// field). T is a record registered with the TypeRegistry.
    template <class T>
    static std::unique_ptr<T> Load(const std::string& name) {
        auto loaded = std::make_unique<T>();
        if (!LoadInto(name, TypeOf<T>(), loaded.get())) return nullptr;
        return loaded;
    }

    /// Fills `record` (of class `type`) from the resource `name`; false as for Load, and `record`
    /// may then be partly filled.
    static bool LoadInto(const std::string& name, const TypeInfo& type, void* record);
};

}  // namespace platform

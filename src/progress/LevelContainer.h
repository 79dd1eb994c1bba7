#pragma once
// A small document type: a list of level records written to and read from an XML file
// (<LevelContainer><Levels><Level><StartPosition><x/><y/><z/></StartPosition>
// <DifficultyFactor/></Level>...</Levels></LevelContainer>). The played levels are scripted in
// code; nothing in the game reads these files.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Maths.h"

namespace railsite {

struct Level {
    platform::Vector3 StartPosition{0.0f, 0.0f, 0.0f};
    int DifficultyFactor = 0;
};

/// A level list that could not be written or read: the message names the file and the cause.
class LevelFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class LevelContainer {
public:
    std::vector<Level> Levels;

    /// Writes the list to `path`, creating or replacing the file. The new text goes to a file
    /// beside it first and replaces the old one only when whole, so a failed or interrupted save
    /// leaves the old file as it was. Throws LevelFileError.
    void Save(const std::string& path) const;
    /// Reads the list from the existing file at `path`. Throws LevelFileError (no such file,
    /// malformed XML, a value that is not a number).
    static LevelContainer Load(const std::string& path);
    /// Reads the list from XML text. Throws LevelFileError.
    static LevelContainer LoadFromText(std::string_view text);

    /// The XML text Save writes.
    std::string ToText() const;
};

}  // namespace railsite

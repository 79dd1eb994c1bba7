#pragma once
// Reading a data file (scene, prefab, replay) whole, within limits: a path that names a directory,
// a device that never ends (/dev/zero) or a file far larger than any real one gives one clear
// reason instead of an exception, a hang or unbounded memory.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

class DataFile {
public:
    struct Limits {
        /// Largest file accepted, in bytes (scenes: 32 MiB).
        size_t maxBytes = 0;
        /// Longest line accepted, in bytes, newline excluded; 0: lines are not limited (replays: 1 MiB).
        size_t maxLineBytes = 0;
    };

    /// Reads the file at `path` into `text`. False with `error` saying why, without the path ("is a
    /// directory", "cannot be read: No such file or directory", "is larger than 32 MiB", "the line is
    /// longer than 1 MiB"); a line that is too long also sets `errorLine` (1-based). Reading stops at the
    /// first limit passed, so a device that never ends costs no more than the limit.
    static bool Read(const std::string& path, const Limits& limits, std::string& text, std::string& error,
                     int* errorLine = nullptr);

    /// True when `name`, taken from data (a sprite, a sound clip, a prefab, a scene, a screenshot's
    /// file name), can only name an entry directly inside its folder: not empty, not "." or "..",
    /// no '/' or '\\', no control characters. Names from data are joined to their folder only
    /// after this check, so no stored or shipped text can reach a file elsewhere.
    static bool IsPlainName(std::string_view name);
    /// True when `path` is one or more plain names joined by '/' ("ui/coin"): it stays inside its
    /// folder, in a subfolder at most, and never climbs out ("ui/../../x" and "/x" are refused).
    static bool IsPlainPath(std::string_view path);

    /// "1 MiB", "32 MiB" or "1500 bytes": a limit as messages give it.
    static std::string SizeText(size_t bytes);
};

}  // namespace platform

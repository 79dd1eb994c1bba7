#pragma once
// A picture for UI images, kept as RGBA pixels on the CPU so that hit tests can read its alpha;
// the renderer uploads it once (keyed by `id`).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Sprite {
public:
    /// The picture <assets>/textures/NAME (".png" added when NAME has no extension), cached by
    /// path. A missing or broken file logs one error naming it and gives a magenta placeholder.
    static std::shared_ptr<const Sprite> Load(const std::string& name);
    /// A picture from RGBA8 pixels, rows top to bottom (a downloaded image). Null when the size
    /// does not match the data.
    static std::shared_ptr<const Sprite> FromPixels(int width, int height, std::vector<uint8_t> rgba,
                                                    std::string name = {});
    /// Forgets the cached files (tests that rewrite a picture).
    static void ClearCache();

    /// Alpha 0..1 at texture coordinates u, v in 0..1 (v = 0 is the bottom row).
    float AlphaAt(float u, float v) const;

    /// Unique for the run; the renderer's cache key.
    uint64_t id = 0;
    /// Pixel size, e.g. 256 x 128.
    int width = 0;
    int height = 0;
    /// RGBA8, rows top to bottom.
    std::vector<uint8_t> rgba;
    /// The file it came from (empty for pictures made from pixels).
    std::string path;
    std::string name;
    /// The magenta stand-in for a file that could not be read.
    bool placeholder = false;
};

}  // namespace platform

/*
 * Turns picture files or raw pixels into Sprite objects whose RGBA bytes stay in CPU memory. Load
 * checks the name, builds a path under the textures folder and looks in a process-wide map before
 * it decodes anything; a failure gives a placeholder, so its callers get a usable pointer.
 * FromPixels bypasses the map and reports bad input with null. Both draw ids from one counter.
 */
#include "platform/render/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <map>

#include "platform/core/Application.h"
#include "platform/core/DataFile.h"
#include "platform/core/Debug.h"

namespace platform {

namespace {

// Counting starts at 1, so the 0 of a default-made Sprite is never handed out. The counter is
// atomic, so calls from several threads get different ids.
uint64_t NextId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

std::map<std::string, std::shared_ptr<const Sprite>>& Cache() {
    static std::map<std::string, std::shared_ptr<const Sprite>> cache;
    return cache;
}

std::shared_ptr<Sprite> Placeholder(const std::string& path, const std::string& name) {
    auto s = std::make_shared<Sprite>();
    s->id = NextId();
    s->width = s->height = 2;
    s->rgba.assign(16, 255);
    for (int i = 0; i < 4; ++i) s->rgba[i * 4 + 1] = 0;  // magenta: no green
    s->path = path;
    s->name = name;
    s->placeholder = true;
    return s;
}

}  // namespace

std::shared_ptr<const Sprite> Sprite::Load(const std::string& name) {
    // Sprites live in subfolders of the textures folder ("ui/coin"), but never outside it.
    if (!DataFile::IsPlainPath(name)) {
        Debug::LogError("UI sprite '" + Debug::Printable(name) +
                        "' is not a file name inside the textures folder; drawing a placeholder");
        // This placeholder stays out of the cache, so the same bad name logs again and gets a new
        // id on the next call.
        return Placeholder("", name);
    }
    std::string file = name;
    // "ui/coin" becomes "ui/coin.png" and "ui/coin.jpg" stays as it is. The key is the finished
    // path, so "coin" and "coin.png" share one entry.
    if (std::filesystem::path(file).extension().empty()) file += ".png";
    const std::string path = Application::dataPath + "/textures/" + file;
    auto& cache = Cache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;

    std::shared_ptr<const Sprite> result;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        Debug::LogError("UI sprite '" + name + "': cannot read '" + path + "': " + IMG_GetError());
        result = Placeholder(path, name);
    } else {
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        if (!rgba) {
            Debug::LogError("UI sprite '" + name + "': cannot convert '" + path + "': " + SDL_GetError());
            result = Placeholder(path, name);
        } else {
            auto s = std::make_shared<Sprite>();
            s->id = NextId();
            s->width = rgba->w;
            s->height = rgba->h;
            s->rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
            SDL_LockSurface(rgba);
            for (int y = 0; y < rgba->h; ++y) {
                // SDL may pad its rows, so the source advances by pitch while the packed copy
                // advances by width * 4.
                const auto* row =
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
                std::copy(row, row + rgba->w * 4, s->rgba.begin() + static_cast<size_t>(y) * rgba->w * 4);
            }
            SDL_UnlockSurface(rgba);
            SDL_FreeSurface(rgba);
            s->path = path;
            s->name = name;
            result = s;
        }
    }
    // Placeholders are stored too: a missing file is tried and logged once, until ClearCache.
    cache[path] = result;
    return result;
}

std::shared_ptr<const Sprite> Sprite::FromPixels(int width, int height, std::vector<uint8_t> rgba,
                                                 std::string name) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) return nullptr;
    auto s = std::make_shared<Sprite>();
    s->id = NextId();
    s->width = width;
    s->height = height;
    s->rgba = std::move(rgba);
    s->name = std::move(name);
    return s;
}

// Sprites already handed out live on through their shared_ptr. The next Load of a path decodes it
// again under a new id.
void Sprite::ClearCache() {
    Cache().clear();
}

// For a 4x2 picture, u = 0.5 and v = 0.25 give x = 2 and y = 1, so byte (1 * 4 + 2) * 4 + 3 = 27
// is read. The clamps matter at the edges: u = 1 would give column 4. A sprite without a size
// counts as opaque.
float Sprite::AlphaAt(float u, float v) const {
    if (width <= 0 || height <= 0) return 1.0f;
    const int x = std::clamp(static_cast<int>(u * width), 0, width - 1);
    const int y = std::clamp(static_cast<int>((1.0f - v) * height), 0, height - 1);
    return rgba[(static_cast<size_t>(y) * width + x) * 4 + 3] / 255.0f;
}

}  // namespace platform

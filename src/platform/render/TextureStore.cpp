/*
 * Owns the renderer's GL textures and hands them out as integer ids. Load decodes a file and
 * Create takes raw pixels; both go through Upload, which makes the GL texture, and Add, which
 * files it under the next id. A second map leads from path to id, so loading a file again returns
 * the texture it already has. Uploading, releasing and destroying call GL, so the context must be
 * current at those moments.
 */
#include "platform/render/TextureStore.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/core/Debug.h"

namespace platform {

TextureStore::~TextureStore() {
    for (auto& [id, entry] : entries_) glDeleteTextures(1, &entry.gl);
    // The white texture has no entry in the map, so it is deleted separately.
    if (white_) glDeleteTextures(1, &white_);
}

void TextureStore::Init() {
    const uint8_t white[4] = {255, 255, 255, 255};
    white_ = Upload(1, 1, white);
}

GLuint TextureStore::Upload(int width, int height, const uint8_t* rgba) {
    // Premultiplied, so linear filtering never drags in the colour of transparent texels, and
    // flipped, so v = 0 is the image's bottom row as GL expects.
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        const uint8_t* src = rgba + static_cast<size_t>(height - 1 - y) * width * 4;
        uint8_t* dst = pixels.data() + static_cast<size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x) {
            const unsigned a = src[4 * x + 3];
            // Adding 127 rounds to the nearest value: 201 at alpha 128 gives (25728 + 127) / 255 =
            // 101, where plain division would give 100. At alpha 255 the colour is unchanged.
            dst[4 * x + 0] = static_cast<uint8_t>((src[4 * x + 0] * a + 127) / 255);
            dst[4 * x + 1] = static_cast<uint8_t>((src[4 * x + 1] * a + 127) / 255);
            dst[4 * x + 2] = static_cast<uint8_t>((src[4 * x + 2] * a + 127) / 255);
            dst[4 * x + 3] = static_cast<uint8_t>(a);
        }
    }
    GLuint tex = 0;
    glGenTextures(1, &tex);
    // The new texture stays bound to the active unit when Upload returns, so code that relies on
    // an earlier binding must bind again.
    glBindTexture(GL_TEXTURE_2D, tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // The minifying filter below reads mip levels; without the full chain the texture would be
    // incomplete and could not be sampled properly.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return tex;
}

int TextureStore::Add(GLuint gl, int width, int height, const std::string& path) {
    // Ids count up from 1 and are not reused after Release, so a stale id finds no entry and draws
    // white instead of someone else's picture.
    const int id = nextId_++;
    entries_[id] = Entry{gl, width, height, path};
    if (!path.empty()) byPath_[path] = id;
    return id;
}

int TextureStore::Load(const std::string& path) {
    // The path is compared as written, so two spellings of one file make two textures.
    if (auto it = byPath_.find(path); it != byPath_.end()) return it->second;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    SDL_Surface* rgba = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (!rgba || rgba->w <= 0 || rgba->h <= 0) {
        // IMG_GetError is SDL's own error text, so it covers a failed conversion as well as a
        // failed read.
        Debug::LogError("Texture '" + path + "' cannot be loaded: " + IMG_GetError() +
                        "; drawing a magenta placeholder");
        if (rgba) SDL_FreeSurface(rgba);
        if (loaded) SDL_FreeSurface(loaded);
        const uint8_t magenta[16] = {255, 0, 255, 255, 255, 0, 255, 255, 255, 0, 255, 255, 255, 0, 255, 255};
        // Filed under the path like a real picture, so the failure is logged once; after a
        // Release, Load tries the file again.
        return Add(Upload(2, 2, magenta), 2, 2, path);
    }
    std::vector<uint8_t> pixels(static_cast<size_t>(rgba->w) * rgba->h * 4);
    for (int y = 0; y < rgba->h; ++y)
        SDL_memcpy(pixels.data() + static_cast<size_t>(y) * rgba->w * 4,
                   static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                   static_cast<size_t>(rgba->w) * 4);
    const int w = rgba->w, h = rgba->h;
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(loaded);
    return Add(Upload(w, h, pixels.data()), w, h, path);
}

int TextureStore::Create(int width, int height, const std::vector<uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
        Debug::LogError("Texture: " + std::to_string(rgba.size()) + " bytes do not make a " +
                        std::to_string(width) + "x" + std::to_string(height) + " RGBA image");
        return 0;
    }
    return Add(Upload(width, height, rgba.data()), width, height, "");
}

void TextureStore::Release(int id) {
    auto it = entries_.find(id);
    if (it == entries_.end()) return;
    glDeleteTextures(1, &it->second.gl);
    // The path is read from the entry, so this comes before the erase. If it stayed in byPath_,
    // Load would return an id that no longer exists.
    if (!it->second.path.empty()) byPath_.erase(it->second.path);
    entries_.erase(it);
}

glm::ivec2 TextureStore::Size(int id) const {
    auto it = entries_.find(id);
    return it == entries_.end() ? glm::ivec2(0) : glm::ivec2(it->second.width, it->second.height);
}

// Until Init has run white_ is 0, which in GL means no texture.
GLuint TextureStore::Gl(int id) const {
    auto it = entries_.find(id);
    return it == entries_.end() ? white_ : it->second.gl;
}

}  // namespace platform

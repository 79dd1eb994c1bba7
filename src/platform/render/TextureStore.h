#pragma once
// The renderer's textures by id. Internal: this header pulls in the GL declarations.
#include <epoxy/gl.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Maths.h"

namespace platform {

class TextureStore {
public:
    TextureStore() = default;
    ~TextureStore();
    TextureStore(const TextureStore&) = delete;
    TextureStore& operator=(const TextureStore&) = delete;

    /// Creates the 1x1 white texture that stands for id 0.
    void Init();
    /// See Renderer::LoadTexture.
    int Load(const std::string& path);
    /// RGBA8 rows top to bottom; 0 when the data does not match the size.
    int Create(int width, int height, const std::vector<uint8_t>& rgba);
    void Release(int id);
    glm::ivec2 Size(int id) const;
    /// GL name to bind for an id; the white texture for 0 and unknown ids.
    GLuint Gl(int id) const;
    GLuint White() const { return white_; }

private:
    struct Entry {
        GLuint gl = 0;
        int width = 0, height = 0;
        std::string path;
    };
    GLuint Upload(int width, int height, const uint8_t* rgba);
    int Add(GLuint gl, int width, int height, const std::string& path);

    GLuint white_ = 0;
    int nextId_ = 1;
    std::unordered_map<int, Entry> entries_;
    std::unordered_map<std::string, int> byPath_;
};

}  // namespace platform

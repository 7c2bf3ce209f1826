#pragma once
// What the GPU holds of our meshes and textures. An entry is uploaded when first drawn and
// again whenever the object's version changes; entries whose object is gone are freed by
// collect(). Entries are keyed by address and checked against a weak pointer, so an address
// reused by a new object is never mistaken for the old one.

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/gl/gl_state.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace engine::gl {

struct GpuMesh {
    GLuint vao = 0;
    GLuint vertex_buffer = 0;
    GLuint index_buffer = 0;
    std::uint64_t version = 0;
    std::weak_ptr<Mesh> owner;
    /// False when the triangles name vertices the mesh does not have (nothing is drawn).
    bool drawable = false;
};

class MeshCache {
public:
    explicit MeshCache(GlState& state) : state_(state) {}
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    /// The uploaded mesh, or null when it cannot be drawn.
    const GpuMesh* get(const std::shared_ptr<Mesh>& mesh);
    void collect();

private:
    void upload(const Mesh& mesh, GpuMesh& gpu);
    void upload_range(const Mesh& mesh, GpuMesh& gpu, std::uint32_t first, std::uint32_t end);
    void release(GpuMesh& gpu);
    GlState& state_;
    std::unordered_map<const Mesh*, GpuMesh> entries_;
};

struct GpuTexture {
    GLuint id = 0;
    std::uint64_t version = 0;
    std::weak_ptr<Texture> owner;
    Texture::Filter filter = Texture::Filter::Linear;
    Texture::Wrap wrap = Texture::Wrap::Repeat;
    bool mipmaps = false;
    float anisotropy = 1.0f;
    /// The sampling state above has been given to OpenGL.
    bool sampling_set = false;
};

class TextureCache {
public:
    explicit TextureCache(GlState& state);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// Binds `texture` (white when null) to texture unit `unit`; `clamp` forces edge clamping
    /// (projectors).
    void bind(const std::shared_ptr<Texture>& texture, int unit = 0, bool clamp = false);
    /// The anisotropy applied to mipmapped textures from now on.
    void set_anisotropy(float a) { anisotropy_ = a; }
    void collect();

private:
    GpuTexture& upload(const std::shared_ptr<Texture>& texture, int unit);
    void apply_sampling(const Texture& t, GpuTexture& gpu, bool clamp, int unit);
    GlState& state_;
    std::unordered_map<const Texture*, GpuTexture> entries_;
    std::shared_ptr<Texture> white_;
    float anisotropy_ = 1.0f;
    float max_anisotropy_ = 1.0f;
};

}  // namespace engine::gl

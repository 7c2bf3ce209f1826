/*
 * Copies meshes and textures into OpenGL objects on demand and keeps the copies in step by
 * comparing version numbers. A mesh goes through get(), which uploads the whole of it or just the
 * rewritten vertices; a texture goes through bind(), which uploads the pixels and then sets the
 * sampling. Both caches share a GlState with the drawing code, so freeing an entry in get(),
 * bind() or collect() also makes it forget the bindings concerned. The OpenGL context has to be
 * current throughout, in the destructors too.
 */
#include "engine/render/gl/gpu_cache.h"

#include <algorithm>
#include <vector>

#include "engine/core/log.h"

namespace engine::gl {
namespace {

// Interleaved vertex: position, normal, colour, uv (12 floats). Missing arrays take a normal
// pointing up, white, and (0, 0).
constexpr int kFloatsPerVertex = 12;

// Packs the vertices from first up to, not including, end, which must not pass the vertex count.
// An optional array counts only if it has one entry per vertex; a shorter or longer one is ignored
// whole, so indexing it by i stays in range.
std::vector<float> interleave(const Mesh& m, std::size_t first, std::size_t end) {
    const std::size_t n = m.vertices().size();
    const bool normals = m.normals().size() == n, colors = m.colors().size() == n,
               uvs = m.uv().size() == n;
    std::vector<float> out;
    out.reserve((end - first) * kFloatsPerVertex);
    for (std::size_t i = first; i < end; ++i) {
        const Vec3& p = m.vertices()[i];
        const Vec3 nrm = normals ? m.normals()[i] : Vec3(0, 1, 0);
        const Vec4 c = colors ? m.colors()[i] : Vec4(1);
        const Vec2 uv = uvs ? m.uv()[i] : Vec2(0);
        out.insert(out.end(), {p.x, p.y, p.z, nrm.x, nrm.y, nrm.z, c.r, c.g, c.b, c.a, uv.x, uv.y});
    }
    return out;
}

// Records where the attributes sit in the 48-byte vertex: position at byte 0, normal at 12, colour
// at 24, uv at 40. The vertex array and the vertex buffer must both be bound, because
// glVertexAttribPointer stores the current GL_ARRAY_BUFFER in the current vertex array.
void set_vertex_layout() {
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    auto at = [](int floats) { return reinterpret_cast<const void*>(floats * sizeof(float)); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, at(3));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, at(6));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, at(10));
}

}  // namespace

MeshCache::~MeshCache() {
    for (auto& [key, gpu] : entries_) release(gpu);
}

// Leaves the entry empty, so get() builds it anew. It uses state_, hence the GlState must outlive
// the cache.
void MeshCache::release(GpuMesh& gpu) {
    if (gpu.vao) glDeleteVertexArrays(1, &gpu.vao);
    state_.forget_vertex_array();
    if (gpu.vertex_buffer) glDeleteBuffers(1, &gpu.vertex_buffer);
    if (gpu.index_buffer) glDeleteBuffers(1, &gpu.index_buffer);
    gpu = GpuMesh{};
}

// The mesh must not be null. The pointer stays good while other meshes are added, since
// unordered_map does not move its elements, but not past a collect() that drops the entry.
const GpuMesh* MeshCache::get(const std::shared_ptr<Mesh>& mesh) {
    GpuMesh& gpu = entries_[mesh.get()];
    // A live owner at this address is this mesh; an expired one was another mesh before it.
    if (gpu.vao && gpu.owner.expired()) release(gpu);
    if (!gpu.vao) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vertex_buffer);
        glGenBuffers(1, &gpu.index_buffer);
        gpu.owner = mesh;
        // Zero sends the first upload through upload(), since a buffer without storage cannot take
        // a partial write.
        gpu.version = 0;
    }
    if (gpu.version != mesh->version()) {
        std::uint32_t first = 0, end = 0;
        if (gpu.version != 0 && mesh->written_since(gpu.version, first, end))
            upload_range(*mesh, gpu, first, end);
        else
            upload(*mesh, gpu);
    }
    return gpu.drawable ? &gpu : nullptr;
}

// Only vertices were rewritten in place since the last upload: the buffer keeps its size and
// its indices, and takes the written vertices alone.
void MeshCache::upload_range(const Mesh& mesh, GpuMesh& gpu, std::uint32_t first,
                             std::uint32_t end) {
    gpu.version = mesh.version();
    if (end <= first) return;
    const std::vector<float> data = interleave(mesh, first, end);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertex_buffer);
    // For first 10 and end 12 this writes 24 floats, 96 bytes, at byte 480. The vertex array needs
    // no change, as its attributes already point into this buffer.
    glBufferSubData(GL_ARRAY_BUFFER,
                    static_cast<GLintptr>(std::size_t{first} * kFloatsPerVertex * sizeof(float)),
                    static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data());
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void MeshCache::upload(const Mesh& mesh, GpuMesh& gpu) {
    // Set even when the mesh turns out not drawable, so the warning comes once per version and not
    // on each draw.
    gpu.version = mesh.version();
    const auto& tris = mesh.triangles();
    const auto count = static_cast<std::uint32_t>(mesh.vertices().size());
    // Vertices cut down after the triangles were set leave indices past the end.
    gpu.drawable =
        std::all_of(tris.begin(), tris.end(), [&](std::uint32_t i) { return i < count; });
    if (!gpu.drawable) {
        log::warning(cat("mesh \"", mesh.name, "\": triangles name missing vertices; not drawn"));
        return;
    }
    const GLenum usage = mesh.dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    const std::vector<float> data = interleave(mesh, 0, mesh.vertices().size());
    state_.bind_vertex_array(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertex_buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 usage);
    // The index buffer binding is part of the vertex array, so it must be made while gpu.vao is
    // bound; unbinding the array below keeps later index binds out of it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.index_buffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(tris.size() * sizeof(std::uint32_t)), tris.data(), usage);
    set_vertex_layout();
    state_.bind_vertex_array(0);
}

void MeshCache::collect() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.owner.expired()) {
            release(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

TextureCache::TextureCache(GlState& state) : state_(state), white_(Texture::solid(Vec4(1))) {
    white_->mipmaps = false;
    white_->filter = Texture::Filter::Nearest;
    if (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic"))
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &max_anisotropy_);
}

TextureCache::~TextureCache() {
    for (auto& [key, gpu] : entries_)
        if (gpu.id) glDeleteTextures(1, &gpu.id);
}

// Binds the texture to `unit`, uploading it first when it changed.
GpuTexture& TextureCache::upload(const std::shared_ptr<Texture>& texture, int unit) {
    GpuTexture& gpu = entries_[texture.get()];
    if (gpu.id && gpu.owner.expired()) {
        glDeleteTextures(1, &gpu.id);
        state_.forget_textures();
        gpu = GpuTexture{};
    }
    if (!gpu.id) {
        glGenTextures(1, &gpu.id);
        gpu.owner = texture;
    }
    state_.bind_texture(unit, gpu.id);
    if (gpu.version != texture->version()) {
        // bind_texture() may have found the texture already bound and left another unit active,
        // and glTexImage2D writes to the active unit's texture.
        state_.active_texture(unit);
        // Our rows run from the top; OpenGL's from the bottom, where v = 0 is.
        const int w = texture->width(), h = texture->height();
        const auto row = static_cast<std::size_t>(w) * 4;
        std::vector<std::uint8_t> flipped(texture->pixels().size());
        // With h = 4, row 0 goes to row 3 and row 1 to row 2.
        for (int y = 0; y < h; ++y)
            std::copy_n(texture->pixels().begin() + static_cast<std::ptrdiff_t>(y * row), row,
                        flipped.begin() + static_cast<std::ptrdiff_t>((h - 1 - y) * row));
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     flipped.data());
        if (texture->mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
        gpu.version = texture->version();
    }
    return gpu;
}

// Sampling belongs to the texture object, not the unit, so a texture used both clamped and
// repeating has its parameters sent again at each switch. It must already be bound to the given
// unit.
void TextureCache::apply_sampling(const Texture& t, GpuTexture& gpu, bool clamp, int unit) {
    const Texture::Wrap wrap = clamp ? Texture::Wrap::Clamp : t.wrap;
    // Wanting 16 where the limit is 8 gives 8; without the extension the limit stays 1.
    const float aniso = std::clamp(anisotropy_, 1.0f, max_anisotropy_);
    if (gpu.sampling_set && gpu.filter == t.filter && gpu.wrap == wrap &&
        gpu.mipmaps == t.mipmaps && gpu.anisotropy == aniso)
        return;
    // Texture parameters go to the texture bound on the active unit.
    state_.active_texture(unit);
    const bool linear = t.filter == Texture::Filter::Linear;
    GLint min = linear ? GL_LINEAR : GL_NEAREST;
    if (t.mipmaps) min = linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    const GLint w = wrap == Texture::Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, w);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, w);
    if (max_anisotropy_ > 1.0f)
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, t.mipmaps ? aniso : 1.0f);
    gpu.filter = t.filter;
    gpu.wrap = wrap;
    gpu.mipmaps = t.mipmaps;
    gpu.anisotropy = aniso;
    gpu.sampling_set = true;
}

// upload() runs first, as an argument of the call, so the texture is bound by the time its
// parameters are set.
void TextureCache::bind(const std::shared_ptr<Texture>& texture, int unit, bool clamp) {
    const auto& t = texture ? texture : white_;
    apply_sampling(*t, upload(t, unit), clamp, unit);
}

void TextureCache::collect() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.owner.expired()) {
            if (it->second.id) glDeleteTextures(1, &it->second.id);
            state_.forget_textures();
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::gl

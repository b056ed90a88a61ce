/*
 * Creates, refreshes and frees the GL objects behind the back-end: shader programs, the off-screen
 * target, and cached copies of meshes and textures. MeshFor and TextureFor look up an entry by
 * instance id, stamp it with the current frame and upload again only when the source's version has
 * changed. Collect uses those stamps, and the lifetime handle stored at upload, to decide what to
 * delete. MeshFor and UploadDeltas share one scratch vector, so their uploads must run one after
 * the other.
 */
#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/render/GlBackendImpl.h"

namespace Engine {

namespace gldetail {

namespace {

GLuint Compile(GLenum type, const char* source) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    // The log has to be read before the shader is deleted. Text beyond the 2048-byte buffer is cut
    // off.
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        glDeleteShader(s);
        throw std::runtime_error(std::string("GL shader failed to compile: ") + log);
    }
    return s;
}
}  // namespace

GLuint Link(const char* vs, const char* fs) {
    GLuint v = Compile(GL_VERTEX_SHADER, vs), f = Compile(GL_FRAGMENT_SHADER, fs);
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // A shader attached to a program is only marked for deletion here and goes away with the
    // program, so the caller has just one name to manage.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        glDeleteProgram(p);
        throw std::runtime_error(std::string("GL program failed to link: ") + log);
    }
    return p;
}

}  // namespace gldetail

using namespace gldetail;

void GlBackend::Impl::EnsureTarget(int w, int h) {
    if (w == width && h == height && fbo) return;
    // The names are created once; later size changes only give the same renderbuffers new storage.
    if (!fbo) glGenFramebuffers(1, &fbo), glGenRenderbuffers(1, &colorRb), glGenRenderbuffers(1, &depthRb);
    width = w, height = h;
    glBindRenderbuffer(GL_RENDERBUFFER, colorRb);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, depthRb);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthRb);
    // The check applies to the bound framebuffer, so it follows both attachments.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        throw std::runtime_error("GL framebuffer of " + std::to_string(w) + " x " + std::to_string(h) +
                                 " is incomplete");
}

// The returned reference stays valid while other meshes are added, since unordered_map does not
// move its elements, and ends when Collect erases the entry. An up-to-date mesh returns early and
// binds nothing, so the caller binds the vertex array itself.
GlBackend::Impl::GpuMesh& GlBackend::Impl::MeshFor(const Mesh& mesh) {
    GpuMesh& g = meshes[mesh.GetInstanceID()];
    g.lastUsed = frame;
    if (g.vao && g.version == mesh.version()) return g;
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao), glGenBuffers(1, &g.vbo), glGenBuffers(1, &g.ebo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        // A vertex is 12 floats, 48 bytes: position at byte 0, normal at 12, uv at 24 and colour
        // at 32. The fill loop below must write the same order.
        const GLsizei stride = 12 * sizeof(float);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(8 * sizeof(float)));
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        // A divisor of 1 advances these attributes once per instance instead of once per vertex.
        // Their pointers are left to BindInstances, because the start differs from batch to batch.
        for (int i = 0; i < kInstanceVec4s; ++i) {
            glEnableVertexAttribArray(4 + i);
            glVertexAttribDivisor(4 + i, 1);
        }
        // The vertex array remembers its index buffer, so binding the array is enough to draw or
        // to refill the indices.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ebo);
    }
    g.life = mesh.lifetime();
    std::vector<float>& data = scratch;
    data.clear();
    const auto& v = mesh.vertices();
    const auto& n = mesh.normals();
    const auto& uv = mesh.uv();
    const auto& c = mesh.colors();
    data.reserve(v.size() * 12);
    // Missing attributes get neutral values: a normal pointing up, uv zero, and white, which
    // leaves the instance colour unchanged when the shader multiplies them.
    for (std::size_t i = 0; i < v.size(); ++i) {
        glm::vec3 nn = i < n.size() ? n[i] : glm::vec3(0, 1, 0);
        glm::vec2 t = i < uv.size() ? uv[i] : glm::vec2(0.0f);
        glm::vec4 col = i < c.size() ? c[i] : glm::vec4(1.0f);
        data.insert(data.end(),
                    {v[i].x, v[i].y, v[i].z, nn.x, nn.y, nn.z, t.x, t.y, col.r, col.g, col.b, col.a});
    }
    // Besides selecting the attributes, this makes the index upload below reach this mesh's own
    // buffer.
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    const std::size_t bytes = data.size() * sizeof(float);
    if (bytes == g.vertexBytes) {  // same layout (a blend-shape update): rewrite in place
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data.data());
    } else {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), data.data(), GL_DYNAMIC_DRAW);
        g.vertexBytes = bytes;
    }
    // Indices have their own version, so a change to vertices alone does not send them again.
    if (g.indexVersion != mesh.indexVersion()) {
        const auto& idx = mesh.triangles();
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(std::uint32_t)),
                     idx.data(), GL_DYNAMIC_DRAW);
        g.indexCount = static_cast<GLsizei>(idx.size());
        g.indexVersion = mesh.indexVersion();
    }
    // This overwrites the scratch vector that data refers to, so it must follow the vertex upload.
    // It also expects the mesh's vertex array to be bound.
    UploadDeltas(mesh, g);
    // Stored last: if an exception interrupts the upload, the entry still counts as outdated and
    // the next call tries again.
    g.version = mesh.version();
    ++uploads;
    return g;
}

// Offsets of the first four blend shapes, 12 floats per vertex (missing shapes are zero).
void GlBackend::Impl::UploadDeltas(const Mesh& mesh, GpuMesh& g) {
    if (mesh.blendShapeCount() == 0) {
        if (g.deltaVbo) {  // the mesh lost its shapes: back to the constant zero offsets
            for (int s = 0; s < kGpuShapes; ++s) glDisableVertexAttribArray(10 + s);
            glDeleteBuffers(1, &g.deltaVbo);
            g.deltaVbo = 0;
        }
        return;
    }
    std::vector<float>& data = scratch;
    // Starting from zeros gives absent shapes, and vertices a shape does not cover, an offset of
    // zero.
    data.assign(mesh.vertices().size() * 3 * kGpuShapes, 0.0f);
    for (int s = 0; s < std::min(mesh.blendShapeCount(), kGpuShapes); ++s) {
        const auto& d = mesh.GetBlendShape(s).deltaVertices;
        for (std::size_t i = 0; i < d.size(); ++i) {
            // The four offsets of a vertex lie side by side: shape 1 of vertex 2 starts at float
            // (2 x 4 + 1) x 3 = 27.
            float* out = &data[(i * kGpuShapes + s) * 3];
            out[0] = d[i].x, out[1] = d[i].y, out[2] = d[i].z;
        }
    }
    if (!g.deltaVbo) glGenBuffers(1, &g.deltaVbo);
    glBindBuffer(GL_ARRAY_BUFFER, g.deltaVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STATIC_DRAW);
    const GLsizei stride = 3 * kGpuShapes * sizeof(float);
    for (int s = 0; s < kGpuShapes; ++s) {
        glEnableVertexAttribArray(10 + s);
        glVertexAttribPointer(10 + s, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(static_cast<std::size_t>(s) * 3 * sizeof(float)));
    }
}

// A null texture stands for plain white, so quads without one show their vertex colour. A cache
// hit returns the name without binding it, so callers bind the result.
GLuint GlBackend::Impl::TextureFor(const Texture* texture) {
    if (!texture) texture = Texture::White().get();
    GpuTexture& g = textures[texture->GetInstanceID()];
    g.lastUsed = frame;
    if (g.id && g.version == texture->version()) return g.id;
    if (!g.id) glGenTextures(1, &g.id);
    g.life = texture->lifetime();
    glBindTexture(GL_TEXTURE_2D, g.id);
    // Single-byte rows have no padding. With GL's default alignment of 4, a texture 5 pixels wide
    // would be read as if its rows were 8 bytes long.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (texture->format() == TextureFormat::Alpha8) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, texture->width(), texture->height(), 0, GL_RED,
                     GL_UNSIGNED_BYTE, texture->pixels().data());
        // The stored byte is read as alpha and the colour as white, so the shader's multiplication
        // tints the shape with the vertex colour.
        const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, texture->pixels().data());
    }
    GLint filter = texture->filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    GLint wrap = texture->wrapMode == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    // No mipmaps are uploaded, and GL's default minifying filter needs them; without this line the
    // texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    g.version = texture->version();
    ++uploads;
    return g.id;
}

// Frees GPU copies of meshes and textures that died (or went unused for a long time).
void GlBackend::Impl::Collect() {
    for (auto it = meshes.begin(); it != meshes.end();) {
        auto life = it->second.life.lock();
        // An entry goes when its source is dead or has been idle for more than 600 frames. Submit
        // calls this every 60 frames, so a mesh last used in frame 60 survives frame 600 + 60 and
        // goes at 720. A live mesh drawn again later is simply uploaded anew.
        if (!life || !life->alive || frame - it->second.lastUsed > 600) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ebo);
            if (it->second.deltaVbo) glDeleteBuffers(1, &it->second.deltaVbo);
            it = meshes.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures.begin(); it != textures.end();) {
        auto life = it->second.life.lock();
        if (!life || !life->alive || frame - it->second.lastUsed > 600) {
            glDeleteTextures(1, &it->second.id);
            it = textures.erase(it);
        } else {
            ++it;
        }
    }
}

void GlBackend::Impl::EnsureQuadIndices(std::size_t quads) {
    if (quads <= quadIndexCapacity) return;
    // Growth is at least double plus 1024, which keeps rebuilds rare: from 4096 quads, a request
    // for 5000 allocates 9216.
    std::size_t cap = std::max<std::size_t>(quads, quadIndexCapacity * 2 + 1024);
    std::vector<std::uint32_t> idx;
    idx.reserve(cap * 6);
    for (std::uint32_t q = 0; q < cap; ++q) {
        // Two triangles share the diagonal from corner 0 to corner 2: quad 1 gives 4, 5, 6 and 4,
        // 6, 7.
        std::uint32_t b = q * 4;
        idx.insert(idx.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    // The index binding is stored in the quad vertex array, so that array must be bound first. It
    // stays bound on return.
    glBindVertexArray(quadVao);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadEbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(std::uint32_t)),
                 idx.data(), GL_STATIC_DRAW);
    quadIndexCapacity = cap;
}

}  // namespace Engine

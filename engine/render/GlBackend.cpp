#include "engine/render/GlBackend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/render/GlShaders.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace Engine {

namespace {

GLuint Compile(GLenum type, const char* source) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        glDeleteShader(s);
        throw std::runtime_error(std::string("GL shader failed to compile: ") + log);
    }
    return s;
}

GLuint Link(const char* vs, const char* fs) {
    GLuint v = Compile(GL_VERTEX_SHADER, vs), f = Compile(GL_FRAGMENT_SHADER, fs);
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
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

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ebo = 0, deltaVbo = 0;
    GLsizei indexCount = 0;
    std::uint64_t version = 0, indexVersion = 0;
    std::size_t vertexBytes = 0;
    std::weak_ptr<LifetimeBlock> life;
    std::int64_t lastUsed = 0;
};

struct GpuTexture {
    GLuint id = 0;
    std::uint64_t version = 0;
    std::weak_ptr<LifetimeBlock> life;
    std::int64_t lastUsed = 0;
};

struct Instance {
    glm::mat4 model;
    glm::vec4 color;
    glm::vec4 weights;
};
constexpr int kInstanceVec4s = 6;
constexpr int kGpuShapes = 4;

}  // namespace

struct GlBackend::Impl {
    struct MeshProgram {
        GLuint id = 0;
        GLint uViewProj = -1, uLit = -1, uLightDir = -1, uLightColor = -1, uAmbient = -1, uFog = -1,
              uFogColor = -1, uFogRange = -1, uDepthFromZ = -1, uTex = -1;
    };
    MeshProgram mesh[4];  // index: textured + 2 x blended
    GLuint quadProgram = 0;
    GLint uMVP = -1, uQuadTex = -1;
    GLuint instanceVbo = 0, quadVao = 0, quadVbo = 0, quadEbo = 0;
    std::size_t quadIndexCapacity = 0;  // quads the index buffer covers
    GLuint fbo = 0, colorRb = 0, depthRb = 0;
    int width = 0, height = 0;
    bool offscreen = true;  // the last frame went to the off-screen target
    std::unordered_map<std::uint64_t, GpuMesh> meshes;
    std::unordered_map<std::uint64_t, GpuTexture> textures;
    std::vector<Instance> instances;
    std::vector<float> scratch;  // vertex data being uploaded
    std::vector<std::uint32_t> order;
    struct Batch {
        std::size_t first, count;
        float depth;
    };
    std::vector<Batch> batches;
    std::int64_t frame = 0;
    int uploads = 0;

    void EnsureTarget(int w, int h) {
        if (w == width && h == height && fbo) return;
        if (!fbo)
            glGenFramebuffers(1, &fbo), glGenRenderbuffers(1, &colorRb), glGenRenderbuffers(1, &depthRb);
        width = w, height = h;
        glBindRenderbuffer(GL_RENDERBUFFER, colorRb);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
        glBindRenderbuffer(GL_RENDERBUFFER, depthRb);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorRb);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthRb);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            throw std::runtime_error("GL framebuffer of " + std::to_string(w) + " x " + std::to_string(h) +
                                     " is incomplete");
    }

    GpuMesh& MeshFor(const Mesh& mesh) {
        GpuMesh& g = meshes[mesh.GetInstanceID()];
        g.lastUsed = frame;
        if (g.vao && g.version == mesh.version()) return g;
        if (!g.vao) {
            glGenVertexArrays(1, &g.vao), glGenBuffers(1, &g.vbo), glGenBuffers(1, &g.ebo);
            glBindVertexArray(g.vao);
            glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
            const GLsizei stride = 12 * sizeof(float);
            glEnableVertexAttribArray(0);
            glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
            glEnableVertexAttribArray(1);
            glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(3 * sizeof(float)));
            glEnableVertexAttribArray(2);
            glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(6 * sizeof(float)));
            glEnableVertexAttribArray(3);
            glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(8 * sizeof(float)));
            glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
            for (int i = 0; i < kInstanceVec4s; ++i) {
                glEnableVertexAttribArray(4 + i);
                glVertexAttribDivisor(4 + i, 1);
            }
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
        for (std::size_t i = 0; i < v.size(); ++i) {
            glm::vec3 nn = i < n.size() ? n[i] : glm::vec3(0, 1, 0);
            glm::vec2 t = i < uv.size() ? uv[i] : glm::vec2(0.0f);
            glm::vec4 col = i < c.size() ? c[i] : glm::vec4(1.0f);
            data.insert(data.end(),
                        {v[i].x, v[i].y, v[i].z, nn.x, nn.y, nn.z, t.x, t.y, col.r, col.g, col.b, col.a});
        }
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        const std::size_t bytes = data.size() * sizeof(float);
        if (bytes == g.vertexBytes) {  // same layout (a blend-shape update): rewrite in place
            glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data.data());
        } else {
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), data.data(), GL_DYNAMIC_DRAW);
            g.vertexBytes = bytes;
        }
        if (g.indexVersion != mesh.indexVersion()) {
            const auto& idx = mesh.triangles();
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(std::uint32_t)),
                         idx.data(), GL_DYNAMIC_DRAW);
            g.indexCount = static_cast<GLsizei>(idx.size());
            g.indexVersion = mesh.indexVersion();
        }
        UploadDeltas(mesh, g);
        g.version = mesh.version();
        ++uploads;
        return g;
    }

    // Offsets of the first four blend shapes, 12 floats per vertex (missing shapes are zero).
    void UploadDeltas(const Mesh& mesh, GpuMesh& g) {
        if (mesh.blendShapeCount() == 0) {
            if (g.deltaVbo) {  // the mesh lost its shapes: back to the constant zero offsets
                for (int s = 0; s < kGpuShapes; ++s) glDisableVertexAttribArray(10 + s);
                glDeleteBuffers(1, &g.deltaVbo);
                g.deltaVbo = 0;
            }
            return;
        }
        std::vector<float>& data = scratch;
        data.assign(mesh.vertices().size() * 3 * kGpuShapes, 0.0f);
        for (int s = 0; s < std::min(mesh.blendShapeCount(), kGpuShapes); ++s) {
            const auto& d = mesh.GetBlendShape(s).deltaVertices;
            for (std::size_t i = 0; i < d.size(); ++i) {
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

    GLuint TextureFor(const Texture* texture) {
        if (!texture) texture = Texture::White().get();
        GpuTexture& g = textures[texture->GetInstanceID()];
        g.lastUsed = frame;
        if (g.id && g.version == texture->version()) return g.id;
        if (!g.id) glGenTextures(1, &g.id);
        g.life = texture->lifetime();
        glBindTexture(GL_TEXTURE_2D, g.id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        if (texture->format() == TextureFormat::Alpha8) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, texture->width(), texture->height(), 0, GL_RED,
                         GL_UNSIGNED_BYTE, texture->pixels().data());
            const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
            glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
        } else {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, texture->pixels().data());
        }
        GLint filter = texture->filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
        GLint wrap = texture->wrapMode == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        g.version = texture->version();
        ++uploads;
        return g.id;
    }

    // Frees GPU copies of meshes and textures that died (or went unused for a long time).
    void Collect() {
        for (auto it = meshes.begin(); it != meshes.end();) {
            auto life = it->second.life.lock();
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

    void EnsureQuadIndices(std::size_t quads) {
        if (quads <= quadIndexCapacity) return;
        std::size_t cap = std::max<std::size_t>(quads, quadIndexCapacity * 2 + 1024);
        std::vector<std::uint32_t> idx;
        idx.reserve(cap * 6);
        for (std::uint32_t q = 0; q < cap; ++q) {
            std::uint32_t b = q * 4;
            idx.insert(idx.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
        }
        glBindVertexArray(quadVao);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadEbo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(std::uint32_t)),
                     idx.data(), GL_STATIC_DRAW);
        quadIndexCapacity = cap;
    }
};

GlBackend::GlBackend(std::function<void()> swap) : impl_(std::make_unique<Impl>()), swap_(std::move(swap)) {
    if (epoxy_gl_version() < 33) throw std::runtime_error("The gl back-end needs OpenGL 3.3 core or newer");
    Impl& m = *impl_;
    for (int variant = 0; variant < 4; ++variant) {
        const int textured = variant & 1, blended = variant >> 1;
        const std::string head = std::string("#version 330 core\n#define TEXTURED ") +
                                 (textured ? "1" : "0") + "\n#define BLENDED " + (blended ? "1" : "0") + "\n";
        Impl::MeshProgram& p = m.mesh[variant];
        p.id = Link((head + GlShaders::kMeshVertex).c_str(), (head + GlShaders::kMeshFragment).c_str());
        auto u = [&](const char* n) { return glGetUniformLocation(p.id, n); };
        p.uViewProj = u("uViewProj"), p.uLit = u("uLit"), p.uLightDir = u("uLightDir");
        p.uLightColor = u("uLightColor"), p.uAmbient = u("uAmbient"), p.uFog = u("uFog");
        p.uFogColor = u("uFogColor"), p.uFogRange = u("uFogRange"), p.uDepthFromZ = u("uDepthFromZ");
        p.uTex = u("uTex");
    }
    m.quadProgram = Link(GlShaders::kQuadVertex, GlShaders::kQuadFragment);
    m.uMVP = glGetUniformLocation(m.quadProgram, "uMVP");
    m.uQuadTex = glGetUniformLocation(m.quadProgram, "uTex");
    glGenBuffers(1, &m.instanceVbo);
    glGenVertexArrays(1, &m.quadVao);
    glGenBuffers(1, &m.quadVbo);
    glGenBuffers(1, &m.quadEbo);
    glBindVertexArray(m.quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, m.quadVbo);
    const GLsizei stride = sizeof(QuadVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(QuadVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(QuadVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(QuadVertex, color)));
    m.EnsureQuadIndices(4096);
    glBindVertexArray(0);
    for (int s = 0; s < kGpuShapes; ++s) glVertexAttrib3f(10 + s, 0.0f, 0.0f, 0.0f);
}

GlBackend::~GlBackend() {
    Impl& m = *impl_;
    for (auto& [id, g] : m.meshes) {
        glDeleteVertexArrays(1, &g.vao);
        glDeleteBuffers(1, &g.vbo);
        glDeleteBuffers(1, &g.ebo);
        if (g.deltaVbo) glDeleteBuffers(1, &g.deltaVbo);
    }
    for (auto& [id, t] : m.textures) glDeleteTextures(1, &t.id);
    glDeleteBuffers(1, &m.instanceVbo);
    glDeleteVertexArrays(1, &m.quadVao);
    glDeleteBuffers(1, &m.quadVbo);
    glDeleteBuffers(1, &m.quadEbo);
    if (m.fbo)
        glDeleteFramebuffers(1, &m.fbo), glDeleteRenderbuffers(1, &m.colorRb),
            glDeleteRenderbuffers(1, &m.depthRb);
    for (const auto& p : m.mesh) glDeleteProgram(p.id);
    glDeleteProgram(m.quadProgram);
}

void GlBackend::Finish() {
    glFinish();
}

namespace {

void SetBlend(BlendMode mode) {
    if (mode == BlendMode::Opaque) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    if (mode == BlendMode::Additive) {
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    } else {
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
}

void BindInstances(GLuint vbo, std::size_t first) {
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    const auto base = first * sizeof(Instance);
    for (int i = 0; i < kInstanceVec4s; ++i)
        glVertexAttribPointer(
            4 + i, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
            reinterpret_cast<void*>(base + static_cast<std::size_t>(i) * sizeof(glm::vec4)));
}

}  // namespace

void GlBackend::Submit(const DrawList& list) {
    Impl& m = *impl_;
    ++m.frame;
    m.uploads = 0;
    stats_ = {};
    // A shown window is drawn into directly; the off-screen target is used when there is no window to
    // show or when this frame's pixels are wanted (a screenshot), and is then copied to the window.
    m.offscreen = !swap_ || list.capture;
    if (m.offscreen) {
        m.EnsureTarget(std::max(list.width, 1), std::max(list.height, 1));
        glBindFramebuffer(GL_FRAMEBUFFER, m.fbo);
    } else {
        m.width = std::max(list.width, 1), m.height = std::max(list.height, 1);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    glViewport(0, 0, m.width, m.height);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glActiveTexture(GL_TEXTURE0);
    glFrontFace(GL_CW);  // the view matrix mirrors z, so outward counter-clockwise faces arrive clockwise
    glCullFace(GL_BACK);
    glDepthFunc(GL_LEQUAL);

    const std::size_t worldQuads = list.worldVertices.size() / 4, uiQuads = list.uiVertices.size() / 4;
    m.EnsureQuadIndices(std::max(worldQuads, uiQuads));
    glBindVertexArray(m.quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, m.quadVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.worldVertices.size() * sizeof(QuadVertex)),
                 list.worldVertices.empty() ? nullptr : list.worldVertices.data(), GL_STREAM_DRAW);

    const Environment& env = list.environment;
    for (const CameraPass& pass : list.passes) {
        const PixelRect& vp = pass.viewport;
        glViewport(static_cast<GLint>(vp.x), static_cast<GLint>(vp.y), static_cast<GLsizei>(vp.width),
                   static_cast<GLsizei>(vp.height));
        glEnable(GL_SCISSOR_TEST);
        glScissor(static_cast<GLint>(vp.x), static_cast<GLint>(vp.y), static_cast<GLsizei>(vp.width),
                  static_cast<GLsizei>(vp.height));
        glDepthMask(GL_TRUE);
        GLbitfield clear = 0;
        if (pass.clearFlags == CameraClearFlags::SolidColor || pass.clearFlags == CameraClearFlags::Skybox) {
            glClearColor(pass.clearColor.r, pass.clearColor.g, pass.clearColor.b, pass.clearColor.a);
            clear |= GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
        } else if (pass.clearFlags == CameraClearFlags::Depth) {
            clear |= GL_DEPTH_BUFFER_BIT;
        }
        if (clear) glClear(clear);

        // Instances: opaque draws grouped by (shader, texture, mesh), then transparent meshes one each.
        m.order.resize(pass.opaque.size());
        for (std::uint32_t i = 0; i < m.order.size(); ++i) m.order[i] = i;
        auto key = [&](const MeshDraw& d) {
            const Texture* t = d.material->mainTexture().get();
            return std::make_tuple(static_cast<int>(d.material->shader()), t, d.meshId);
        };
        // Within a batch, near instances first: the depth test then rejects hidden fragments early.
        std::sort(m.order.begin(), m.order.end(), [&](std::uint32_t a, std::uint32_t b) {
            auto ka = key(pass.opaque[a]), kb = key(pass.opaque[b]);
            return ka != kb ? ka < kb : pass.opaque[a].depth < pass.opaque[b].depth;
        });
        m.instances.clear();
        for (std::uint32_t i : m.order)
            m.instances.push_back({pass.opaque[i].model, pass.opaque[i].color, pass.opaque[i].blendWeights});
        const std::size_t transparentBase = m.instances.size();
        for (const MeshDraw& d : pass.transparentMeshes)
            m.instances.push_back({d.model, d.color, d.blendWeights});
        glBindBuffer(GL_ARRAY_BUFFER, m.instanceVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.instances.size() * sizeof(Instance)),
                     m.instances.empty() ? nullptr : m.instances.data(), GL_STREAM_DRAW);

        const glm::vec3 lightColor =
            env.hasLight ? glm::vec3(env.lightColor.r, env.lightColor.g, env.lightColor.b) : glm::vec3(0.0f);
        // Fog depth: 1 / w in perspective; linear in window z between near and far otherwise.
        glm::vec3 depthFromZ(0.0f, 0.0f, 1.0f);
        if (pass.projection[3][3] != 0.0f && pass.projection[2][2] != 0.0f) {
            float n = (pass.projection[3][2] + 1.0f) / pass.projection[2][2];
            float f = (pass.projection[3][2] - 1.0f) / pass.projection[2][2];
            depthFromZ = {n, f - n, 0.0f};
        }
        const glm::mat4 viewProj = pass.projection * pass.view;
        for (const Impl::MeshProgram& p : m.mesh) {
            glUseProgram(p.id);
            glUniformMatrix4fv(p.uViewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
            glUniform3fv(p.uLightDir, 1, glm::value_ptr(env.lightDirection));
            glUniform3fv(p.uLightColor, 1, glm::value_ptr(lightColor));
            glUniform3f(p.uAmbient, env.ambient.r, env.ambient.g, env.ambient.b);
            glUniform1i(p.uFog, env.fog ? 1 : 0);
            glUniform3f(p.uFogColor, env.fogColor.r, env.fogColor.g, env.fogColor.b);
            glUniform2f(p.uFogRange, env.fogStart, env.fogEnd);
            glUniform3fv(p.uDepthFromZ, 1, glm::value_ptr(depthFromZ));
            if (p.uTex >= 0) glUniform1i(p.uTex, 0);
        }
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
        SetBlend(BlendMode::Opaque);

        auto drawMesh = [&](const MeshDraw& d, std::size_t firstInstance, GLsizei count) {
            GpuMesh& g = m.MeshFor(*d.mesh);
            if (g.indexCount == 0) return;
            glBindVertexArray(g.vao);
            BindInstances(m.instanceVbo, firstInstance);
            const Texture* tex = d.material->mainTexture().get();
            // Meshes without blend shapes take the variant that reads no offsets.
            const bool blended = d.mesh->blendShapeCount() > 0;
            const Impl::MeshProgram& p = m.mesh[(tex ? 1 : 0) + (blended ? 2 : 0)];
            glUseProgram(p.id);
            if (tex) glBindTexture(GL_TEXTURE_2D, m.TextureFor(tex));
            glUniform1i(p.uLit, d.material->shader() == ShaderKind::Lit ? 1 : 0);
            glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr, count);
            ++stats_.drawCalls;
            stats_.instances += count;
        };
        // Batches go nearest first (by their nearest instance), again for early depth rejection.
        m.batches.clear();
        for (std::size_t i = 0; i < m.order.size();) {
            std::size_t j = i + 1;
            const auto k = key(pass.opaque[m.order[i]]);
            while (j < m.order.size() && key(pass.opaque[m.order[j]]) == k) ++j;
            m.batches.push_back({i, j - i, pass.opaque[m.order[i]].depth});
            i = j;
        }
        std::sort(m.batches.begin(), m.batches.end(),
                  [](const Impl::Batch& a, const Impl::Batch& b) { return a.depth < b.depth; });
        for (const auto& b : m.batches)
            drawMesh(pass.opaque[m.order[b.first]], b.first, static_cast<GLsizei>(b.count));

        // Transparent items, in the list's order, without depth writes.
        glDepthMask(GL_FALSE);
        for (const TransparentItem& item : pass.transparent) {
            if (item.kind == TransparentItem::Kind::Mesh) {
                const MeshDraw& d = pass.transparentMeshes[item.index];
                glEnable(GL_CULL_FACE);
                SetBlend(d.material->blendMode());
                drawMesh(d, transparentBase + item.index, 1);
            } else {
                const QuadBatch& b = pass.quadBatches[item.index];
                if (b.vertexCount == 0) continue;
                glUseProgram(m.quadProgram);
                glm::mat4 mvp = pass.projection * pass.view;
                glUniformMatrix4fv(m.uMVP, 1, GL_FALSE, glm::value_ptr(mvp));
                glUniform1i(m.uQuadTex, 0);
                glDisable(GL_CULL_FACE);
                SetBlend(b.blend);
                glBindVertexArray(m.quadVao);
                glBindTexture(GL_TEXTURE_2D, m.TextureFor(b.texture));
                glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.vertexCount / 4 * 6), GL_UNSIGNED_INT,
                               reinterpret_cast<void*>(static_cast<std::size_t>(b.firstVertex / 4) * 6 *
                                                       sizeof(std::uint32_t)));
                ++stats_.drawCalls;
                stats_.quads += static_cast<int>(b.vertexCount / 4);
            }
        }
    }

    // The UI overlay, in screen pixels over the whole target.
    if (!list.uiBatches.empty()) {
        glViewport(0, 0, m.width, m.height);
        glDisable(GL_SCISSOR_TEST);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDepthMask(GL_FALSE);
        SetBlend(BlendMode::Transparent);
        glUseProgram(m.quadProgram);
        glm::mat4 ortho =
            glm::ortho(0.0f, static_cast<float>(m.width), 0.0f, static_cast<float>(m.height), -1.0f, 1.0f);
        glUniformMatrix4fv(m.uMVP, 1, GL_FALSE, glm::value_ptr(ortho));
        glUniform1i(m.uQuadTex, 0);
        glBindVertexArray(m.quadVao);
        glBindBuffer(GL_ARRAY_BUFFER, m.quadVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.uiVertices.size() * sizeof(QuadVertex)),
                     list.uiVertices.data(), GL_STREAM_DRAW);
        for (const UiBatch& b : list.uiBatches) {
            glBindTexture(GL_TEXTURE_2D, m.TextureFor(b.texture));
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(b.vertexCount / 4 * 6), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(static_cast<std::size_t>(b.firstVertex / 4) * 6 *
                                                   sizeof(std::uint32_t)));
            ++stats_.drawCalls;
            stats_.quads += static_cast<int>(b.vertexCount / 4);
        }
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    stats_.uploads = m.uploads;
    if (m.frame % 60 == 0) m.Collect();
    if (GLenum err = glGetError(); err != GL_NO_ERROR)
        Log::Warning("GL error 0x" +
                     [&] {
                         char buf[16];
                         std::snprintf(buf, sizeof buf, "%04X", err);
                         return std::string(buf);
                     }() +
                     " in frame " + std::to_string(list.frame));
}

bool GlBackend::ReadPixels(Image& out) {
    Impl& m = *impl_;
    if (!m.offscreen || !m.fbo) return false;  // only frames rendered off-screen keep their pixels
    out.width = m.width, out.height = m.height;
    std::vector<std::uint8_t> raw(static_cast<std::size_t>(m.width) * m.height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m.width, m.height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    out.rgba.resize(raw.size());
    const std::size_t row = static_cast<std::size_t>(m.width) * 4;
    for (int y = 0; y < m.height; ++y)  // GL rows run bottom-up; images top-down
        std::copy_n(raw.data() + static_cast<std::size_t>(y) * row, row,
                    out.rgba.data() + static_cast<std::size_t>(m.height - 1 - y) * row);
    return true;
}

void GlBackend::Present() {
    Impl& m = *impl_;
    if (!swap_) return;
    if (m.offscreen && m.fbo) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, m.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, m.width, m.height, 0, 0, m.width, m.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    swap_();
}

}  // namespace Engine

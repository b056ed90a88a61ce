/*
 * Turns a draw list into OpenGL calls and hands the finished frame to the window or to a reader.
 * Submit picks the target, uploads quad vertices, then for each camera pass clears, draws sorted
 * batches of opaque meshes, then blended items, and finally lays the UI on top. GPU copies of
 * meshes and textures are fetched through MeshFor and TextureFor at the moment of drawing, so an
 * upload can happen in mid-pass. Programs, buffers and work lists live in Impl and are reused
 * between frames. ReadPixels and Present work on what the latest Submit left behind, so they come
 * after it.
 */
#include "engine/render/GlBackend.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/render/GlBackendImpl.h"
#include "engine/render/GlShaders.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace Engine {

using namespace gldetail;

GlBackend::GlBackend(std::function<void()> swap) : impl_(std::make_unique<Impl>()), swap_(std::move(swap)) {
    // epoxy reports the version as major x 10 + minor, so 3.3 reads as 33. The test comes before
    // the first GL object is created.
    if (epoxy_gl_version() < 33) throw std::runtime_error("The gl back-end needs OpenGL 3.3 core or newer");
    Impl& m = *impl_;
    // Bit 0 selects texturing and bit 1 blend shapes, so variant 3 has both; drawMesh computes the
    // same index. A #version line must precede other shader code, so it leads the prepended text
    // and the mesh sources carry none of their own.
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
    // The vertex array records the attribute layout together with the buffer bound at each pointer
    // call. Later glBufferData calls on quadVbo replace its contents but keep this setup valid.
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
    // A vertex attribute whose array is disabled reads this constant instead. The constant belongs
    // to the context, not to a vertex array, so it is not set per mesh.
    for (int s = 0; s < kGpuShapes; ++s) glVertexAttrib3f(10 + s, 0.0f, 0.0f, 0.0f);
}

// The caches hold plain GL names that their containers cannot release, so each is deleted by hand
// while the context is still current.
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
    // EnsureTarget creates the framebuffer and both renderbuffers together, so testing one name
    // covers all three.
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

// Modes other than Opaque and Additive use ordinary alpha blending. With source colour 0.8, source
// alpha 0.5 and destination colour 0.4, Additive gives 0.8 x 0.5 + 0.4 = 0.8 and alpha blending
// gives 0.4 + 0.2 = 0.6.
void SetBlend(BlendMode mode) {
    if (mode == BlendMode::Opaque) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    if (mode == BlendMode::Additive) {
        // The separate alpha factors keep the target's alpha as it was: additive light brightens
        // colour without changing coverage.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    } else {
        // Alpha accumulates as coverage: 0.5 drawn over 0.5 gives 0.5 + 0.5 x 0.5 = 0.75. Using
        // the colour factors for alpha too would give 0.5.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
}

// Points attributes 4 to 9 of the bound vertex array at a batch's first instance. GL 3.3 has no
// base-instance draw call, so the start is moved through the pointers. An Instance is 96 bytes:
// for first = 2, attribute 4 starts at byte 192 and attribute 9 at 272. The mesh's vertex array
// must already be bound.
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
    // The frame number stamps cache entries as they are used and times Collect. The upload counter
    // is raised by MeshFor and TextureFor and copied into the stats at the end.
    ++m.frame;
    m.uploads = 0;
    stats_ = {};
    // A shown window is drawn into directly; the off-screen target is used when there is no window to
    // show or when this frame's pixels are wanted (a screenshot), and is then copied to the window.
    m.offscreen = !swap_ || list.capture;
    if (m.offscreen) {
        // A size of zero becomes one pixel, since a framebuffer with an empty attachment is
        // incomplete.
        m.EnsureTarget(std::max(list.width, 1), std::max(list.height, 1));
        glBindFramebuffer(GL_FRAMEBUFFER, m.fbo);
    } else {
        m.width = std::max(list.width, 1), m.height = std::max(list.height, 1);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    glViewport(0, 0, m.width, m.height);
    // glClear obeys the scissor box and the write masks, so these are reset first; otherwise part
    // of the target, or its depth, could keep old values.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glActiveTexture(GL_TEXTURE0);
    glFrontFace(GL_CW);  // the view matrix mirrors z, so outward counter-clockwise faces arrive clockwise
    glCullFace(GL_BACK);
    glDepthFunc(GL_LEQUAL);

    // World and UI quads take turns in one vertex buffer and share one index buffer, so the larger
    // count is enough: 5000 world and 200 UI quads need indices for 5000.
    const std::size_t worldQuads = list.worldVertices.size() / 4, uiQuads = list.uiVertices.size() / 4;
    m.EnsureQuadIndices(std::max(worldQuads, uiQuads));
    glBindVertexArray(m.quadVao);
    glBindBuffer(GL_ARRAY_BUFFER, m.quadVbo);
    // The quads of all passes go up in one piece; each batch later finds its own through
    // firstVertex.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.worldVertices.size() * sizeof(QuadVertex)),
                 list.worldVertices.empty() ? nullptr : list.worldVertices.data(), GL_STREAM_DRAW);

    const Environment& env = list.environment;
    for (const CameraPass& pass : list.passes) {
        const PixelRect& vp = pass.viewport;
        glViewport(static_cast<GLint>(vp.x), static_cast<GLint>(vp.y), static_cast<GLsizei>(vp.width),
                   static_cast<GLsizei>(vp.height));
        // The viewport does not limit glClear, but the scissor box does. Without it, clearing one
        // camera's area would wipe what another camera drew beside it.
        glEnable(GL_SCISSOR_TEST);
        glScissor(static_cast<GLint>(vp.x), static_cast<GLint>(vp.y), static_cast<GLsizei>(vp.width),
                  static_cast<GLsizei>(vp.height));
        // The previous pass ended with depth writes off, and glClear would then leave the depth
        // buffer untouched.
        glDepthMask(GL_TRUE);
        GLbitfield clear = 0;
        // Skybox clears to the plain colour just as SolidColor does. Depth keeps the colours
        // already drawn, so the pass is layered over them, and other flags clear nothing.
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
        // Whatever drawMesh sets once per batch has to be part of this key, or draws that differ
        // in it would be merged. Model matrix, colour and weights vary per instance and stay out.
        auto key = [&](const MeshDraw& d) {
            const Texture* t = d.material->mainTexture().get();
            return std::make_tuple(static_cast<int>(d.material->shader()), t, d.meshId);
        };
        // Within a batch, near instances first: the depth test then rejects hidden fragments early.
        std::sort(m.order.begin(), m.order.end(), [&](std::uint32_t a, std::uint32_t b) {
            auto ka = key(pass.opaque[a]), kb = key(pass.opaque[b]);
            return ka != kb ? ka < kb : pass.opaque[a].depth < pass.opaque[b].depth;
        });
        // Instances follow the sorted order exactly, so a position in m.order is also an instance
        // number. The batches below rely on this.
        m.instances.clear();
        for (std::uint32_t i : m.order)
            m.instances.push_back({pass.opaque[i].model, pass.opaque[i].color, pass.opaque[i].blendWeights});
        // Transparent meshes keep their list positions behind the opaque ones: after 10 opaque
        // instances, transparent mesh 2 is instance 12.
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
        // An orthographic matrix has a non-zero [3][3], a perspective one has zero. With [2][2] =
        // -0.2 and [3][2] = -1.2, near is -0.2 / -0.2 = 1 and far is -2.2 / -0.2 = 11, so window z
        // 0.5 becomes depth 1 + 0.5 x 10 = 6.
        if (pass.projection[3][3] != 0.0f && pass.projection[2][2] != 0.0f) {
            float n = (pass.projection[3][2] + 1.0f) / pass.projection[2][2];
            float f = (pass.projection[3][2] - 1.0f) / pass.projection[2][2];
            depthFromZ = {n, f - n, 0.0f};
        }
        const glm::mat4 viewProj = pass.projection * pass.view;
        // Uniform values belong to a program, so all four variants receive the pass's values
        // before drawMesh chooses among them. Only uLit changes per draw.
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
            // Untextured variants declare no sampler, which leaves the location at -1.
            if (p.uTex >= 0) glUniform1i(p.uTex, 0);
        }
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_CULL_FACE);
        SetBlend(BlendMode::Opaque);

        auto drawMesh = [&](const MeshDraw& d, std::size_t firstInstance, GLsizei count) {
            // This comes before the vertex array is bound, because an upload inside MeshFor binds
            // buffers and a vertex array of its own.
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
        // Each run of equal keys becomes one batch. The sort put the nearest instance first in its
        // run, so that depth stands for the batch. Depths A 2, A 9, B 1 give batches {0, 2, 2} and
        // {2, 1, 1}, and B is then drawn first.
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
                // A quad batch earlier in the list may have switched culling off. Meshes are drawn
                // one at a time here, since merging them would break the order.
                glEnable(GL_CULL_FACE);
                SetBlend(d.material->blendMode());
                drawMesh(d, transparentBase + item.index, 1);
            } else {
                const QuadBatch& b = pass.quadBatches[item.index];
                if (b.vertexCount == 0) continue;
                // The quad state is set again for each batch because a mesh drawn in between
                // changes program, vertex array, culling and blending.
                glUseProgram(m.quadProgram);
                glm::mat4 mvp = pass.projection * pass.view;
                glUniformMatrix4fv(m.uMVP, 1, GL_FALSE, glm::value_ptr(mvp));
                glUniform1i(m.uQuadTex, 0);
                glDisable(GL_CULL_FACE);
                SetBlend(b.blend);
                glBindVertexArray(m.quadVao);
                glBindTexture(GL_TEXTURE_2D, m.TextureFor(b.texture));
                // Indices hold absolute vertex numbers, so a batch is chosen by byte offset alone.
                // For firstVertex 8 and vertexCount 12 that is 18 indices starting at index 12,
                // byte 48. Both values must be multiples of 4.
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
        // One unit is one pixel, with (0, 0) at the lower left corner of the target.
        glm::mat4 ortho =
            glm::ortho(0.0f, static_cast<float>(m.width), 0.0f, static_cast<float>(m.height), -1.0f, 1.0f);
        glUniformMatrix4fv(m.uMVP, 1, GL_FALSE, glm::value_ptr(ortho));
        glUniform1i(m.uQuadTex, 0);
        glBindVertexArray(m.quadVao);
        // Mesh draws leave the instance buffer bound, so the quad buffer is bound again. The
        // upload replaces the world vertices, which is why the UI must follow the last pass.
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
    // GL errors are logged and the frame carries on; an invalid operation would show as 0x0502.
    if (GLenum err = glGetError(); err != GL_NO_ERROR)
        Log::Warning("GL error 0x" +
                     [&] {
                         char buf[16];
                         std::snprintf(buf, sizeof buf, "%04X", err);
                         return std::string(buf);
                     }() +
                     " in frame " + std::to_string(list.frame));
}

// Copies the last off-screen frame into the image as RGBA bytes and leaves the image untouched
// when it returns false. Rows are reversed: with height 3, GL row 0 lands in image row 2.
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

// Does nothing without a swap function. A frame drawn straight to the window only needs the swap;
// an off-screen one is first copied pixel for pixel. The copy obeys the scissor test, which Submit
// switches off before it ends.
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

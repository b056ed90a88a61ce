#pragma once
// Internal to engine/render: GL objects and caches of the gl back-end.
#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/GlBackend.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace Engine {

namespace gldetail {

// Builds a program from GLSL sources; throws std::runtime_error with the driver's log on failure.
GLuint Link(const char* vs, const char* fs);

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

}  // namespace gldetail

struct GlBackend::Impl {
    using GpuMesh = gldetail::GpuMesh;
    using GpuTexture = gldetail::GpuTexture;
    using Instance = gldetail::Instance;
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

    void EnsureTarget(int w, int h);
    GpuMesh& MeshFor(const Mesh& mesh);
    // Offsets of the first four blend shapes, 12 floats per vertex (missing shapes are zero).
    void UploadDeltas(const Mesh& mesh, GpuMesh& g);
    GLuint TextureFor(const Texture* texture);
    // Frees GPU copies of meshes and textures that died (or went unused for a long time).
    void Collect();
    void EnsureQuadIndices(std::size_t quads);
};

}  // namespace Engine

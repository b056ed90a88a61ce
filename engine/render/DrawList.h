#pragma once
#include <cstdint>
#include <vector>

#include "engine/loop/Screen.h"
#include "engine/render/Color.h"
#include "engine/render/Material.h"

namespace Engine {

class Mesh;
class Texture;

// What one frame asks a back-end to draw. Built by the RenderSystem from the scene; the raw pointers
// are valid only during RenderBackend::Submit (a back-end that keeps the list must not follow them
// later; ids stay meaningful).

struct MeshDraw {
    const Mesh* mesh = nullptr;
    std::uint64_t meshId = 0;  // instance id of the mesh
    const Material* material = nullptr;
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f};  // the material's main colour
    float depth = 0.0f;     // distance along the camera's forward axis (sorting)
    std::uint64_t rendererId = 0;
    // Blend-shape weights / 100 of the mesh's first four shapes, applied by the back-end (GPU blend
    // shapes); zero for meshes drawn as they are.
    glm::vec4 blendWeights{0.0f};
};

// A vertex of a world-space or screen-space quad (sprites, particles, UI, glyphs).
struct QuadVertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
};

// A run of quads (4 vertices each) that share a texture and blending.
struct QuadBatch {
    const Texture* texture = nullptr;
    BlendMode blend = BlendMode::Transparent;
    std::uint32_t firstVertex = 0;
    std::uint32_t vertexCount = 0;
};

// A transparent item of one camera: a mesh (index into `transparentMeshes`) or a quad batch (index into
// `quadBatches`), drawn in list order (sorting order, then far to near).
struct TransparentItem {
    enum class Kind : std::uint8_t { Mesh, Quads } kind = Kind::Mesh;
    std::uint32_t index = 0;
    int sortingOrder = 0;
    float depth = 0.0f;
};

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

struct CameraPass {
    std::uint64_t cameraId = 0;
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec3 position{0.0f};
    PixelRect viewport;  // pixels, origin bottom-left
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color clearColor;
    std::vector<MeshDraw> opaque;
    std::vector<MeshDraw> transparentMeshes;
    std::vector<QuadBatch> quadBatches;  // vertices in DrawList::worldVertices
    std::vector<TransparentItem> transparent;
    int culled = 0;  // renderers outside the view this frame
};

// Directional light, ambient colour and linear fog as the shaders see them.
struct Environment {
    Color ambient{0.4f, 0.4f, 0.45f, 1.0f};
    bool hasLight = false;
    glm::vec3 lightDirection{0.0f, -1.0f, 0.0f};  // direction the light travels (world)
    Color lightColor = Color::White();            // colour x intensity
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogStart = 0.0f, fogEnd = 300.0f;
};

// Screen-space quads in pixels (origin bottom-left); batches share a texture and are drawn in order.
struct UiBatch {
    const Texture* texture = nullptr;
    std::uint32_t firstVertex = 0;
    std::uint32_t vertexCount = 0;
};

struct DrawList {
    int width = 0, height = 0;  // target size in pixels
    std::int64_t frame = 0;
    bool capture = false;  // the back-end must keep this frame's pixels (ReadPixels follows)
    Environment environment;
    std::vector<CameraPass> passes;  // in camera depth order
    std::vector<QuadVertex> worldVertices;
    std::vector<QuadVertex> uiVertices;
    std::vector<UiBatch> uiBatches;

    void Clear() {
        passes.clear();
        worldVertices.clear();
        uiVertices.clear();
        uiBatches.clear();
    }
};

}  // namespace Engine

#pragma once
#include <memory>

#include "engine/render/Mesh.h"

namespace Engine {

// Meshes generated in code. All are centred on the origin in x and z; "standing" shapes (capsule,
// cylinder, mound, figure, character, tank, flame) rest on y = 0 unless noted. Front faces wind
// counter-clockwise seen from outside; normals are smooth except across hard edges.
class MeshFactory {
  public:
    static std::shared_ptr<Mesh> Box(const glm::vec3& size = glm::vec3(1.0f));  // centred on the origin
    static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);  // centred
    static std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 20);
    static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 1.0f, int segments = 24);
    // A plane in x-z facing +y, `subdivisions` quads per side.
    static std::shared_ptr<Mesh> Plane(float width = 10.0f, float depth = 10.0f, int subdivisions = 1);
    // A quad in x-y facing -z (towards a camera that looks along +z), centred.
    static std::shared_ptr<Mesh> Quad(float width = 1.0f, float height = 1.0f);

    // A snow dome. Blend shape 0 ("Melt") flattens it into a thin, slightly wider disc at weight 100.
    static std::shared_ptr<Mesh> SnowMound(float radius = 1.0f, float height = 0.8f, int segments = 24,
                                           int rings = 8);
    // A small figure frozen in an ice block (vertex colours: ice pale blue, figure warm). Blend shape 0
    // ("ThawTop") melts the block's upper half away, blend shape 1 ("ThawBottom") the rest; with both at
    // 100 the figure stands free on a puddle.
    static std::shared_ptr<Mesh> FrozenFigure(float blockSize = 1.2f);
    // A simple character: body, head, eyes and nose (vertex colours). Blend shape 0 ("Squash") squashes
    // it, blend shape 1 ("Melt") melts it into a puddle.
    static std::shared_ptr<Mesh> Character(float height = 1.6f);
    // A column of water in `sections` stacked sections; blend shape i fills section i (empty at 0).
    static std::shared_ptr<Mesh> WaterTank(float radius = 0.3f, float height = 0.8f, int sections = 4);
    // A flame cone that starts small; blend shape 0 ("Grow") and 1 ("GrowMore") enlarge it in two steps.
    static std::shared_ptr<Mesh> Flame(float radius = 0.2f, float height = 0.6f);
};

}  // namespace Engine

#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

class Sprite;

enum class SpriteDrawMode { Simple, Sliced, Tiled };

// An axis-aligned quad: corners p0 (min) and p1 (max) with their texture coordinates.
struct Quad2D {
    glm::vec2 p0, p1;
    glm::vec2 uv0, uv1;
};

// Splits the rectangle (origin, size) into the quads that draw `sprite` in `mode`. Simple stretches
// the whole sprite; Sliced keeps the sprite's borders at `borderScale` x their pixel size and stretches
// the centre (borders shrink proportionally when the rectangle is smaller than both together); Tiled
// keeps the borders and repeats the centre at its own scaled size, cropping the last tile.
void BuildSpriteQuads(const Sprite& sprite, SpriteDrawMode mode, glm::vec2 origin, glm::vec2 size,
                      float borderScale, std::vector<Quad2D>& out);

}  // namespace Engine

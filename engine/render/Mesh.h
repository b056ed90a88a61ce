#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Engine {

// An axis-aligned box: centre and half extents.
struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 extents{0.0f};
    glm::vec3 min() const { return center - extents; }
    glm::vec3 max() const { return center + extents; }
    glm::vec3 size() const { return extents * 2.0f; }
    bool Contains(const glm::vec3& p) const {
        return glm::all(glm::lessThanEqual(min(), p)) && glm::all(glm::lessThanEqual(p, max()));
    }
    // The box around this box carried by `m`.
    Bounds Transformed(const glm::mat4& m) const;
    static Bounds FromMinMax(const glm::vec3& lo, const glm::vec3& hi) {
        return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
    }
};

// A blend shape: per-vertex offsets added with weight / 100 (weights are 0..100 by convention,
// unclamped: 200 moves twice as far, negative values move the other way).
struct BlendShape {
    std::string name;
    std::vector<glm::vec3> deltaVertices;
    std::vector<glm::vec3> deltaNormals;  // empty: normals are left as they are
};

// Triangle mesh: positions, normals, texture coordinates, optional vertex colours and 32-bit indices
// (counter-clockwise front faces). `version()` grows on every change, so renderers and back-ends
// rebuild only what changed.
class Mesh final : public Object {
  public:
    Mesh() = default;
    explicit Mesh(std::string name) { SetName(std::move(name)); }

    const std::vector<glm::vec3>& vertices() const { return vertices_; }
    const std::vector<glm::vec3>& normals() const { return normals_; }
    const std::vector<glm::vec2>& uv() const { return uv_; }
    const std::vector<glm::vec4>& colors() const { return colors_; }
    const std::vector<std::uint32_t>& triangles() const { return triangles_; }
    int vertexCount() const { return static_cast<int>(vertices_.size()); }

    // Setters validate sizes against the vertex count (std::invalid_argument naming the mesh).
    void SetVertices(std::vector<glm::vec3> v);
    void SetNormals(std::vector<glm::vec3> n);
    void SetUV(std::vector<glm::vec2> uv);
    void SetColors(std::vector<glm::vec4> c);
    void SetTriangles(std::vector<std::uint32_t> indices);
    void Clear();
    void RecalculateNormals();
    void RecalculateBounds();
    const Bounds& bounds() const { return bounds_; }

    // ---- blend shapes ----
    int blendShapeCount() const { return static_cast<int>(blendShapes_.size()); }
    // Adds a shape; the deltas must have one entry per vertex (normals may be empty). Returns its index.
    int AddBlendShape(std::string name, std::vector<glm::vec3> deltaVertices,
                      std::vector<glm::vec3> deltaNormals = {});
    const BlendShape& GetBlendShape(int index) const;  // throws std::out_of_range
    // Bounds of the mesh with any weights of at most |w| (per shape, in weight units): conservative.
    Bounds BlendedBounds(const std::vector<float>& weights) const;
    const std::string& GetBlendShapeName(int index) const { return GetBlendShape(index).name; }
    int GetBlendShapeIndex(const std::string& name) const;  // -1 when absent
    void ClearBlendShapes();
    // Writes base + sum(weight_i / 100 * delta_i) into `out` (vertices, normals); the other channels are
    // copied only when `out` has none yet. `weights` may be shorter than the shape count (missing = 0).
    void BakeBlendShapes(const std::vector<float>& weights, Mesh& out) const;

    // Appends `other` carried by `m` (normals by its rotation part); blend shapes are not merged.
    void Append(const Mesh& other, const glm::mat4& m = glm::mat4(1.0f),
                const glm::vec4& color = glm::vec4(1.0f));

    std::uint64_t version() const { return version_; }
    // Grows only when the triangle list changes (vertex-only changes, as blend shapes make, keep it).
    std::uint64_t indexVersion() const { return indexVersion_; }
    void MarkChanged() { ++version_, ++indexVersion_; }

  private:
    std::vector<glm::vec3> vertices_;
    std::vector<glm::vec3> normals_;
    std::vector<glm::vec2> uv_;
    std::vector<glm::vec4> colors_;
    std::vector<std::uint32_t> triangles_;
    std::vector<BlendShape> blendShapes_;
    Bounds bounds_;
    std::uint64_t version_ = 1;
    std::uint64_t indexVersion_ = 1;
};

}  // namespace Engine

/*
 * Stores a triangle mesh's vertex channels, indices and blend shapes, and derives normals and
 * bounds from them. Vertices have to be set first: the other setters and AddBlendShape compare
 * their input with the vertex count of that moment and throw on a mismatch. The setters raise
 * version_, and a new triangle list raises indexVersion_ as well. BakeBlendShapes writes the
 * weighted sum of the shapes into a second mesh, while Append merges another mesh into this one.
 */
#include "engine/render/Mesh.h"

#include <stdexcept>

namespace Engine {

Bounds Bounds::Transformed(const glm::mat4& m) const {
    // Each axis of the box spreads over the output axes by the absolute values of its matrix
    // column, and the sum is the new half size. Turning extents (1, 2, 3) by 90 degrees about z
    // gives (2, 1, 3).
    glm::vec3 c = glm::vec3(m * glm::vec4(center, 1.0f));
    glm::mat3 a(m);
    glm::vec3 e(0.0f);
    for (int i = 0; i < 3; ++i) e += glm::abs(a[i]) * extents[i];
    return {c, e};
}

namespace {
void Require(bool ok, const Mesh& mesh, const char* what) {
    if (!ok) throw std::invalid_argument(std::string("Mesh '") + mesh.name() + "': " + what);
}
}  // namespace

void Mesh::SetVertices(std::vector<glm::vec3> v) {
    vertices_ = std::move(v);
    RecalculateBounds();
    ++version_;
}
void Mesh::SetNormals(std::vector<glm::vec3> n) {
    Require(n.empty() || n.size() == vertices_.size(), *this, "normal count differs from the vertex count");
    normals_ = std::move(n);
    ++version_;
}
void Mesh::SetUV(std::vector<glm::vec2> uv) {
    Require(uv.empty() || uv.size() == vertices_.size(), *this, "uv count differs from the vertex count");
    uv_ = std::move(uv);
    ++version_;
}
void Mesh::SetColors(std::vector<glm::vec4> c) {
    Require(c.empty() || c.size() == vertices_.size(), *this, "colour count differs from the vertex count");
    colors_ = std::move(c);
    ++version_;
}
void Mesh::SetTriangles(std::vector<std::uint32_t> indices) {
    Require(indices.size() % 3 == 0, *this, "index count is not a multiple of 3");
    // Checked before the list is stored, so a throw leaves the old triangles in place.
    for (auto i : indices) Require(i < vertices_.size(), *this, "an index is past the last vertex");
    triangles_ = std::move(indices);
    ++version_, ++indexVersion_;
}
void Mesh::Clear() {
    vertices_.clear(), normals_.clear(), uv_.clear(), colors_.clear(), triangles_.clear();
    blendShapes_.clear();
    bounds_ = {};
    ++version_, ++indexVersion_;
}

void Mesh::RecalculateNormals() {
    std::vector<glm::vec3> n(vertices_.size(), glm::vec3(0.0f));
    for (std::size_t t = 0; t + 2 < triangles_.size(); t += 3) {
        auto a = triangles_[t], b = triangles_[t + 1], c = triangles_[t + 2];
        // The cross product's length is twice the triangle's area, so larger triangles weigh more
        // in a shared normal. A vertex whose sum stays near zero falls back to +y below.
        glm::vec3 f = glm::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        n[a] += f, n[b] += f, n[c] += f;
    }
    for (auto& v : n) {
        float l = glm::length(v);
        v = l > 1e-12f ? v / l : glm::vec3(0, 1, 0);
    }
    normals_ = std::move(n);
    ++version_;
}

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    glm::vec3 lo = vertices_[0], hi = vertices_[0];
    for (const auto& v : vertices_) lo = glm::min(lo, v), hi = glm::max(hi, v);
    bounds_ = Bounds::FromMinMax(lo, hi);
}

int Mesh::AddBlendShape(std::string name, std::vector<glm::vec3> deltaVertices,
                        std::vector<glm::vec3> deltaNormals) {
    Require(deltaVertices.size() == vertices_.size(), *this,
            "blend shape vertex count differs from the mesh");
    Require(deltaNormals.empty() || deltaNormals.size() == vertices_.size(), *this,
            "blend shape normal count differs from the mesh");
    blendShapes_.push_back({std::move(name), std::move(deltaVertices), std::move(deltaNormals)});
    ++version_;
    return blendShapeCount() - 1;
}

const BlendShape& Mesh::GetBlendShape(int index) const {
    if (index < 0 || index >= blendShapeCount())
        throw std::out_of_range("Blend shape index " + std::to_string(index) + " is out of range (mesh '" +
                                name() + "' has " + std::to_string(blendShapeCount()) + ")");
    return blendShapes_[index];
}

// Grows the box on every side by each shape's longest delta times |weight| / 100, which covers a
// move in any direction: a longest delta of 2 at weight 50 adds 1 to each half size.
Bounds Mesh::BlendedBounds(const std::vector<float>& weights) const {
    Bounds b = bounds_;
    for (int s = 0; s < blendShapeCount() && s < static_cast<int>(weights.size()); ++s) {
        if (weights[s] == 0.0f) continue;
        float reach = 0.0f;
        for (const auto& d : blendShapes_[s].deltaVertices) reach = std::max(reach, glm::length2(d));
        b.extents += glm::vec3(std::sqrt(reach) * std::abs(weights[s]) / 100.0f);
    }
    return b;
}

// Names are not checked for duplicates when shapes are added; the first match wins.
int Mesh::GetBlendShapeIndex(const std::string& shapeName) const {
    for (int i = 0; i < blendShapeCount(); ++i)
        if (blendShapes_[i].name == shapeName) return i;
    return -1;
}

void Mesh::ClearBlendShapes() {
    blendShapes_.clear();
    ++version_;
}

void Mesh::BakeBlendShapes(const std::vector<float>& weights, Mesh& out) const {
    out.vertices_ = vertices_;
    out.normals_ = normals_;
    bool normalsMoved = false;
    for (int s = 0; s < blendShapeCount() && s < static_cast<int>(weights.size()); ++s) {
        float w = weights[s] / 100.0f;
        if (w == 0.0f) continue;
        const BlendShape& shape = blendShapes_[s];
        for (std::size_t i = 0; i < out.vertices_.size(); ++i) out.vertices_[i] += shape.deltaVertices[i] * w;
        if (!shape.deltaNormals.empty() && !out.normals_.empty()) {
            for (std::size_t i = 0; i < out.normals_.size(); ++i)
                out.normals_[i] += shape.deltaNormals[i] * w;
            normalsMoved = true;
        }
    }
    if (normalsMoved)
        for (auto& n : out.normals_) {
            float l = glm::length(n);
            if (l > 1e-12f) n /= l;
        }
    // An `out` that already has as many triangles keeps its uvs, colours and indices, and its
    // index version stays, so a repeated bake changes vertex data only.
    if (out.triangles_.size() != triangles_.size()) {
        out.uv_ = uv_;
        out.colors_ = colors_;
        out.triangles_ = triangles_;
        ++out.indexVersion_;
    }
    out.RecalculateBounds();
    ++out.version_;
}

void Mesh::Append(const Mesh& other, const glm::mat4& m, const glm::vec4& color) {
    // Taken before any vertex is pushed, to shift the other mesh's indices past the vertices
    // already here. With 24 vertices here, index 3 there becomes 27.
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    // Colours are either absent or one per vertex, so once either mesh or the tint brings some,
    // the earlier vertices are filled up with white.
    const bool hadColors = !colors_.empty() || !other.colors_.empty() || color != glm::vec4(1.0f);
    if (hadColors && colors_.size() < vertices_.size()) colors_.resize(vertices_.size(), glm::vec4(1.0f));
    // The inverse transpose keeps normals perpendicular to their surface under uneven scaling, and
    // needs an invertible `m`. Scaling x by 2 turns a normal along (1, 1, 0) towards (0.5, 1, 0).
    glm::mat3 nm = glm::transpose(glm::inverse(glm::mat3(m)));
    for (std::size_t i = 0; i < other.vertices_.size(); ++i) {
        vertices_.push_back(glm::vec3(m * glm::vec4(other.vertices_[i], 1.0f)));
        normals_.push_back(i < other.normals_.size() ? glm::normalize(nm * other.normals_[i])
                                                     : glm::vec3(0, 1, 0));
        uv_.push_back(i < other.uv_.size() ? other.uv_[i] : glm::vec2(0.0f));
        if (hadColors)
            colors_.push_back((i < other.colors_.size() ? other.colors_[i] : glm::vec4(1.0f)) * color);
    }
    for (auto idx : other.triangles_) triangles_.push_back(base + idx);
    ++indexVersion_;
    for (auto& shape : blendShapes_) {  // appended vertices do not move with this mesh's shapes
        shape.deltaVertices.resize(vertices_.size(), glm::vec3(0.0f));
        if (!shape.deltaNormals.empty()) shape.deltaNormals.resize(vertices_.size(), glm::vec3(0.0f));
    }
    RecalculateBounds();
    ++version_;
}

}  // namespace Engine

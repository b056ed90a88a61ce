/*
 * Builds primitive and figure meshes by generating vertices and indices and handing them to Mesh.
 * Round shapes turn a profile around +y through Revolve, box sides come from Face, and plane and
 * quad list their vertices directly. Compound figures are put together with Mesh::Append, which
 * carries the part colours along. Blend shapes are added last, once the vertex count is final,
 * because vertices appended later would get zero deltas and stay in place.
 */
#include "engine/render/MeshFactory.h"

#include <stdexcept>
#include <utility>

namespace Engine {

namespace {

using Profile = std::vector<glm::vec2>;  // (radius, y) from bottom to top

// Surface of revolution about +y: rows follow the profile, columns the angle (seam duplicated for uvs).
void Revolve(Mesh& mesh, const Profile& profile, int segments, const glm::vec4& color = glm::vec4(1.0f)) {
    std::vector<glm::vec3> v;
    std::vector<glm::vec2> uv;
    std::vector<std::uint32_t> idx;
    const int rows = static_cast<int>(profile.size());
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j <= segments; ++j) {
            float a = 2.0f * Mathf::PI * j / segments;
            v.emplace_back(profile[i].x * std::cos(a), profile[i].y, profile[i].x * std::sin(a));
            uv.emplace_back(static_cast<float>(j) / segments, static_cast<float>(i) / (rows - 1));
        }
    const int stride = segments + 1;
    for (int i = 0; i + 1 < rows; ++i)
        for (int j = 0; j < segments; ++j) {
            // a and c sit side by side on row i, b and d on the next row. With 3 segments the
            // stride is 4, so i = 1, j = 2 gives a = 6, b = 10, c = 7, d = 11. The winding faces
            // away from the axis where the profile runs upwards.
            auto a = static_cast<std::uint32_t>(i * stride + j), b = a + stride, c = a + 1, d = b + 1;
            // A row on the axis collapses one triangle of the quad to nothing: leave it out.
            if (profile[i].x != 0.0f) idx.insert(idx.end(), {a, b, c});
            if (profile[i + 1].x != 0.0f) idx.insert(idx.end(), {b, d, c});
        }
    // Normals are computed on a part of its own, so they do not blend with surfaces already in the
    // mesh; several Revolve calls on one mesh therefore meet in hard edges.
    Mesh part;
    part.SetVertices(std::move(v));
    part.SetUV(std::move(uv));
    part.SetTriangles(std::move(idx));
    part.RecalculateNormals();
    mesh.Append(part, glm::mat4(1.0f), color);
}

// Samples an arc at rings + 1 evenly spaced angles, with `from` and `to` choosing its ends (0 is
// the equator). With 4 rings over the full range, phi is -90, -45, 0, 45 and 90 degrees.
Profile SphereProfile(float radius, int rings, float yOffset = 0.0f, float from = -1.0f, float to = 1.0f) {
    Profile p;
    for (int i = 0; i <= rings; ++i) {
        float t = from + (to - from) * i / rings;  // -1 bottom pole .. 1 top pole
        float phi = t * Mathf::PI * 0.5f;
        p.emplace_back(radius * std::cos(phi), yOffset + radius * std::sin(phi));
    }
    // In floats the cosine at a pole comes out near zero but not exactly zero. Revolve compares
    // the radius with 0.0f to drop collapsed triangles, so pole radii are set to an exact 0.
    p.front().x = std::abs(from + 1.0f) < 1e-6f ? 0.0f : p.front().x;
    p.back().x = std::abs(to - 1.0f) < 1e-6f ? 0.0f : p.back().x;
    return p;
}

// Adds one side of a box with four vertices of its own, so that each side keeps its own normal at
// the corners. `normal` and `u` must be perpendicular unit axes, since multiplying them by `half`
// picks out one half size each. For normal +x and u +y, w is +z and the centre is (half.x, 0, 0).
void Face(std::vector<glm::vec3>& v, std::vector<glm::vec3>& n, std::vector<glm::vec2>& uv,
          std::vector<std::uint32_t>& idx, const glm::vec3& normal, const glm::vec3& u,
          const glm::vec3& half) {
    glm::vec3 w = glm::cross(normal, u);  // cross(u, w) == normal, so (0,1,2) winds outward
    glm::vec3 c = normal * half, du = u * half, dw = w * half;
    auto base = static_cast<std::uint32_t>(v.size());
    v.insert(v.end(), {c - du - dw, c + du - dw, c + du + dw, c - du + dw});
    n.insert(n.end(), 4, normal);
    uv.insert(uv.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void CheckPositive(float v, const char* what) {
    // The negated test also rejects NaN, for which v > 0 is false.
    if (!(v > 0.0f)) throw std::invalid_argument(std::string("MeshFactory: ") + what + " must be above 0");
}

}  // namespace

std::shared_ptr<Mesh> MeshFactory::Box(const glm::vec3& size) {
    CheckPositive(std::min({size.x, size.y, size.z}), "box size");
    std::vector<glm::vec3> v, n;
    std::vector<glm::vec2> uv;
    std::vector<std::uint32_t> idx;
    glm::vec3 h = size * 0.5f;
    Face(v, n, uv, idx, {1, 0, 0}, {0, 1, 0}, h);
    Face(v, n, uv, idx, {-1, 0, 0}, {0, 1, 0}, h);
    Face(v, n, uv, idx, {0, 1, 0}, {0, 0, 1}, h);
    Face(v, n, uv, idx, {0, -1, 0}, {0, 0, 1}, h);
    Face(v, n, uv, idx, {0, 0, 1}, {1, 0, 0}, h);
    Face(v, n, uv, idx, {0, 0, -1}, {1, 0, 0}, h);
    auto mesh = std::make_shared<Mesh>("Box");
    mesh->SetVertices(std::move(v));
    mesh->SetNormals(std::move(n));
    mesh->SetUV(std::move(uv));
    mesh->SetTriangles(std::move(idx));
    return mesh;
}

std::shared_ptr<Mesh> MeshFactory::Sphere(float radius, int segments, int rings) {
    CheckPositive(radius, "sphere radius");
    auto mesh = std::make_shared<Mesh>("Sphere");
    Revolve(*mesh, SphereProfile(radius, std::max(rings, 2)), std::max(segments, 3));
    return mesh;
}

std::shared_ptr<Mesh> MeshFactory::Capsule(float radius, float height, int segments) {
    CheckPositive(radius, "capsule radius");
    // Below two radii the hemisphere centres would pass each other; radius 0.5 with height 0.4
    // becomes height 1, a sphere.
    height = std::max(height, radius * 2.0f);
    // Each hemisphere spans a quarter turn, so a quarter of the segments gives rows the same
    // angular step as columns: 20 segments make 5 rings of 18 degrees.
    const int half = std::max(segments / 4, 2);
    Profile p = SphereProfile(radius, half, radius, -1.0f, 0.0f);
    Profile top = SphereProfile(radius, half, height - radius, 0.0f, 1.0f);
    p.insert(p.end(), top.begin(), top.end());
    auto mesh = std::make_shared<Mesh>("Capsule");
    Revolve(*mesh, p, std::max(segments, 3));
    return mesh;
}

std::shared_ptr<Mesh> MeshFactory::Cylinder(float radius, float height, int segments) {
    CheckPositive(radius, "cylinder radius");
    CheckPositive(height, "cylinder height");
    auto mesh = std::make_shared<Mesh>("Cylinder");
    // Caps and side as separate parts: hard edges without zero-area triangles between them.
    segments = std::max(segments, 3);
    // The direction of a profile decides which way a flat cap faces: running outwards from the
    // axis it faces down, running inwards it faces up.
    Revolve(*mesh, {{0, 0}, {radius, 0}}, segments);
    Revolve(*mesh, {{radius, 0}, {radius, height}}, segments);
    Revolve(*mesh, {{radius, height}, {0, height}}, segments);

    return mesh;
}

std::shared_ptr<Mesh> MeshFactory::Plane(float width, float depth, int subdivisions) {
    CheckPositive(width, "plane width");
    CheckPositive(depth, "plane depth");
    const int s = std::max(subdivisions, 1);
    std::vector<glm::vec3> v, n;
    std::vector<glm::vec2> uv;
    std::vector<std::uint32_t> idx;
    for (int i = 0; i <= s; ++i)
        for (int j = 0; j <= s; ++j) {
            float x = (static_cast<float>(j) / s - 0.5f) * width,
                  z = (static_cast<float>(i) / s - 0.5f) * depth;
            v.emplace_back(x, 0.0f, z);
            n.emplace_back(0, 1, 0);
            uv.emplace_back(static_cast<float>(j) / s, static_cast<float>(i) / s);
        }
    for (int i = 0; i < s; ++i)
        for (int j = 0; j < s; ++j) {
            auto a = static_cast<std::uint32_t>(i * (s + 1) + j), b = a + 1, c = a + s + 1, d = c + 1;
            // (a, c, b): cross(+z, +x) = +y
            idx.insert(idx.end(), {a, c, b, b, c, d});
        }
    auto mesh = std::make_shared<Mesh>("Plane");
    mesh->SetVertices(std::move(v));
    mesh->SetNormals(std::move(n));
    mesh->SetUV(std::move(uv));
    mesh->SetTriangles(std::move(idx));
    return mesh;
}

std::shared_ptr<Mesh> MeshFactory::Quad(float width, float height) {
    CheckPositive(width, "quad width");
    CheckPositive(height, "quad height");
    float hx = width * 0.5f, hy = height * 0.5f;
    auto mesh = std::make_shared<Mesh>("Quad");
    mesh->SetVertices({{-hx, -hy, 0}, {hx, -hy, 0}, {hx, hy, 0}, {-hx, hy, 0}});
    mesh->SetNormals(std::vector<glm::vec3>(4, glm::vec3(0, 0, -1)));
    mesh->SetUV({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    mesh->SetTriangles({0, 2, 1, 0, 3, 2});  // cross(+y, +x) = -z
    return mesh;
}

std::shared_ptr<Mesh> MeshFactory::SnowMound(float radius, float height, int segments, int rings) {
    CheckPositive(radius, "mound radius");
    CheckPositive(height, "mound height");
    rings = std::max(rings, 2);
    Profile p;
    for (int i = rings; i >= 0; --i) {  // from the rim (r = radius, y = 0) up to the top
        float t = static_cast<float>(i) / rings;
        p.emplace_back(radius * t, height * std::cos(t * Mathf::PI * 0.5f));
    }
    p.insert(p.begin(), glm::vec2(0.0f, 0.0f));  // bottom centre, closing the base
    auto mesh = std::make_shared<Mesh>("SnowMound");
    Revolve(*mesh, p, std::max(segments, 3));
    std::vector<glm::vec3> melt;
    const float flat = height * 0.05f;
    for (const auto& v : mesh->vertices()) {
        // Heights above 5% of the mound are pressed down to that level and lower ones stay. With
        // height 0.8 the level is 0.04, so the top vertex gets a y delta of -0.76.
        float y = v.y > flat ? flat + (v.y - flat) * 0.0f : v.y;
        melt.emplace_back(v.x * 0.15f, y - v.y, v.z * 0.15f);
    }
    mesh->AddBlendShape("Melt", std::move(melt));
    return mesh;
}

std::shared_ptr<Mesh> MeshFactory::FrozenFigure(float blockSize) {
    CheckPositive(blockSize, "block size");
    auto mesh = std::make_shared<Mesh>("FrozenFigure");
    const float s = blockSize;
    const glm::vec4 ice(0.75f, 0.9f, 1.0f, 1.0f), warm(1.0f, 0.55f, 0.3f, 1.0f);
    auto block = Box({s, s, s});
    mesh->Append(*block, glm::translate(glm::mat4(1.0f), {0, s * 0.5f, 0}), ice);
    // The block's vertices come first, so indices below this count belong to it. Only they get
    // deltas below; the figure's stay zero and it does not move.
    const int blockVerts = mesh->vertexCount();
    Mesh figure;
    auto body = Capsule(s * 0.16f, s * 0.5f, 12);
    auto head = Sphere(s * 0.14f, 12, 8);
    figure.Append(*body, glm::mat4(1.0f), warm);
    figure.Append(*head, glm::translate(glm::mat4(1.0f), {0, s * 0.62f, 0}), warm);
    mesh->Append(figure);
    std::vector<glm::vec3> top(mesh->vertexCount(), glm::vec3(0.0f)),
        bottom(mesh->vertexCount(), glm::vec3(0.0f));
    for (int i = 0; i < blockVerts; ++i) {
        const glm::vec3& v = mesh->vertices()[i];
        if (v.y > s * 0.75f) top[i] = {0, -s * 0.5f, 0};  // top face sinks to half height
        // Then the whole block shrinks onto a thin slab just wider than the figure.
        float targetY = v.y > s * 0.25f ? s * 0.03f : 0.0f;
        float yAfterTop = v.y + top[i].y;
        // Measured from where ThawTop leaves the vertex, so that the shapes add up: a top vertex
        // goes from s to 0.5s with the first, and -0.47s from the second leaves it at 0.03s.
        // Sideways, 0.5s shrinks to 0.225s, still outside the body's radius of 0.16s.
        bottom[i] = {v.x * -0.55f, targetY - yAfterTop, v.z * -0.55f};
    }
    mesh->AddBlendShape("ThawTop", std::move(top));
    mesh->AddBlendShape("ThawBottom", std::move(bottom));
    return mesh;
}

std::shared_ptr<Mesh> MeshFactory::Character(float height) {
    CheckPositive(height, "character height");
    auto mesh = std::make_shared<Mesh>("Character");
    const float h = height;
    const glm::vec4 body(0.95f, 0.95f, 1.0f, 1.0f), dark(0.1f, 0.1f, 0.15f, 1.0f),
        nose(1.0f, 0.5f, 0.1f, 1.0f);
    mesh->Append(*Capsule(h * 0.22f, h * 0.62f, 16), glm::mat4(1.0f), body);
    mesh->Append(*Sphere(h * 0.17f, 16, 10), glm::translate(glm::mat4(1.0f), {0, h * 0.78f, 0}), body);
    for (float side : {-1.0f, 1.0f})
        mesh->Append(*Sphere(h * 0.025f, 8, 6),
                     glm::translate(glm::mat4(1.0f), {side * h * 0.06f, h * 0.82f, h * 0.15f}), dark);
    mesh->Append(*Sphere(h * 0.03f, 8, 6), glm::translate(glm::mat4(1.0f), {0, h * 0.77f, h * 0.17f}), nose);
    std::vector<glm::vec3> squash, melt;
    for (const auto& v : mesh->vertices()) {
        squash.emplace_back(v.x * 0.15f, -v.y * 0.2f, v.z * 0.15f);
        // The y term ends at 3% of the vertex's own height: with h = 1.6, a vertex at y = 1.5 gets
        // 0.045 - 1.5 = -1.455. Width and depth grow to 1.8 times.
        melt.emplace_back(v.x * 0.8f, h * 0.03f * (v.y / h) - v.y, v.z * 0.8f);
    }
    mesh->AddBlendShape("Squash", std::move(squash));
    mesh->AddBlendShape("Melt", std::move(melt));
    return mesh;
}

std::shared_ptr<Mesh> MeshFactory::WaterTank(float radius, float height, int sections) {
    CheckPositive(radius, "tank radius");
    CheckPositive(height, "tank height");
    sections = std::max(sections, 1);
    // Rows: bottom centre, then one rim row per section boundary, then the top centre; every row starts
    // at y = 0 and section i's shape lifts the rows above it by one section height.
    // Rows: bottom centre, one rim row per section boundary, then the top centre. The mesh is built
    // full (for its normals), then every row is dropped to y = 0; section i's shape lifts the rows above
    // its floor by one section height.
    const float sectionHeight = height / sections;
    Profile p{{0, 0}};
    for (int i = 0; i <= sections; ++i) p.emplace_back(radius, sectionHeight * i);
    p.emplace_back(0, height);
    auto mesh = std::make_shared<Mesh>("WaterTank");
    const int segments = 20;
    Revolve(*mesh, p, segments);
    const int stride = segments + 1;
    const int rows = static_cast<int>(p.size());
    std::vector<glm::vec3> base = mesh->vertices();
    for (auto& v : base) v.y = 0.0f;
    // SetVertices leaves normals and indices alone, so the flattened mesh keeps the shading of the
    // full column.
    mesh->SetVertices(std::move(base));
    for (int s = 0; s < sections; ++s) {
        std::vector<glm::vec3> d(mesh->vertexCount(), glm::vec3(0.0f));
        for (int row = 0; row < rows; ++row) {
            int boundary = row - 1;  // row 1 is boundary 0 (the floor)
            // With 4 sections there are 7 rows, and shape 1 lifts rows 3 to 6. Boundary 2 is
            // lifted by shapes 0 and 1, two section heights in total. The top centre is lifted by
            // each shape, which keeps it level with the top rim.
            bool lifted = row == rows - 1 || (boundary > s && boundary <= sections);
            if (!lifted) continue;
            // Relies on Revolve's layout: `stride` vertices per profile row, in profile order,
            // starting at index 0 because the mesh was empty.
            for (int j = 0; j < stride; ++j) d[row * stride + j] = {0, sectionHeight, 0};
        }
        mesh->AddBlendShape("Section" + std::to_string(s), std::move(d));
    }
    return mesh;
}

std::shared_ptr<Mesh> MeshFactory::Flame(float radius, float height) {
    CheckPositive(radius, "flame radius");
    CheckPositive(height, "flame height");
    Profile p{{0, 0}};
    const int rows = 8;
    for (int i = 0; i <= rows; ++i) {
        float t = static_cast<float>(i) / rows;
        p.emplace_back(radius * std::sin((1.0f - t) * Mathf::PI * 0.5f + 0.3f) * (1.0f - t * 0.9f),
                       height * t);
    }
    // An exact 0 closes the tip to a point and lets Revolve leave out the collapsed triangles.
    p.back().x = 0.0f;
    auto mesh = std::make_shared<Mesh>("Flame");
    Revolve(*mesh, p, 16, glm::vec4(1.0f, 0.6f, 0.15f, 1.0f));
    // The base mesh is a third of the full size; each shape adds another third.
    std::vector<glm::vec3> grow, more;
    for (auto& v : mesh->vertices()) grow.push_back(v), more.push_back(v);
    std::vector<glm::vec3> base;
    for (auto& v : mesh->vertices()) base.push_back(v / 3.0f);
    // The scale is uniform, so the normals computed at full size still fit. `base` is copied, not
    // moved, because the deltas below read it.
    mesh->SetVertices(base);
    // For height 0.6 the tip starts at 0.2, reaches 0.4 with Grow at 100 and 0.6 with both shapes
    // at 100.
    for (std::size_t i = 0; i < base.size(); ++i) grow[i] = base[i], more[i] = base[i];
    mesh->AddBlendShape("Grow", std::move(grow));
    mesh->AddBlendShape("GrowMore", std::move(more));
    return mesh;
}

}  // namespace Engine

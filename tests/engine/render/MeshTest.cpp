/*
 * Checks generated meshes for valid indices, unit normals, outward winding and expected sizes, and
 * blend shapes by baking them and measuring the result. One parameterised test runs the same
 * structural checks over a table of generators, while the later tests look at single shapes.
 * Weights are percentages, and baking writes into a separate mesh, so a source can be baked
 * repeatedly with different weights. Heights are mostly read from the baked mesh's bounds, which
 * therefore have to follow its vertices.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/Mesh.h"
#include "engine/render/MeshFactory.h"

using namespace Engine;

namespace {

// Sum over triangles of (face normal . (centroid - centre)): positive when faces wind outward.
float Outwardness(const Mesh& m, glm::vec3 centre) {
    float sum = 0.0f;
    const auto& v = m.vertices();
    const auto& t = m.triangles();
    // Written as i + 2 < size because size - 2 would wrap around for an empty unsigned size.
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        glm::vec3 a = v[t[i]], b = v[t[i + 1]], c = v[t[i + 2]];
        // Left unnormalised, so its length is twice the triangle's area and large faces weigh more
        // in the sum than slivers.
        glm::vec3 n = glm::cross(b - a, c - a);
        sum += glm::dot(n, (a + b + c) / 3.0f - centre);
    }
    return sum;
}

struct Generated {
    const char* name;
    // A function rather than a finished mesh, so that each mesh is built inside its own test and
    // not while the table is being registered.
    std::function<std::shared_ptr<Mesh>()> make;
    glm::vec3 centre;  // a point inside the shape
    int blendShapes;
};

}  // namespace

class MeshFactoryTable : public ::testing::TestWithParam<Generated> {};

TEST_P(MeshFactoryTable, IsValidClosedAndWindsOutward) {
    auto mesh = GetParam().make();
    ASSERT_GT(mesh->vertexCount(), 0);
    EXPECT_EQ(mesh->normals().size(), mesh->vertices().size());
    EXPECT_EQ(mesh->uv().size(), mesh->vertices().size());
    ASSERT_EQ(mesh->triangles().size() % 3, 0u);
    // Fatal on purpose: Outwardness below uses these indices to read the vertex array without a
    // bounds check.
    for (auto i : mesh->triangles()) ASSERT_LT(i, static_cast<std::uint32_t>(mesh->vertexCount()));
    EXPECT_GT(Outwardness(*mesh, GetParam().centre), 0.0f);
    EXPECT_EQ(mesh->blendShapeCount(), GetParam().blendShapes);
    for (const auto& n : mesh->normals()) EXPECT_NEAR(glm::length(n), 1.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Generators, MeshFactoryTable,
    ::testing::Values(
        Generated{"Box",
                  [] {
                      return MeshFactory::Box({1, 2, 3});
                  },
                  {0, 0, 0},
                  0},
        Generated{"Sphere", [] { return MeshFactory::Sphere(0.5f); }, {0, 0, 0}, 0},
        Generated{"Capsule", [] { return MeshFactory::Capsule(0.5f, 2.0f); }, {0, 1, 0}, 0},
        Generated{"Cylinder", [] { return MeshFactory::Cylinder(0.5f, 1.0f); }, {0, 0.5f, 0}, 0},
        Generated{"Mound", [] { return MeshFactory::SnowMound(1.0f, 0.8f); }, {0, 0.2f, 0}, 1},
        Generated{"Figure", [] { return MeshFactory::FrozenFigure(1.2f); }, {0, 0.6f, 0}, 2},
        Generated{"Character", [] { return MeshFactory::Character(1.6f); }, {0, 0.5f, 0}, 2},
        Generated{"FullTank",
                  [] {
                      auto full = std::make_shared<Mesh>();
                      // An unbaked tank is flat, with its top at y = 0, so it has no volume to
                      // test for winding. Filling all four sections gives a solid 0.8 high, and
                      // the baked copy carries no blend shapes of its own, hence the 0 below.
                      MeshFactory::WaterTank(0.3f, 0.8f, 4)->BakeBlendShapes({100, 100, 100, 100}, *full);
                      return full;
                  },
                  {0, 0.4f, 0},
                  0},
        Generated{"Flame", [] { return MeshFactory::Flame(); }, {0, 0.05f, 0}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MeshFactory, BoundsMatchTheAskedSizes) {
    EXPECT_EQ(MeshFactory::Box({1, 2, 3})->bounds().size(), glm::vec3(1, 2, 3));
    auto cap = MeshFactory::Capsule(0.5f, 2.0f);
    EXPECT_NEAR(cap->bounds().min().y, 0.0f, 1e-5f);
    EXPECT_NEAR(cap->bounds().max().y, 2.0f, 1e-5f);
    EXPECT_NEAR(MeshFactory::Sphere(0.5f)->bounds().extents.x, 0.5f, 1e-4f);
    auto plane = MeshFactory::Plane(4, 6, 3);
    EXPECT_EQ(plane->bounds().size(), glm::vec3(4, 0, 6));
    // Three segments a side need four vertices a side: 4 x 4 = 16.
    EXPECT_EQ(plane->vertexCount(), 16);
    for (auto& n : plane->normals()) EXPECT_EQ(n, glm::vec3(0, 1, 0));
}

TEST(MeshFactory, BadSizesAreRejectedWithTheirName) {
    EXPECT_THROW(MeshFactory::Box({0, 1, 1}), std::invalid_argument);
    EXPECT_THROW(MeshFactory::Sphere(-1.0f), std::invalid_argument);
    try {
        MeshFactory::SnowMound(1.0f, 0.0f);
        // Reached only if the call above did not throw; the message check in the handler would
        // otherwise be skipped unnoticed.
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("mound height"), std::string::npos);
    }
}

namespace {
float MaxY(const Mesh& m) {
    return m.bounds().max().y;
}
// Weights are matched to shapes by position, and the list may be shorter than the number of
// shapes: the missing ones count as 0, as the tank test relies on.
std::unique_ptr<Mesh> BakedPtr(const Mesh& source, std::vector<float> weights) {
    auto out = std::make_unique<Mesh>();
    source.BakeBlendShapes(weights, *out);
    return out;
}
}  // namespace

TEST(MeshBlendShapes, MoundMeltFlattensAndHalfWeightIsHalfway) {
    auto mound = MeshFactory::SnowMound(1.0f, 0.8f);
    EXPECT_EQ(mound->GetBlendShapeIndex("Melt"), 0);
    EXPECT_NEAR(MaxY(*mound), 0.8f, 1e-4f);
    // The limit is 0.8 x 0.06 = 0.048, so a fully melted mound keeps at most a thin layer.
    EXPECT_LT(MaxY(*BakedPtr(*mound, {100})), 0.8f * 0.06f);
    // Deltas scale linearly with weight: halfway between 0.8 and a melted top of about 0.04 is
    // 0.42.
    EXPECT_NEAR(MaxY(*BakedPtr(*mound, {50})), (0.8f + 0.04f) / 2.0f, 0.02f);
    // Unclamped: 200 goes past flat (below the ground); -100 grows the other way.
    EXPECT_GT(MaxY(*BakedPtr(*mound, {-100})), 0.8f);
    // The base mesh itself never moves.
    EXPECT_NEAR(MaxY(*mound), 0.8f, 1e-4f);
}

TEST(MeshBlendShapes, FigureThawsInTwoStagesAndTheFigureStays) {
    auto fig = MeshFactory::FrozenFigure(1.2f);
    // The ice block is the first 24 vertices; the figure follows.
    auto blockTop = [](const Mesh& m) {
        // Starts below any real height so that the first vertex always replaces it. The block is
        // measured by its vertices because the bounds of the whole mesh would include the figure.
        float y = -1e9f;
        for (int i = 0; i < 24; ++i) y = std::max(y, m.vertices()[i].y);
        return y;
    };
    EXPECT_NEAR(blockTop(*fig), 1.2f, 1e-4f);
    // The first stage alone halves the block, from 1.2 to 0.6; the second then takes it down to a
    // slab.
    EXPECT_NEAR(blockTop(*BakedPtr(*fig, {100, 0})), 0.6f, 1e-4f);
    auto bothPtr = BakedPtr(*fig, {100, 100});
    const Mesh& both = *bothPtr;
    EXPECT_LT(blockTop(both), 0.05f);
    // The figure (head top at (0.62 + 0.14) x 1.2) stands free above the slab.
    EXPECT_NEAR(MaxY(both), 1.2f * 0.76f, 0.01f);
    // The block sets the width while frozen, so this also shows that the slab shrinks sideways and
    // does not spread past the figure.
    EXPECT_LT(both.bounds().extents.x, fig->bounds().extents.x * 0.5f);
}

TEST(MeshBlendShapes, TankSectionsFillInOrder) {
    auto tank = MeshFactory::WaterTank(0.3f, 0.8f, 4);
    EXPECT_NEAR(MaxY(*tank), 0.0f, 1e-5f);
    EXPECT_NEAR(MaxY(*BakedPtr(*tank, {100})), 0.2f, 1e-4f);
    EXPECT_NEAR(MaxY(*BakedPtr(*tank, {100, 100})), 0.4f, 1e-4f);
    EXPECT_NEAR(MaxY(*BakedPtr(*tank, {100, 100, 100, 100})), 0.8f, 1e-4f);
    // Each of the four sections adds 0.8 / 4 = 0.2, so one full and one half section reach 0.2 +
    // 0.1 = 0.3.
    EXPECT_NEAR(MaxY(*BakedPtr(*tank, {100, 50})), 0.3f, 1e-4f);
}

TEST(MeshBlendShapes, WrongSizesAndIndicesAreErrors) {
    Mesh m("m");
    m.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    // A shape needs one delta per vertex; here there is one for three.
    EXPECT_THROW(m.AddBlendShape("s", {{0, 0, 0}}), std::invalid_argument);
    // Three vertices allow indices 0 to 2, so 3 is one past the end; the next call fails because
    // two indices make no whole triangle.
    EXPECT_THROW(m.SetTriangles({0, 1, 3}), std::invalid_argument);
    EXPECT_THROW(m.SetTriangles({0, 1}), std::invalid_argument);
    EXPECT_THROW(m.GetBlendShape(0), std::out_of_range);
    // An unknown name is an ordinary answer, -1, whereas a bad index throws.
    EXPECT_EQ(m.GetBlendShapeIndex("none"), -1);
}

TEST(MeshBlendShapes, AppendKeepsShapesAlignedWithVertices) {
    Mesh m("m");
    m.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    m.SetTriangles({0, 1, 2});
    m.AddBlendShape("up", {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}});
    m.Append(*MeshFactory::Box());
    // Append has to extend existing shapes with zero deltas for the new vertices, or deltas and
    // vertices would no longer pair up by index.
    EXPECT_EQ(m.GetBlendShape(0).deltaVertices.size(), m.vertices().size());
    Mesh out;
    m.BakeBlendShapes({100}, out);
    EXPECT_EQ(out.vertices()[0].y, 1.0f);
    EXPECT_EQ(out.vertices()[3], m.vertices()[3]);  // appended vertices do not move
}

TEST(MeshBounds, TransformedBoxCoversRotatedCorners) {
    Bounds b{{0, 0, 0}, {1, 1, 1}};
    glm::mat4 m = glm::rotate(glm::mat4(1.0f), glm::radians(45.0f), glm::vec3(0, 1, 0));
    Bounds t = b.Transformed(m);
    // The second member of Bounds is the half size, so the box spans -1 to 1. Turned 45 degrees,
    // its corner at x = z = 1 reaches cos 45 + sin 45 = 1.414 along x, while y, the axis of
    // rotation, keeps its 1.
    EXPECT_NEAR(t.extents.x, std::sqrt(2.0f), 1e-4f);
    EXPECT_NEAR(t.extents.y, 1.0f, 1e-5f);
}

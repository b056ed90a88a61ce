/*
 * Checks how a component base class finds, caches and replaces the one instance of its derived
 * type. Reading instance() searches the active objects when no live component is cached, and keeps
 * what it finds. Adding a component leaves the cache alone, but if another one is already cached,
 * that older one is destroyed at the end of the frame. Results therefore depend on whether a read
 * came before the second component was added.
 */
#include <gtest/gtest.h>

#include "engine/testing/Harness.h"
#include "kit/core/SingletonComponent.h"

using namespace Engine;
using Orv::Game::SingletonComponent;

namespace KitTest {
// Each test uses its own type: the cache is class-wide and outlives the test's world.
template <int N>
class Solo : public SingletonComponent<Solo<N>> {
  public:
    // Looks at the cache without the search that instance() would make, so a test can tell a
    // cached component from one that is merely findable.
    static Ref<Solo> cached() { return Solo::singletonInstance; }
    static bool byCode() { return Solo::createdByCode; }
};
}  // namespace KitTest

using KitTest::Solo;

TEST(SingletonComponent, NoInstanceReturnsEmptyAndWarnsOnEveryRead) {
    Testing::Harness h;
    using S = Solo<1>;
    EXPECT_FALSE(S::instance());
    EXPECT_FALSE(S::instance());
    const auto warnings = h.log().Of(LogLevel::Warning);
    // A failed search is not remembered, so the second read searches and warns again.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_EQ(warnings[0].message,
              std::string(Orv::Game::detail::kSingletonMissingPrefix) + "KitTest::Solo<1>");
}

TEST(SingletonComponent, FirstComponentIsNotCachedByCreationAndFoundByTheFirstRead) {
    Testing::Harness h;
    using S = Solo<2>;
    S& a = h.CreateObject("a").AddComponent<S>();
    EXPECT_FALSE(S::cached());
    EXPECT_EQ(S::instance().Get(), &a);
    EXPECT_EQ(S::cached().Get(), &a);
    h.Step();
    EXPECT_TRUE(a.IsAlive());
    EXPECT_EQ(h.log().Count(LogLevel::Warning), 0);
}

TEST(SingletonComponent, SecondComponentDestroysTheCachedOneAtTheEndOfTheFrame) {
    Testing::Harness h;
    using S = Solo<3>;
    GameObject& first = h.CreateObject("first");
    S& a = first.AddComponent<S>();
    // The plain reference must not be used once the component is destroyed; the Ref can still be
    // tested and then reads as empty.
    Ref<S> ra(&a);
    ASSERT_EQ(S::instance().Get(), &a);
    S& b = h.CreateObject("second").AddComponent<S>();
    EXPECT_EQ(S::instance().Get(), &a);  // until the frame's destroys
    h.Step();
    EXPECT_FALSE(ra);
    EXPECT_TRUE(first.IsAlive());  // the component only
    EXPECT_EQ(S::instance().Get(), &b);
}

TEST(SingletonComponent, TwoComponentsWithNothingCachedBothLive) {
    Testing::Harness h;
    using S = Solo<4>;
    S& a = h.CreateObject("a").AddComponent<S>();
    // Nothing has read instance() yet, so b finds no cached predecessor to destroy. In the Solo<3>
    // test a read between the two made the difference.
    S& b = h.CreateObject("b").AddComponent<S>();
    h.Step();
    EXPECT_TRUE(a.IsAlive());
    EXPECT_TRUE(b.IsAlive());
    EXPECT_EQ(S::instance().Get(), &a);  // the search's first
}

TEST(SingletonComponent, CreateInstanceReplacesTheCachedOneAndNamesItsObject) {
    Testing::Harness h;
    using S = Solo<5>;
    S& a = h.CreateObject("a").AddComponent<S>();
    Ref<S> ra(&a);
    ASSERT_EQ(S::instance().Get(), &a);
    // The new component is cached at once, while the old one lives until the frame's destroys in
    // Step.
    S::CreateInstance();
    Ref<S> created = S::cached();
    ASSERT_TRUE(created);
    EXPECT_NE(created.Get(), &a);
    EXPECT_EQ(created->gameObject().name(), "KitTest::Solo<5>");
    EXPECT_TRUE(S::byCode());
    h.Step();
    EXPECT_FALSE(ra);
    EXPECT_EQ(S::instance(), created);
}

TEST(SingletonComponent, CreateInstanceWithAnUncachedLiveOneKeepsBoth) {
    Testing::Harness h;
    using S = Solo<6>;
    S& a = h.CreateObject("a").AddComponent<S>();
    // a was never read and so never cached; there is nothing to replace, and the created component
    // becomes the instance.
    S::CreateInstance();
    h.Step();
    EXPECT_TRUE(a.IsAlive());
    EXPECT_NE(S::instance().Get(), &a);
}

TEST(SingletonComponent, ReloadedSceneDestroysNothingAndTheNextReadFindsTheNewOne) {
    Testing::Harness h;
    using S = Solo<7>;
    Scene& scene = h.world().CreateScene("Game");
    h.world().SetActiveScene(scene);
    S& a = GameObject::Create("a", &scene).AddComponent<S>();
    ASSERT_EQ(S::instance().Get(), &a);
    // The static cache outlives the scene and now refers to a dead component. It must count as
    // empty, so that b is not taken for a replacement and the next read searches again.
    h.world().UnloadScene(scene);
    EXPECT_FALSE(S::cached());  // holds a destroyed component
    Scene& again = h.world().CreateScene("Game");
    h.world().SetActiveScene(again);
    GameObject& holder = GameObject::Create("b", &again);
    S& b = holder.AddComponent<S>();
    h.Step();
    EXPECT_TRUE(b.IsAlive());
    EXPECT_EQ(S::instance().Get(), &b);
}

TEST(SingletonComponent, InactiveObjectsAreNotFound) {
    Testing::Harness h;
    using S = Solo<8>;
    GameObject& go = h.CreateObject("a");
    go.SetActive(false);
    go.AddComponent<S>();
    EXPECT_FALSE(S::instance());
    // The earlier miss must not stick: once the object is active the next read finds its
    // component.
    go.SetActive(true);
    EXPECT_TRUE(S::instance());
}

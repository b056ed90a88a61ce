/*
 * Checks which scene is active as scenes load and unload, and the order in which a loaded scene
 * comes to life. Scenes are made directly through the world or through a builder registered with
 * the asset store, whose load finishes during a Step. Marker components and the completion
 * callback write to one shared list, which gives the order.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetStore.h"
#include "engine/core/World.h"
#include "engine/testing/Harness.h"

using namespace Engine;

namespace {
struct Marker : Component {
    inline static std::vector<std::string>* sink = nullptr;
    void Awake() override {
        // Records how many markers exist at this moment: "Awake:2" from both proves that neither
        // woke before the other was created.
        sink->push_back("Awake:" + std::to_string(World::Current().FindObjectsOfType<Marker>().size()));
    }
    void Start() override { sink->push_back("Start"); }
};
}  // namespace

TEST(Scenes, UnloadingActiveSceneMakesEarliestRemainingActive) {
    Testing::Harness h;
    World& w = h.world();
    Scene& a = w.CreateScene("a");
    Scene& b = w.CreateScene("b");
    w.SetActiveScene(b);
    // Names no scene, so it lands in the active one.
    GameObject& inB = GameObject::Create("inB");
    EXPECT_EQ(&inB.scene(), &b);
    Ref<GameObject> ref(inB);
    w.UnloadScene(b);
    EXPECT_FALSE(ref);
    EXPECT_EQ(&w.activeScene(), &w.firstScene());
    // The first scene and a remain. The first can't be unloaded, so there is one left to fall back
    // on.
    EXPECT_EQ(w.sceneCount(), 2);
    EXPECT_THROW(w.UnloadScene(w.firstScene()), std::logic_error);
    w.SetActiveScene(a);
    w.UnloadScene(a);
    EXPECT_EQ(&w.activeScene(), &w.firstScene());
}

TEST(Scenes, AdditiveLoadCreatesAllObjectsBeforeAwakeAndContinuesBeforeStart) {
    Testing::Harness h;
    std::vector<std::string> order;
    Marker::sink = &order;
    h.assets().RegisterScene("level", [](Scene& scene) {
        GameObject::Create("one", &scene).AddComponent<Marker>();
        GameObject::Create("two", &scene).AddComponent<Marker>();
    });
    auto handle = h.assets().LoadSceneAsync("level");
    // Registered before the Step that finishes the load, so its place between Awake and Start can
    // be seen.
    handle.OnCompleted([&](const auto&) { order.push_back("continuation"); });
    EXPECT_FALSE(handle.IsDone());
    h.Step();
    ASSERT_TRUE(handle.IsDone());
    EXPECT_EQ(handle.Status(), AsyncOperationStatus::Succeeded);
    h.Step();
    EXPECT_EQ(order, (std::vector<std::string>{"Awake:2", "Awake:2", "continuation", "Start", "Start"}));
    Scene* scene = handle.Result().scene.Get();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(&h.world().activeScene(), scene);

    auto unload = h.assets().UnloadSceneAsync(handle);
    unload.WaitForCompletion();
    EXPECT_EQ(unload.Status(), AsyncOperationStatus::Succeeded);
    EXPECT_FALSE(handle.Result().scene);
    EXPECT_EQ(&h.world().activeScene(), &h.world().firstScene());
    // The list is a local of this test, so the static pointer must not outlive it.
    Marker::sink = nullptr;
}

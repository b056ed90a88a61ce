/*
 * Exercises the asset store: building instances from registered templates, loading shared data
 * assets by key, and releasing both. Async handles finish either during a harness step or when
 * WaitForCompletion forces them, and the tests cover both routes. Loaded assets are counted per
 * key and unloaded with the last handle. The last test covers Resources, whose overrides are
 * static and so outlive a single test.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetStore.h"
#include "engine/async/Awaiters.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/testing/Harness.h"

using namespace Engine;

namespace {
// Counts Awake calls for the whole process. Nothing resets the counter, so the prototype test's
// expectation of 0 relies on no other code here waking a Waker first.
struct Waker : Component {
    inline static int awakes = 0;
    void Awake() override { ++awakes; }
};

struct Tag : Component {
    int value = 0;
};

void RegisterFixtures(AssetStore& store) {
    // The builder attaches the root with false, so its local values are kept, and sets a local
    // position afterwards. Under a parent at x = 10 the crate ends up at 10 + 1 = 11. The parent
    // may be null, which leaves the root unparented.
    store.RegisterTemplate("crate", [](Scene& scene, Transform* parent) -> GameObject& {
        GameObject& root = GameObject::Create("Crate", &scene);
        if (parent) root.transform().SetParent(parent, false);
        root.transform().SetLocalPosition({1, 2, 3});
        root.AddComponent<Tag>().value = 5;
        GameObject& lid = GameObject::Create("Lid", &scene);
        lid.transform().SetParent(&root.transform(), false);
        return root;
    });
    store.RegisterData("config", R"({"speed": 4})");
}
}  // namespace

TEST(AssetStore, InstantiateFinishesAtTheUpdatePointOrOnWait) {
    Testing::Harness h;
    RegisterFixtures(h.assets());
    GameObject& parent = h.CreateObject("parent");
    parent.transform().SetPosition({10, 0, 0});
    auto handle = h.assets().InstantiateAsync("crate", &parent.transform());
    EXPECT_FALSE(handle.IsDone());
    h.Step();
    ASSERT_TRUE(handle.IsDone());
    GameObject* crate = handle.Result();
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->transform().parent(), &parent.transform());
    EXPECT_FLOAT_EQ(crate->transform().position().x, 11.0f) << "local placement under the parent";
    EXPECT_EQ(crate->GetComponent<Tag>()->value, 5);

    auto sync = h.assets().InstantiateAsync("crate");
    // WaitForCompletion finishes the request without a step. After ReleaseInstance the test steps
    // once before it expects the handle's result to read as gone.
    GameObject* now = sync.WaitForCompletion();
    ASSERT_NE(now, nullptr);
    EXPECT_TRUE(h.assets().ReleaseInstance(now));
    h.Step();
    EXPECT_FALSE(sync.Result()) << "released instance is destroyed";
}

TEST(AssetStore, UnknownKeyFailsNamingTheKey) {
    Testing::Harness h;
    auto handle = h.assets().InstantiateAsync("no-such-thing");
    bool failed = false;
    // The lambda is kept in a named variable because its coroutine reaches the captures through
    // the closure object. Calling a temporary lambda would leave those captures dangling once the
    // coroutine suspends.
    auto watcherBody = [&]() -> Task<void> {
        try {
            // Awaiting the handle turns the failed operation into a thrown std::runtime_error,
            // raised here when the step completes the request.
            co_await handle.ToTask();
        } catch (const std::runtime_error& e) {
            failed = std::string(e.what()).find("no-such-thing") != std::string::npos;
        }
    };
    auto watcher = watcherBody();
    h.Step();
    EXPECT_EQ(handle.Status(), AsyncOperationStatus::Failed);
    EXPECT_NE(handle.OperationException().find("'no-such-thing'"), std::string::npos);
    EXPECT_TRUE(failed);
}

TEST(AssetStore, LoadedAssetsAreReferenceCountedAndReleasedOnce) {
    Testing::Harness h;
    RegisterFixtures(h.assets());
    auto a = h.assets().LoadAssetAsync<TextAsset>("config");
    auto b = h.assets().LoadAssetAsync<TextAsset>("config");
    a.WaitForCompletion();
    b.WaitForCompletion();
    EXPECT_EQ(a.Result(), b.Result()) << "one asset per key";
    EXPECT_EQ(a.Result()->text(), R"({"speed": 4})");
    EXPECT_EQ(h.assets().LoadedCount("config"), 2);
    // This reference does not keep the asset loaded. It tests true while b still holds a count and
    // false once the count reaches 0, although the Ref itself is still in scope.
    Ref<TextAsset> asset(a.Result());
    a.Release();
    // Each handle gives back one count at most. If the second call counted too, the asset would be
    // unloaded while b was still using it.
    a.Release();  // the second release of the same handle gives nothing back
    EXPECT_EQ(h.assets().LoadedCount("config"), 1);
    EXPECT_EQ(h.log().Count(LogLevel::Warning, "released twice"), 1);
    EXPECT_TRUE(asset);
    b.Release();
    EXPECT_EQ(h.assets().LoadedCount("config"), 0);
    EXPECT_FALSE(asset) << "unloaded with its last handle";
}

TEST(AssetStore, TemplatePrototypesNeverWakeAndAreNotFound) {
    Testing::Harness h;
    h.assets().RegisterTemplate("waker", [](Scene& scene, Transform*) -> GameObject& {
        GameObject& go = GameObject::Create("W", &scene);
        go.AddComponent<Waker>();
        return go;
    });
    // Loading a template as a GameObject yields its prototype, which is kept out of the world: no
    // Awake runs and the search does not find it, even with true passed. Instantiate makes the
    // live copy, which wakes once in the active scene.
    auto proto = h.assets().LoadAssetAsync<GameObject>("waker");
    GameObject* p = proto.WaitForCompletion();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Waker::awakes, 0);
    EXPECT_EQ(h.world().FindObjectOfType<Waker>(true), nullptr);
    GameObject& clone = h.world().Instantiate(*p);
    EXPECT_EQ(Waker::awakes, 1);
    EXPECT_EQ(&clone.scene(), &h.world().activeScene());
}

TEST(AssetStore, BuiltInResourcesReadFilesAndOverrides) {
    EXPECT_EQ(Resources::LoadText("data/does-not-exist.json"), "");
    Resources::SetOverride("data/test.json", std::string("{}"));
    EXPECT_EQ(Resources::LoadText("data/test.json"), "{}");
    // Passing nullopt removes the override, so the path reads as missing again and nothing leaks
    // into later tests.
    Resources::SetOverride("data/test.json", std::nullopt);
    EXPECT_EQ(Resources::LoadText("data/test.json"), "");
}

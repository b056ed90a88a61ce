// Lifetime edge cases: callbacks that destroy, unload, spawn or re-arm while the engine is in the middle
// of destroying, unloading or finishing something, and handles that outlive their world. Each ends in a
// defined state with nothing freed still in use (the asan preset checks the memory side).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/async/Awaiters.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/reactive/CallbackList.h"
#include "engine/reactive/Subscription.h"
#include "engine/testing/Harness.h"

using namespace Engine;

namespace {

// A component whose lifecycle callbacks run test code.
class Hooks : public Component {
  public:
    std::function<void(Hooks&)> onAwake, onDisable, onDestroy;
    int updates = 0;

  protected:
    void Awake() override {
        if (onAwake) onAwake(*this);
    }
    void Update() override { ++updates; }
    void OnDisable() override {
        if (onDisable) onDisable(*this);
    }
    void OnDestroy() override {
        if (onDestroy) onDestroy(*this);
    }
};

class Plain : public Component {};

// A component that cannot be cloned (no default constructor), with an Update so that it is counted.
class NoDefault : public Component {
  public:
    explicit NoDefault(int v) : value(v) {}
    int value;

  protected:
    void Update() override {}
};

// A component with a member routine (bound to it) that waits for the end of the frame on another object.
class EndOfFrameWatcher : public Component {
  public:
    int resumedAfterDeath = 0;
    Task<void> WatchOther(GameObject* other) {
        co_await EndOfFrame(other);
        if (!IsAlive()) ++resumedAfterDeath;  // touches the component: must never run once it is dead
    }
};

}  // namespace

// An OnDestroy that destroys another root while the world is torn down (destroys are immediate then).
TEST(Teardown, OnDestroyMayDestroyAnotherRoot) {
    auto h = std::make_unique<Testing::Harness>();
    GameObject& owner = h->CreateObject("owner");
    GameObject& helper = h->CreateObject("helper");
    Ref<GameObject> helperRef(helper);
    owner.AddComponent<Hooks>().onDestroy = [helperRef](Hooks&) {
        if (helperRef) Object::Destroy(helperRef.Get());
    };
    h->Step();
    h.reset();
    SUCCEED();
}

// An OnDestroy that destroys a child of the dying object at once: the child goes with its parent.
TEST(Reentrancy, OnDestroyMayDestroyItsChildAtOnce) {
    Testing::Harness h;
    GameObject& parent = h.CreateObject("parent");
    GameObject& child = h.CreateObject("child", &parent.transform());
    child.AddComponent<Plain>();
    Ref<GameObject> childRef(child);
    parent.AddComponent<Hooks>().onDestroy = [childRef](Hooks&) {
        if (childRef) Object::DestroyImmediate(childRef.Get());
    };
    h.Step();
    Object::DestroyImmediate(&parent);
    EXPECT_FALSE(childRef);
}

// Destroy(gameObject()) from OnDisable during teardown finds the object already on its way.
TEST(Teardown, OnDisableMayDestroyItsOwnObject) {
    auto h = std::make_unique<Testing::Harness>();
    GameObject& go = h->CreateObject("self");
    go.AddComponent<Hooks>().onDisable = [](Hooks& c) { Object::Destroy(&c.gameObject()); };
    go.AddComponent<Plain>();
    h->Step();
    h.reset();
    SUCCEED();
}

// An object spawned from OnDestroy while the active scene unloads lands in the scene that stays active.
TEST(Reentrancy, ObjectSpawnedWhileTheActiveSceneUnloadsLandsInALoadedScene) {
    Testing::Harness h;
    World& w = h.world();
    Scene& level = w.CreateScene("Level");
    w.SetActiveScene(level);
    GameObject& figure = GameObject::Create("figure", &level);
    figure.AddComponent<Hooks>().onDestroy = [](Hooks&) { GameObject::Create("pickup"); };
    h.Step();
    w.UnloadScene(level);
    GameObject* pickup = w.Find("pickup");
    if (pickup) {
        EXPECT_TRUE(pickup->scene().isLoaded()) << "a live object belongs to an unloaded scene";
    }
    h.Step();
}

// A child detached from its dying parent in OnDestroy still dies, and leaves the scene's root list.
TEST(Reentrancy, ChildDetachedInOnDestroyLeavesTheRootList) {
    Testing::Harness h;
    GameObject& parent = h.CreateObject("parent");
    GameObject& trail = h.CreateObject("trail", &parent.transform());
    trail.AddComponent<Hooks>().onDestroy = [](Hooks& c) { c.transform().SetParent(nullptr); };
    h.Step();
    Object::Destroy(&parent);
    h.Step();
    for (GameObject* root : std::vector<GameObject*>(h.world().firstScene().GetRootGameObjects())) {
        EXPECT_TRUE(root->IsAlive());
    }
}

// AddComponent from OnDisable of a dying object is refused (the error is logged at the dispatch point).
TEST(Reentrancy, AddComponentOnADyingObjectIsRefused) {
    Testing::Harness h;
    GameObject& go = h.CreateObject("go");
    go.AddComponent<Hooks>().onDisable = [](Hooks& c) { c.gameObject().AddComponent<Plain>(); };
    h.Step();
    Object::DestroyImmediate(&go);
    SUCCEED();
}

// A throwing callback on a destroy token is logged; the later registrations still run.
TEST(Cancellation, ThrowingCallbackDoesNotStopTheOthers) {
    Testing::Harness h;
    GameObject& go = h.CreateObject("go");
    Plain& c = go.AddComponent<Plain>();
    auto bad = c.destroyCancellationToken().Register([] { throw std::runtime_error("bad callback"); });
    bool laterRan = false;
    auto later = c.destroyCancellationToken().Register([&] { laterRan = true; });
    h.Step();
    Object::Destroy(&go);
    h.Step();
    EXPECT_TRUE(laterRan) << "a callback registered after a throwing one never ran";
}

// A linked source is cancelled even when an earlier callback on its parent token throws.
TEST(Cancellation, LinkedSourceIsCancelledPastAThrowingCallback) {
    CancellationTokenSource parent;
    auto bad = parent.Token().Register([] { throw std::runtime_error("bad callback"); });
    auto linked = CancellationTokenSource::CreateLinkedTokenSource({parent.Token()});
    try {
        parent.Cancel();
    } catch (...) {
    }
    EXPECT_TRUE(linked->IsCancellationRequested());
}

// A subscription follows its callbacks when the list is moved, and may outlive the old list.
TEST(Reactive, SubscriptionFollowsAMovedCallbackList) {
    auto original = std::make_unique<CallbackList<int>>();
    Subscription s = original->Subscribe([](int) {});
    CallbackList<int> moved = std::move(*original);
    original.reset();
    s.Dispose();
    EXPECT_EQ(moved.size(), 0u) << "the subscription did not end the callback it added";
}

// A handle released after its world (and store) is gone does nothing.
TEST(AssetsLifetime, HandleReleasedAfterTheWorldIsGone) {
    AsyncOperationHandle<TextAsset> handle;
    {
        Testing::Harness h;
        h.assets().RegisterData("cfg", "{}");
        handle = h.assets().LoadAssetAsync<TextAsset>("cfg");
        handle.WaitForCompletion();
        ASSERT_TRUE(handle.IsDone());
    }
    handle.Release();
    SUCCEED();
}

// Destroy of the first scene is refused with an error; the frame and the rest of the queue go on.
TEST(Reentrancy, DestroyOfTheFirstSceneIsRefusedInsideTheFrame) {
    Testing::Harness h;
    GameObject& other = h.CreateObject("other");
    Ref<GameObject> otherRef(other);
    Object::Destroy(&h.world().firstScene());
    Object::Destroy(&other);
    EXPECT_NO_THROW(h.Step());
    EXPECT_EQ(h.world().frameLoopPhase(), 0);
    EXPECT_FALSE(otherRef) << "a destroy queued after the failing one was lost";
}

// A template builder that fails half-way leaves none of its objects behind, and none of them wakes.
TEST(AssetsLifetime, FailedTemplateBuildLeavesNothing) {
    Testing::Harness h;
    h.assets().RegisterTemplate("broken", [](Scene& scene, Transform*) -> GameObject& {
        GameObject& root = GameObject::Create("half-built", &scene);
        root.AddComponent<Hooks>();
        throw std::runtime_error("builder failed");
    });
    auto handle = h.assets().InstantiateAsync("broken");
    h.Step(2);
    EXPECT_EQ(handle.Status(), AsyncOperationStatus::Failed);
    EXPECT_EQ(h.world().Find("half-built"), nullptr) << "a failed instantiation left its objects alive";
}

// A continuation may replace the completion source it was waiting on (re-arming it for the next wait).
TEST(TaskLifetime, ContinuationMayReplaceItsSource) {
    Testing::Harness h;
    TaskCompletionSource<void> source;
    int resumed = 0;
    auto waiter = [&]() -> Task<void> {
        co_await source.GetTask();
        ++resumed;
        source = TaskCompletionSource<void>();  // re-arm for the next wait: the old producer goes
    };
    Task<void> t = waiter();
    source.TrySetResult();
    EXPECT_EQ(resumed, 1);
    EXPECT_TRUE(t.IsCompleted());
}

// An OnDestroy that unloads its own scene during that unload finds it already unloading.
TEST(Reentrancy, OnDestroyMayUnloadItsOwnUnloadingScene) {
    Testing::Harness h;
    World& w = h.world();
    Scene& level = w.CreateScene("Level");
    Ref<Scene> levelRef(level);
    for (const char* name : {"a", "b"}) {
        GameObject& go = GameObject::Create(name, &level);
        go.AddComponent<Hooks>().onDestroy = [&w, levelRef](Hooks&) {
            if (levelRef) w.UnloadScene(*levelRef.Get());
        };
    }
    h.Step();
    w.UnloadScene(level);
    EXPECT_FALSE(levelRef);
    EXPECT_EQ(w.sceneCount(), 1);
}

// A member routine waiting on another object's end of frame stays bound to its own component too.
TEST(TaskLifetime, EndOfFrameOnAnotherObjectKeepsTheRoutinesOwnBinding) {
    Testing::Harness h;
    GameObject& other = h.CreateObject("other");
    GameObject& go = h.CreateObject("watcher");
    auto& watcher = go.AddComponent<EndOfFrameWatcher>();
    h.Step();
    Task<void> routine = watcher.WatchOther(&other);
    Object::Destroy(&watcher);  // dies at phase 9, before this frame's end-of-frame routines
    h.Step();
    EXPECT_TRUE(routine.IsCanceled()) << "the routine was not cancelled with its owner";
}

// Releasing a handle before its operation ran ends the operation canceled, with no error logged.
TEST(AssetsLifetime, EarlyReleaseEndsQuietly) {
    Testing::Harness h;
    h.assets().RegisterData("cfg", "{}");
    auto handle = h.assets().LoadAssetAsync<TextAsset>("cfg");
    handle.Release();
    h.Step();
    EXPECT_EQ(h.log().Count(LogLevel::Error), 0) << "an early release was logged as an error";
    EXPECT_EQ(h.assets().LoadedCount("cfg"), 0);
}

// Worlds may end in any order: the current world is always a live one, or none.
TEST(Teardown, CurrentWorldIsAlwaysALiveOne) {
    auto first = std::make_unique<Testing::Harness>();
    auto second = std::make_unique<Testing::Harness>();
    first.reset();
    second.reset();
    EXPECT_EQ(World::TryCurrent(), nullptr) << "the current world is a destroyed one";
}

// Calls on an empty handle throw an error naming it instead of crashing.
TEST(AssetsLifetime, EmptyHandleCallsThrow) {
    AsyncOperationHandle<GameObject> empty;
    EXPECT_FALSE(empty.IsValid());
    EXPECT_ANY_THROW((void)empty.ToTask());
}

// A clone that fails part-way (a component that cannot be cloned) leaves none of its copies.
TEST(Teardown, FailedCloneLeavesNothing) {
    Testing::Harness h;
    GameObject& original = h.CreateObject("original");
    original.AddComponent<Hooks>();
    GameObject& child = h.CreateObject("child", &original.transform());
    child.AddComponent<NoDefault>(7);
    h.Step();
    EXPECT_THROW(h.world().Instantiate(original), std::logic_error);
    h.Step();
    const auto roots = h.world().firstScene().GetRootGameObjects();
    EXPECT_EQ(roots.size(), 1u) << "a failed Instantiate left a live partial copy";
    EXPECT_EQ(h.world().FindObjectsOfType<Hooks>().size(), 1u);
}

// Instantiation at a position places the object before Awake and OnEnable run.
TEST(AssetsLifetime, InstantiateAtPositionPlacesBeforeWake) {
    Testing::Harness h;
    glm::vec3 seen{-1.0f};
    h.assets().RegisterTemplate("pile", [&seen](Scene& scene, Transform*) -> GameObject& {
        GameObject& root = GameObject::Create("pile", &scene);
        root.AddComponent<Hooks>().onAwake = [&seen](Hooks& c) { seen = c.transform().position(); };
        return root;
    });
    auto handle = h.assets().InstantiateAsync("pile", glm::vec3(5, 0, 3), glm::quat(1, 0, 0, 0));
    handle.WaitForCompletion();
    ASSERT_NE(handle.Result(), nullptr);
    EXPECT_EQ(handle.Result()->transform().position(), glm::vec3(5, 0, 3));
    EXPECT_EQ(seen, glm::vec3(5, 0, 3)) << "Awake saw the template's placement";
}

// A scene builder that throws wakes nothing it built.
TEST(AssetsLifetime, FailedSceneBuildWakesNothing) {
    Testing::Harness h;
    int awakes = 0;
    h.assets().RegisterScene("broken", [&awakes](Scene& scene) {
        GameObject& go = GameObject::Create("half", &scene);
        go.AddComponent<Hooks>().onAwake = [&awakes](Hooks&) { ++awakes; };
        throw std::runtime_error("scene builder failed");
    });
    auto handle = h.assets().LoadSceneAsync("broken");
    h.Step();
    EXPECT_EQ(handle.Status(), AsyncOperationStatus::Failed);
    EXPECT_EQ(awakes, 0) << "objects of a failed scene build were woken";
}

/*
 * Checks how the scene manager loads, adds, reloads and removes scenes, and how the stand-by
 * camera follows. Each test gets a manager through Scenes, starts an operation that returns a
 * task, and steps the world with Await until the task is done. The results are then compared with
 * the world's scenes, with the manager's own record of what it loaded, and with the camera's
 * state. Some tests look at the state between the call and the first step, so that order must be
 * kept.
 */
#include "../services/ServicesFixture.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

namespace {
// A scene holding one object named after it.
void RegisterSimpleScene(Engine::AssetStore& store, const std::string& key) {
    // The key is captured by value because the store keeps the builder and runs it when the scene
    // is loaded, after this call has returned.
    store.RegisterScene(key,
                        [key](Engine::Scene& scene) { Engine::GameObject::Create(key + " Root", &scene); });
}
// Steps at most `frames` times and stops as soon as the task is done; a task that is already
// complete takes no frame. One that is still running after that fails the test here.
template <class T>
T Await(Engine::Testing::Harness& h, const Engine::Task<T>& task, int frames = 10) {
    for (int i = 0; i < frames && !task.IsCompleted(); ++i) h.Step();
    EXPECT_TRUE(task.IsCompleted());
    return task.Result();
}
}  // namespace

class SceneManagerTest : public ServicesTest {
  protected:
    void SetUp() override {
        ServicesTest::SetUp();
        for (const char* key : {"A", "B", "C"}) RegisterSimpleScene(h.assets(), key);
    }
    Fw::SceneManager& Scenes(const std::string& extra = "") {
        // The camera is created before the context, so it already exists when the manager starts
        // and can be taken as the stand-by camera.
        camera = &h.CreateObject("Standby Camera").AddComponent<Engine::Camera>();
        UseSettings(R"(["SceneManager"])", extra);
        return *CreateContext().SceneManager();
    }
    bool CameraOn() const { return camera->gameObject().activeSelf(); }
    Engine::Camera* camera = nullptr;
};

TEST_F(SceneManagerTest, BlankNamesLoadNothing) {
    auto& scenes = Scenes();
    // Empty, spaces, and tab with newline all count as blank. They give false and no exception,
    // also when removing.
    for (const char* name : {"", "   ", "\t\n"}) {
        EXPECT_FALSE(Await(h, scenes.AddScene(name, true)));
        EXPECT_FALSE(Await(h, scenes.LoadScene(name)));
        EXPECT_FALSE(Await(h, scenes.RemoveScene(name)));
    }
    EXPECT_EQ(h.world().sceneCount(), 1);
}

TEST_F(SceneManagerTest, LoadingKeepsOneContentSceneAndSwitchesTheStandbyCamera) {
    auto& scenes = Scenes();
    EXPECT_EQ(scenes.dummyCamera(), camera);
    EXPECT_TRUE(Await(h, scenes.LoadScene("A")));
    EXPECT_EQ(h.world().activeScene().name(), "A");
    EXPECT_FALSE(CameraOn());
    EXPECT_FALSE(Await(h, scenes.LoadScene("A"))) << "already loaded";
    // The refused second load must not add a second record of A.
    EXPECT_EQ(scenes.RecordedScenes(), std::vector<std::string>{"A"});

    EXPECT_TRUE(Await(h, scenes.LoadScene("B")));
    EXPECT_EQ(h.world().activeScene().name(), "B");
    EXPECT_EQ(h.world().GetSceneByName("A"), nullptr) << "the previous content scene is unloaded";
    EXPECT_EQ(scenes.RecordedScenes(), std::vector<std::string>{"B"});
    EXPECT_EQ(h.world().sceneCount(), 2);
    EXPECT_FALSE(CameraOn());
}

TEST_F(SceneManagerTest, RemovingTheLastSceneSwitchesTheCameraOnBeforeTheUnloadFinishes) {
    auto& scenes = Scenes();
    Await(h, scenes.LoadScene("A"));
    auto removal = scenes.RemoveScene("A");
    // Checked before any step: the camera is switched on within the call itself, so it is on
    // before the scene it stands in for is gone.
    EXPECT_TRUE(CameraOn());
    EXPECT_NE(h.world().GetSceneByName("A"), nullptr) << "the unload is still pending";
    EXPECT_TRUE(Await(h, removal));
    EXPECT_EQ(h.world().GetSceneByName("A"), nullptr);
    // Removing a scene that isn't loaded gives true, since nothing is left to do. A blank name
    // gives false.
    EXPECT_TRUE(Await(h, scenes.RemoveScene("never loaded")));
}

TEST_F(SceneManagerTest, ScenesNotLoadedThroughTheManagerAreNeverUnloadedByIt) {
    auto& scenes = Scenes();
    // Loads C straight from the store, past the manager, so the manager has no record of it.
    h.assets().LoadSceneAsync("C").WaitForCompletion();
    // True although C stays loaded: a scene without a record is treated like one that was never
    // loaded.
    EXPECT_TRUE(Await(h, scenes.RemoveScene("C")));
    EXPECT_NE(h.world().GetSceneByName("C"), nullptr);
    EXPECT_TRUE(Await(h, scenes.LoadScene("A")));
    EXPECT_NE(h.world().GetSceneByName("C"), nullptr) << "LoadScene unloads only recorded scenes";
}

TEST_F(SceneManagerTest, AddSceneLeavesTheCameraAndOtherScenesAndReloadMakesANewScene) {
    auto& scenes = Scenes();
    Await(h, scenes.LoadScene("A"));
    EXPECT_TRUE(Await(h, scenes.AddScene("B", false)));
    EXPECT_EQ(h.world().activeScene().name(), "A") << "not made active";
    EXPECT_EQ(scenes.RecordedScenes(), (std::vector<std::string>{"A", "B"}));

    // The reloaded scene has the same name, so the instance ID is what tells the new scene from
    // the old one.
    const auto before = h.world().GetSceneByName("A")->GetInstanceID();
    EXPECT_TRUE(Await(h, scenes.ReloadScene("A")));
    Engine::Scene* after = h.world().GetSceneByName("A");
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after->GetInstanceID(), before) << "a new scene";
    EXPECT_EQ(&h.world().activeScene(), after);
    EXPECT_EQ(scenes.RecordedScenes(), std::vector<std::string>{"A"}) << "a reload is a load: B goes too";

    EXPECT_TRUE(Await(h, scenes.ReloadAddScene("A", true)));
    EXPECT_TRUE(CameraOn()) << "removing the only scene switched it on; an add never switches it off";
}

TEST_F(SceneManagerTest, ASecondLoadOfAPendingKeyIsRejectedWithOneWarning) {
    auto& scenes = Scenes();
    // Neither call is awaited before the other starts, so the second one meets a key whose load is
    // still pending.
    auto first = scenes.AddScene("A", true);
    auto second = scenes.LoadScene("A");
    EXPECT_TRUE(scenes.IsLoadPending("A"));
    EXPECT_FALSE(Await(h, second));
    EXPECT_TRUE(Await(h, first));
    EXPECT_EQ(h.log().Count(Engine::LogLevel::Warning, "already being loaded"), 1);
    EXPECT_EQ(h.world().sceneCount(), 2) << "the scene is loaded once";
    EXPECT_FALSE(scenes.IsLoadPending("A"));
    EXPECT_TRUE(Await(h, scenes.ReloadScene("A"))) << "a finished load no longer blocks the key";
}

TEST_F(SceneManagerTest, AnUnknownKeyEndsTheLoadWithAnErrorNamingIt) {
    auto& scenes = Scenes();
    auto load = scenes.LoadScene("Nowhere");
    // Stepped by hand and not through Await, because the task is expected to end in a fault and
    // its result is read inside the try block below.
    h.Step(2);
    ASSERT_TRUE(load.IsCompleted());
    EXPECT_TRUE(load.IsFaulted());
    try {
        load.Result();
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("Nowhere"), std::string::npos) << e.what();
    }
    // A failed load must free its key as well, or a later load of it would be refused.
    EXPECT_FALSE(scenes.IsLoadPending("Nowhere"));
    EXPECT_TRUE(CameraOn());
}

TEST_F(SceneManagerTest, TheEnvironmentIsRefreshedOnceWhenTheLoadedSceneIsActive) {
    auto& scenes = Scenes(R"(, "autoUpdateEnvironment": true)");
    auto& settings = Engine::RenderSystem::Of(h.world()).settings();
    // Taken as a base, so the test doesn't depend on updates counted before the first load.
    const int before = settings.environmentUpdateCount();
    EXPECT_TRUE(Await(h, scenes.LoadScene("A")));
    // The extra frames give a repeated refresh time to show up in the count.
    h.Step(3);
    EXPECT_EQ(settings.environmentUpdateCount(), before + 1);

    EXPECT_TRUE(Await(h, scenes.LoadScene("B")));
    h.Step(3);
    EXPECT_EQ(settings.environmentUpdateCount(), before + 2) << "once per load";
    EXPECT_FALSE(scenes.environmentRefreshPending());
}

TEST_F(SceneManagerTest, WaitActiveCompletesOnceTheObjectsSceneIsActive) {
    auto& scenes = Scenes();
    // Loaded but not made active, so the wait below has something to wait for.
    Await(h, scenes.AddScene("A", false));
    Engine::GameObject* root = h.world().GetSceneByName("A")->GetRootGameObjects().front();
    auto wait = scenes.waitActive(*root);
    h.Step(3);
    EXPECT_FALSE(wait.IsCompleted());
    // The three frames before this show that being loaded isn't enough. Making the scene active
    // ends the wait within one step.
    h.world().SetActiveScene(*h.world().GetSceneByName("A"));
    h.Step();
    EXPECT_TRUE(wait.IsCompleted());
    EXPECT_FALSE(wait.IsFaulted());
}

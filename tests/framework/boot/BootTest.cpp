/*
 * Boots the framework and checks which scene it ends on, how it treats a failed analytics start,
 * and when it has to stay where it is. One fixture runs the real first scene with the shipped
 * content, the other writes small settings and adds the context and then the boot component to a
 * bare object. The tests step the world frame by frame until the boot reports that it is finished
 * or a frame limit runs out. Much of the state involved is static to the process, so it is reset
 * between runs.
 */
#include <chrono>

#include "../services/ServicesFixture.h"
#include "content/Catalogue.h"
#include "content/FirstScene.h"
#include "content/StartupPlaceholder.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "framework/core/GameSystemScene.h"

using StartState = Fw::MediationManager::StartState;

namespace {
// A MediationManager whose analytics start never begins.
class StalledMediation : public Fw::MediationManager {
  public:
    // Files the manager under the base type, so a lookup of MediationManager finds this stalled
    // one.
    std::vector<std::type_index> GetInstanceTypes() override { return {typeid(Fw::MediationManager)}; }
    // Left empty on purpose: the start state never reaches an end, and the boot that waits for it
    // keeps waiting.
    void Initialize(Fw::Context&) override {}
};

// Counts the errors of the harness passed in, which matters in tests that run a harness of their
// own beside the fixture's.
int ErrorsContaining(Engine::Testing::Harness& h, const std::string& text) {
    return h.log().Count(Engine::LogLevel::Error, text);
}
}  // namespace

// A cold start of the real first scene over the shipped settings and catalogue.
class ColdStartTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetProcessState();
        // The resource root is static and outlives a test. TearDown sets it again, so a test that
        // changes it can't affect the next one.
        Engine::Resources::SetRoot(THAWLARK_SOURCE_CONTENT_DIR);
    }
    void TearDown() override {
        ResetProcessState();
        Engine::Resources::SetRoot(THAWLARK_SOURCE_CONTENT_DIR);
    }
};

TEST_F(ColdStartTest, TheRealFirstSceneBootsToTheStartupSceneAsTheOneContentScene) {
    Engine::Testing::Harness h;
    // The catalogue has to be in the asset store before the first scene is built, because the
    // context starts up and publishes itself during that build.
    Thawlark::Content::RegisterCatalogue(h.assets());
    Thawlark::Content::BuildFirstScene(h.world());
    ASSERT_TRUE(Fw::Context::instance()) << "published within the first scene's creation";
    auto context = Fw::Context::instance();
    EXPECT_TRUE(context->SceneManager());
    EXPECT_TRUE(context->AudioManager());
    EXPECT_TRUE(context->GetManager<Fw::FirebaseApp>());
    EXPECT_TRUE(context->MediationManager());
    EXPECT_TRUE(context->PerformanceMonitor());
    auto* boot = h.world().FindObjectOfType<Fw::GameSystemScene>();
    ASSERT_NE(boot, nullptr);
    int initialized = 0;
    // The listener is added before the first step, so it hears an event raised during the frames
    // that follow. The count of 1 below also rules out a second one.
    boot->onInitialize().AddListener([&] { ++initialized; });

    ASSERT_TRUE(
        h.StepUntil([&] { return h.world().FindObjectOfType<Thawlark::Content::StartupPlaceholder>(); }, 10));
    EXPECT_EQ(initialized, 1);
    EXPECT_TRUE(context->MediationManager()->IsExistsCMPRequest());
    EXPECT_EQ(h.world().activeScene().name(), Thawlark::Content::kStartupPlaceholderKey);
    EXPECT_EQ(h.world().sceneCount(), 2) << "the first scene and one content scene";
    EXPECT_FALSE(context->SceneManager()->dummyCamera()->gameObject().activeSelf())
        << "the stand-by camera is off";
    // The placeholder was found at the end of a step without having been updated. One more step
    // gives it its first update, hence the count of exactly 1.
    h.Step();
    EXPECT_EQ(h.world().FindObjectOfType<Thawlark::Content::StartupPlaceholder>()->updates(), 1);
    EXPECT_LE(h.time().frameCount(), 4) << "the startup scene runs its first frame within a few frames";
    EXPECT_EQ(h.log().Count(Engine::LogLevel::Error), 0);
    EXPECT_EQ(h.log().Count(Engine::LogLevel::Warning), 0);
}

class BootTest : public ServicesTest {
  protected:
    void SetUp() override {
        ServicesTest::SetUp();
        for (const char* key : {"Splash", "Startup"})
            h.assets().RegisterScene(
                key, [](Engine::Scene& scene) { Engine::GameObject::Create("Root", &scene); });
    }
    Fw::GameSystemScene& Boot(const std::string& extra, const char* managers = kAllManagers) {
        // The settings must be in place before the context is added, since the context reads them
        // while it is being created. The boot component comes last because it works with the
        // managers that the context has set up.
        UseSettings(managers, extra);
        auto& go = h.CreateObject("GameSystem");
        go.AddComponent<Fw::Context>();
        return go.AddComponent<Fw::GameSystemScene>();
    }
};

TEST_F(BootTest, TheSplashSceneComesFirstAndTheStartupSceneWhenThereIsNone) {
    struct Case {
        const char* extra;
        const char* loaded;  // null: nothing
    };
    // The splash scene wins when both are named. A name of nothing but spaces counts as blank, so
    // the second case falls through to the startup scene.
    const Case cases[] = {
        {R"(, "splashScene": "Splash", "startupScene": "Startup")", "Splash"},
        {R"(, "splashScene": "  ", "startupScene": "Startup")", "Startup"},
        {R"(, "splashScene": "", "startupScene": "")", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extra);
        ResetProcessState();
        // Each case needs its own world, so that scenes and log lines from the case before don't
        // reach its counts. The scenes and templates have to be registered again in the new store.
        Engine::Testing::Harness run;
        RegisterServiceTemplates(run.assets());
        for (const char* key : {"Splash", "Startup"})
            run.assets().RegisterScene(
                key, [](Engine::Scene& scene) { Engine::GameObject::Create("Root", &scene); });
        UseSettings(kAllManagers, c.extra);
        auto& go = run.CreateObject("GameSystem");
        go.AddComponent<Fw::Context>();
        auto& boot = go.AddComponent<Fw::GameSystemScene>();
        ASSERT_TRUE(run.StepUntil([&] { return boot.bootFinished(); }, 10));
        if (c.loaded) {
            EXPECT_EQ(run.world().activeScene().name(), c.loaded);
            // The first scene stays loaded beside the content scene, which makes two.
            EXPECT_EQ(run.world().sceneCount(), 2);
        } else {
            EXPECT_EQ(run.world().sceneCount(), 1) << "both blank: the application stays on the first scene";
            // The analytics start still ran to its end, although there was no scene to go to.
            EXPECT_TRUE(Fw::Context::instance()->MediationManager()->IsExistsCMPRequest());
        }
    }
}

TEST_F(BootTest, AFailedAnalyticsStartEndsWithOneErrorAndTheBootGoesOn) {
    struct Case {
        const char* name;
        const char* managers;
        bool gameAnalyticsTemplate;
        const char* attributionFailure;
    };
    // Three ways for the start to fail: a manager it needs is not in the list, a template is not
    // registered, or an SDK call fails. Each must end in the same state.
    const Case cases[] = {
        {"no FirebaseApp", R"(["SceneManager", "MediationManager"])", true, ""},
        {"template fails", kAllManagers, false, ""},
        {"adapter throws", kAllManagers, true, "attribution down"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetProcessState();
        Engine::Testing::Harness run;
        RegisterServiceTemplates(run.assets(), c.gameAnalyticsTemplate);
        run.assets().RegisterScene("Startup",
                                   [](Engine::Scene& scene) { Engine::GameObject::Create("Root", &scene); });
        // The failure is static, so it is set in every pass, also in those that ask for none.
        Sa::AttributionKit::SetFailure("InitSDK", c.attributionFailure);
        UseSettings(c.managers, R"(, "startupScene": "Startup")");
        auto& go = run.CreateObject("GameSystem");
        go.AddComponent<Fw::Context>();
        auto& boot = go.AddComponent<Fw::GameSystemScene>();
        // The boot must finish although the start failed. A failure that kept it waiting would use
        // up the ten frames here.
        ASSERT_TRUE(run.StepUntil([&] { return boot.bootFinished(); }, 10)) << "not kept on the first scene";
        EXPECT_EQ(run.world().activeScene().name(), "Startup");
        auto mediation = Fw::Context::instance()->MediationManager();
        EXPECT_EQ(mediation->startState(), StartState::Failed);
        EXPECT_FALSE(mediation->IsExistsCMPRequest());
        EXPECT_EQ(ErrorsContaining(run, "analytics start failed"), 1);
    }
}

TEST_F(BootTest, TheBootStaysWhenItIsDestroyedOrItsAnalyticsManagerIsMissingOrGone) {
    // One registration serves the first two blocks, since the three blocks share the fixture's
    // harness and its asset store.
    RegisterTemplate<StalledMediation>(h.assets(), "StalledMediation");
    {
        auto& boot = Boot(R"(, "startupScene": "Startup")", R"(["SceneManager", "StalledMediation"])");
        h.Step(3);
        EXPECT_FALSE(boot.bootFinished()) << "the start never finishes: the boot waits";
        // Destroys the boot component alone; its object and the context on it stay. The steps
        // after it would show a wait that carried on and loaded the scene.
        Engine::Object::DestroyImmediate(&boot);
        h.Step(3);
        EXPECT_EQ(h.world().sceneCount(), 1);
        EXPECT_EQ(h.log().Count(Engine::LogLevel::Error), 0) << "a destroyed boot ends quietly";
    }
    {
        // The log is shared by the blocks, so it is cleared to let the count below cover this
        // block alone.
        h.log().Clear();
        Fw::ProjectSettings::ResetInstance();
        auto& boot = Boot(R"(, "startupScene": "Startup")", R"(["SceneManager", "StalledMediation"])");
        h.Step(2);
        // The manager goes while the boot is already waiting for it. That is a different error
        // from the last block, where the list never names one.
        Engine::Object::DestroyImmediate(&Fw::Context::instance()->MediationManager()->gameObject());
        h.Step(3);
        EXPECT_FALSE(boot.bootFinished());
        EXPECT_EQ(h.world().sceneCount(), 1);
        EXPECT_EQ(h.log().Count(Engine::LogLevel::Error, "MediationManager was destroyed"), 1);
    }
    {
        h.log().Clear();
        Fw::ProjectSettings::ResetInstance();
        auto& boot = Boot(R"(, "startupScene": "Startup")", R"(["SceneManager"])");
        h.Step(3);
        // Without a manager there is no start to wait for, and the boot doesn't go on to the
        // startup scene either.
        EXPECT_FALSE(boot.bootFinished());
        EXPECT_EQ(h.log().Count(Engine::LogLevel::Error, "No MediationManager is registered"), 1);
    }
}

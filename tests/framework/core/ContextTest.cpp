/*
 * Tests how the context starts up: it reads the settings, opens the platform and the save store,
 * creates the listed managers in order, files them by type and then publishes itself. Most tests
 * write a manager list, create the context and look at the registry, the log and the journal in
 * which managers note their initialization. The list must be written before the context is
 * created, since the start-up runs within that creation. Failing steps are checked by what was
 * done before them and by the context staying unpublished.
 */
#include "FrameworkFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "framework/core/Context.h"
#include "sdk/platform/DesktopPlatformBridge.h"

using OrvaneKit::Fw::Context;
using OrvaneKit::Fw::ManagerBase;
using OrvaneKit::Fw::PlatformServices;
using OrvaneKit::Fw::SaveStore;

namespace {
// Keeps the order of the children, so a comparison also shows the order in which the managers were
// created.
std::vector<std::string> ChildNames(const Engine::Transform& t) {
    std::vector<std::string> names;
    for (auto* child : t.children()) names.push_back(child->gameObject().name());
    return names;
}
}  // namespace

TEST_F(FrameworkTest, AnEmptyManagerListPublishesAContextWithAnEmptyRegistry) {
    UseManagers("[]");
    Context& context = CreateContext();
    EXPECT_EQ(Context::instance().Get(), &context) << "published within its creation";
    EXPECT_TRUE(context.registry().entries().empty());
    EXPECT_FALSE(context.GetManager<AlphaManager>());
    EXPECT_FALSE(context.GetManager<ManagerBase>());
    auto task = Context::GetContextAsync();
    // Complete without a step, because the context is already published when it is asked for.
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result().Get(), &context);
    EXPECT_EQ(h.log().Count(Engine::LogLevel::Error), 0);
    EXPECT_TRUE(SaveStore::IsInitialized());
}

TEST_F(FrameworkTest, ManagersAreCreatedInListOrderUnderTheContextSkippingEmptyEntries) {
    UseManagers(R"(["Alpha", null, "", "Beta"])");
    Context& context = CreateContext();
    // The last three lines fix the order of the start-up: a manager can find those listed before
    // it, is filed after its own Initialize has run, and the context is published after its
    // managers.
    EXPECT_EQ(ManagerJournal::lines,
              (std::vector<std::string>{"Alpha Object.Initialize", "Beta Object.Initialize",
                                        "sees Alpha: yes", "sees itself: no", "published: no"}));
    EXPECT_EQ(ChildNames(context.transform()), (std::vector<std::string>{"Alpha Object", "Beta Object"}));
    auto alpha = context.GetManager<AlphaManager>();
    ASSERT_TRUE(alpha);
    EXPECT_EQ(alpha->initializeCount, 1);
    EXPECT_TRUE(context.GetManager<BetaManager>());
    EXPECT_TRUE(Context::instance());
}

TEST_F(FrameworkTest, ATypeRegisteredTwiceKeepsTheFirstManagerAndLogsOneErrorNamingTheSecond) {
    // The second manager claims the type of the first as well as one of its own. The claim on the
    // first is refused, the other is kept.
    UseManagers(R"(["Alpha", "Duplicate"])");
    Context& context = CreateContext();
    auto alpha = context.GetManager<AlphaManager>();
    ASSERT_TRUE(alpha);
    EXPECT_EQ(alpha->gameObject().name(), "Alpha Object");
    auto errors = h.log().Of(Engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].message.find("Duplicate Object"), std::string::npos);
    EXPECT_EQ(errors[0].context, "Duplicate Object") << "the duplicate is the log's context object";
    auto duplicate = context.GetManager<DuplicateManager>();
    ASSERT_TRUE(duplicate) << "still registered under its other type";
    EXPECT_EQ(duplicate->initializeCount, 1);
    EXPECT_TRUE(Context::instance()) << "creation goes on";
}

TEST_F(FrameworkTest, AManagerIsFoundUnderEachOfItsTypesButNeverByABaseType) {
    UseManagers(R"(["Service"])");
    Context& context = CreateContext();
    auto asBase = context.GetManager<ServiceBase>();
    auto asSelf = context.GetManager<ServiceManager>();
    ASSERT_TRUE(asBase);
    EXPECT_EQ(asBase.Get(), asSelf.Get());
    // ManagerBase is a base of the manager, but not one of the types it names. Lookup goes by the
    // filed types and doesn't search the class hierarchy.
    EXPECT_FALSE(context.GetManager<ManagerBase>());
    // One manager, two entries: one for each type it names.
    EXPECT_EQ(context.registry().entries().size(), 2u);
}

TEST_F(FrameworkTest, GetNameRenamesTheObjectAndAnEmptyNameKeepsIt) {
    UseManagers(R"(["Named", "Alpha"])");
    Context& context = CreateContext();
    EXPECT_EQ(context.GetManager<NamedManager>()->gameObject().name(), "Renamed Manager");
    // This manager gives no name of its own, so its object keeps the name from the template.
    EXPECT_EQ(context.GetManager<AlphaManager>()->gameObject().name(), "Alpha Object");
}

TEST_F(FrameworkTest, ADestroyedManagerOrContextReadsAsAbsent) {
    UseManagers(R"(["Alpha"])");
    Context& context = CreateContext();
    // Destroys the manager's object behind the registry's back. The lookup must notice that and
    // not return a dead manager.
    Engine::Object::DestroyImmediate(&context.GetManager<AlphaManager>()->gameObject());
    EXPECT_FALSE(context.GetManager<AlphaManager>());
    Engine::Object::DestroyImmediate(&context.gameObject());
    EXPECT_FALSE(Context::instance());
    auto task = Context::GetContextAsync();
    h.Step(3);
    EXPECT_FALSE(task.IsCompleted()) << "a destroyed context is not published";
}

TEST_F(FrameworkTest, GetContextAsyncBeforePublicationCompletesInTheFirstFramePassAfterIt) {
    UseManagers("[]");
    // Two waiters, to show that one publication completes both and that neither takes it from the
    // other.
    auto early = Context::GetContextAsync();
    auto second = Context::GetContextAsync();
    h.Step(2);
    EXPECT_FALSE(early.IsCompleted());
    Context& context = CreateContext();
    EXPECT_FALSE(early.IsCompleted()) << "waiters test once per frame";
    h.Step();
    ASSERT_TRUE(early.IsCompleted());
    ASSERT_TRUE(second.IsCompleted());
    EXPECT_EQ(early.Result().Get(), &context);
    EXPECT_EQ(second.Result().Get(), &context);
}

TEST_F(FrameworkTest, AFailingStartUpStepLeavesTheContextUnpublished) {
    struct Case {
        const char* name;
        const char* managers;  // null: no settings file
        const char* logged;
        std::vector<std::string> initialized;
    };
    // The expected journal shows where each start-up stopped. Alpha is in it when listed before
    // the failing entry, and missing when listed after it. The throwing manager is in it too,
    // because it notes its Initialize before it throws.
    const Case cases[] = {
        {"missing settings", nullptr, "ProjectSettings.json", {}},
        {"unknown template",
         R"(["Alpha", "NoSuchTemplate", "Beta"])",
         "NoSuchTemplate",
         {"Alpha Object.Initialize"}},
        {"template without manager", R"(["NoManager", "Alpha"])", "no manager component", {}},
        {"manager throws",
         R"(["Alpha", "Throwing", "Beta"])",
         "ThrowingManager refuses to start",
         {"Alpha Object.Initialize", "Throwing Object.Initialize"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        Engine::Testing::Harness run;
        RegisterAllManagerTemplates(run.assets());
        // For a null list no settings are written, and the missing file is the failure under test.
        if (c.managers) UseManagers(c.managers);
        auto& context = run.CreateObject("Framework").AddComponent<Context>();
        EXPECT_FALSE(Context::instance());
        // At least one, not exactly one: the case asks that the cause is named, not how many lines
        // the failure takes.
        EXPECT_GE(run.log().Count(Engine::LogLevel::Error, c.logged), 1);
        EXPECT_EQ(ManagerJournal::lines, c.initialized) << "managers after the failing one are not created";
        EXPECT_FALSE(context.GetManager<BetaManager>());
    }
}

TEST_F(FrameworkTest, ThePlatformFailingEndsTheStartUpBeforeTheSaveStoreOpens) {
    auto bridge = std::make_shared<Sdk::DesktopPlatformBridge>();
    bridge->FailCallsStartingWith("OpenClass");
    // Must be set before the context is created, since that is when the platform is opened.
    PlatformServices::UseBridge(bridge);
    UseManagers(R"(["Alpha"])");
    CreateContext();
    EXPECT_FALSE(Context::instance());
    // With the journal check below, this shows the order: the platform comes before the save store
    // and the managers, so its failure leaves both untouched.
    EXPECT_FALSE(SaveStore::IsInitialized());
    EXPECT_TRUE(ManagerJournal::lines.empty());
    EXPECT_EQ(h.log().Count(Engine::LogLevel::Error, "Platform call failed"), 1);
}

TEST_F(FrameworkTest, TheSavedVibrationFlagIsRestoredOnlyWhenItsKeyExists) {
    UseManagers("[]");
    {
        // A first run keeps the default.
        Engine::Testing::Harness first;
        first.CreateObject("Framework").AddComponent<Context>();
        EXPECT_TRUE(PlatformServices::Vibration().Enabled());
        // Just the stored value is changed, not the running vibration service. The false read
        // after the second start can therefore come from nowhere but the save file.
        SaveStore::SetBool(Context::kVibrationKey, false);
        // The value has to reach the data folder, because the reset that follows drops what the
        // store holds in memory.
        ASSERT_TRUE(SaveStore::Save());
        // The next launch on the same data folder restores the switch.
        SaveStore::ResetForTesting();
        PlatformServices::UseBridge(nullptr);
        first.CreateObject("Framework again").AddComponent<Context>();
        EXPECT_FALSE(PlatformServices::Vibration().Enabled());
    }
}

TEST_F(FrameworkTest, ASavedMasterVolumeWithoutAnAudioManagerFailsTheStartUp) {
    UseManagers("[]");
    {
        Engine::Testing::Harness first;
        // Opened by hand, since no context has run yet in this test to do it.
        SaveStore::Initialize();
        SaveStore::SetFloat(Context::kMasterVolumeKey, 0.5f);
        ASSERT_TRUE(SaveStore::Save());
        // Closes the store again, so that the context opens it itself and finds the volume in the
        // saved data.
        SaveStore::ResetForTesting();
        first.CreateObject("Framework").AddComponent<Context>();
        // A saved volume needs an audio manager to apply it to. The list is empty, so the start-up
        // fails and the context isn't published.
        EXPECT_FALSE(Context::instance());
        EXPECT_EQ(first.log().Count(Engine::LogLevel::Error, "AudioManagerBase"), 1);
    }
}

TEST_F(FrameworkTest, ReleaseAllReleasesEachFiledManagerAndKeepsTheEntries) {
    UseManagers(R"(["Service", "Alpha"])");
    Context& context = CreateContext();
    // Taken before the release, so the test can tell that the objects themselves are gone and not
    // just their entries.
    Engine::Ref<ServiceManager> service = context.GetManager<ServiceManager>();
    Engine::Ref<AlphaManager> alpha = context.GetManager<AlphaManager>();
    auto& registry = context.registry();
    registry.ReleaseAll();  // the two-type manager is released once per entry; the second finds nothing
    // Checked after a full step, so a destruction put off to the end of the frame has happened as
    // well.
    h.Step();
    EXPECT_FALSE(service);
    EXPECT_FALSE(alpha);
    // Two entries for the service and one for Alpha make 3. They stay, although the managers
    // behind them are destroyed.
    EXPECT_EQ(registry.entries().size(), 3u);
    EXPECT_FALSE(context.GetManager<ServiceBase>()) << "destroyed managers read as absent";
    EXPECT_EQ(h.log().Count(Engine::LogLevel::Error), 0);
}

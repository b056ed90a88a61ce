/*
 * Checks how project settings come out of JSON text: defaults, parsing, caching, error messages
 * and the merging of manager keys. The cases pass text straight to FromJson, or place it as a
 * resource override that Instance reads at the settings path. Instance keeps what it loaded in
 * static state, so the cases rely on the fixture to reset that state and the overrides around each
 * one. Keys and ExpectDefaults hold the comparisons that several cases share.
 */
#include "FrameworkFixture.h"
#include "engine/core/Log.h"
#include "framework/core/ProjectSettings.h"

using OrvaneKit::Fw::ProjectSettings;
using OrvaneKit::Fw::ProjectSettingsError;

namespace {
// A null entry in the JSON list comes out as an empty string, so positions are kept:
// ["SceneManager", null, "SoundManager"] gives three keys with "" in the middle.
std::vector<std::string> Keys(const ProjectSettings& settings) {
    std::vector<std::string> keys;
    for (const auto& ref : settings.managerSettings.managers()) keys.push_back(ref.AssetGUID());
    return keys;
}

// The shipped file differs from a new asset only in the boot's startup scene and manager list.
void ExpectDefaults(const ProjectSettings& s, bool shippedFile = false) {
    EXPECT_EQ(s.CurrentSerializeVersion(), 2);
    EXPECT_FALSE(s.usingGameSystemLoader);
    EXPECT_EQ(s.applicationName, "");
    EXPECT_EQ(s.bundleId, "");
    EXPECT_EQ(s.splashScene, "");
    if (!shippedFile) {
        EXPECT_EQ(s.startupScene, "");
    }
    EXPECT_TRUE(s.enabledLog);
    EXPECT_EQ(s.logIntervalSeconds, 30.0f);
    EXPECT_FALSE(s.autoUpdateEnvironment);
    EXPECT_EQ(s.appsFlyerSdkKey, "");
    EXPECT_EQ(s.maxSdkKey, "");
    EXPECT_FALSE(s.appsFlyerDebug);
    EXPECT_EQ(s.maxSdkRetryLimit, 5);
    EXPECT_EQ(s.maxSdkFatalErrorLimit, 5);
    EXPECT_EQ(s.MaxSdkBannerAdUnitId(), "");
    EXPECT_TRUE(s.ConsentTestDeviceHash.empty());
    if (shippedFile) {
        EXPECT_EQ(s.startupScene, "StartupPlaceholder");
        EXPECT_EQ(Keys(s), (std::vector<std::string>{"SceneManager", "SimpleAudioManager", "FirebaseApp",
                                                     "MediationManager", "PerformanceMonitor"}));
    } else {
        EXPECT_TRUE(s.managerSettings.managers().empty());
    }
}
}  // namespace

TEST_F(FrameworkTest, NewSettingsAndTheShippedFileHoldTheDefaults) {
    ExpectDefaults(ProjectSettings());
    // The fixture has pointed the root at a folder that does not exist. The root is saved so that
    // the shipped files are visible for this one load only.
    const std::string root = Engine::Resources::root();
    Engine::Resources::SetRoot(THAWLARK_SOURCE_CONTENT_DIR);
    auto shipped = ProjectSettings::Instance();
    // Restored before the ASSERT, because a failing ASSERT returns from the test body at once and
    // would skip this line.
    Engine::Resources::SetRoot(root);
    ASSERT_TRUE(shipped);
    ExpectDefaults(*shipped, true);
    EXPECT_EQ(h.log().Count(Engine::LogLevel::Warning), 0) << "every shipped field is known";
}

TEST_F(FrameworkTest, InstanceLoadsOnceAndRetriesWhileTheFileIsMissing) {
    // No override is set and the root holds no files, so a missing file gives a null result and
    // not an exception.
    EXPECT_FALSE(ProjectSettings::Instance());
    EXPECT_FALSE(ProjectSettings::Instance());
    Engine::Resources::SetOverride(ProjectSettings::kResourcePath, R"({"applicationName": "Thawlark"})");
    auto first = ProjectSettings::Instance();
    ASSERT_TRUE(first) << "a missing file is tried again on every call";
    // The text now differs from the loaded object, so a second read would show up as "Changed".
    Engine::Resources::SetOverride(ProjectSettings::kResourcePath, R"({"applicationName": "Changed"})");
    auto second = ProjectSettings::Instance();
    // Compares the addresses: both calls have to hand out the same object, not two equal ones.
    EXPECT_EQ(first.Get(), second.Get());
    EXPECT_EQ(second->applicationName, "Thawlark") << "loaded once";
}

TEST_F(FrameworkTest, FieldsAreReadFromTheirJsonMembers) {
    auto s = ProjectSettings::FromJson(R"({
        "currentSerializeVersion": 3, "applicationName": "Thawlark", "splashScene": "Splash",
        "startupScene": "Game", "enabledLog": false, "logIntervalSeconds": 12.5, "maxSdkRetryLimit": 9,
        "maxSdkBannerAdUnitIdAndroid": "banner-a", "maxSdkBannerAdUnitIdIOS": "banner-i",
        "ConsentTestDeviceHash": ["d1", "d2"],
        "managerSettings": {"_managers": ["SceneManager", null, "SoundManager"]}})",
                                       "test.json");
    EXPECT_EQ(s->CurrentSerializeVersion(), 3);
    EXPECT_EQ(s->applicationName, "Thawlark");
    EXPECT_EQ(s->startupScene, "Game");
    EXPECT_FALSE(s->enabledLog);
    EXPECT_EQ(s->logIntervalSeconds, 12.5f);
    EXPECT_EQ(s->maxSdkRetryLimit, 9);
    EXPECT_EQ(s->maxSdkFatalErrorLimit, 5) << "a missing member keeps its default";
    EXPECT_EQ(s->MaxSdkBannerAdUnitId(), "banner-a") << "the getters answer with the Android field";
    EXPECT_EQ(s->ConsentTestDeviceHash, (std::vector<std::string>{"d1", "d2"}));
    EXPECT_EQ(Keys(*s), (std::vector<std::string>{"SceneManager", "", "SoundManager"}));
}

TEST_F(FrameworkTest, AnUnusableFileNamesTheFileAndTheFieldButNeverAValue) {
    // Planted below in a field of the wrong type and in JSON that breaks off, so that both the
    // field errors and the syntax errors are searched for it.
    const std::string secret = "SECRET-dev-key-1234";
    struct Case {
        std::string json;
        std::string field;  // expected in the message; empty when the whole file is at fault
    };
    // The first eight cases break one field and the last three the whole file: an object that
    // breaks off, an array at the top level, and empty text. List elements are reported by index,
    // so the number 3 in second place is named 'ConsentTestDeviceHash[1]'.
    const Case cases[] = {
        {R"({"enabledLog": "yes"})", "enabledLog"},
        {R"({"maxSdkRetryLimit": 2.5})", "maxSdkRetryLimit"},
        {R"({"maxSdkRetryLimit": 99999999999})", "maxSdkRetryLimit"},
        {R"({"logIntervalSeconds": "30"})", "logIntervalSeconds"},
        {R"({"appsFlyerSdkKey": [")" + secret + R"("]})", "appsFlyerSdkKey"},
        {R"({"ConsentTestDeviceHash": ["ok", 3]})", "ConsentTestDeviceHash[1]"},
        {R"({"managerSettings": ["Alpha"]})", "managerSettings"},
        {R"({"managerSettings": {"_managers": [7]}})", "managerSettings._managers[0]"},
        {R"({"maxSdkKey": ")" + secret + R"(", )", ""},
        {"[1, 2]", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // The instance is not reset between rounds. That works only because a failed load leaves
        // nothing cached; a cached object would be returned in the next round without an error.
        Engine::Resources::SetOverride(ProjectSettings::kResourcePath, c.json);
        try {
            ProjectSettings::Instance();
            ADD_FAILURE() << "no error";
        } catch (const ProjectSettingsError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(ProjectSettings::kResourcePath), std::string::npos) << message;
            if (!c.field.empty()) {
                // The quotes are part of the search, so the whole path must match:
                // 'managerSettings' is not satisfied by a message about
                // 'managerSettings._managers[0]'.
                EXPECT_NE(message.find("'" + c.field + "'"), std::string::npos) << message;
            }
            EXPECT_EQ(message.find(secret), std::string::npos) << message;
        }
        EXPECT_THROW(ProjectSettings::Instance(), ProjectSettingsError) << "an unusable file is not cached";
    }
    // Looks at the log of all rounds together, since the harness is not replaced inside the loop.
    EXPECT_FALSE(h.log().Contains(secret));
}

TEST_F(FrameworkTest, UnknownFieldsAreIgnoredWithAWarning) {
    auto s = ProjectSettings::FromJson(R"({"startupScen": "Game", "managerSettings": {"managers": []}})",
                                       "x.json");
    EXPECT_EQ(s->startupScene, "");
    EXPECT_EQ(h.log().Count(Engine::LogLevel::Warning, "'startupScen'"), 1);
    // A nested unknown member is reported with its dotted path. The list is read from "_managers",
    // so the same word without the underscore counts as unknown.
    EXPECT_EQ(h.log().Count(Engine::LogLevel::Warning, "'managerSettings.managers'"), 1);
}

TEST_F(FrameworkTest, AddManagersAppendsOnlyIdentifiersNotYetListed) {
    auto s = ProjectSettings::CreateWithManagers({"A", "B"});
    const std::vector<std::string> more = {"B", "C", "C", "A", "D"};
    // Starting from A, B: B is skipped, the first C is appended, the second C is skipped because
    // it is listed by then, A is skipped and D is appended. The check must therefore see keys
    // added earlier in the same call.
    s->AddManagers(&more);
    EXPECT_EQ(Keys(*s), (std::vector<std::string>{"A", "B", "C", "D"}));
    // A null pointer and an empty list are both accepted and leave the four keys as they are.
    s->AddManagers(nullptr);
    const std::vector<std::string> none;
    s->AddManagers(&none);
    EXPECT_EQ(Keys(*s).size(), 4u);
    const std::vector<std::string> caseDiffers = {"a"};
    s->AddManagers(&caseDiffers);
    EXPECT_EQ(Keys(*s).back(), "a") << "ordinal comparison";
}

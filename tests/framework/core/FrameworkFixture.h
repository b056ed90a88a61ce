#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestManagers.h"
#include "engine/assets/AssetStore.h"
#include "engine/testing/Harness.h"
#include "framework/core/ProjectSettings.h"
#include "framework/platform/PlatformServices.h"
#include "framework/util/SaveStore.h"

// A fresh process for the framework: a headless world with the test manager templates, settings put
// in place as text, and the static facades back at their first-use state.
class FrameworkTest : public ::testing::Test {
  protected:
    FrameworkTest() { RegisterAllManagerTemplates(h.assets()); }
    void SetUp() override { Reset(); }
    void TearDown() override {
        Reset();
        Engine::Resources::SetRoot(THAWLARK_SOURCE_CONTENT_DIR);
    }

    // Built-in resources come only from overrides: the resource root is a folder that does not exist.
    static void Reset() {
        Engine::Resources::SetRoot("/nonexistent/thawlark-test-content");
        OrvaneKit::Fw::SaveStore::ResetForTesting();
        OrvaneKit::Fw::PlatformServices::UseBridge(nullptr);
        OrvaneKit::Fw::ProjectSettings::ResetInstance();
        Engine::Resources::ClearOverrides();
        ManagerJournal::lines.clear();
    }

    // Settings whose manager list is `managers` (JSON values: keys or null).
    static void UseManagers(const std::string& managersJson) {
        Engine::Resources::SetOverride(OrvaneKit::Fw::ProjectSettings::kResourcePath,
                                       R"({"managerSettings": {"_managers": )" + managersJson + "}}");
    }

    OrvaneKit::Fw::Context& CreateContext() {
        return h.CreateObject("Framework").AddComponent<OrvaneKit::Fw::Context>();
    }

    Engine::Testing::Harness h;
};

#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/testing/Harness.h"
#include "framework/util/SaveStore.h"

// A headless world with its own data folder and a save store closed before and after each test, as
// in a new process.
class SaveStoreTest : public ::testing::Test {
  protected:
    void SetUp() override { OrvaneKit::Fw::SaveStore::ResetForTesting(); }
    void TearDown() override { OrvaneKit::Fw::SaveStore::ResetForTesting(); }

    std::filesystem::path File() const { return h.dataPath() / OrvaneKit::Fw::SaveStore::FileName; }
    // The next run of the application on the same data folder.
    void Restart() {
        OrvaneKit::Fw::SaveStore::ResetForTesting();
        OrvaneKit::Fw::SaveStore::Initialize();
    }
    static std::string ReadBytes(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    static void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
    }

    Engine::Testing::Harness h;
};

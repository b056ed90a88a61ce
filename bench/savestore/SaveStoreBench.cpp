// Save store costs on the main thread: set + synchronous Save of 1,000 entries (goal: under 2 ms) and
// Initialize of that file (goal: under 1 ms), plus the parts they are made of. The data folder is a
// fresh temporary folder, or THAWLARK_BENCH_DATA_DIR when set (to measure another disk).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/testing/Harness.h"
#include "framework/util/SaveFile.h"
#include "framework/util/SaveStore.h"

using OrvaneKit::Fw::BigInteger;
using OrvaneKit::Fw::SaveFile;
using OrvaneKit::Fw::SaveStore;

namespace {

constexpr int kEntries = 1000;

std::vector<std::string> MakeKeys() {
    std::vector<std::string> keys;
    for (int i = 0; i < kEntries; ++i) keys.push_back("Progress.Entry." + std::to_string(i));
    return keys;
}

// Five kinds in turn, as a game's progress would hold them.
void SetAll(const std::vector<std::string>& keys, int round) {
    for (int i = 0; i < kEntries; ++i) {
        const auto& key = keys[static_cast<std::size_t>(i)];
        switch (i % 5) {
            case 0:
                SaveStore::SetInt(key, i + round);
                break;
            case 1:
                SaveStore::SetFloat(key, 0.5f * static_cast<float>(i + round));
                break;
            case 2:
                SaveStore::SetBool(key, (i + round) % 2 == 0);
                break;
            case 3:
                SaveStore::SetString(key, "stage-" + std::to_string(i + round) + "-cleared");
                break;
            default:
                SaveStore::SetBigInteger(key, BigInteger(1000000000000LL * (i + round)));
                break;
        }
    }
}

// A world whose data folder is the benchmark's folder; the store opened on it.
struct Fixture {
    Engine::Testing::Harness h;
    std::vector<std::string> keys = MakeKeys();
    Fixture() {
        if (const char* dir = std::getenv("THAWLARK_BENCH_DATA_DIR"); dir && *dir) {
            std::filesystem::create_directories(dir);
            h.world().SetPersistentDataPath(dir);
        }
        SaveStore::ResetForTesting();
        SaveStore::Initialize();
    }
    ~Fixture() {
        std::error_code ec;
        std::filesystem::remove(SaveStore::FilePath(), ec);
        SaveStore::ResetForTesting();
    }
};

void BM_SetAndSave1000(benchmark::State& state) {
    Fixture f;
    int round = 0;
    for (auto _ : state) {
        SetAll(f.keys, ++round);
        if (!SaveStore::Save()) state.SkipWithError("Save failed");
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(SaveStore::FilePath()));
}
BENCHMARK(BM_SetAndSave1000)->Unit(benchmark::kMillisecond);

void BM_Initialize1000(benchmark::State& state) {
    Fixture f;
    SetAll(f.keys, 1);
    SaveStore::Save();
    for (auto _ : state) {
        SaveStore::Initialize();
        benchmark::DoNotOptimize(SaveStore::HasKey(f.keys.back()));
    }
    if (SaveStore::GetInt(f.keys[0]) != 1) state.SkipWithError("the file did not load");
}
BENCHMARK(BM_Initialize1000)->Unit(benchmark::kMillisecond);

// What a focus loss costs the main thread: the snapshot only (the write runs on the worker).
void BM_BackgroundSaveMainThread1000(benchmark::State& state) {
    Fixture f;
    SetAll(f.keys, 1);
    for (auto _ : state) {
        SaveStore::SetInt(f.keys[0], state.iterations() > 0 ? 2 : 1);
        SaveStore::SaveInBackground();
    }
    SaveStore::WaitForBackgroundWrites();
}
BENCHMARK(BM_BackgroundSaveMainThread1000)->Unit(benchmark::kMicrosecond);

void BM_Set1000(benchmark::State& state) {
    Fixture f;
    int round = 0;
    for (auto _ : state) SetAll(f.keys, ++round);
}
BENCHMARK(BM_Set1000)->Unit(benchmark::kMicrosecond);

void BM_Decode1000(benchmark::State& state) {
    Fixture f;
    SetAll(f.keys, 1);
    SaveStore::Save();
    bool exists = false;
    const std::string bytes = SaveFile::Read(SaveStore::FilePath(), exists);
    for (auto _ : state) benchmark::DoNotOptimize(SaveFile::Decode(bytes));
}
BENCHMARK(BM_Decode1000)->Unit(benchmark::kMicrosecond);

}  // namespace

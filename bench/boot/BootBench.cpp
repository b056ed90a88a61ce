// Boot-road figures: the headless cold start to the first frame of the startup scene (in process, and
// as a whole thawlark process), and the cost of one SendEvent to all three analytics stand-ins.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "content/Catalogue.h"
#include "content/StartupPlaceholder.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/testing/Harness.h"
#include "framework/core/Context.h"
#include "framework/core/ProjectSettings.h"
#include "framework/platform/PlatformServices.h"
#include "framework/services/MediationManager.h"
#include "framework/util/SaveStore.h"
#include "sdk/analytics/AttributionKit.h"
#include "sdk/analytics/GameAnalyticsKit.h"
#include "sdk/analytics/MobileAnalyticsKit.h"

extern char** environ;

namespace {
using Clock = std::chrono::steady_clock;
namespace Fw = OrvaneKit::Fw;
namespace Sa = Sdk::Analytics;

// Puts back the state that outlives a World (save store, platform bridge, project settings, the
// three analytics kits). Without it, a second run in this process would start from what the first
// one left behind. A new process-wide singleton that takes part in booting needs its reset here
// too.
void ResetProcess() {
    Fw::SaveStore::ResetForTesting();
    Fw::PlatformServices::UseBridge(nullptr);
    Fw::ProjectSettings::ResetInstance();
    Sa::AttributionKit::ResetForTesting();
    Sa::MobileAnalyticsKit::ResetForTesting();
    Sa::GameAnalyticsKit::ResetForTesting();
}

struct Figures {
    double min, median, max;
};
// Takes the vector by value, so sorting leaves the caller's samples in their order. It needs at
// least one sample. With an even count the median is the upper of the two middle values: for 30
// runs it is v[15], the 16th smallest.
Figures Summarise(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return {v.front(), v[v.size() / 2], v.back()};
}

// World creation to the end of the frame in which the startup scene ran its first Update.
double ColdStartMs(const std::filesystem::path& data, std::int64_t& frames) {
    // Done before the clock starts, so clearing up after the previous run is not counted.
    ResetProcess();
    const auto started = Clock::now();
    Engine::Settings settings;
    settings.headless = true;
    Engine::World world(settings);
    world.SetPersistentDataPath(data.string());
    Thawlark::Content::RegisterCatalogue(world.assets());
    Thawlark::Content::BuildFirstScene(world);
    Thawlark::Content::StartupPlaceholder* placeholder = nullptr;
    // The loop counter is the caller's variable: on a break it holds the number of the frame in
    // which the placeholder first updated, counting from 1. If that never happens within 120
    // frames it is left at 121.
    for (frames = 1; frames <= 120; ++frames) {
        world.RunFrame(1.0f / 60.0f);
        // The startup scene may take some frames to appear, so the search is repeated until it
        // succeeds and the pointer is then kept.
        if (!placeholder) placeholder = world.FindObjectOfType<Thawlark::Content::StartupPlaceholder>();
        if (placeholder && placeholder->updates() > 0) break;
    }
    // Read while the world is still alive, so its destruction is not part of the figure.
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
    if (!placeholder || placeholder->updates() == 0) std::fprintf(stderr, "the startup scene never ran\n");
    return ms;
}

#ifdef THAWLARK_EXECUTABLE
// The whole process: start, run `frames` headless frames, quit.
double ProcessMs(const std::filesystem::path& data, std::int64_t frames) {
    // The argument list holds bare pointers into these two strings, so they have to be named
    // variables that live until the spawn is done.
    std::string framesText = std::to_string(frames), dataText = data.string();
    std::vector<char*> argv{const_cast<char*>(THAWLARK_EXECUTABLE),
                            const_cast<char*>("--headless"),
                            const_cast<char*>("--frames"),
                            framesText.data(),
                            const_cast<char*>("--data-dir"),
                            dataText.data(),
                            const_cast<char*>("--log-level"),
                            const_cast<char*>("error"),
                            nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Sends the child's stdout to /dev/null, so its closing summary does not mix with the figures
    // printed here. Its stderr stays visible.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const auto started = Clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) return -1.0;
    int status = 0;
    // Waits for the child to exit, so the time includes its shutdown, unlike the in-process
    // figure.
    waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&actions);
    return std::chrono::duration<double, std::milli>(Clock::now() - started).count();
}
#endif

// Average cost of one call in nanoseconds. The first 1000 calls are not timed, so one-off costs of
// the first events stay out of the average. The Context instance is dereferenced at once, so the
// framework has to be up before this is called.
double SendEventNs(const Fw::EventData& data, int calls) {
    Fw::MediationManager& mediation = *Fw::Context::instance()->MediationManager();
    for (int i = 0; i < 1000; ++i) mediation.SendEvent("bench_event", data, Fw::AnalyticsTarget::All);
    const auto started = Clock::now();
    for (int i = 0; i < calls; ++i) mediation.SendEvent("bench_event", data, Fw::AnalyticsTarget::All);
    return std::chrono::duration<double, std::nano>(Clock::now() - started).count() / calls;
}
}  // namespace

int main() {
    Engine::Log::SetLevel(Engine::LogLevel::Error);
    Engine::Resources::SetRoot(THAWLARK_SOURCE_CONTENT_DIR);
    // The process id in the name keeps two benchmark runs at the same time from sharing a folder.
    const auto data =
        std::filesystem::temp_directory_path() / ("thawlark-bench-boot-" + std::to_string(getpid()));
    std::filesystem::create_directories(data);

    std::vector<double> inProcess;
    std::int64_t frames = 0;
    // All 30 runs use the same data folder, and each overwrites frames, so afterwards it holds the
    // count of the last run.
    for (int run = 0; run < 30; ++run) inProcess.push_back(ColdStartMs(data, frames));
    const Figures cold = Summarise(inProcess);
    std::printf(
        "cold start to the startup scene's first frame (in process, %lld frames): min %.3f ms, median "
        "%.3f ms, max %.3f ms (goal < 100 ms)\n",
        static_cast<long long>(frames), cold.min, cold.median, cold.max);
#ifdef THAWLARK_EXECUTABLE
    std::vector<double> processes;
    // Passes on the frame count found in process, so both figures cover the same number of frames
    // and differ by process start, command line, host and shutdown.
    for (int run = 0; run < 10; ++run) processes.push_back(ProcessMs(data, frames));
    const Figures whole = Summarise(processes);
    std::printf(
        "thawlark --headless --frames %lld, whole process (start, boot, frames, quit): min %.3f ms, "
        "median %.3f ms, max %.3f ms (goal < 100 ms)\n",
        static_cast<long long>(frames), whole.min, whole.median, whole.max);
#endif

    // SendEvent: a booted framework, the stand-ins recording to memory only.
    ResetProcess();
    // Created only after the reset above, which clears what the last cold start left in this
    // process.
    Engine::Testing::Harness h;
    Thawlark::Content::RegisterCatalogue(h.assets());
    Thawlark::Content::BuildFirstScene(h.world());
    Sa::MobileAnalyticsKit::WaitForChecks();
    h.Step(3);
    for (Sa::CallRecorder* recorder : {&Sa::AttributionKit::recorder(), &Sa::MobileAnalyticsKit::recorder(),
                                       &Sa::GameAnalyticsKit::recorder()}) {
        // Each figure makes 201,000 calls, warm-up included. Writing them to a file would measure
        // the disk rather than the call, and the limit is there so that recording does not grow
        // with the number of calls.
        recorder->SetFileOutput(false);
        recorder->SetMemoryLimit(1024);
    }
    const Fw::EventData small{{"stage", "3"}, {"result", "clear"}, {"seconds", "41.5"}};
    Fw::EventData periodic;
    for (const char* key : {"fps", "cpu_frame_ms", "gpu_frame_ms", "average_frame_ms", "used_memory_mb",
                            "unused_memory_mb", "game_time", "session_start", "since_resume"})
        periodic.Set(key, "12.345678");
    std::printf(
        "SendEvent to all three stand-ins (memory only), 3 parameters: %.0f ns per call (goal < 5000 ns)\n",
        SendEventNs(small, 200000));
    std::printf(
        "SendEvent to all three stand-ins (memory only), 9 parameters: %.0f ns per call (goal < 5000 ns)\n",
        SendEventNs(periodic, 200000));
    std::filesystem::remove_all(data);
    return 0;
}

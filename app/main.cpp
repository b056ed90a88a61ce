// The thawlark executable: parses the command line, builds the world from the content catalogue,
// opens the first scene and runs the frame loop (in a window, or headless for a fixed number of frames).
#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/Catalogue.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/host/Host.h"
#include "engine/input/InputSystem.h"
#include "engine/loop/Application.h"

int main(int argc, char** argv) {
    CLI::App cli{"Thawlark: melt the snow, trade it for money, keep warm."};
    bool headless = false;
    // -1 stands for "--frames not given". The option's check rejects negative numbers, so a user
    // cannot enter it by hand.
    std::int64_t frames = -1;
    std::string dataDir;
    std::string logLevel = "info";
    cli.add_flag("--headless", headless, "Run without a window (plays and reports)");
    cli.add_option("--frames", frames, "Stop after N frames (headless runs default to 600)")->check(CLI::NonNegativeNumber);
    cli.add_option("--data-dir", dataDir, "Folder for the save file and records (default: $XDG_DATA_HOME/thawlark)");
    std::string windowSize = "540x960";
    std::string screenshot;
    std::int64_t screenshotFrame = 1;
    cli.add_option("--window", windowSize, "Window size WxH (default 540x960, portrait)");
    cli.add_option("--screenshot", screenshot, "Render frame N (see --screenshot-frame) to this PNG file, then quit");
    cli.add_option("--screenshot-frame", screenshotFrame, "Frame to capture with --screenshot (default 1)")
        ->check(CLI::PositiveNumber);
    cli.add_option("--log-level", logLevel, "debug, info, warning or error")
        ->check(CLI::IsMember({"debug", "info", "warning", "warn", "error"}));
    // On a bad option, and also for --help, this macro prints its text and returns from main, so
    // nothing below runs and no world is built.
    CLI11_PARSE(cli, argc, argv);

    try {
        Engine::Log::SetLevel(Engine::Log::ParseLevel(logLevel));
        // Taken before the world exists, so the wall time printed at the end covers set-up as well
        // as the frames.
        const auto started = std::chrono::steady_clock::now();

        Engine::Settings settings;
        settings.headless = headless;
        Engine::World world(settings);

        Engine::HostOptions hostOptions;
        hostOptions.headless = headless;
        hostOptions.dataDir = dataDir;  // empty: the XDG default; the host creates the folder
        // The size is written straight into the host options, so this has to come before
        // Host::Create reads them. A malformed value ends in the catch block below, with exit code
        // 1.
        if (!Engine::Host::ParseWindowSize(windowSize, hostOptions.width, hostOptions.height))
            throw std::runtime_error("--window expects WxH (for example 540x960), not '" + windowSize + "'");
        hostOptions.screenshotPath = screenshot;
        hostOptions.screenshotFrame = screenshotFrame;
        Engine::Host& host = Engine::Host::Create(world, hostOptions);
        auto& input = world.GetOrAddSystem<Engine::InputSystem>();
        // The sink keeps a reference to the input system, so it must not be called once that
        // system is gone.
        host.SetRawInputSink([&input](const Engine::RawInputEvent& e) { input.Feed(e); });
        Thawlark::Content::RegisterCatalogue(world.assets());
        Thawlark::Content::BuildFirstScene(world);

        Engine::Application app(world);
        Engine::Application::Options options;
        // Headless runs advance by a fixed 1/60 s, whatever the real speed: the default 600 frames
        // stand for 10 s at normal time scale. An explicit --frames 0 is kept as 0, because only a
        // negative value selects the default. With a window, the -1 is handed on unchanged.
        if (headless) {
            options.fixedFrameTime = 1.0 / 60.0;
            options.maxFrames = frames >= 0 ? frames : 600;
        } else {
            options.maxFrames = frames;
        }
        const std::int64_t ran = app.Run(options);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::printf("thawlark: %lld frames, %.2f s game time, %d scenes, active scene '%s', %.3f s wall\n",
                    static_cast<long long>(ran), world.time().timeAsDouble(), world.sceneCount(),
                    world.activeScene().name().c_str(), seconds);
        return 0;
    } catch (const std::exception& e) {
        // Errors go to stderr, apart from the summary line on stdout, and the exit code tells a
        // calling script that the run failed.
        std::fprintf(stderr, "thawlark: %s\n", e.what());
        return 1;
    }
}

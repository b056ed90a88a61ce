#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/RawInput.h"
#include "engine/loop/Screen.h"
#include "engine/loop/System.h"

namespace Engine {

class World;

struct HostOptions {
    bool headless = true;           // no window (unless a screenshot needs one, see below)
    int width = 540, height = 960;  // window size (portrait by default), or the headless screen
    std::string title = "Thawlark";
    bool resizable = true;
    bool hidden = false;                // create the window without showing it (tests, off-screen runs)
    std::string dataDir;                // persistent data folder; empty: the XDG default
    float dpi = 0.0f;                   // 0: the display's (96 headless)
    std::optional<PixelRect> safeArea;  // default: the whole screen
    // Renders frame `screenshotFrame` to this PNG file (a hidden GL window is made when headless).
    std::string screenshotPath;
    std::int64_t screenshotFrame = 1;
    bool quitAfterScreenshot = true;
    bool handleSignals = true;  // SIGINT and SIGTERM ask the world to quit
};

// The desktop host of one world: an SDL2 window with an OpenGL 3.3 core context (or nothing when
// headless), the window's focus, minimise and close mapped to the world's focus, pause and quit
// notifications, SIGINT/SIGTERM mapped to a clean quit, the screen's size, DPI and safe area, the
// persistent data folder, OpenURL, and translation of mouse, touch, keyboard and game-controller
// events into RawInputEvents for the input layer's sink. Runs its event pump at phase 2 (PollEvents,
// before input). Create it with Host::Create.
class Host final : public System {
  public:
    enum class WindowEvent { FocusGained, FocusLost, Minimized, Restored, CloseRequested };

    // Adds the host to the world, opens the window (unless headless) and installs the gl back-end in the
    // world's RenderSystem. Throws std::runtime_error (naming what failed) when a window or GL 3.3
    // context cannot be made, or the data folder cannot be created.
    static Host& Create(World& world, HostOptions options = {});
    static Host* Find(World& world);

    explicit Host(HostOptions options);
    ~Host() override;

    int order() const override { return -100; }
    void PollEvents(World& world) override;
    void OnWorldDestroy(World& world) override;

    const HostOptions& options() const { return options_; }
    bool headless() const { return !window_; }
    bool hasGl() const { return glReady_; }

    // ---- lifecycle (window events arrive here from SDL; tests call it directly) ----
    void HandleWindowEvent(WindowEvent event);
    // ---- raw input: every translated event goes to the sink (the input layer registers one) ----
    using RawInputSink = std::function<void(const RawInputEvent&)>;
    void SetRawInputSink(RawInputSink sink) { sink_ = std::move(sink); }
    void EmitRawInput(const RawInputEvent& event);

    // ---- screen ----
    void SetScreenSize(int width, int height);  // headless; a window follows its own size
    void SetSafeArea(std::optional<PixelRect> area);
    void SetDpi(float dpi);

    // ---- URLs: only http and https; opened with xdg-open started without a shell, or recorded when
    // headless. False (and a warning naming the URL) for anything else. ----
    bool OpenURL(const std::string& url);
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }
    static bool IsOpenableUrl(const std::string& url);

    // ---- helpers ----
    // $XDG_DATA_HOME/thawlark when XDG_DATA_HOME is an absolute path, else ~/.local/share/thawlark.
    static std::string DefaultDataPath();
    // "540x960" -> (540, 960); false for anything else (sizes 1..16384).
    static bool ParseWindowSize(const std::string& text, int& width, int& height);
    // Keeps SDL's video system (and so the display connection and GL driver) open until the process ends,
    // for test runs that open and close many windows. False when no display can be opened.
    static bool KeepVideoOpen();
    // True once SIGINT or SIGTERM arrived (process-wide).
    static bool signalReceived();

  private:
    void OpenWindow();
    void ApplyScreen();
    void UpdateSwapInterval();
    void PumpSdl();
    void ReapOpeners();

    struct Sdl;
    HostOptions options_;
    World* world_ = nullptr;
    std::unique_ptr<Sdl> sdl_;
    void* window_ = nullptr;
    bool glReady_ = false;
    int swapInterval_ = -2;
    RawInputSink sink_;
    std::vector<std::string> openedUrls_;
    int screenW_ = 0, screenH_ = 0;
    std::vector<int> openers_;  // xdg-open processes not yet reaped
};

}  // namespace Engine

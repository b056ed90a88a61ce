/*
 * Ties a world to SDL and to the process's signals. Create adds the host as a system, prepares the
 * data folder, starts SDL, opens a window when one is needed and passes the size, DPI and safe
 * area to the world's Screen. In each frame PollEvents turns a pending signal into a quit request,
 * updates vsync and drains the SDL queue: window events go through HandleWindowEvent or
 * ApplyScreen, and the others are translated by SdlInput and sent to the sink. Shutdown takes two
 * steps, since the GL back-end must go in OnWorldDestroy before the destructor deletes the context
 * and the window.
 */
#include "engine/host/Host.h"

#include <SDL.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/host/SdlInput.h"
#include "engine/render/GlBackend.h"
#include "engine/render/RenderSystem.h"

namespace Engine {

namespace {

// The latest signal not yet handled, or 0. The handler does nothing but store it, as very little
// else is allowed inside a signal handler; PollEvents does the real work on the main loop. It is
// shared by the whole process, so the first host to poll takes it.
std::atomic<int> g_signal{0};
extern "C" void OnQuitSignal(int sig) {
    g_signal.store(sig);
}

// Swaps in the quit handlers and remembers the previous ones. The installed flag stops a second
// Install from saving our own handler as the old one, which Restore would then put back.
struct SignalGuard {
    struct sigaction oldInt {
    }, oldTerm{};
    bool installed = false;
    void Install() {
        if (installed) return;
        struct sigaction sa {};
        sa.sa_handler = OnQuitSignal;
        sigemptyset(&sa.sa_mask);
        sigaction(SIGINT, &sa, &oldInt);
        sigaction(SIGTERM, &sa, &oldTerm);
        installed = true;
    }
    void Restore() {
        if (!installed) return;
        sigaction(SIGINT, &oldInt, nullptr);
        sigaction(SIGTERM, &oldTerm, nullptr);
        installed = false;
    }
};

}  // namespace

// Keeps the SDL types out of Host.h. The subsystems mask records what was started, so the
// destructor quits exactly that.
struct Host::Sdl {
    bool initialised = false;
    Uint32 subsystems = 0;
    SDL_GLContext context = nullptr;
    SdlInput input;
    SignalGuard signals;
};

bool Host::KeepVideoOpen() {
    // Runs once per process and remembers a failure too: later calls return false without trying
    // again.
    static const bool open = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;  // never quit: SDL counts the users
    return open;
}

bool Host::signalReceived() {
    return g_signal.load() != 0;
}

Host& Host::Create(World& world, HostOptions options) {
    // Without this check GetOrAddSystem would hand back the existing host and ignore the new
    // options.
    if (world.GetSystem<Host>()) throw std::logic_error("The world already has a host");
    Host& host = world.GetOrAddSystem<Host>(std::move(options));
    host.world_ = &world;
    // The parameter has been moved from, so everything below reads the host's stored options.
    const HostOptions& o = host.options_;

    world.SetPersistentDataPath(o.dataDir.empty() ? DefaultDataPath() : o.dataDir);
    std::error_code ec;
    // A folder that already exists is not an error here and leaves ec clear.
    std::filesystem::create_directories(world.persistentDataPath(), ec);
    if (ec)
        throw std::runtime_error("Cannot create the data folder '" + world.persistentDataPath() +
                                 "': " + ec.message());

    if (o.handleSignals) host.sdl_->signals.Install();
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // SIGINT/SIGTERM are ours
    // A screenshot needs a GL context, so it forces a window even when headless.
    const bool needWindow = !o.headless || !o.screenshotPath.empty();
    Uint32 systems = SDL_INIT_EVENTS | (needWindow ? SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER : 0);
    if (SDL_InitSubSystem(systems) == 0) {
        host.sdl_->initialised = true;
        host.sdl_->subsystems = systems;
    } else if (needWindow) {
        throw std::runtime_error(std::string("SDL could not start its video system: ") + SDL_GetError());
    } else {
        // Without a window this failure is tolerated: initialised stays false and PollEvents skips
        // the SDL queue, while signals still work.
        Log::Debug(std::string("Headless host without an SDL event queue: ") + SDL_GetError());
    }

    // Starting values that stay in force when headless. With a window, ApplyScreen replaces them
    // with the drawable size.
    host.screenW_ = o.width, host.screenH_ = o.height;
    if (needWindow) host.OpenWindow();
    if (needWindow) world.SetRendering(true);  // a window draws even in a world set up as headless
    host.ApplyScreen();

    if (!o.screenshotPath.empty()) {
        RenderSystem& rs = RenderSystem::Of(world);
        world.SetRendering(true);
        rs.RequestScreenshot(o.screenshotPath, o.screenshotFrame);
        const bool quit = o.quitAfterScreenshot;
        rs.onScreenshot = [&world, quit](bool ok, const std::string& path) {
            if (ok) Log::Info("Screenshot written to '" + path + "'");
            // Also quits when the screenshot failed, so an unattended run still ends.
            if (quit) world.RequestQuit();
        };
    }
    return host;
}

Host* Host::Find(World& world) {
    return world.GetSystem<Host>();
}

Host::Host(HostOptions options) : options_(std::move(options)), sdl_(std::make_unique<Sdl>()) {}

Host::~Host() {
    // The world's systems may already be gone here: the gl back-end was dropped in OnWorldDestroy,
    // while the context was still current.
    if (sdl_->context) SDL_GL_DeleteContext(sdl_->context);
    // The context goes before its window, and the controllers are closed before their subsystem
    // quits. The old signal handlers come back last.
    if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
    sdl_->input.CloseControllers();
    if (sdl_->initialised) SDL_QuitSubSystem(sdl_->subsystems);
    sdl_->signals.Restore();
}

void Host::OnWorldDestroy(World& world) {
    if (sdl_->context)
        if (auto* rs = world.GetSystem<RenderSystem>()) rs->SetBackend(nullptr);
}

void Host::OpenWindow() {
    // SDL applies these attributes when it creates the window and context, so they must be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options_.resizable) flags |= SDL_WINDOW_RESIZABLE;
    // A headless run that only needs pixels (a screenshot) gets a window that is never shown.
    flags |= (options_.hidden || options_.headless) ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    SDL_Window* w = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     options_.width, options_.height, flags);
    if (!w) throw std::runtime_error(std::string("Cannot open a window: ") + SDL_GetError());
    // Stored before the next step can throw, so the destructor still destroys the window if no
    // context can be made.
    window_ = w;
    sdl_->context = SDL_GL_CreateContext(w);
    if (!sdl_->context)
        throw std::runtime_error(std::string("Cannot create an OpenGL 3.3 core context: ") + SDL_GetError());
    // The swap interval applies to the current context, so this comes before UpdateSwapInterval.
    SDL_GL_MakeCurrent(w, sdl_->context);
    UpdateSwapInterval();
    // A window that is never shown gets nothing presented: its frames live in the off-screen target.
    const bool shown = !(options_.hidden || options_.headless);
    std::function<void()> swap;
    if (shown) swap = [w] { SDL_GL_SwapWindow(w); };
    // The swap function holds the raw window pointer, so the back-end must not be used once the
    // window is destroyed.
    RenderSystem::Of(*world_).SetBackend(std::make_unique<GlBackend>(std::move(swap)));
    glReady_ = true;
    if (!options_.headless) SDL_RaiseWindow(w);
}

void Host::UpdateSwapInterval() {
    if (!sdl_->context || !world_) return;
    // A target frame rate paces frames itself, so vsync is off; otherwise frames follow the display.
    int wanted = world_->time().targetFrameRate() > 0 || options_.headless ? 0 : 1;
    // PollEvents calls this each frame, so the cached value avoids needless driver calls. It
    // starts at -2, which matches neither 0 nor 1, so the first call with a context gets through.
    if (wanted == swapInterval_) return;
    SDL_GL_SetSwapInterval(wanted);
    swapInterval_ = wanted;
}

void Host::ApplyScreen() {
    Screen& screen = world_->screen();
    float dpi = options_.dpi;
    if (window_) {
        auto* w = static_cast<SDL_Window*>(window_);
        int ww = 0, wh = 0, pw = 0, ph = 0;
        SDL_GetWindowSize(w, &ww, &wh);
        SDL_GL_GetDrawableSize(w, &pw, &ph);
        screenW_ = pw, screenH_ = ph;
        // Input gets both sizes because SDL reports mouse positions in window units, while the
        // Screen is in pixels. On a high-DPI display a 540x960 window may have a 1080x1920
        // drawable.
        sdl_->input.SetSizes(ww, wh, pw, ph);
        // A DPI above 0 in the options wins, then the display's own value, then 96.
        if (dpi <= 0.0f) {
            float ddpi = 0.0f;
            if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(w), &ddpi, nullptr, nullptr) == 0 && ddpi > 0.0f)
                dpi = ddpi;
        }
    } else {
        sdl_->input.SetSizes(screenW_, screenH_, screenW_, screenH_);
    }
    if (screen.width() != screenW_ || screen.height() != screenH_) screen.SetSize(screenW_, screenH_);
    screen.SetDpi(dpi > 0.0f ? dpi : 96.0f);
    if (options_.safeArea) {
        // Kept inside the screen whatever size the window takes.
        PixelRect a = *options_.safeArea;
        // The position is clamped first, so the upper limits for width and height can't be
        // negative. On a 540 wide screen, x = 500 and width = 100 become x = 500 and width = 40.
        a.x = std::clamp(a.x, 0.0f, static_cast<float>(screenW_));
        a.y = std::clamp(a.y, 0.0f, static_cast<float>(screenH_));
        a.width = std::clamp(a.width, 0.0f, screenW_ - a.x);
        a.height = std::clamp(a.height, 0.0f, screenH_ - a.y);
        screen.SetSafeArea(a);
    }
}

void Host::SetScreenSize(int width, int height) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("Screen size must be above 0");
    if (window_) {
        SDL_SetWindowSize(static_cast<SDL_Window*>(window_), width, height);
    } else {
        screenW_ = width, screenH_ = height;
    }
    // With a window this reads back the size SDL reports, not the one asked for. If the change
    // lands later, the size event calls ApplyScreen again.
    if (world_) ApplyScreen();
}

void Host::SetSafeArea(std::optional<PixelRect> area) {
    options_.safeArea = area;
    if (!world_) return;
    // ApplyScreen sets no safe area when the option is empty and skips SetSize when the size is
    // unchanged, so clearing the area needs this explicit call.
    if (!area) world_->screen().SetSize(world_->screen().width(), world_->screen().height());
    ApplyScreen();
}

void Host::SetDpi(float dpi) {
    options_.dpi = dpi;
    if (world_) ApplyScreen();
}

void Host::EmitRawInput(const RawInputEvent& event) {
    // Events are dropped while no sink is set. Dispatch catches what the sink throws, so one bad
    // event doesn't stop the rest of the queue.
    if (sink_) World::Dispatch("raw input", nullptr, [&] { sink_(event); });
}

// Checks the world's current state first, so repeated events notify once: a focus loss followed by
// a minimise sends one focus loss and then one pause. Restoring only ends the pause; focus returns
// with its own event.
void Host::HandleWindowEvent(WindowEvent event) {
    if (!world_) return;
    World& w = *world_;
    switch (event) {
        case WindowEvent::FocusGained:
            if (!w.hasFocus()) w.NotifyFocus(true);
            break;
        case WindowEvent::FocusLost:
            // Held input is cancelled before components hear that focus is lost.
            sdl_->input.CancelAll([this](const RawInputEvent& e) { EmitRawInput(e); });
            if (w.hasFocus()) w.NotifyFocus(false);
            break;
        case WindowEvent::Minimized:
            // A minimised application has lost focus first, then pauses.
            sdl_->input.CancelAll([this](const RawInputEvent& e) { EmitRawInput(e); });
            if (w.hasFocus()) w.NotifyFocus(false);
            if (!w.isPaused()) w.NotifyPause(true);
            break;
        case WindowEvent::Restored:
            if (w.isPaused()) w.NotifyPause(false);
            break;
        case WindowEvent::CloseRequested:
            w.RequestQuit();
            break;
    }
}

void Host::PollEvents(World& world) {
    world_ = &world;
    // Reads and clears in one step, so a signal arriving at this moment is either taken now or
    // kept for the next frame. Several signals between two polls count as one.
    if (int sig = g_signal.exchange(0)) {
        Log::Info(std::string("Quit requested by ") + (sig == SIGINT ? "SIGINT" : "SIGTERM"));
        world.RequestQuit();
    }
    UpdateSwapInterval();
    if (!openers_.empty()) ReapOpeners();
    if (sdl_->initialised) PumpSdl();
}

void Host::PumpSdl() {
    auto emit = [this](const RawInputEvent& e) { EmitRawInput(e); };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // SDL can send both this and a window close event for one click. That is harmless, as
        // RequestQuit only sets a flag.
        if (e.type == SDL_QUIT) {
            HandleWindowEvent(WindowEvent::CloseRequested);
            continue;
        }
        if (e.type == SDL_WINDOWEVENT) {
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    HandleWindowEvent(WindowEvent::FocusGained);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    HandleWindowEvent(WindowEvent::FocusLost);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    HandleWindowEvent(WindowEvent::Minimized);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    HandleWindowEvent(WindowEvent::Restored);
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    HandleWindowEvent(WindowEvent::CloseRequested);
                    break;
                // Sent for resizes by the user and by SDL_SetWindowSize alike, so both end up in
                // ApplyScreen.
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    ApplyScreen();
                    break;
                default:
                    break;
            }
            continue;
        }
        sdl_->input.Translate(e, emit);
    }
}

}  // namespace Engine

/*
 * Runs a headless host against a test world and checks what reaches the game side: component
 * callbacks, quit requests, screen metrics, opened addresses and raw input. The fixture gives each
 * test its own harness and host, a sink that collects raw input events and a component that logs
 * its callbacks, so a test drives the host and then compares those two lists. Window events are
 * passed straight to the host and checked without a step, while signals and SDL events are checked
 * after the harness has stepped. Path and window size parsing are static functions and need no
 * fixture.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/host/Host.h"
#include "engine/host/HostEvents.h"
#include "engine/testing/Harness.h"

using namespace Engine;

namespace {

// The log is static because AddComponent builds the object without arguments, so the fixture can't
// hand it a vector. All instances share the one log, and each callback dereferences it without a
// null check.
struct Recorder : Component {
    static std::vector<std::string>* log;
    void OnApplicationFocus(bool f) override { log->push_back(f ? "focus" : "blur"); }
    void OnApplicationPause(bool p) override { log->push_back(p ? "pause" : "resume"); }
    void OnApplicationQuit() override { log->push_back("quit"); }
};
std::vector<std::string>* Recorder::log = nullptr;

struct HeadlessHost : ::testing::Test {
    Testing::Harness h;
    Host* host = nullptr;
    std::vector<std::string> calls;
    std::vector<RawInputEvent> input;
    void SetUp() override {
        // Must come before the component is added, since a callback that arrived while the pointer
        // is null would crash.
        Recorder::log = &calls;
        HostOptions o;
        o.dataDir = h.dataPath().string();
        host = &Host::Create(h.world(), o);
        host->SetRawInputSink([this](const RawInputEvent& e) { input.push_back(e); });
        h.CreateObject("rec").AddComponent<Recorder>();
    }
};

}  // namespace

TEST_F(HeadlessHost, WindowLifecycleReachesComponentsInOrder) {
    using W = Host::WindowEvent;
    host->HandleWindowEvent(W::FocusLost);
    host->HandleWindowEvent(W::FocusLost);  // repeats change nothing
    host->HandleWindowEvent(W::FocusGained);
    // Minimizing a focused window yields two entries, "blur" and then "pause". Restoring yields
    // only "resume", and focus returns with its own event, which is why FocusGained follows
    // separately.
    host->HandleWindowEvent(W::Minimized);
    host->HandleWindowEvent(W::Restored);
    host->HandleWindowEvent(W::FocusGained);
    EXPECT_EQ(calls, (std::vector<std::string>{"blur", "focus", "blur", "pause", "resume", "focus"}));
    EXPECT_FALSE(h.world().quitRequested());
    // Closing the window only sets the quit request. The component hears of it when NotifyQuit is
    // called, which the test does itself here.
    host->HandleWindowEvent(W::CloseRequested);
    EXPECT_TRUE(h.world().quitRequested());
    h.world().NotifyQuit();
    EXPECT_EQ(calls.back(), "quit");
}

TEST_F(HeadlessHost, AWorldHasOneHost) {
    EXPECT_EQ(Host::Find(h.world()), host);
    // SetUp has already attached a host to this world, so a second Create has to throw instead of
    // replacing it.
    EXPECT_THROW(Host::Create(h.world()), std::logic_error);
    EXPECT_TRUE(host->headless());
    EXPECT_FALSE(host->hasGl());
}

TEST_F(HeadlessHost, TerminationSignalsQuitCleanlyAtTheNextPoll) {
    for (int sig : {SIGTERM, SIGINT}) {
        // Each signal gets its own world, because a quit request left by SIGTERM would make the
        // check for SIGINT meaningless.
        Testing::Harness other;
        HostOptions o;
        o.dataDir = other.dataPath().string();
        Host::Create(other.world(), o);
        // raise returns only after the handler has run. Without a handler, the default action of
        // either signal would end the test process here.
        std::raise(sig);
        EXPECT_FALSE(other.world().quitRequested());  // nothing happens inside the handler
        other.Step(1);
        EXPECT_TRUE(other.world().quitRequested()) << sig;
    }
}

TEST_F(HeadlessHost, ScreenSizeDpiAndSafeAreaAreSettable) {
    EXPECT_EQ(h.world().screen().width(), 540);
    EXPECT_EQ(h.world().screen().height(), 960);
    EXPECT_EQ(h.world().screen().dpi(), 96.0f);
    host->SetScreenSize(1080, 2400);
    // The rectangle is x, y, width, height. On the 2400 high screen it ends at 60 + 2280 = 2340
    // and fits. At height 2000 it keeps its origin and shrinks to 2000 - 60 = 1940. Passing
    // nullopt brings back the full screen.
    host->SetSafeArea(PixelRect{0, 60, 1080, 2280});
    EXPECT_EQ(h.world().screen().safeArea(), (PixelRect{0, 60, 1080, 2280}));
    host->SetScreenSize(1080, 2000);  // the safe area stays inside a smaller screen
    EXPECT_EQ(h.world().screen().safeArea(), (PixelRect{0, 60, 1080, 1940}));
    host->SetSafeArea(std::nullopt);
    EXPECT_EQ(h.world().screen().safeArea(), (PixelRect{0, 0, 1080, 2000}));
    host->SetDpi(320);
    EXPECT_EQ(h.world().screen().dpi(), 320.0f);
    EXPECT_EQ(h.world().persistentDataPath(), h.dataPath().string());
}

TEST_F(HeadlessHost, OpenUrlAcceptsOnlyHttpAndHttpsAndRecordsWhenHeadless) {
    struct Case {
        const char* url;
        bool ok;
    };
    // The scheme matches in any letter case, and the host part must be present and must not begin
    // with a hyphen. Spaces and line breaks are refused wherever they stand, including before the
    // scheme. Accepted addresses are recorded exactly as given, so "HTTP" stays in capitals.
    for (Case c : {Case{"https://example.com/privacy", true}, Case{"HTTP://example.com", true},
                   Case{"http://", false}, Case{"https:///etc/passwd", false},
                   Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
                   Case{"https://a b", false}, Case{" https://x.org", false}, Case{"https://-n.org", false},
                   Case{"https://x.org/\n", false}, Case{"", false}, Case{"ftp://x.org", false}}) {
        EXPECT_EQ(host->OpenURL(c.url), c.ok) << c.url;
    }
    EXPECT_EQ(host->openedUrls(),
              (std::vector<std::string>{"https://example.com/privacy", "HTTP://example.com"}));
    // Ten of the twelve cases are refused, and at least nine of them have to log this warning.
    EXPECT_GE(h.log().Count(LogLevel::Warning, "only http and https"), 9);
}

TEST(HostPaths, DataFolderFollowsXdgAndWindowSizesParse) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    // Copied at once, because the setenv calls below may invalidate the pointer from getenv. After
    // this, oldXdg is only tested for null, to choose between restoring and unsetting the
    // variable.
    std::string saved = oldXdg ? oldXdg : "";
    setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
    EXPECT_EQ(Host::DefaultDataPath(), "/tmp/xdg-test/thawlark");
    setenv("XDG_DATA_HOME", "relative/dir", 1);  // not absolute: ignored
    // Makes sure HOME is set, as the next check builds a string from it and a null pointer there
    // would be undefined behaviour.
    setenv("HOME", std::getenv("HOME") ? std::getenv("HOME") : "/root", 1);
    EXPECT_EQ(Host::DefaultDataPath(), std::string(std::getenv("HOME")) + "/.local/share/thawlark");
    if (oldXdg)
        setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");

    struct Case {
        const char* text;
        bool ok;
        int w, h;
    };
    // The separator may be x or X. A missing, zero, negative or third number is refused, and so is
    // 99999 as too large. The parsed numbers are compared only for accepted texts.
    for (Case c :
         {Case{"540x960", true, 540, 960}, Case{"1920X1080", true, 1920, 1080}, Case{"x960", false, 0, 0},
          Case{"540x", false, 0, 0}, Case{"0x10", false, 0, 0}, Case{"-5x10", false, 0, 0},
          Case{"540x960x2", false, 0, 0}, Case{"99999x10", false, 0, 0}, Case{"abc", false, 0, 0}}) {
        int w = 0, hh = 0;
        EXPECT_EQ(Host::ParseWindowSize(c.text, w, hh), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(std::make_pair(w, hh), std::make_pair(c.w, c.h));
        }
    }
}

TEST_F(HeadlessHost, SdlEventsBecomeRawInputWithBottomLeftPixels) {
    // The first push doubles as a probe for a working event queue. Its motion event is then
    // consumed by a step and cleared, so that it does not shift the indices checked below.
    if (!HostEvents::PushMouseMotion(0, 0)) GTEST_SKIP() << "no SDL event queue";
    h.Step(1);
    input.clear();
    using T = RawInputEvent::Type;
    HostEvents::PushMouseButton(10, 20, true);
    HostEvents::PushMouseMotion(30, 40);
    HostEvents::PushMouseButton(30, 40, false);
    HostEvents::PushMouseButton(5, 5, false);  // a release without its press is dropped
    HostEvents::PushKey("W", true);
    HostEvents::PushKey("Left Shift", false);
    HostEvents::PushFinger(77, 0.5f, 0.25f, 0);
    HostEvents::PushFinger(78, 0.1f, 0.1f, 0);
    HostEvents::PushFinger(77, 0.5f, 0.25f, 2);
    HostEvents::PushMouseWheel(0, 2);
    h.Step(1);
    // Ten events were pushed and nine arrive, because the release at (5, 5) has no matching press.
    ASSERT_EQ(input.size(), 9u);
    EXPECT_EQ(input[0].type, T::PointerDown);
    EXPECT_EQ(input[0].pointerId, -1);
    // SDL counts y from the top and raw input from the bottom: with a height of 960, 20 becomes
    // 940 and 40 becomes 920.
    EXPECT_EQ(input[0].position, glm::vec2(10, 940));
    EXPECT_EQ(input[1].type, T::PointerMove);
    EXPECT_EQ(input[2].type, T::PointerUp);
    EXPECT_EQ(input[2].position, glm::vec2(30, 920));
    EXPECT_EQ(input[3].type, T::KeyDown);
    EXPECT_EQ(input[3].key, "w");
    EXPECT_EQ(input[4].type, T::KeyUp);
    EXPECT_EQ(input[4].key, "leftShift");
    EXPECT_EQ(input[5].pointerId, 0);  // the first finger is touch 0
    // Finger positions are fractions of the window: 0.5 * 540 = 270, and 0.25 from the top is 960
    // - 240 = 720.
    EXPECT_EQ(input[5].position, glm::vec2(270, 720));
    EXPECT_EQ(input[6].pointerId, 1);
    EXPECT_EQ(input[7].type, T::PointerUp);
    // Finger 77 keeps touch id 0 until its release, so the pointer that goes up is the one that
    // went down.
    EXPECT_EQ(input[7].pointerId, 0);
    EXPECT_EQ(input[8].type, T::Scroll);
    EXPECT_EQ(input[8].scroll, glm::vec2(0, 2));

    // Focus lost cancels what is still pressed (finger 78), as its release will not arrive.
    input.clear();
    host->HandleWindowEvent(Host::WindowEvent::FocusLost);
    ASSERT_EQ(input.size(), 1u);
    EXPECT_EQ(input[0].type, T::PointerCancel);
    EXPECT_EQ(input[0].pointerId, 1);

    HostEvents::PushQuit();
    h.Step(1);
    EXPECT_TRUE(h.world().quitRequested());
}

#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/RawInput.h"

namespace Engine {

// The headless input source of tests and the autoplay tool: raw events queued for the next input
// update or for a given frame, a per-frame driver, and a stick value that overrides the virtual stick's
// drag while set. Main thread only (the host's thread-safe entry is InputSystem::Feed).
class ScriptedInput {
  public:
    using Driver = std::function<void(ScriptedInput&, std::int64_t frame)>;

    // Applied at the next input update, after the host's events of that update.
    void Queue(RawInputEvent event);
    // Applied at the input update of frame `frame` (Time::frameCount(); late frames apply at once).
    void At(std::int64_t frame, RawInputEvent event);
    // Called at the start of every input update, before events apply; nullptr removes it.
    void SetDriver(Driver driver) { driver_ = std::move(driver); }

    // The virtual stick reports `value` (clamped to length 1) until ReleaseStick.
    void SetStick(glm::vec2 value) { stick_ = value; }
    void ReleaseStick() { stick_.reset(); }
    const std::optional<glm::vec2>& stick() const { return stick_; }

    // Shorthands that queue one raw event.
    void KeyDown(const std::string& key);
    void KeyUp(const std::string& key);
    void PointerDown(int pointerId, glm::vec2 position);
    void PointerMove(int pointerId, glm::vec2 position);
    void PointerUp(int pointerId, glm::vec2 position);
    void AddGamepad(int gamepadId);
    void RemoveGamepad(int gamepadId);
    void SetGamepadControl(int gamepadId, const std::string& control, float value);

    // Drops every queued and scheduled event, the driver and the stick value.
    void Clear();
    bool idle() const { return !driver_ && queued_.empty() && scheduled_.empty(); }

    // Input update side: runs the driver, then appends the events due at `frame` to `out`.
    void Collect(std::int64_t frame, std::vector<RawInputEvent>& out);

  private:
    std::vector<RawInputEvent> queued_;
    std::multimap<std::int64_t, RawInputEvent> scheduled_;
    Driver driver_;
    std::optional<glm::vec2> stick_;
};

}  // namespace Engine

/*
 * Builds raw events for scripted runs and hands them over in Collect. The shorthands fill in an
 * event and pass it to Queue, while At files one under a frame number. Collect runs the driver
 * first, so what it queues, or schedules for the current frame, goes out in the same call;
 * scheduled events come before queued ones.
 */
#include "engine/input/ScriptedInput.h"

namespace Engine {

namespace {
RawInputEvent Pointer(RawInputEvent::Type type, int id, glm::vec2 position) {
    RawInputEvent e;
    e.type = type, e.pointerId = id, e.position = position;
    return e;
}
RawInputEvent Key(RawInputEvent::Type type, const std::string& key) {
    RawInputEvent e;
    e.type = type, e.key = key;
    return e;
}
RawInputEvent Pad(RawInputEvent::Type type, int id) {
    RawInputEvent e;
    e.type = type, e.gamepadId = id;
    return e;
}
}  // namespace

void ScriptedInput::Queue(RawInputEvent event) {
    queued_.push_back(std::move(event));
}
void ScriptedInput::At(std::int64_t frame, RawInputEvent event) {
    scheduled_.emplace(frame, std::move(event));
}

void ScriptedInput::KeyDown(const std::string& key) {
    Queue(Key(RawInputEvent::Type::KeyDown, key));
}
void ScriptedInput::KeyUp(const std::string& key) {
    Queue(Key(RawInputEvent::Type::KeyUp, key));
}
void ScriptedInput::PointerDown(int id, glm::vec2 p) {
    Queue(Pointer(RawInputEvent::Type::PointerDown, id, p));
}
void ScriptedInput::PointerMove(int id, glm::vec2 p) {
    Queue(Pointer(RawInputEvent::Type::PointerMove, id, p));
}
void ScriptedInput::PointerUp(int id, glm::vec2 p) {
    Queue(Pointer(RawInputEvent::Type::PointerUp, id, p));
}
void ScriptedInput::AddGamepad(int id) {
    Queue(Pad(RawInputEvent::Type::GamepadAdded, id));
}
void ScriptedInput::RemoveGamepad(int id) {
    Queue(Pad(RawInputEvent::Type::GamepadRemoved, id));
}
void ScriptedInput::SetGamepadControl(int id, const std::string& control, float value) {
    RawInputEvent e = Pad(RawInputEvent::Type::GamepadControl, id);
    e.control = control, e.value = value;
    Queue(std::move(e));
}

void ScriptedInput::Clear() {
    queued_.clear(), scheduled_.clear(), driver_ = nullptr, stick_.reset();
}

void ScriptedInput::Collect(std::int64_t frame, std::vector<RawInputEvent>& out) {
    if (driver_) {
        // Calling a copy keeps the running function object alive when it calls SetDriver or Clear
        // on this object.
        Driver driver = driver_;  // the driver may replace itself
        driver(*this, frame);
    }
    // The multimap is sorted by frame and keeps insertion order within a frame. At frame 5,
    // entries for 3, 5, 5 and 8 give the first three in that order and leave 8 waiting.
    while (!scheduled_.empty() && scheduled_.begin()->first <= frame) {
        out.push_back(std::move(scheduled_.begin()->second));
        scheduled_.erase(scheduled_.begin());
    }
    if (!queued_.empty()) {
        for (auto& e : queued_) out.push_back(std::move(e));
        queued_.clear();
    }
}

}  // namespace Engine

/*
 * Collects raw events, applies them to the devices once per update and then has the registered
 * action sets evaluate. Feed and ReleaseKeysOnNextUpdate only leave data under feedMutex_;
 * UpdateInput takes it over and does the rest without the lock. Devices report changes through the
 * shared counter changes_, which is passed on to each set. byKind_ holds raw pointers to the
 * devices for ReadControl, so it must be rebuilt whenever a gamepad comes or goes. sets_ and
 * setKeys_ are parallel arrays, and a null key marks a removed set.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/input/InputActionAsset.h"

namespace Engine {

// Members initialise in declaration order, so nextDeviceId_ has to be declared ahead of the
// devices that draw their ids from it.
InputSystem::InputSystem()
    : keyboard_(std::make_unique<Keyboard>(nextDeviceId_++, &changes_)),
      mouse_(std::make_unique<Mouse>(nextDeviceId_++, &changes_)),
      touchscreen_(std::make_unique<Touchscreen>(nextDeviceId_++, &changes_)),
      pointer_(std::make_unique<Pointer>(nextDeviceId_++, &changes_)),
      stick_(std::make_unique<VirtualStick>(nextDeviceId_++, &changes_)) {
    stick_->SetRadius(settings_.stickRadius);
    RebuildByKind();
}

InputSystem::~InputSystem() = default;

InputSystem& InputSystem::Get() {
    return World::Current().GetOrAddSystem<InputSystem>();
}

void InputSystem::Feed(const RawInputEvent& event) {
    std::lock_guard<std::mutex> lock(feedMutex_);
    fed_.push_back(event);
}

void InputSystem::ReleaseKeysOnNextUpdate() {
    std::lock_guard<std::mutex> lock(feedMutex_);
    releaseAll_ = true;
}

void InputSystem::SetStickRadius(float pixels) {
    stick_->SetRadius(pixels);
    settings_.stickRadius = pixels;
}

std::vector<Gamepad*> InputSystem::gamepads() const {
    std::vector<Gamepad*> out;
    for (const auto& g : gamepads_) out.push_back(g.get());
    return out;
}

Gamepad* InputSystem::gamepad(int gamepadId) const {
    for (const auto& g : gamepads_)
        if (g->gamepadId() == gamepadId) return g.get();
    return nullptr;
}

// The pointers are borrowed from the system. A gamepad's pointer ends with the GamepadRemoved
// event that erases the pad, so callers shouldn't keep it across updates.
std::vector<const InputDevice*> InputSystem::devices() const {
    std::vector<const InputDevice*> out{keyboard_.get(), mouse_.get(), touchscreen_.get(), pointer_.get(),
                                        stick_.get()};
    for (const auto& g : gamepads_) out.push_back(g.get());
    return out;
}

const InputDevice* InputSystem::device(int deviceId) const {
    for (const InputDevice* d : devices())
        if (d->deviceId() == deviceId) return d;
    return nullptr;
}

void InputSystem::RebuildByKind() {
    for (auto& list : byKind_) list.clear();
    byKind_[static_cast<int>(InputLayoutKind::Keyboard)].push_back(keyboard_.get());
    byKind_[static_cast<int>(InputLayoutKind::Mouse)].push_back(mouse_.get());
    byKind_[static_cast<int>(InputLayoutKind::Touchscreen)].push_back(touchscreen_.get());
    byKind_[static_cast<int>(InputLayoutKind::Pointer)].push_back(pointer_.get());
    byKind_[static_cast<int>(InputLayoutKind::VirtualStick)].push_back(stick_.get());
    for (const auto& g : gamepads_) byKind_[static_cast<int>(InputLayoutKind::Gamepad)].push_back(g.get());
}

namespace {
// A position or scroll that is not a number would stick in every state derived from it.
bool Finite(const RawInputEvent& e) {
    return std::isfinite(e.position.x) && std::isfinite(e.position.y) && std::isfinite(e.scroll.x) &&
           std::isfinite(e.scroll.y);
}
}  // namespace

void InputSystem::Apply(const RawInputEvent& e) {
    using T = RawInputEvent::Type;
    switch (e.type) {
        case T::KeyDown:
        case T::KeyUp:
            keyboard_->Apply(e);
            return;
        case T::PointerDown:
        case T::PointerMove:
        case T::PointerUp:
        case T::PointerCancel:
            // A negative pointer id means the mouse, others mean touches. The pointer and stick
            // devices get the event in both cases.
            if (e.pointerId < 0) {
                mouse_->Apply(e);
            } else {
                touchscreen_->Apply(e);
            }
            pointer_->Apply(e);
            stick_->Apply(e);
            return;
        case T::Scroll:
            mouse_->Apply(e);
            return;
        case T::GamepadAdded:
            // A second add for a connected pad is ignored. A pad that reconnects gets a fresh
            // device id, so a filter holding the old id no longer selects it.
            if (gamepad(e.gamepadId)) return;
            gamepads_.push_back(std::make_unique<Gamepad>(nextDeviceId_++, e.gamepadId, &changes_));
            // No existing state float changed, yet ReadControl may now give another result, so the
            // counter is raised by hand.
            ++changes_;
            RebuildByKind();
            return;
        case T::GamepadRemoved: {
            auto it = std::find_if(gamepads_.begin(), gamepads_.end(),
                                   [&](const auto& g) { return g->gamepadId() == e.gamepadId; });
            if (it == gamepads_.end()) return;
            gamepads_.erase(it);
            ++changes_;
            // Must follow the erase: byKind_ still holds a pointer to the destroyed pad until it
            // is rebuilt.
            RebuildByKind();
            return;
        }
        case T::GamepadControl:
            // Controls of a pad that is not connected (a late event after its removal) are dropped.
            if (Gamepad* pad = gamepad(e.gamepadId)) pad->Apply(e);
            return;
    }
}

void InputSystem::UpdateInput(World& world) {
    // Cleared before the swap, or the last update's events would go back into fed_ and be applied
    // again.
    frameEvents_.clear();
    bool releaseAll = false;
    {
        std::lock_guard<std::mutex> lock(feedMutex_);
        frameEvents_.swap(fed_);
        // Taken under the same lock as the events, so a request made after this point waits for
        // the next update.
        releaseAll = releaseAll_, releaseAll_ = false;
    }
    scripted_.Collect(world.time().frameCount(), frameEvents_);
    // Runs after the scripted input is collected, so the check covers the whole batch.
    if (!std::all_of(frameEvents_.begin(), frameEvents_.end(), Finite))
        frameEvents_.erase(std::remove_if(frameEvents_.begin(), frameEvents_.end(),
                                          [](const RawInputEvent& e) { return !Finite(e); }),
                           frameEvents_.end());

    // Per-frame sums are reset before the events are applied, since resetting later would wipe
    // what this batch adds.
    keyboard_->BeginFrame();
    mouse_->BeginFrame();
    touchscreen_->BeginFrame();
    pointer_->BeginFrame();
    // Comes before the batch, so key events in it are handled after the release.
    if (releaseAll) keyboard_->ReleaseAll();
    for (const RawInputEvent& e : frameEvents_) Apply(e);
    stick_->Refresh(scripted_.stick());

    // Devices are up to date by now, so they can be read even when no action set is registered.
    if (sets_.empty()) return;
    const double now = world.time().realtimeSinceStartup();
    ++evaluating_;
    // Sets enabled by a callback are appended and evaluated in this pass; removed ones are skipped.
    for (std::size_t i = 0; i < sets_.size(); ++i) {
        if (!setKeys_[i]) continue;
        // The locked shared_ptr keeps the set alive while it evaluates, even if a callback drops
        // the last other reference.
        if (auto set = sets_[i].lock()) set->Evaluate(*this, changes_, now);
    }
    --evaluating_;
    // Erasing waits until no pass is running, because the loop above indexes both arrays. Going
    // backwards keeps the indexes still to be visited in place.
    if (evaluating_ == 0) {
        for (std::size_t i = sets_.size(); i-- > 0;) {
            if (!setKeys_[i] || sets_[i].expired()) {
                sets_.erase(sets_.begin() + static_cast<std::ptrdiff_t>(i));
                setKeys_.erase(setKeys_.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
    }
}

void InputSystem::OnWorldDestroy(World&) {
    // Sets outlive the world only as dead weight: they leave the evaluation list now.
    for (auto& key : setKeys_) key = nullptr;
}

// Among devices of the control's kind, the value with the greatest length wins: pads at (0.3, 0)
// and (0, -0.8) give the second one. A null filter admits every device, an empty one none, and
// without a device the result is zero.
glm::vec2 InputSystem::ReadControl(const InputControlRef& control, const std::vector<int>* filter) const {
    glm::vec2 best{0.0f};
    float bestMagnitude = -1.0f;
    for (const InputDevice* d : byKind_[static_cast<int>(control.layout)]) {
        if (filter && std::find(filter->begin(), filter->end(), d->deviceId()) == filter->end()) continue;
        const glm::vec2 v = d->ReadControl(control);
        const float magnitude = glm::length2(v);
        // Starting from -1 lets the first device count even at rest, and on a tie the earlier
        // device stays.
        if (magnitude > bestMagnitude) best = v, bestMagnitude = magnitude;
    }
    return best;
}

std::size_t InputSystem::actionSetCount() const {
    std::size_t count = 0;
    for (std::size_t i = 0; i < sets_.size(); ++i) {
        if (!setKeys_[i]) continue;
        // An entry may outlast its set until the next cleanup, so expired sets and those no longer
        // alive are left out.
        if (auto set = sets_[i].lock(); set && set->IsAlive()) ++count;
    }
    return count;
}

void InputSystem::AddActionSet(std::weak_ptr<InputActionAsset> set) {
    const InputActionAsset* key = set.lock().get();
    // Ignores an expired set and one already registered. A set removed earlier in the same pass
    // has a null key, so adding it again creates a new entry at the end.
    if (!key || std::find(setKeys_.begin(), setKeys_.end(), key) != setKeys_.end()) return;
    sets_.push_back(std::move(set));
    setKeys_.push_back(key);
}

// Only clears the key, which makes it usable from a callback during evaluation. The cleanup at the
// end of UpdateInput drops the entry.
void InputSystem::RemoveActionSet(const InputActionAsset* set) {
    for (auto& key : setKeys_)
        if (key == set) key = nullptr;
}

}  // namespace Engine

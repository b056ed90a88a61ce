/*
 * Holds the action maps of one input set and connects them to the InputSystem of the current
 * world. Enabling an action leads to OnEnabledChanged, which registers the set, and the system can
 * then drive Evaluate. Changes to enabled state, mask or device filter raise configVersion_, which
 * Evaluate compares to decide whether there is work to do. Destroy ends the set for good, and the
 * destructor only unregisters it.
 */
#include "engine/input/InputActionAsset.h"

#include "engine/core/Errors.h"
#include "engine/core/World.h"
#include "engine/input/InputActionJson.h"
#include "engine/input/InputSystem.h"

namespace Engine {

std::shared_ptr<InputActionAsset> InputActionAsset::FromJson(const std::string& json,
                                                             const std::string& source) {
    return InputActionJson::Parse(json, source);
}

InputActionAsset::~InputActionAsset() {
    Unregister();
}

std::vector<InputActionMap*> InputActionAsset::actionMaps() const {
    std::vector<InputActionMap*> out;
    for (const auto& m : maps_) out.push_back(m.get());
    return out;
}

InputActionMap* InputActionAsset::FindActionMap(std::string_view nameOrId, bool throwIfNotFound) const {
    // An empty id is never compared, so an empty search text cannot match a map that merely lacks
    // an id.
    for (const auto& m : maps_)
        if (m->name() == nameOrId || (!m->id().empty() && m->id() == nameOrId)) return m.get();
    if (throwIfNotFound)
        throw KeyNotFoundError("Cannot find action map '" + std::string(nameOrId) + "' in input actions '" +
                               name() + "'");
    return nullptr;
}

bool InputActionAsset::enabled() const {
    for (const auto& m : maps_)
        if (m->enabled()) return true;
    return false;
}

std::vector<InputBinding> InputActionAsset::bindings() const {
    std::vector<InputBinding> out;
    for (const auto& m : maps_) out.insert(out.end(), m->bindings().begin(), m->bindings().end());
    return out;
}

// "Map/Action" is split at the first slash and searched in that map only. Without a slash, the
// maps are tried in order and the first hit wins, so equal names in later maps need the map part.
InputAction* InputActionAsset::FindAction(std::string_view nameOrId, bool throwIfNotFound) const {
    const auto slash = nameOrId.find('/');
    if (slash != std::string_view::npos) {
        InputActionMap* map = FindActionMap(nameOrId.substr(0, slash), throwIfNotFound);
        return map ? map->FindAction(nameOrId.substr(slash + 1), throwIfNotFound) : nullptr;
    }
    for (const auto& m : maps_)
        if (InputAction* a = m->FindAction(nameOrId)) return a;
    if (throwIfNotFound)
        throw KeyNotFoundError("Cannot find action '" + std::string(nameOrId) + "' in input actions '" +
                               name() + "'");
    return nullptr;
}

// The index runs on across maps, in the same order as bindings(). If the first map has 4 bindings,
// the second binding of the next map is 5.
int InputActionAsset::FindBinding(const InputBinding& mask, InputAction*& action) const {
    action = nullptr;
    int index = 0;
    for (const auto& m : maps_) {
        for (const auto& b : m->bindings()) {
            if (b.Matches(mask)) {
                action = m->FindAction(b.action);
                return index;
            }
            ++index;
        }
    }
    return -1;
}

void InputActionAsset::SetBindingMask(std::optional<InputBinding> mask) {
    bindingMask_ = std::move(mask);
    for (const auto& m : maps_) m->ApplyMask(bindingMask_);
    // Forces the next Evaluate to run even when no device has changed.
    ++configVersion_;
}

void InputActionAsset::SetDevices(std::optional<std::vector<int>> deviceIds) {
    devices_ = std::move(deviceIds);
    ++configVersion_;
}

bool InputActionAsset::Contains(const InputAction& action) const {
    return action.actionMap() && action.actionMap()->asset() == this;
}

void InputActionAsset::Enable() {
    CheckAlive();
    for (const auto& m : maps_) m->Enable();
}

void InputActionAsset::Disable() {
    for (const auto& m : maps_) m->Disable();
}

std::vector<InputAction*> InputActionAsset::GetEnumerator() const {
    return allActions_;
}

void InputActionAsset::CheckAlive() const {
    if (!IsAlive()) throw MissingReferenceError("The input actions '" + name() + "' have been destroyed");
}

void InputActionAsset::Destroy() {
    if (!IsAlive()) return;
    // Disabling comes before the lists are cleared, so actions in progress can still announce
    // canceled to their listeners. The set is marked dead last, and a second call returns at once.
    Disable();
    for (InputAction* a : allActions_) a->started.Clear(), a->performed.Clear(), a->canceled.Clear();
    Unregister();
    MarkDead();
}

void InputActionAsset::OnEnabledChanged() {
    ++configVersion_;
    // Only registers. A set with nothing enabled stays registered until it is destroyed.
    if (enabled()) Register();
}

void InputActionAsset::Register() {
    // An expired token means the earlier system is gone, so the set registers again with the
    // current world's system.
    if (system_ && !systemAlive_.expired()) return;
    World* world = World::TryCurrent();
    if (!world) return;  // no world: enabled, but nothing feeds the actions
    system_ = &world->GetOrAddSystem<InputSystem>();
    systemAlive_ = system_->aliveToken();
    system_->AddActionSet(weak_from_this());
}

void InputActionAsset::Unregister() {
    // system_ is a plain pointer and may outlive its system, so the token is checked before it is
    // used.
    if (system_ && !systemAlive_.expired()) system_->RemoveActionSet(this);
    system_ = nullptr;
    systemAlive_.reset();
}

void InputActionAsset::Evaluate(const InputSystem& system, std::uint64_t deviceChanges, double time) {
    if (!IsAlive()) return;
    // Skips the update when neither the configuration nor the device state has changed since the
    // last one.
    if (evaluatedConfig_ == configVersion_ && evaluatedDevices_ == deviceChanges) return;
    // Stored before the callbacks run. If 7 is stored and a callback raises configVersion_ to 8,
    // the two differ at the next update, whereas storing afterwards would lose that change.
    evaluatedConfig_ = configVersion_, evaluatedDevices_ = deviceChanges;
    // A copy of the filter: a callback may replace it meanwhile.
    const std::optional<std::vector<int>> filter = devices_;
    for (const auto& m : maps_) m->Evaluate(system, filter ? &*filter : nullptr, time);
    // Changes made by the callbacks (enable, mask) bump configVersion_ again and are seen next update.
}

}  // namespace Engine

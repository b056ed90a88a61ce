/*
 * Forwards a component's name, tag, transform and world queries to the GameObject that owns it,
 * and turns changes of the enabled flag into world notifications. The forwarding methods
 * dereference gameObject_, which is null until GameObject attaches the component.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace Engine {

Component::~Component() = default;

Transform& Component::transform() const {
    return gameObject_->transform();
}
World& Component::world() const {
    return gameObject_->world();
}
const std::string& Component::name() const {
    return gameObject_->name();
}
void Component::SetName(std::string name) {
    gameObject_->SetName(std::move(name));
}
const std::string& Component::tag() const {
    return gameObject_->tag();
}
bool Component::CompareTag(const std::string& tag) const {
    return gameObject_->CompareTag(tag);
}

bool Component::isActiveAndEnabled() const {
    return IsAlive() && gameObject_->activeInHierarchy() && (enabled_ || AlwaysEnabled());
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    // Stored before the checks below, so a change made while inactive or not yet awakened is kept
    // without notifying the world.
    enabled_ = value;
    if (!IsAlive() || destroying_ || AlwaysEnabled()) return;
    World& w = world();
    if (!gameObject_->activeInHierarchy() || !awakened_) return;
    if (value) {
        w.EnableComponent(*this);
    } else {
        w.DisableComponent(*this);
    }
}

}  // namespace Engine

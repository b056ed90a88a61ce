/*
 * Connects a world's event system with its UI system, which keeps the current one and does the
 * raycasting. Pointer events go one by one to the first enabled input module on the same object;
 * without such a module they are dropped.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"

namespace Engine::UI {

EventSystem* EventSystem::current() {
    World* w = World::TryCurrent();
    if (!w) return nullptr;
    auto* ui = w->GetSystem<UiSystem>();
    return ui ? ui->currentEventSystem() : nullptr;
}

void EventSystem::SetCurrent(EventSystem* es) {
    // Null clears the current event system of the current world, while a given one is set in its
    // own world, whichever is current.
    World* w = es ? &es->world() : World::TryCurrent();
    if (!w) return;
    UiSystem& ui = UiSystem::Of(*w);
    if (es) ui.Register(*es);
    ui.SetCurrentEventSystem(es);
}

EventSystem& EventSystem::EnsureCurrent(World& world) {
    UiSystem& ui = UiSystem::Of(world);
    // Repeated calls return the existing system; an object is created only when none is current.
    if (EventSystem* es = ui.currentEventSystem()) return *es;
    GameObject& go = GameObject::Create("EventSystem", &world.firstScene());
    EventSystem& es = go.AddComponent<EventSystem>();
    go.AddComponent<PointerInputModule>();
    ui.SetCurrentEventSystem(&es);
    return es;
}

PointerInputModule* EventSystem::inputModule() const {
    for (PointerInputModule* m : gameObject().GetComponents<PointerInputModule>())
        if (m->isActiveAndEnabled()) return m;
    return nullptr;
}

void EventSystem::RaycastAll(glm::vec2 screen, std::vector<RaycastResult>& out) {
    UiSystem::Of(world()).RaycastAll(world(), screen, out);
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    PointerInputModule* m = inputModule();
    return m && m->IsPointerOverGameObject(pointerId);
}

void EventSystem::ProcessPointerEvents(const std::vector<PointerInput>& events) {
    PointerInputModule* m = inputModule();
    if (!m) return;
    // A handler may destroy this object during an event, so the reference is tested before any
    // member is touched.
    Ref<EventSystem> self(this);
    for (const PointerInput& e : events) {
        // Once the system is destroyed or disabled, the rest of the batch is discarded.
        if (!self || !isActiveAndEnabled()) return;
        World::Dispatch("pointer input", this, [&] { m->Process(*this, e); });
    }
}

void EventSystem::TakeInjected(std::vector<PointerInput>& out) {
    // Appends after what the caller already has; clearing then makes sure each injected event is
    // handed out once.
    out.insert(out.end(), injected_.begin(), injected_.end());
    injected_.clear();
}

void EventSystem::OnEnable() {
    UiBehaviour::OnEnable();
    UiSystem::Of(world()).Register(*this);
}

void EventSystem::OnDisable() {
    UiBehaviour::OnDisable();
    if (auto* ui = world().GetSystem<UiSystem>()) ui->Unregister(*this);
}

void EventSystem::OnDestroy() {
    UiBehaviour::OnDestroy();
    if (auto* ui = world().GetSystem<UiSystem>()) ui->Unregister(*this);
}

}  // namespace Engine::UI

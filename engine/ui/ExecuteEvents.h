#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/PointerEventData.h"

namespace Engine::UI::ExecuteEvents {

template <class H>
bool CanHandle(const GameObject& go) {
    for (const auto& c : go.components()) {
        if (!c->IsAlive() || !c->isActiveAndEnabled()) continue;
        if (dynamic_cast<H*>(c.get())) return true;
    }
    return false;
}

// The nearest object from `root` upwards (itself first) that can handle H, or nullptr.
template <class H>
GameObject* GetEventHandler(GameObject* root) {
    for (Transform* t = root ? &root->transform() : nullptr; t; t = t->parent()) {
        if (CanHandle<H>(t->gameObject())) return &t->gameObject();
    }
    return nullptr;
}

// Delivers to every active, enabled H on `target`; true when at least one got it.
template <class H>
bool Execute(GameObject* target, PointerEventData& data, void (H::*fn)(PointerEventData&), const char* what) {
    if (!target || !target->IsAlive() || !target->activeInHierarchy()) return false;
    std::vector<Ref<Component>> handlers;
    for (const auto& c : target->components()) {
        if (c->IsAlive() && c->isActiveAndEnabled() && dynamic_cast<H*>(c.get()))
            handlers.emplace_back(c.get());
    }
    for (auto& h : handlers) {
        if (!h || !h->isActiveAndEnabled()) continue;
        H* handler = dynamic_cast<H*>(h.Get());
        World::Dispatch(what, h.Get(), [&] { (handler->*fn)(data); });
    }
    return !handlers.empty();
}

// Delivers to the nearest handler from `root` upwards; returns it (empty when none, or when the handler
// destroyed it).
template <class H>
Ref<GameObject> ExecuteHierarchy(GameObject* root, PointerEventData& data, void (H::*fn)(PointerEventData&),
                                 const char* what) {
    Ref<GameObject> handler(GetEventHandler<H>(root));
    if (handler) Execute<H>(handler.Get(), data, fn, what);
    return handler;
}

}  // namespace Engine::UI::ExecuteEvents

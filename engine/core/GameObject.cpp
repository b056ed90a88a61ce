/*
 * Ties components, transform links and scene membership together for one node and reports changes
 * to the world. A component gets its back pointer before the world registers it, and activity
 * changes run from parent to child, so a child reads its parent's flag after it has been updated.
 */
#include "engine/core/GameObject.h"

#include <stdexcept>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace Engine {

GameObject& GameObject::Create(std::string name, Scene* scene) {
    return World::Current().NewGameObject(std::move(name), scene);
}

GameObject::GameObject(World& world, Scene& scene, std::string name) : world_(&world), scene_(&scene) {
    Object::SetName(std::move(name));
}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31)
        throw std::out_of_range("Layer " + std::to_string(layer) + " is outside 0..31");
    layer_ = layer;
}

void GameObject::Attach(std::unique_ptr<Component> component, std::uint32_t mask,
                        std::unique_ptr<Component> (*factory)()) {
    if (!IsAlive() || destroying_)
        throw MissingReferenceError("AddComponent on a destroyed GameObject '" + name() + "'");
    Component& c = *component;
    c.gameObject_ = this;
    c.callbackMask_ = mask;
    c.factory_ = factory;
    // The first Transform attached becomes transform_; a later one does not displace it.
    if (auto* t = dynamic_cast<Transform*>(&c); t && !transform_) transform_ = t;
    // Ownership moves before registration, so GetComponent can already find the component when the
    // world handles it. The reference c stays valid, as only the pointer moves.
    components_.push_back(std::move(component));
    world_->RegisterComponent(c);
}

void GameObject::SwapTransform(std::unique_ptr<Transform> replacement) {
    Transform* old = transform_;
    Transform& t = *replacement;
    t.gameObject_ = this;
    t.callbackMask_ = kCallbackNone;
    t.parent_ = old->parent_;
    t.children_ = old->children_;
    t.localPosition_ = old->localPosition_;
    t.localRotation_ = old->localRotation_;
    t.localScale_ = old->localScale_;
    t.watcher_ = old->watcher_;
    t.watchData_ = old->watchData_;
    if (t.parent_) {
        // Overwriting the slot in place keeps the sibling order.
        for (auto& c : t.parent_->children_)
            if (c == old) c = &t;
    }
    for (Transform* child : t.children_) child->parent_ = &t;
    // Relatives now link to the replacement, so the old transform must stop pointing at them
    // before it is released.
    old->parent_ = nullptr;
    old->children_.clear();
    transform_ = &t;
    for (auto& c : components_) {
        if (c.get() == old) {
            // Release and MarkDead must come before the assignment below, which destroys the old
            // transform.
            world_->ReleaseComponent(*old);
            old->MarkDead();
            c = std::move(replacement);
            break;
        }
    }
    t.MarkDirty();
    world_->RegisterComponent(t);
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    UpdateActiveInHierarchy();
}

void GameObject::UpdateActiveInHierarchy() {
    const Transform* p = transform_ ? transform_->parent() : nullptr;
    bool now = activeSelf_ && (!p || p->gameObject().activeInHierarchy());
    // An unchanged result ends the walk, since descendants depend on this flag. For example, when
    // a parent is activated, a child with activeSelf_ false stays inactive and its subtree is not
    // visited.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    world_->OnActiveChanged(*this);
    // The loop runs over a copy, so a change to the child list during the recursion cannot
    // invalidate its iterators.
    for (Transform* child : std::vector<Transform*>(transform_->children())) {
        child->gameObject().UpdateActiveInHierarchy();
    }
}

void GameObject::MoveToScene(Scene& scene) {
    // Only roots are listed in a scene; the subtree follows its root.
    std::vector<Transform*> stack{transform_};
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        t->gameObject().scene_ = &scene;
        for (Transform* c : t->children()) stack.push_back(c);
    }
}

void GameObject::VisitSubtree(bool includeInactive,
                              const std::function<bool(const GameObject&)>& visit) const {
    // An inactive start object ends the search before its first visit.
    if (!includeInactive && !activeInHierarchy_) return;
    if (!visit(*this)) return;
    struct Walker {
        bool includeInactive;
        const std::function<bool(const GameObject&)>& visit;
        bool Walk(const Transform& t) {
            for (const Transform* c : t.children()) {
                const GameObject& go = c->gameObject();
                // Skipping an inactive child skips its whole subtree, because nothing below it can
                // be active in the hierarchy.
                if (!includeInactive && !go.activeInHierarchy()) continue;
                if (!visit(go)) return false;
                // A false from visit is passed up through every level, so one match ends the
                // entire walk and not just this branch.
                if (!Walk(*c)) return false;
            }
            return true;
        }
    };
    Walker{includeInactive, visit}.Walk(*transform_);
}

}  // namespace Engine

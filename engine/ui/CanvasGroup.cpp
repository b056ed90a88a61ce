/*
 * Works out the opacity and interactivity in force at a transform by gathering the enabled groups
 * above it and folding them from the outermost inwards. Nothing is cached, so a changed setting
 * shows at the next evaluation.
 */
#include "engine/ui/CanvasGroup.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace Engine::UI {

void CanvasGroup::SetAlpha(float value) {
    alpha_ = Mathf::Clamp01(value);
}

CanvasGroup::State CanvasGroup::Combine(const State& parent) const {
    // An ignoring group starts from the neutral state: opaque, interactable, blocking raycasts.
    const State base = ignoreParentGroups_ ? State{} : parent;
    return {base.alpha * alpha_, base.interactable && interactable_, base.blocksRaycasts && blocksRaycasts_};
}

CanvasGroup::State CanvasGroup::Evaluate(const Transform& t) {
    // Collect the enabled groups from `t` upwards, stopping after one that ignores its parents.
    std::vector<const CanvasGroup*> chain;
    for (const Transform* n = &t; n; n = n->parent()) {
        bool stop = false;
        for (CanvasGroup* g : n->gameObject().GetComponents<CanvasGroup>()) {
            if (!g->isActiveAndEnabled()) continue;
            chain.push_back(g);
            // A flag rather than an immediate break, so that the other groups on this object are
            // still collected.
            if (g->ignoreParentGroups_) stop = true;
        }
        if (stop) break;
    }
    State s;
    // Parents come last in the chain, hence the reverse walk; alphas 0.5 above 0.4 give 0.2.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) s = (*it)->Combine(s);
    return s;
}

void CanvasGroup::CopyFrom(const Component& source, const CloneMap&) {
    const auto& g = static_cast<const CanvasGroup&>(source);
    alpha_ = g.alpha_;
    interactable_ = g.interactable_;
    blocksRaycasts_ = g.blocksRaycasts_;
    ignoreParentGroups_ = g.ignoreParentGroups_;
}

}  // namespace Engine::UI

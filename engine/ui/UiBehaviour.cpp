/*
 * Finds a component's rectangle by casting its transform, and its canvas by walking up from its
 * own object, skipping disabled canvases; neither result is cached.
 */
#include "engine/ui/UiBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

RectTransform* UiBehaviour::rectTransform() const {
    return dynamic_cast<RectTransform*>(&transform());
}

Canvas* UiBehaviour::canvas() const {
    for (const Transform* t = &transform(); t; t = t->parent()) {
        for (Canvas* c : t->gameObject().GetComponents<Canvas>())
            if (c->isActiveAndEnabled()) return c;
    }
    return nullptr;
}

}  // namespace Engine::UI

#include "engine/ui/UiFactory.h"

#include <functional>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBehaviour.h"

namespace Engine::UI {

GameObject& CreateUiObject(const std::string& name, Transform* parent) {
    GameObject& go = GameObject::Create(name, parent ? &parent->gameObject().scene() : nullptr);
    go.ReplaceTransform<RectTransform>();
    if (parent) go.transform().SetParent(parent, false);
    return go;
}

RectTransform& RectOf(GameObject& go) {
    auto* rt = dynamic_cast<RectTransform*>(&go.transform());
    if (!rt) throw std::logic_error("'" + go.name() + "' has no RectTransform");
    return *rt;
}

GameObject& InstantiateUi(const GameObject& original, Transform* parent) {
    World& world = original.world();
    GameObject& copy = world.Instantiate(original, parent, false);
    CloneMap map;
    std::vector<std::pair<const Component*, Component*>> pairs;
    // Walk template and copy together (same child order), parents before children, so each rectangle
    // is placed against its already converted parent.
    std::function<void(const GameObject&, GameObject&)> walk = [&](const GameObject& src, GameObject& dst) {
        map.Add(&src, &dst);
        if (auto* srcRt = dynamic_cast<const RectTransform*>(&src.transform())) {
            if (!dynamic_cast<RectTransform*>(&dst.transform())) dst.ReplaceTransform<RectTransform>();
            map.Add(&src.transform(), &dst.transform());
            dst.transform().CopyFrom(*srcRt, map);
        }
        const auto& sc = src.components();
        const auto& dc = dst.components();
        // Components are cloned in order after the transform.
        std::size_t j = 0;
        for (const auto& c : sc) {
            if (c.get() == &src.transform()) continue;
            while (j < dc.size() && dc[j].get() == &dst.transform()) ++j;
            if (j >= dc.size()) break;
            map.Add(c.get(), dc[j].get());
            pairs.emplace_back(c.get(), dc[j].get());
            ++j;
        }
        const int n = std::min(src.transform().childCount(), dst.transform().childCount());
        for (int i = 0; i < n; ++i)
            walk(src.transform().GetChild(i)->gameObject(), dst.transform().GetChild(i)->gameObject());
    };
    walk(original, copy);
    // Copy the UI components' settings again now that every rectangle exists, so their references land
    // on the copies' RectTransforms.
    for (auto [src, dst] : pairs) {
        if (dynamic_cast<const UiBehaviour*>(src) && dst->IsAlive()) dst->CopyFrom(*src, map);
    }
    return copy;
}

}  // namespace Engine::UI

#pragma once
#include <vector>

#include "engine/ui/UiComponentCache.h"

namespace Engine::UI {

class RectTransform;

// One active element of a canvas tree, flattened in draw order (pre-order, children in sibling order).
// Valid only until the hierarchy next changes; the UI system rebuilds the list when it needs it.
struct UiNode {
    RectTransform* rt = nullptr;
    // The object's enabled UI components (nullptr when absent or disabled).
    Graphic* graphic = nullptr;
    Selectable* selectable = nullptr;
    LayoutGroup* group = nullptr;
    ContentSizeFitter* fitter = nullptr;
    int parent = -1, firstChild = -1, nextSibling = -1;
    float alpha = 1.0f;        // product of the canvas groups
    bool interactable = true;  // canvas groups ANDed
    bool blocksRaycasts = true;
    // Layout scratch.
    float preferred[2] = {0.0f, 0.0f};
    float childSum[2] = {0.0f, 0.0f};
    float childMax[2] = {0.0f, 0.0f};
    int childCount = 0;
};

// Sizes and places the children of layout groups and the elements with content size fitters, first
// horizontally, then vertically (so wrapped text heights follow the widths just set).
void RunLayout(std::vector<UiNode>& nodes);

}  // namespace Engine::UI

#pragma once
#include <cstdint>

namespace Engine::UI {

class Canvas;
class CanvasGroup;
class ContentSizeFitter;
class Graphic;
class LayoutGroup;
class Selectable;

// The UI components of one object, looked up again whenever the structure epoch moved (a UI component
// was added, enabled, disabled or destroyed). Entries may point at disabled components. One of each
// kind per object: a second graphic or canvas group on the same object is ignored.
struct UiComponentCache {
    std::uint64_t epoch = 0;
    Graphic* graphic = nullptr;
    CanvasGroup* group = nullptr;
    Selectable* selectable = nullptr;
    LayoutGroup* layoutGroup = nullptr;
    ContentSizeFitter* fitter = nullptr;
};

}  // namespace Engine::UI

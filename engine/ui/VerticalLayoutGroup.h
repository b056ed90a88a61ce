#pragma once
#include "engine/ui/LayoutGroup.h"

namespace Engine::UI {

// Children in a column, top to bottom.
class VerticalLayoutGroup : public LayoutGroup {
  public:
    VerticalLayoutGroup() : LayoutGroup(true) {}
};

}  // namespace Engine::UI

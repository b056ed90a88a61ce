/*
 * Turns the child alignment into a fraction per axis and copies the group's settings; the
 * direction is not copied, as the constructor fixes it.
 */
#include "engine/ui/LayoutGroup.h"

namespace Engine::UI {

float LayoutGroup::alignmentOn(int axis) const {
    const int a = static_cast<int>(childAlignment);
    // Relies on anchors numbered row by row, three to a row: 5 gives column 2 (1.0) and row 1
    // (0.5).
    const int index = axis == 0 ? a % 3 : a / 3;
    return static_cast<float>(index) * 0.5f;
}

void LayoutGroup::CopyFrom(const Component& source, const CloneMap&) {
    const auto& g = static_cast<const LayoutGroup&>(source);
    padding = g.padding;
    spacing = g.spacing;
    childAlignment = g.childAlignment;
    childControlWidth = g.childControlWidth;
    childControlHeight = g.childControlHeight;
    childForceExpandWidth = g.childForceExpandWidth;
    childForceExpandHeight = g.childForceExpandHeight;
    reverseArrangement = g.reverseArrangement;
}

}  // namespace Engine::UI

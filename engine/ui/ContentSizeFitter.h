#pragma once
#include "engine/ui/UiBehaviour.h"

namespace Engine::UI {

// Sizes its own rectangle (keeping the anchors) to its content on each axis it fits: PreferredSize is
// the layout group's preferred size (padding, children, spacing) or the graphic's (text, sprite);
// MinSize is the group's padding alone (graphics have no minimum).
class ContentSizeFitter : public UiBehaviour {
  public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    FitMode fitOn(int axis) const { return axis == 0 ? horizontalFit : verticalFit; }
    void CopyFrom(const Component& source, const CloneMap& map) override;
};

}  // namespace Engine::UI

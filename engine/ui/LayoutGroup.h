#pragma once
#include "engine/render/TextLayout.h"
#include "engine/ui/UiBehaviour.h"

namespace Engine::UI {

// Insets in canvas units.
struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

// Places its active RectTransform children in a row (horizontal) or a column (vertical), in sibling
// order from the left or the top, `spacing` apart, inside `padding`. With childControl on an axis the
// group sets the children's sizes (their preferred sizes; along the row, any space left over is shared
// out with childForceExpand, and across it they fill the inner size with childForceExpand); without it
// the children keep their sizes. Left-over space places the block by `childAlignment`. Children are
// anchored to the group's top-left corner. The group's preferred size is padding + the children's
// sizes + spacing along, and padding + the largest child across.
class LayoutGroup : public UiBehaviour {
  public:
    RectOffset padding;
    float spacing = 0.0f;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool reverseArrangement = false;

    bool isVertical() const { return vertical_; }
    bool controlsSize(int axis) const { return axis == 0 ? childControlWidth : childControlHeight; }
    bool forceExpands(int axis) const { return axis == 0 ? childForceExpandWidth : childForceExpandHeight; }
    float paddingOn(int axis) const { return axis == 0 ? padding.horizontal() : padding.vertical(); }
    float paddingStart(int axis) const { return axis == 0 ? padding.left : padding.top; }
    // 0 start (left or top), 0.5 centre, 1 end, from childAlignment.
    float alignmentOn(int axis) const;

    void CopyFrom(const Component& source, const CloneMap& map) override;

  protected:
    explicit LayoutGroup(bool vertical) : vertical_(vertical) {}

  private:
    bool vertical_;
};

}  // namespace Engine::UI

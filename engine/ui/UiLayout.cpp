/*
 * Computes preferred sizes and places the children of layout groups over a flat node list. For one
 * axis at a time, a bottom-up pass gathers sizes and applies fitters, then a top-down pass
 * positions children from those sizes. Both passes rely on the list holding parents before their
 * children, with negative indexes meaning no node.
 */
#include <algorithm>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiNode.h"

namespace Engine::UI {

namespace {

LayoutGroup* ActiveGroup(const UiNode& n) {
    return n.group;
}

ContentSizeFitter* ActiveFitter(const UiNode& n) {
    return n.fitter;
}

// Anchors the child to the parent's top-left corner on `axis` and puts its rectangle `pos` from the
// parent's left (x) or top (y), with `size` when the group controls it.
void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size, bool setSize) {
    glm::vec2 amin = child.anchorMin(), amax = child.anchorMax();
    // With both anchors at one point on the axis, sizeDelta below is the size itself, not an
    // offset from the parent's size.
    amin[axis] = amax[axis] = axis == 0 ? 0.0f : 1.0f;
    child.SetAnchors(amin, amax);
    if (setSize) {
        glm::vec2 sd = child.sizeDelta();
        sd[axis] = size;
        child.SetSizeDelta(sd);
    }
    glm::vec2 ap = child.anchoredPosition();
    const glm::vec2 pivot = child.pivot();
    // The anchored position refers to the pivot, and y grows upwards. With pos 10 and pivot 0.5, a
    // width of 100 gives x = 60 and a height of 40 gives y = -30.
    ap[axis] = axis == 0 ? pos + size * pivot.x : -pos - size * (1.0f - pivot.y);
    child.SetAnchoredPosition(ap);
}

// Needs the children's preferred sizes for this axis. kids is a scratch buffer, cleared here and
// reused between calls.
void Place(std::vector<UiNode>& nodes, int index, int axis, std::vector<int>& kids) {
    UiNode& node = nodes[static_cast<std::size_t>(index)];
    LayoutGroup& g = *ActiveGroup(node);
    kids.clear();
    for (int c = node.firstChild; c >= 0; c = nodes[static_cast<std::size_t>(c)].nextSibling)
        kids.push_back(c);
    if (kids.empty()) return;
    if (g.reverseArrangement) std::reverse(kids.begin(), kids.end());
    const bool control = g.controlsSize(axis);
    const float inner = node.rt->rect().size()[axis] - g.paddingOn(axis);
    const float align = g.alignmentOn(axis);
    auto sizeOf = [&](int k) {
        const UiNode& c = nodes[static_cast<std::size_t>(k)];
        return control ? c.preferred[axis] : c.rt->rect().size()[axis];
    };
    const bool along = (g.isVertical() ? 1 : 0) == axis;
    if (along) {
        // Example: inner 200, spacing 10 and children of 50 and 70 give total 130 and extra 70.
        // Centred (align 0.5), the row starts 35 after the padding; expanded, each slot grows by
        // 35, to 85 and 105.
        float total = g.spacing * static_cast<float>(kids.size() - 1);
        for (int k : kids) total += sizeOf(k);
        const float extra = inner - total;
        const bool expand = g.forceExpands(axis) && extra > 0.0f;
        const float share = expand ? extra / static_cast<float>(kids.size()) : 0.0f;
        // When the children overflow, extra is negative and the alignment spreads the overflow:
        // -20 at 0.5 starts the row 10 before the padding.
        float pos = g.paddingStart(axis) + (expand ? 0.0f : extra * align);
        for (int k : kids) {
            const float s = sizeOf(k);
            const float slot = s + share;
            // A controlled child fills its whole slot; otherwise it keeps its size and is aligned
            // within the slot.
            const float childSize = control ? slot : s;
            const float inSlot = control ? 0.0f : (slot - s) * align;
            SetChildAlongAxis(*nodes[static_cast<std::size_t>(k)].rt, axis, pos + inSlot, childSize, control);
            pos += slot + g.spacing;
        }
    } else {
        for (int k : kids) {
            float s = sizeOf(k);
            // Without expansion the preferred size is capped at the inner size; the inner max
            // keeps that cap from going negative when padding exceeds the rectangle.
            if (control) s = g.forceExpands(axis) ? inner : std::min(s, std::max(inner, 0.0f));
            const float pos = g.paddingStart(axis) + (inner - s) * align;
            SetChildAlongAxis(*nodes[static_cast<std::size_t>(k)].rt, axis, pos, s, control);
        }
    }
}

}  // namespace

void RunLayout(std::vector<UiNode>& nodes) {
    bool any = false;
    for (const UiNode& n : nodes) {
        if (ActiveGroup(n) || ActiveFitter(n)) {
            any = true;
            break;
        }
    }
    if (!any) return;
    std::vector<int> kids;
    // x is finished before y starts, so a Text measured for its height is laid out at the width
    // the x pass gave it.
    for (int axis = 0; axis < 2; ++axis) {
        for (UiNode& n : nodes) n.childSum[axis] = n.childMax[axis] = 0.0f, n.childCount = 0;
        // Bottom-up (reverse pre-order visits children before parents): preferred sizes, then fitters.
        for (auto i = static_cast<int>(nodes.size()) - 1; i >= 0; --i) {
            UiNode& n = nodes[static_cast<std::size_t>(i)];
            float pref = 0.0f, minSize = 0.0f;
            // A group takes precedence over a graphic on the same node, whose own preferred size
            // is then ignored.
            if (LayoutGroup* g = ActiveGroup(n)) {
                const bool along = (g->isVertical() ? 1 : 0) == axis;
                minSize = g->paddingOn(axis);
                // Example: a vertical group with padding 20 in total, spacing 5 and children 30
                // and 40 high prefers 20 + 70 + 5 = 95. The max keeps an empty group from
                // subtracting a spacing.
                pref = minSize + (along ? n.childSum[axis] +
                                              g->spacing * static_cast<float>(std::max(0, n.childCount - 1))
                                        : n.childMax[axis]);
            } else if (Graphic* gr = n.graphic) {
                pref = std::max(0.0f, gr->PreferredSize()[axis]);
            }
            n.preferred[axis] = pref;
            // Must run before the parent's sums below, which read this rectangle's size when the
            // parent group does not control it.
            if (ContentSizeFitter* f = ActiveFitter(n)) {
                const auto mode = f->fitOn(axis);
                if (mode != ContentSizeFitter::FitMode::Unconstrained)
                    n.rt->SetSizeWithCurrentAnchors(
                        static_cast<RectTransform::Axis>(axis),
                        mode == ContentSizeFitter::FitMode::PreferredSize ? pref : minSize);
            }
            if (n.parent >= 0) {
                UiNode& p = nodes[static_cast<std::size_t>(n.parent)];
                if (LayoutGroup* pg = ActiveGroup(p)) {
                    const float s = pg->controlsSize(axis) ? pref : n.rt->rect().size()[axis];
                    p.childSum[axis] += s;
                    p.childMax[axis] = std::max(p.childMax[axis], s);
                    ++p.childCount;
                }
            }
        }
        // Top-down: groups place their children (parents before children).
        for (int i = 0; i < static_cast<int>(nodes.size()); ++i) {
            // Parents go first because a nested group's inner size comes from the rectangle its
            // parent has just set.
            if (ActiveGroup(nodes[static_cast<std::size_t>(i)])) Place(nodes, i, axis, kids);
        }
    }
}

}  // namespace Engine::UI

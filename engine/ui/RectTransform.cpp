/*
 * Keeps a rectangle, its local position and the stored anchor values in step. Setters change
 * stored values and call Recalculate, which rebuilds the rectangle, writes the local position and
 * descends into child rectangles. In the other direction, OnTransformChanged folds outside
 * position writes into the anchored position; writing_ and syncedLocal_ tell those from the
 * class's own writes. Initialisation is lazy and has to come before a stored value changes.
 */
#include "engine/ui/RectTransform.h"

namespace Engine::UI {

namespace {
// One counter for every rectangle: a change stamps the rectangle with the next value.
std::uint64_t nextRectStamp = 2;
}  // namespace

void RectTransform::EnsureInitialised() const {
    if (initialised_) return;
    initialised_ = true;
    auto* self = const_cast<RectTransform*>(this);
    // This initialises the parent rectangle first if it has not been read yet.
    const Rect pr = parentRect();
    const glm::vec2 local(localPosition());
    // A fresh or replaced transform keeps its placement: the anchored position is read off it.
    anchoredPosition_ = local - AnchorReference(pr);
    syncedLocal_ = local;
    syncedParent_ = parent();
    const glm::vec2 size = pr.size() * (anchorMax_ - anchorMin_) + sizeDelta_;
    // rect_ is not mutable, unlike the other fields written here, hence the cast.
    self->rect_ = Rect{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// The point the anchored position is measured from, in the parent's local space. For a parent from
// (-400, -300) to (400, 300), anchors at 0 and 1 with pivot 0.5 give (0, 0); both anchors at 1
// give (400, 300).
glm::vec2 RectTransform::AnchorReference(const Rect& parent) const {
    return parent.min() + parent.size() * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
}

Rect RectTransform::parentRect() const {
    if (auto* p = dynamic_cast<const RectTransform*>(parent())) return p->rect();
    return Rect{};
}

Rect RectTransform::rect() const {
    EnsureInitialised();
    return rect_;
}

glm::vec2 RectTransform::anchoredPosition() const {
    EnsureInitialised();
    return anchoredPosition_;
}

glm::vec3 RectTransform::anchoredPosition3D() const {
    return glm::vec3(anchoredPosition(), localPosition().z);
}

glm::vec2 RectTransform::offsetMin() const {
    return anchoredPosition() - sizeDelta_ * pivot_;
}

glm::vec2 RectTransform::offsetMax() const {
    return anchoredPosition() + sizeDelta_ * (glm::vec2(1.0f) - pivot_);
}

void RectTransform::WriteLocalXY(glm::vec2 xy) {
    const glm::vec3 local = localPosition();
    // Recorded even when no write follows, so that later outside moves are measured from this
    // position.
    syncedLocal_ = xy;
    if (local.x == xy.x && local.y == xy.y) return;
    writing_ = true;
    SetLocalPosition(glm::vec3(xy, local.z));
    writing_ = false;
}

void RectTransform::Recalculate() {
    EnsureInitialised();
    const Rect pr = parentRect();
    const glm::vec2 size = driven_ ? drivenSize_ : pr.size() * (anchorMax_ - anchorMin_) + sizeDelta_;
    const Rect r{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    const bool changed = !(r == rect_);
    rect_ = r;
    // A driven rectangle keeps the position DriveAsCanvasRoot gave it.
    if (!driven_) WriteLocalXY(AnchorReference(pr) + anchoredPosition_);
    // Children depend on this rectangle's size and pivot placement, not on where it sits, so a
    // plain move ends here.
    if (!changed) return;
    // The shared counter starts above the initial version 1, so a changed rectangle gets a number
    // no other one holds.
    rectVersion_ = nextRectStamp++;
    for (Transform* child : children()) {
        if (auto* rt = dynamic_cast<RectTransform*>(child)) rt->Recalculate();
    }
}

void RectTransform::OnTransformChanged() {
    if (writing_) return;
    if (!initialised_) {
        EnsureInitialised();
        return;
    }
    const glm::vec2 local(localPosition());
    // A change of rotation or scale leaves x and y alone and ends here.
    if (local == syncedLocal_) return;
    // Someone wrote the local position: the anchored position follows it.
    if (parent() != syncedParent_) reparentWrite_ = true;
    // A move from (10, 0) to (25, 0) adds (15, 0). The rectangle is relative to the pivot, so it
    // needs no recalculation.
    anchoredPosition_ += local - syncedLocal_;
    syncedLocal_ = local;
}

// A position written during a reparent was added as a difference from the old placement; here it
// is replaced by a value measured against the new parent.
void RectTransform::OnParentChanged() {
    EnsureInitialised();
    const Rect pr = parentRect();
    // A reparent that kept the world placement wrote the local position: read the anchored position
    // off it against the new parent. Otherwise the anchored values are kept and the rectangle moves.
    if (reparentWrite_) anchoredPosition_ = glm::vec2(localPosition()) - AnchorReference(pr);
    reparentWrite_ = false;
    syncedParent_ = parent();
    Recalculate();
}

void RectTransform::SetAnchorMin(glm::vec2 value) {
    SetAnchors(value, anchorMax_);
}
void RectTransform::SetAnchorMax(glm::vec2 value) {
    SetAnchors(anchorMin_, value);
}
void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    // Must precede the assignments: initialising afterwards would read the anchored position off
    // the new anchors.
    EnsureInitialised();
    if (min == anchorMin_ && max == anchorMax_) return;
    anchorMin_ = min;
    anchorMax_ = max;
    Recalculate();
}

void RectTransform::SetPivot(glm::vec2 value) {
    EnsureInitialised();
    if (value == pivot_ || driven_) return;
    pivot_ = value;
    Recalculate();
}

void RectTransform::SetAnchoredPosition(glm::vec2 value) {
    EnsureInitialised();
    if (value == anchoredPosition_) return;
    anchoredPosition_ = value;
    Recalculate();
}

void RectTransform::SetAnchoredPosition3D(glm::vec3 value) {
    SetAnchoredPosition(glm::vec2(value));
    const glm::vec3 local = localPosition();
    // The z value is held only in the local position, so it is written there directly.
    if (local.z != value.z) {
        writing_ = true;
        SetLocalPosition(glm::vec3(local.x, local.y, value.z));
        writing_ = false;
    }
}

void RectTransform::SetSizeDelta(glm::vec2 value) {
    EnsureInitialised();
    if (value == sizeDelta_) return;
    sizeDelta_ = value;
    Recalculate();
}

// Moves the lower-left corner and leaves the upper-right one in place. With size delta 100, pivot
// 0.5 and anchored position 0, changing the offset from -50 to -30 gives size delta 80 and
// position 10; offsetMax stays 50.
void RectTransform::SetOffsetMin(glm::vec2 value) {
    const glm::vec2 offset = value - offsetMin();
    EnsureInitialised();
    sizeDelta_ -= offset;
    anchoredPosition_ += offset * (glm::vec2(1.0f) - pivot_);
    Recalculate();
}

void RectTransform::SetOffsetMax(glm::vec2 value) {
    const glm::vec2 offset = value - offsetMax();
    EnsureInitialised();
    sizeDelta_ += offset;
    anchoredPosition_ += offset * pivot_;
    Recalculate();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = static_cast<int>(axis);
    glm::vec2 sd = sizeDelta_;
    // With a parent 800 wide and anchors at 0.25 and 0.75, the anchors span 400, so size 500 needs
    // a delta of 100.
    sd[i] = size - parentRect().size()[i] * (anchorMax_[i] - anchorMin_[i]);
    SetSizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    EnsureInitialised();
    const int i = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    const float anchor = fromEnd ? 1.0f : 0.0f;
    anchorMin_[i] = anchor;
    anchorMax_[i] = anchor;
    sizeDelta_[i] = size;
    // For the right edge with inset 10, size 100 and pivot 0.5 the position is -60, which puts the
    // box's right side at -10. The other axis is not touched.
    anchoredPosition_[i] = fromEnd ? -inset - size * (1.0f - pivot_[i]) : inset + size * pivot_[i];
    Recalculate();
}

void RectTransform::GetLocalCorners(glm::vec3 out[4]) const {
    const Rect r = rect();
    out[0] = {r.xMin(), r.yMin(), 0.0f};
    out[1] = {r.xMin(), r.yMax(), 0.0f};
    out[2] = {r.xMax(), r.yMax(), 0.0f};
    out[3] = {r.xMax(), r.yMin(), 0.0f};
}

void RectTransform::GetWorldCorners(glm::vec3 out[4]) const {
    GetLocalCorners(out);
    const glm::mat4& m = localToWorldMatrix();
    for (int i = 0; i < 4; ++i) out[i] = glm::vec3(m * glm::vec4(out[i], 1.0f));
}

bool RectTransform::ScreenPointToLocalPoint(glm::vec2 screen, const Camera* /*camera*/,
                                            glm::vec2& local) const {
    // Screen-space canvases (overlay and camera alike) lay out in screen pixels, so the screen point is
    // a world point on the z = 0 plane; it is carried along +z onto this rectangle's plane.
    const glm::vec3 normal = TransformDirection(glm::vec3(0, 0, 1));
    const glm::vec3 origin(screen, 0.0f);
    const glm::vec3 dir(0, 0, 1);
    const float denom = glm::dot(normal, dir);
    // The plane is edge-on to the z direction, and dividing by denom would blow up.
    if (std::abs(denom) < 1e-6f) return false;
    // Signed distance along z: an unrotated rectangle at z = 5 gives t = 5, and one behind the
    // screen plane gives a negative t, which is accepted.
    const float t = glm::dot(position() - origin, normal) / denom;
    const glm::vec3 hit = origin + dir * t;
    local = glm::vec2(InverseTransformPoint(hit));
    return true;
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screen, const Camera* camera) const {
    glm::vec2 local;
    // The order matters: local has no value until the conversion succeeds.
    return ScreenPointToLocalPoint(screen, camera, local) && rect().Contains(local);
}

void RectTransform::DriveAsCanvasRoot(glm::vec2 size, glm::vec2 center, float scale) {
    EnsureInitialised();
    driven_ = true;
    drivenSize_ = size;
    pivot_ = glm::vec2(0.5f);
    // Written here because Recalculate leaves the position alone while driven_ is set.
    WriteLocalXY(center);
    if (localScale() != glm::vec3(scale)) {
        writing_ = true;
        SetLocalScale(glm::vec3(scale));
        writing_ = false;
    }
    Recalculate();
}

void RectTransform::ReleaseCanvasRoot() {
    if (!driven_) return;
    driven_ = false;
    // Size and position come from the stored anchors, size delta and anchored position again.
    Recalculate();
}

void RectTransform::CopyFrom(const Component& source, const CloneMap& map) {
    Transform::CopyFrom(source, map);
    if (auto* rt = dynamic_cast<const RectTransform*>(&source)) {
        // The source's anchored position is valid only once it has been initialised.
        rt->EnsureInitialised();
        anchorMin_ = rt->anchorMin_;
        anchorMax_ = rt->anchorMax_;
        pivot_ = rt->pivot_;
        sizeDelta_ = rt->sizeDelta_;
        anchoredPosition_ = rt->anchoredPosition_;
        // Stops a later EnsureInitialised from replacing the copied anchored position.
        initialised_ = true;
        syncedParent_ = parent();
        syncedLocal_ = glm::vec2(localPosition());
        Recalculate();
    }
}

}  // namespace Engine::UI

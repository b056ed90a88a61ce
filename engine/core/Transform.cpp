/*
 * Places objects in a tree by storing local position, rotation and scale and deriving world values
 * by walking up the parents. World setters solve for the local value and end in the local setters,
 * which stamp a version, mark the cached world matrices below as dirty and call the change hook.
 * The matrix is rebuilt on the next read, ancestors first. Changing the parent also keeps the
 * scene's root list, the object's scene and its active state in step.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace Engine {

namespace {
// One counter for every transform: a change stamps the transform with the next value, so the largest
// stamp along a chain grows whenever any member of the chain changes, reparenting included.
std::uint64_t nextStamp = 1;
}  // namespace

Transform::~Transform() = default;

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) throw std::out_of_range("Transform child index out of range");
    return children_[static_cast<std::size_t>(index)];
}

// Walks one path part at a time. Among children with the same name the first wins and there is no
// backtracking: for "a/b" with two children "a", the second one's "b" is not found. A part without
// a match gives nullptr.
Transform* Transform::Find(const std::string& path) const {
    const Transform* current = this;
    std::size_t start = 0;
    while (current && start <= path.size()) {
        std::size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (Transform* c : current->children_) {
            if (c->gameObject().name() == part) {
                next = c;
                break;
            }
        }
        current = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(current);
}

int Transform::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : std::vector<Transform*>{};
    if (!parent_) {
        // A root has no parent list, so its index is its place in the scene's compacted root list.
        const auto& roots = gameObject().scene().GetRootGameObjects();
        auto it = std::find(roots.begin(), roots.end(), &gameObject());
        return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
    }
    auto it = std::find(list.begin(), list.end(), this);
    return static_cast<int>(it - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    // Roots are left where they are; reordering works on a parent's child list.
    if (!parent_) return;
    auto& list = parent_->children_;
    list.erase(std::find(list.begin(), list.end(), this));
    // Clamped after the erase, so the largest valid index is the length of the shortened list.
    // Moving A to 2 in [A, B, C] gives [B, C], then [B, C, A].
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
    MarkDirty();
}

void Transform::SetAsLastSibling() {
    // Relies on the clamp in SetSiblingIndex to turn the huge index into the end of the list.
    SetSiblingIndex(1 << 30);
}
void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

// Undoes one link, either to the parent or to the scene's root list. It neither stamps a version
// nor adds the object to the roots; SetParent does both afterwards, while DestroyGameObject is
// about to free the object.
void Transform::DetachFromParent() {
    if (parent_) {
        auto& list = parent_->children_;
        list.erase(std::find(list.begin(), list.end(), this));
        parent_ = nullptr;
    } else {
        gameObject().scene().RemoveRoot(&gameObject());
    }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // IsChildOf counts the transform itself, so this also refuses parenting to itself. A cycle
    // would make the upward loops in root(), version() and rotation() run forever.
    if (parent && parent->IsChildOf(*this)) throw std::invalid_argument("SetParent would create a cycle");
    if (parent && (!parent->IsAlive() || parent->gameObject().destroying_))
        throw MissingReferenceError("SetParent to a destroyed parent '" + parent->gameObject().name() + "'");
    // World values are read before the detach, because afterwards the old ancestors no longer
    // contribute to them.
    const glm::vec3 wp = position();
    const glm::quat wr = rotation();
    const glm::vec3 ws = lossyScale();
    DetachFromParent();
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(this);
        // An object follows its parent's scene.
        if (&parent->gameObject().scene() != &gameObject().scene())
            gameObject().MoveToScene(parent->gameObject().scene());
    } else {
        gameObject().scene().AddRoot(&gameObject());
    }
    // The cached matrix still belongs to the old parent, so it is invalidated even when the local
    // values stay as they are.
    MarkDirty();
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        // Scale is solved per axis: a world scale of 6 under a parent scale of 3 gives a local 2.
        // A parent scale of 0 gives 0 instead of a division by zero.
        const glm::vec3 ps = parent ? parent->lossyScale() : glm::vec3(1.0f);
        SetLocalScale(
            glm::vec3(ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0, ps.z != 0 ? ws.z / ps.z : 0));
    }
    gameObject().UpdateActiveInHierarchy();
    OnParentChanged();
}

// Common end of the local writes. The stamp and the dirty flags are set before the hook, so an
// override that reads version() or a world value sees the new state.
void Transform::MarkDirty() {
    localVersion_ = nextStamp++;
    MarkWorldDirty();
    OnTransformChanged();
}

void Transform::MarkWorldDirty() {
    // Invariant: a dirty transform has only dirty descendants (a world matrix is computed from its
    // ancestors' first), so an already dirty subtree needs no walk.
    if (worldDirty_) return;
    worldDirty_ = true;
    // Reached on the step from clean to dirty, so a second write before the next matrix read does
    // not notify again.
    if (watcher_) watcher_->OnTransformMoved(*this, watchData_);
    for (Transform* c : children_) c->MarkWorldDirty();
}

std::uint64_t Transform::version() const {
    std::uint64_t v = 0;
    // The maximum makes an ancestor's change visible here: with stamps 5 on this transform and 8
    // on its parent, the result is 8.
    for (const Transform* t = this; t; t = t->parent_) v = std::max(v, t->localVersion_);
    return v;
}

glm::vec3 Transform::localEulerAngles() const {
    return QuatToEuler(localRotation_);
}

void Transform::SetLocalPosition(const glm::vec3& value) {
    localPosition_ = value;
    MarkDirty();
}
void Transform::SetLocalRotation(const glm::quat& value) {
    localRotation_ = glm::normalize(value);
    MarkDirty();
}
void Transform::SetLocalScale(const glm::vec3& value) {
    localScale_ = value;
    MarkDirty();
}
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    SetLocalRotation(EulerToQuat(degrees));
}

const glm::mat4& Transform::localToWorldMatrix() const {
    if (worldDirty_) {
        // Scale applies first, then rotation, then translation.
        glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                          glm::scale(glm::mat4(1.0f), localScale_);
        // The parent call cleans the ancestors before this flag drops, which keeps the invariant
        // MarkWorldDirty relies on.
        world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        worldDirty_ = false;
    }
    return world_;
}

glm::vec3 Transform::position() const {
    return glm::vec3(localToWorldMatrix()[3]);
}

glm::quat Transform::rotation() const {
    glm::quat r = localRotation_;
    // Ancestors multiply from the left, nearest first. Composing the stored rotations keeps scale
    // out of the result, which extracting it from the matrix would not.
    for (const Transform* t = parent_; t; t = t->parent_) r = t->localRotation_ * r;
    return r;
}

glm::vec3 Transform::lossyScale() const {
    glm::vec3 s = localScale_;
    // A per-axis product that ignores the rotations between the levels.
    for (const Transform* t = parent_; t; t = t->parent_) s *= t->localScale_;
    return s;
}

glm::vec3 Transform::eulerAngles() const {
    return QuatToEuler(rotation());
}

void Transform::SetPosition(const glm::vec3& value) {
    if (parent_) {
        // Takes the world point into the parent's space. Under an unrotated parent at (10, 0, 0)
        // with scale 2, world (14, 0, 0) becomes local (2, 0, 0).
        SetLocalPosition(glm::vec3(glm::inverse(parent_->localToWorldMatrix()) * glm::vec4(value, 1.0f)));
    } else {
        SetLocalPosition(value);
    }
}

void Transform::SetRotation(const glm::quat& value) {
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * value : value);
}

void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(EulerToQuat(degrees));
}

void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& r) {
    SetRotation(r);
    SetPosition(p);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(glm::inverse(localToWorldMatrix()) * glm::vec4(p, 1.0f));
}

void Transform::Translate(const glm::vec3& delta, bool worldSpace) {
    // A local delta is turned by the world rotation but not scaled, so its length is in world
    // units.
    SetPosition(position() + (worldSpace ? delta : rotation() * delta));
}

void Transform::Rotate(const glm::vec3& eulerDegrees, bool worldSpace) {
    const glm::quat q = EulerToQuat(eulerDegrees);
    // Multiplying on the left turns about the world axes, on the right about the object's own
    // axes.
    SetRotation(worldSpace ? q * rotation() : rotation() * q);
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 dir = target - position();
    // The limit is on the squared length: a target closer than 1e-6 gives no usable direction, and
    // the rotation stays.
    if (glm::length2(dir) < 1e-12f) return;
    dir = glm::normalize(dir);
    // Rotation whose +Z is `dir` and +Y is as close to worldUp as possible.
    glm::vec3 right = glm::cross(worldUp, dir);
    // Looking along worldUp leaves no sideways axis, so X stands in. For dir (0, 1, 0) and the
    // default worldUp, up becomes (0, 0, -1).
    if (glm::length2(right) < 1e-12f) right = glm::vec3(1, 0, 0);
    right = glm::normalize(right);
    const glm::vec3 up = glm::cross(dir, right);
    SetRotation(glm::quat_cast(glm::mat3(right, up, dir)));
}

void Transform::CopyFrom(const Component& source, const CloneMap&) {
    // The source must be a Transform, as the cast is unchecked. Parent, children and watcher are
    // not copied; Instantiate builds the links itself.
    const auto& t = static_cast<const Transform&>(source);
    localPosition_ = t.localPosition_;
    localRotation_ = t.localRotation_;
    localScale_ = t.localScale_;
    MarkDirty();
}

}  // namespace Engine

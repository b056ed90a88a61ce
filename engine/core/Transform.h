#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Engine {

class Transform;

// Told when a watched transform's world placement changes: once per change since its placement was
// last read (the first move after a read), synchronously, from inside the write. Lets a system follow
// objects that rarely move without polling them. The watcher must not write transforms from the call.
class TransformWatcher {
  public:
    virtual void OnTransformMoved(Transform& transform, void* data) = 0;

  protected:
    ~TransformWatcher() = default;
};

// Placement of a GameObject in its parent's space. World values are derived from the local ones and
// the ancestors; writing a world value solves for the local one. `version()` grows on every change of
// this transform or an ancestor, so systems (physics, render) can detect moves cheaply.
class Transform : public Component {
  public:
    Transform() = default;
    ~Transform() override;

    Transform* parent() const { return parent_; }
    Transform& root();
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;            // throws std::out_of_range
    Transform* Find(const std::string& name) const;  // direct child by name, or a/b/c path
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const Transform& other) const;  // true for itself too

    // Parent change; with worldPositionStays the world placement is kept, else the local one.
    void SetParent(Transform* parent, bool worldPositionStays = true);

    glm::vec3 localPosition() const { return localPosition_; }
    glm::quat localRotation() const { return localRotation_; }
    glm::vec3 localScale() const { return localScale_; }
    glm::vec3 localEulerAngles() const;  // degrees
    void SetLocalPosition(const glm::vec3& value);
    void SetLocalRotation(const glm::quat& value);
    void SetLocalScale(const glm::vec3& value);
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 lossyScale() const;
    glm::vec3 eulerAngles() const;
    void SetPosition(const glm::vec3& value);
    void SetRotation(const glm::quat& value);
    void SetEulerAngles(const glm::vec3& degrees);
    void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    const glm::mat4& localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 TransformDirection(const glm::vec3& d) const { return rotation() * d; }
    glm::vec3 InverseTransformDirection(const glm::vec3& d) const { return glm::inverse(rotation()) * d; }
    void Translate(const glm::vec3& delta, bool worldSpace = false);
    void Rotate(const glm::vec3& eulerDegrees, bool worldSpace = false);
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

    std::uint64_t version() const;
    // One watcher per transform (nullptr removes it); `data` is handed back with each notification.
    void SetWatcher(TransformWatcher* watcher, void* data = nullptr) {
        watcher_ = watcher;
        watchData_ = data;
    }
    bool AlwaysEnabled() const override { return true; }
    void CopyFrom(const Component& source, const CloneMap& map) override;

  protected:
    // Hook for derived transforms (RectTransform): this transform's own local values changed.
    virtual void OnTransformChanged() {}
    virtual void OnParentChanged() {}
    void MarkDirty();

  private:
    friend class GameObject;
    friend class World;
    void DetachFromParent();
    void MarkWorldDirty();

    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    mutable glm::mat4 world_{1.0f};
    mutable bool worldDirty_ = true;
    TransformWatcher* watcher_ = nullptr;
    void* watchData_ = nullptr;
    std::uint64_t localVersion_ = 1;
};

}  // namespace Engine

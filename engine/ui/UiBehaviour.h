#pragma once
#include <cstdint>

#include "engine/core/Component.h"

namespace Engine::UI {

class RectTransform;
class Canvas;

// Base of the UI components. Enabling, disabling and destroying one bumps the structure epoch, which
// tells the UI system that the components cached per rectangle must be looked up again. Derived
// classes that override OnEnable, OnDisable or OnDestroy call the base version.
class UiBehaviour : public Component {
  public:
    // The object's RectTransform, or nullptr when its transform is a plain one.
    RectTransform* rectTransform() const;
    // The nearest enabled canvas on this object or an ancestor, or nullptr.
    Canvas* canvas() const;
    bool IsActive() const { return isActiveAndEnabled(); }

    static std::uint64_t structureEpoch() { return epoch_; }
    static void BumpStructureEpoch() { ++epoch_; }

  protected:
    void Awake() override { BumpStructureEpoch(); }
    void OnEnable() override { BumpStructureEpoch(); }
    void OnDisable() override { BumpStructureEpoch(); }
    void OnDestroy() override { BumpStructureEpoch(); }

  private:
    static inline std::uint64_t epoch_ = 1;
};

}  // namespace Engine::UI

#pragma once
#include "engine/ui/UiBehaviour.h"

namespace Engine::UI {

// Shared opacity and interactivity of a subtree: alpha multiplies down the hierarchy of groups;
// interactable and blocksRaycasts are ANDed with every ancestor group's, up to a group that ignores its
// parents. Alpha is stored clamped to 0..1.
class CanvasGroup : public UiBehaviour {
  public:
    float alpha() const { return alpha_; }
    void SetAlpha(float value);
    bool interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool value) { ignoreParentGroups_ = value; }

    struct State {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    // The combined state of every enabled group on `t` and its ancestors.
    static State Evaluate(const Transform& t);
    // Folds this group into the state of its parent chain.
    State Combine(const State& parent) const;

    void CopyFrom(const Component& source, const CloneMap& map) override;

  private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace Engine::UI

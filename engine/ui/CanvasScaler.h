#pragma once
#include "engine/core/Math.h"
#include "engine/ui/UiBehaviour.h"

namespace Engine::UI {

// Sets the scale factor of the canvas on the same object. ScaleWithScreenSize compares the screen with
// `referenceResolution`: MatchWidthOrHeight blends the width and height ratios on a logarithmic scale by
// `matchWidthOrHeight` (0 width, 1 height); Expand takes the smaller ratio (the whole reference area
// stays visible), Shrink the larger one. ConstantPixelSize uses `scaleFactor`.
class CanvasScaler : public UiBehaviour {
  public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode uiScaleMode() const { return mode_; }
    void SetUiScaleMode(ScaleMode mode);
    glm::vec2 referenceResolution() const { return reference_; }
    void SetReferenceResolution(glm::vec2 value);
    ScreenMatchMode screenMatchMode() const { return match_; }
    void SetScreenMatchMode(ScreenMatchMode mode);
    float matchWidthOrHeight() const { return matchWidthOrHeight_; }
    void SetMatchWidthOrHeight(float value);  // clamped to 0..1
    float scaleFactor() const { return constantScale_; }
    void SetScaleFactor(float value);
    // Sprite pixels per canvas unit at scale 1 (nine-slice borders are divided by it / the sprite's).
    float referencePixelsPerUnit = 100.0f;

    // The scale factor for a screen (or viewport) of `size` pixels.
    float ComputeScaleFactor(glm::vec2 size) const;

    void CopyFrom(const Component& source, const CloneMap& map) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Apply();
    ScaleMode mode_ = ScaleMode::ConstantPixelSize;
    glm::vec2 reference_{800.0f, 600.0f};
    ScreenMatchMode match_ = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight_ = 0.0f;
    float constantScale_ = 1.0f;
};

}  // namespace Engine::UI

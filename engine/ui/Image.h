#pragma once
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/render/UiPainter.h"
#include "engine/ui/Graphic.h"

namespace Engine::UI {

// A sprite (or a plain colour without one) in the element's rectangle: Simple stretches it, Sliced keeps
// the sprite's nine-slice borders, Tiled repeats the centre, Filled shows `fillAmount` (0..1, clamped) of
// it by `fillMethod` from `fillOrigin` (see Engine::UiPainter for the origins of each method).
class Image : public Graphic {
  public:
    enum class Type { Simple, Sliced, Tiled, Filled };

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite);
    Type type() const { return type_; }
    void SetType(Type type);
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method);
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin);
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool clockwise);
    // Divides the nine-slice and tile sizes: a border of b sprite pixels is b x 100 / (the sprite's pixels
    // per unit x this) canvas units wide.
    float pixelsPerUnitMultiplier() const { return ppuMultiplier_; }
    void SetPixelsPerUnitMultiplier(float value);

    // The sprite's pixel size, or none without a sprite.
    glm::vec2 PreferredSize() override;
    void Paint(UiPainter& painter, const RectTransform& rt, float alpha, glm::vec2 offset) override;
    void CollectResources(std::vector<std::shared_ptr<const void>>& out) const override {
        if (sprite_) out.push_back(sprite_);
    }
    void CopyFrom(const Component& source, const CloneMap& map) override;

  private:
    float BorderScale() const;
    std::shared_ptr<Sprite> sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1.0f;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    float ppuMultiplier_ = 1.0f;
};

}  // namespace Engine::UI

/*
 * Paints a rectangle with a sprite or a plain colour. The setters store a value and mark the
 * graphic dirty only when it differs, and Paint reads that state to pick a single painter call.
 * BorderScale matters only to the sliced and tiled modes.
 */
#include "engine/ui/Image.h"

#include "engine/ui/RectTransform.h"

namespace Engine::UI {

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    if (sprite == sprite_) return;
    sprite_ = std::move(sprite);
    SetVerticesDirty();
}
void Image::SetType(Type type) {
    if (type == type_) return;
    type_ = type;
    SetVerticesDirty();
}
void Image::SetFillMethod(FillMethod method) {
    if (method == fillMethod_) return;
    fillMethod_ = method;
    SetVerticesDirty();
}
void Image::SetFillAmount(float amount) {
    // Clamping comes before the comparison, so setting 1.5 on an image already at 1 changes
    // nothing and does not mark it dirty.
    amount = Mathf::Clamp01(amount);
    if (amount == fillAmount_) return;
    fillAmount_ = amount;
    SetVerticesDirty();
}
void Image::SetFillOrigin(int origin) {
    if (origin == fillOrigin_) return;
    fillOrigin_ = origin;
    SetVerticesDirty();
}
void Image::SetFillClockwise(bool clockwise) {
    if (clockwise == fillClockwise_) return;
    fillClockwise_ = clockwise;
    SetVerticesDirty();
}
void Image::SetPixelsPerUnitMultiplier(float value) {
    if (value == ppuMultiplier_) return;
    ppuMultiplier_ = value;
    SetVerticesDirty();
}

float Image::BorderScale() const {
    // Sprite pixels to canvas units: 100 canvas units per world unit, over the sprite's own density
    // and the multiplier.
    const float ppu = sprite_ ? sprite_->pixelsPerUnit() : 100.0f;
    // A zero or negative multiplier counts as 1, which keeps the division below valid.
    const float m = ppuMultiplier_ > 0.0f ? ppuMultiplier_ : 1.0f;
    // With 50 pixels per unit and a multiplier of 2 this is 100 / 50 / 2 = 1, so a 10-pixel border
    // is 10 canvas units wide.
    return ppu > 0.0f ? 100.0f / ppu / m : 1.0f;
}

glm::vec2 Image::PreferredSize() {
    if (!sprite_) return {-1.0f, -1.0f};
    return {sprite_->rect().width, sprite_->rect().height};
}

void Image::Paint(UiPainter& painter, const RectTransform& rt, float alpha, glm::vec2 offset) {
    const Rect r = rt.rect();
    const PixelRect pr{r.x + offset.x, r.y + offset.y, r.width, r.height};
    const Color c = DrawColor(alpha);
    if (c.a <= 0.0f) return;
    switch (type_) {
        case Type::Filled:
            painter.DrawFilled(pr, sprite_.get(), c, fillMethod_, fillAmount_, fillOrigin_, fillClockwise_);
            return;
        case Type::Sliced:
        case Type::Tiled:
            if (sprite_) {
                painter.DrawSprite(pr, *sprite_, c,
                                   type_ == Type::Sliced ? SpriteDrawMode::Sliced : SpriteDrawMode::Tiled,
                                   BorderScale());
                return;
            }
            // Without a sprite there are no borders or tiles, so both modes end up at the plain
            // rectangle below.
            break;
        case Type::Simple:
            break;
    }
    if (sprite_)
        painter.DrawSprite(pr, *sprite_, c, SpriteDrawMode::Simple);
    else
        painter.DrawRect(pr, c);
}

void Image::CopyFrom(const Component& source, const CloneMap& map) {
    Graphic::CopyFrom(source, map);
    const auto& i = static_cast<const Image&>(source);
    // The copy shares the sprite with its source through the shared pointer.
    sprite_ = i.sprite_;
    type_ = i.type_;
    fillMethod_ = i.fillMethod_;
    fillAmount_ = i.fillAmount_;
    fillOrigin_ = i.fillOrigin_;
    fillClockwise_ = i.fillClockwise_;
    ppuMultiplier_ = i.ppuMultiplier_;
}

}  // namespace Engine::UI

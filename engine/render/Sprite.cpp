/*
 * Builds sprites that have been checked against their texture, and turns their pixel rectangle
 * into texture coordinates. The whole-texture overload forwards to the general one, so both share
 * its checks, and uv() can rely on a non-null texture of non-zero size.
 */
#include "engine/render/Sprite.h"

#include <stdexcept>

namespace Engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, PixelRect rect, glm::vec2 pivot,
                                       float pixelsPerUnit, glm::vec4 border) {
    if (!texture) throw std::invalid_argument("Sprite::Create needs a texture");
    // Written as a negation so that NaN is rejected too.
    if (!(pixelsPerUnit > 0.0f)) throw std::invalid_argument("Sprite pixelsPerUnit must be above 0");
    if (rect.width <= 0 || rect.height <= 0 || rect.x < 0 || rect.y < 0 ||
        rect.x + rect.width > texture->width() || rect.y + rect.height > texture->height())
        throw std::invalid_argument("Sprite rect lies outside its texture '" + texture->name() + "'");
    auto s = std::make_shared<Sprite>();
    s->texture_ = std::move(texture);
    s->rect_ = rect;
    s->pivot_ = pivot;
    s->pixelsPerUnit_ = pixelsPerUnit;
    s->border_ = border;
    return s;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, float pixelsPerUnit) {
    if (!texture) throw std::invalid_argument("Sprite::Create needs a texture");
    // The size is read before the texture pointer is moved into the call below, hence the separate
    // null check above.
    PixelRect rect{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    return Create(std::move(texture), rect, {0.5f, 0.5f}, pixelsPerUnit);
}

glm::vec4 Sprite::uv() const {
    float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
    // In a texture 128 pixels wide, a rect with x 32 and width 64 gives u from 0.25 to 0.75.
    return {rect_.x / w, rect_.y / h, (rect_.x + rect_.width) / w, (rect_.y + rect_.height) / h};
}

}  // namespace Engine

/*
 * Holds a surface's colours in a map by property name, where setting a colour adds or overwrites
 * its entry.
 */
#include "engine/render/Material.h"

namespace Engine {

Material::Material(ShaderKind shader, Color color) : shader_(shader) {
    colors_[kMainColor] = color;
}

std::shared_ptr<Material> Material::Clone() const {
    auto m = std::make_shared<Material>(shader_);
    m->blendMode_ = blendMode_;
    m->colors_ = colors_;
    // The texture pointer is shared, so both materials refer to the same texture, while the
    // colours are separate copies.
    m->mainTexture_ = mainTexture_;
    m->renderQueue = renderQueue;
    m->SetName(name().empty() ? std::string("Material (Instance)") : name() + " (Instance)");
    return m;
}

void Material::SetColor(const std::string& name, const Color& c) {
    colors_[name] = c;
}

Color Material::GetColor(const std::string& name) const {
    auto it = colors_.find(name);
    return it == colors_.end() ? Color::White() : it->second;
}

}  // namespace Engine

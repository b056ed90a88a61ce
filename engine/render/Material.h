#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/render/Color.h"
#include "engine/render/Texture.h"

namespace Engine {

// Which program draws a material. Unlit: texture x colour x vertex colour. Lit: the same, shaded by
// the scene's directional light and ambient colour, with fog.
enum class ShaderKind { Unlit, Lit };
// Opaque writes depth and draws first; Transparent blends by alpha, Additive adds; both draw after the
// opaque pass, far to near, without writing depth.
enum class BlendMode { Opaque, Transparent, Additive };

// Colour, texture and shader of a surface. Named colour properties ("_Color" is the main colour and
// `color()` reads it); unknown names read as white with a warning-free default so that a missing
// property never crashes a scene.
class Material final : public Object {
  public:
    static constexpr const char* kMainColor = "_Color";

    explicit Material(ShaderKind shader = ShaderKind::Lit, Color color = Color::White());
    // A copy with its own properties (the renderers' own instances).
    std::shared_ptr<Material> Clone() const;

    ShaderKind shader() const { return shader_; }
    void SetShader(ShaderKind shader) { shader_ = shader; }
    BlendMode blendMode() const { return blendMode_; }
    void SetBlendMode(BlendMode mode) { blendMode_ = mode; }

    Color color() const { return GetColor(kMainColor); }
    void SetColor(const Color& c) { SetColor(kMainColor, c); }
    void SetColor(const std::string& name, const Color& c);
    Color GetColor(const std::string& name) const;  // white when absent
    bool HasColor(const std::string& name) const { return colors_.count(name) != 0; }
    const std::map<std::string, Color>& colors() const { return colors_; }

    const std::shared_ptr<Texture>& mainTexture() const { return mainTexture_; }
    void SetMainTexture(std::shared_ptr<Texture> texture) { mainTexture_ = std::move(texture); }
    // Draw order among transparent surfaces at the same depth; higher draws later.
    int renderQueue = 0;

  private:
    ShaderKind shader_;
    BlendMode blendMode_ = BlendMode::Opaque;
    std::map<std::string, Color> colors_;
    std::shared_ptr<Texture> mainTexture_;
};

}  // namespace Engine

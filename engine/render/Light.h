#pragma once
#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace Engine {

class RenderSystem;

enum class LightType { Directional };

// A directional light: shines along its transform's forward (+z) axis. The first enabled one lights
// every lit material; ambient colour and fog are in RenderSettings.
class Light : public Component {
  public:
    Light() = default;
    ~Light() override;

    LightType type = LightType::Directional;
    Color color = Color::White();
    float intensity = 1.0f;

    void CopyFrom(const Component& source, const CloneMap& map) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class RenderSystem;
    RenderSystem* system_ = nullptr;
};

}  // namespace Engine

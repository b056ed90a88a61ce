/*
 * Registers a light with the render system of its world on enabling and unregisters it on
 * disabling, or on destruction if system_ is still set.
 */
#include "engine/render/Light.h"

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace Engine {

Light::~Light() {
    if (system_) system_->Unregister(*this);
}
void Light::OnEnable() {
    RenderSystem::Of(world()).Register(*this);
}
void Light::OnDisable() {
    if (system_) system_->Unregister(*this);
}
void Light::CopyFrom(const Component& source, const CloneMap&) {
    const auto& s = static_cast<const Light&>(source);
    type = s.type, color = s.color, intensity = s.intensity;
}

}  // namespace Engine

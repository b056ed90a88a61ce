/*
 * Builds the placeholder scene and records when its marker component was first updated.
 */
#include "content/StartupPlaceholder.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/loop/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"

namespace Thawlark::Content {

void StartupPlaceholder::Update() {
    // The post-increment tests the old count, so the frame is stored on the first call only: a
    // first Update in frame 7 leaves updates_ at 1 and firstFrame_ at 7.
    if (updates_++ == 0) firstFrame_ = Engine::Time::Get().frameCount();
}

void BuildStartupPlaceholderScene(Engine::Scene& scene) {
    auto& camera = Engine::GameObject::Create("Main Camera", &scene);
    camera.SetTag("MainCamera");
    camera.transform().SetPosition({0.0f, 6.0f, -8.0f});
    camera.AddComponent<Engine::Camera>();
    auto& light = Engine::GameObject::Create("Directional Light", &scene);
    light.AddComponent<Engine::Light>();
    Engine::GameObject::Create("Startup Placeholder", &scene).AddComponent<StartupPlaceholder>();
}

}  // namespace Thawlark::Content

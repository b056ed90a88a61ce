#include "content/DemoScene.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/loop/Time.h"

namespace Thawlark::Content {

namespace {
// Moves its object on a circle around the origin at a fixed angular speed (radians per second).
class Orbiter : public Engine::Component {
public:
    float radius = 3.0f;
    float speed = 1.0f;
    float phase = 0.0f;

    void Update() override {
        const float a = phase + speed * Engine::Time::Get().time();
        transform().SetLocalPosition({radius * std::cos(a), 0.5f, radius * std::sin(a)});
    }
};
}  // namespace

void BuildDemoScene(Engine::Scene& scene) {
    for (int i = 0; i < 4; ++i) {
        Engine::GameObject& go = Engine::GameObject::Create("Orbiter" + std::to_string(i), &scene);
        auto& orbiter = go.AddComponent<Orbiter>();
        orbiter.phase = static_cast<float>(i) * 1.5707964f;
    }
}

}  // namespace Thawlark::Content

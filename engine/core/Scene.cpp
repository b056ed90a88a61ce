#include "engine/core/Scene.h"

#include <algorithm>

namespace Engine {

Scene::Scene(World& world, std::string name, int handle) : world_(&world), handle_(handle) {
    Object::SetName(std::move(name));
}

Scene::~Scene() = default;

void Scene::AddRoot(GameObject* go) {
    roots_.push_back(go);
}

void Scene::RemoveRoot(GameObject* go) {
    auto it = std::find(roots_.begin(), roots_.end(), go);
    if (it != roots_.end()) roots_.erase(it);
}

}  // namespace Engine

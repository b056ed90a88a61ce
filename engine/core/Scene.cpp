/*
 * Keeps a scene's root list through a back index in the object, so removal clears one slot and the
 * next read closes the gaps and renumbers.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace Engine {

Scene::Scene(World& world, std::string name, int handle) : world_(&world), handle_(handle) {
    Object::SetName(std::move(name));
}

Scene::~Scene() = default;

void Scene::AddRoot(GameObject* go) {
    go->rootIndex_ = static_cast<std::int64_t>(roots_.size());
    roots_.push_back(go);
}

void Scene::RemoveRoot(GameObject* go) {
    const std::int64_t i = go->rootIndex_;
    // Rejects an object that is not a root here: the slot must still hold go, otherwise holes_ and
    // rootCount() would drift.
    if (i < 0 || i >= static_cast<std::int64_t>(roots_.size()) || roots_[static_cast<std::size_t>(i)] != go)
        return;
    roots_[static_cast<std::size_t>(i)] = nullptr;
    go->rootIndex_ = -1;
    ++holes_;
}

const std::vector<GameObject*>& Scene::GetRootGameObjects() const {
    if (holes_ > 0) {
        std::size_t kept = 0;
        for (GameObject* go : roots_) {
            if (!go) continue;
            // From [A, null, C], C moves to slot 1 and its rootIndex_ drops from 2 to 1.
            go->rootIndex_ = static_cast<std::int64_t>(kept);
            roots_[kept++] = go;
        }
        roots_.resize(kept);
        holes_ = 0;
    }
    return roots_;
}

}  // namespace Engine

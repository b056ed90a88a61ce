#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {

class GameObject;
class World;

// A loaded scene: a name and its root objects in creation order. Owned by the world; a handle to an
// unloaded scene reads empty.
class Scene final : public Object {
  public:
    Scene(World& world, std::string name, int handle);
    ~Scene() override;

    int handle() const { return handle_; }
    bool isLoaded() const { return IsAlive(); }
    World& world() const { return *world_; }
    const std::vector<GameObject*>& GetRootGameObjects() const;
    int rootCount() const { return static_cast<int>(roots_.size() - holes_); }

  private:
    friend class World;
    friend class GameObject;
    friend class Transform;
    void AddRoot(GameObject* go);
    void RemoveRoot(GameObject* go);

    World* world_;
    int handle_;
    bool unloading_ = false;  // UnloadScene has begun
    // Removal leaves a hole (so unloading n roots is O(n)); readers see the list compacted.
    mutable std::vector<GameObject*> roots_;
    mutable std::size_t holes_ = 0;
};

}  // namespace Engine

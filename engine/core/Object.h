#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace Engine {

class Object;

// Shared between an object and every handle to it. `alive` drops to false once, when the object is
// destroyed; the block itself outlives the object for as long as any handle holds it.
struct LifetimeBlock {
    Object* object = nullptr;
    bool alive = true;
};

// Base of every engine object (GameObject, Component, asset). Not copyable; identity is the address and
// the instance id, which is unique for the process and grows in creation order.
class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    virtual const std::string& name() const { return name_; }
    virtual void SetName(std::string name) { name_ = std::move(name); }
    std::uint64_t GetInstanceID() const { return instanceId_; }
    bool IsAlive() const { return lifetime_->alive; }
    // The id the next object will get (ids grow in creation order).
    static std::uint64_t NextInstanceId();
    const std::shared_ptr<LifetimeBlock>& lifetime() const { return lifetime_; }

    // Deferred destruction at the end of the frame's update work (the object stays live until then).
    static void Destroy(Object* object);
    static void Destroy(Object& object) { Destroy(&object); }
    // Destruction now; for tests and tools.
    static void DestroyImmediate(Object* object);

  protected:
    // Called by the world when the object's destruction completes; every handle reads empty afterwards.
    void MarkDead() { lifetime_->alive = false; }
    friend class World;

  private:
    std::shared_ptr<LifetimeBlock> lifetime_;
    std::string name_;
    std::uint64_t instanceId_;
};

inline bool IsAlive(const Object* object) {
    return object && object->IsAlive();
}

}  // namespace Engine

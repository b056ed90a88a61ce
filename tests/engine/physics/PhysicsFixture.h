/*
 * Common ground for the physics tests: a harness that runs one physics step per frame, helpers
 * that build objects with colliders, and a log of their callbacks. Objects made through the
 * helpers carry a Recorder that writes to the fixture's log, so a contact between two of them
 * appears once for each side. Tests step the harness and then examine positions, the log or the
 * physics queries.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/testing/Harness.h"

namespace PhysicsTests {

using namespace Engine;

// One callback as seen from one side: self is the object whose Recorder was called, other is what
// it touched.
struct Event {
    std::int64_t frame;
    std::string kind;  // "enter", "stay", "exit", "collide"
    std::string self, other;
    bool operator==(const Event&) const = default;
};

// Lets the test library print a readable event when a comparison fails, for example {12 enter
// coin<-player}.
inline std::ostream& operator<<(std::ostream& os, const Event& e) {
    return os << "{" << e.frame << " " << e.kind << " " << e.self << "<-" << e.other << "}";
}

// Writes every physics callback of its object into a shared log.
class Recorder : public Component {
  public:
    // While this is null, callbacks add nothing to the log, but collisions are still collected
    // below.
    std::vector<Event>* log = nullptr;
    std::vector<Collision> collisions;
    void OnTriggerEnter(Collider& other) override { Add("enter", other); }
    void OnTriggerStay(Collider& other) override { Add("stay", other); }
    void OnTriggerExit(Collider& other) override { Add("exit", other); }
    void OnCollisionEnter(const Collision& c) override {
        // Keeps a copy for checks after the step. The pointers inside it still refer to the
        // objects involved, so these must be alive when it is read.
        collisions.push_back(c);
        Add("collide", *c.collider);
    }

  private:
    void Add(const char* kind, Collider& other) {
        if (log)
            log->push_back(
                {world().time().frameCount(), kind, gameObject().name(), other.gameObject().name()});
    }
};

// One fixed step per frame, so frame numbers are step numbers.
class PhysicsTest : public ::testing::Test {
  protected:
    static Testing::Harness::Options OneStepPerFrame() {
        Testing::Harness::Options o;
        // At 0.02 seconds a frame, 50 steps make one second, which the tests' expected distances
        // rely on.
        o.frameTime = 0.02f;
        return o;
    }
    Testing::Harness h{OneStepPerFrame()};
    std::vector<Event> log;

    // The position is written after the parent is attached, and it is a world position, so the
    // parent's own offset is not added to it.
    GameObject& Object(const std::string& name, const glm::vec3& position, Transform* parent = nullptr) {
        GameObject& go = h.CreateObject(name, parent);
        go.transform().SetPosition(position);
        go.AddComponent<Recorder>().log = &log;
        return go;
    }
    // Size means full edge lengths: a box of height 1 at y = -0.5 has its top at y = 0. Without a
    // Rigidbody the box is static.
    BoxCollider& Box(const std::string& name, const glm::vec3& position, const glm::vec3& size,
                     bool trigger) {
        auto& box = Object(name, position).AddComponent<BoxCollider>();
        box.SetSize(size);
        box.SetIsTrigger(trigger);
        return box;
    }
    SphereCollider& Sphere(const std::string& name, const glm::vec3& position, float radius, bool trigger,
                           Transform* parent = nullptr) {
        auto& s = Object(name, position, parent).AddComponent<SphereCollider>();
        s.SetRadius(radius);
        s.SetIsTrigger(trigger);
        return s;
    }
    Rigidbody& Kinematic(Collider& c) {
        auto& rb = c.gameObject().AddComponent<Rigidbody>();
        rb.SetIsKinematic(true);
        return rb;
    }
    // Returns copies in the order they were logged. Both sides of a pair are included, so one
    // contact between two recorded objects counts as two.
    std::vector<Event> Kinds(const std::string& kind) const {
        std::vector<Event> out;
        for (const auto& e : log)
            if (e.kind == kind) out.push_back(e);
        return out;
    }
    std::int64_t frame() { return h.time().frameCount(); }
};

}  // namespace PhysicsTests

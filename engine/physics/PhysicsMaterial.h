#pragma once

namespace Engine {

// Surface response of a collider. Two touching colliders use the average of their frictions and of
// their bouncinesses (0: no bounce, 1: no loss).
struct PhysicsMaterial {
    float friction = 0.6f;
    float bounciness = 0.0f;
};

}  // namespace Engine

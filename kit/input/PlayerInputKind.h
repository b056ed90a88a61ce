#pragma once

namespace Orv::Game {

// Which action raised a queued player input event.
enum class PlayerInputKind {
    None = 0,
    DirectionMove = 1,
    DeltaMove = 2,  // produced by nothing
    ScreenPosition = 3,
};

}  // namespace Orv::Game

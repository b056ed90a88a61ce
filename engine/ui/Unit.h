#pragma once

namespace Engine::UI {

// The value of a stream whose notifications carry nothing (a click).
struct Unit {
    bool operator==(const Unit&) const = default;
};

}  // namespace Engine::UI

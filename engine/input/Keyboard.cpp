/*
 * Turns key events into 0 or 1 values at the offset the layout gives each key name; a name the
 * layout lacks yields a negative offset and is skipped.
 */
#include "engine/input/Keyboard.h"

namespace Engine {

bool Keyboard::IsKeyDown(const std::string& key) const {
    const int offset = layout().Offset(key);
    return offset >= 0 && Read(offset) >= 0.5f;
}

void Keyboard::Apply(const RawInputEvent& event) {
    if (event.type != RawInputEvent::Type::KeyDown && event.type != RawInputEvent::Type::KeyUp) return;
    const int offset = layout().Offset(event.key);
    if (offset < 0) return;
    Set(offset, event.type == RawInputEvent::Type::KeyDown ? 1.0f : 0.0f);
}

void Keyboard::ReleaseAll() {
    for (const auto& control : layout().controls()) Set(control.offset, 0.0f);
}

}  // namespace Engine

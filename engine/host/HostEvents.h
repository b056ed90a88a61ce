#pragma once
#include <string>

namespace Engine::HostEvents {

// Puts synthetic window-system events on the host's SDL event queue, so that tests and tools drive the
// real translation path (the host's next PollEvents handles them). Positions are window pixels with the
// origin at the TOP-left, as the window system reports them. Returns false when SDL's event queue is
// not available.
bool PushMouseButton(int x, int y, bool down, int button = 1);  // 1 left, 2 middle, 3 right
bool PushMouseMotion(int x, int y);
bool PushMouseWheel(float dx, float dy);
bool PushKey(const std::string& sdlKeyName, bool down);  // SDL key names: "W", "Up", "Space", "Left Shift"
bool PushFinger(long long fingerId, float nx, float ny, int phase);  // phase 0 down, 1 move, 2 up; 0..1
bool PushQuit();

}  // namespace Engine::HostEvents

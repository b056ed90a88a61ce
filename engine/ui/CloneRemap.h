#pragma once
#include "engine/core/World.h"

namespace Engine::UI {

// A copied reference into a cloned subtree, checked for its type: a copy whose kind differs from the
// source's (a plain Transform standing for a RectTransform) reads as nullptr rather than a wrong pointer.
template <class T>
T* RemapChecked(const CloneMap& map, T* source) {
    if (!source) return nullptr;
    Object* copy = map.Remap<Object>(source);
    return dynamic_cast<T*>(copy);
}

}  // namespace Engine::UI

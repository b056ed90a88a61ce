#pragma once
#include <string>

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine

namespace Engine::UI {

class RectTransform;

// A new object with a RectTransform, under `parent` (keeping its local values) or at the scene root.
GameObject& CreateUiObject(const std::string& name, Transform* parent = nullptr);
// The object's RectTransform; throws std::logic_error naming the object when it has a plain Transform.
RectTransform& RectOf(GameObject& go);

// World::Instantiate for UI templates: the copies get RectTransforms wherever the template has them
// (with its anchors, pivot, size and position), and the UI components' references to rectangles inside
// the copy are remapped to the copies. Under `parent` the copy keeps the template's anchored values.
GameObject& InstantiateUi(const GameObject& original, Transform* parent = nullptr);

}  // namespace Engine::UI

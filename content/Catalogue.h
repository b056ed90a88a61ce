#pragma once
#include <string>

namespace Engine {
class AssetStore;
class World;
}  // namespace Engine

namespace Thawlark::Content {

// Registers every keyed scene, template and data asset of the game with the store.
void RegisterCatalogue(Engine::AssetStore& store);

// Fills the world's first scene (the one never unloaded) and returns the key of the scene the boot
// opens first.
void BuildFirstScene(Engine::World& world);

// Key of the demonstration scene shown until the real boot content exists.
inline const std::string kDemoSceneKey = "Demo";

}  // namespace Thawlark::Content

#pragma once
#include <string>

namespace Engine {
class AssetStore;
class World;
}  // namespace Engine

namespace Thawlark::Content {

// Registers every keyed scene, template and data asset of the game with the store.
void RegisterCatalogue(Engine::AssetStore& store);

// Fills the world's first scene (the one never unloaded) with the framework's context and boot
// component; defined in FirstScene.cpp.
void BuildFirstScene(Engine::World& world);

// Key of the demonstration scene (kept in the catalogue; the boot no longer opens it).
inline const std::string kDemoSceneKey = "Demo";

}  // namespace Thawlark::Content

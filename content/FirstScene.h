#pragma once
#include <string>

namespace Engine {
class AssetStore;
class World;
}  // namespace Engine

namespace Thawlark::Content {

// Keys of the framework's manager templates and of the placeholder startup scene.
inline const std::string kSceneManagerKey = "SceneManager";
inline const std::string kSimpleAudioManagerKey = "SimpleAudioManager";
inline const std::string kFirebaseAppKey = "FirebaseApp";
inline const std::string kMediationManagerKey = "MediationManager";
inline const std::string kPerformanceMonitorKey = "PerformanceMonitor";
inline const std::string kStartupPlaceholderKey = "StartupPlaceholder";

// Registers the manager templates, the game-analytics service template and the placeholder startup
// scene (part of RegisterCatalogue).
void RegisterBootCatalogue(Engine::AssetStore& store);

// Fills the world's first scene: the stand-by camera, then one object carrying Context and
// GameSystemScene. The context starts up (creating the managers of the project settings) as soon as
// it is created; the boot loads the splash or startup scene once the analytics start has finished.
// Declared in Catalogue.h as well.
void BuildFirstScene(Engine::World& world);

}  // namespace Thawlark::Content

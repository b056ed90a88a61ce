#include "content/Catalogue.h"

#include "content/DemoScene.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/World.h"

namespace Thawlark::Content {

void RegisterCatalogue(Engine::AssetStore& store) { store.RegisterScene(kDemoSceneKey, BuildDemoScene); }

void BuildFirstScene(Engine::World& world) {
    // Until the framework boot exists, the first scene only asks for the demonstration scene.
    auto handle = world.assets().LoadSceneAsync(kDemoSceneKey);
    (void)handle;
}

}  // namespace Thawlark::Content

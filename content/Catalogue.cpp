/*
 * Files the demo scene under its key, then leaves the boot entries to RegisterBootCatalogue in the
 * same store.
 */
#include "content/Catalogue.h"

#include "content/DemoScene.h"
#include "content/FirstScene.h"
#include "engine/assets/AssetStore.h"

namespace Thawlark::Content {

void RegisterCatalogue(Engine::AssetStore& store) {
    store.RegisterScene(kDemoSceneKey, BuildDemoScene);
    RegisterBootCatalogue(store);
}

}  // namespace Thawlark::Content

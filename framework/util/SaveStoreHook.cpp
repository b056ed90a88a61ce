/*
 * Starts a background save on losing focus or on pausing, and a synchronous one on quitting;
 * regaining focus or resuming writes nothing.
 */
#include "framework/util/SaveStoreHook.h"

#include "framework/util/SaveStore.h"

namespace OrvaneKit::Fw {

void SaveStoreHook::OnApplicationFocus(bool focused) {
    if (!focused) SaveStore::SaveInBackground();
}

void SaveStoreHook::OnApplicationPause(bool paused) {
    if (paused) SaveStore::SaveInBackground();
}

void SaveStoreHook::OnApplicationQuit() {
    SaveStore::SaveOnQuit();
}

}  // namespace OrvaneKit::Fw

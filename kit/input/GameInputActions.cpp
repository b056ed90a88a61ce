/*
 * Builds the action set from its JSON description and routes the started, performed and canceled
 * notifications of its actions to registered receivers. The constructor resolves both maps and
 * their actions once; the accessor methods then pair arrays of those cached actions with parallel
 * arrays of member-function pointers. Shared templates keep the receiver lists and the
 * subscriptions, so both maps follow the same rules. Position is the link throughout: a name, its
 * cached pointer and its handler share one index.
 */
#include "kit/input/GameInputActions.h"

#include <algorithm>
#include <array>

#include "engine/assets/AssetStore.h"
#include "engine/input/InputDescriptionError.h"

namespace Orv::Game {

namespace {
// Names inside the description; the lookups below and the JSON must agree.
constexpr const char* kGameplayMap = "Gameplay";
// Order matters: index 2, "Tap", is cached as gameplayAction3 and reaches OnAction3.
constexpr const char* kGameplayActions[3] = {"DirectionMove", "ScreenPosition", "Tap"};
constexpr const char* kExtraMap = "Menu";
// Index k fills the field numbered k + 1: index 4, "Click", becomes extraAction5 and is delivered
// to OnAction5. Reordering this list alone would reroute the handlers.
constexpr const char* kExtraActions[9] = {"Navigate", "Submit",     "Cancel",      "Point", "Click",
                                          "Scroll",   "RightClick", "MiddleClick", "Pause"};

std::string LoadDescription() {
    std::string text = Engine::Resources::LoadText(GameInputActions::kDescriptionPath);
    // Missing and empty text end here alike, before any parsing, with both the content path and
    // the resolved path in the message.
    if (text.empty())
        throw Engine::InputDescriptionError(
            std::string(GameInputActions::kDescriptionPath) +
            ": the input description is missing or empty (looked in " +
            Engine::Resources::ResolvePath(GameInputActions::kDescriptionPath) + ")");
    return text;
}

using Context = GameInputActions::CallbackContext;

// The registration rules shared by both maps: `ops[k]` of an instance listens to `actions[k]`.
template <class I, std::size_t N>
void Unregister(I* instance, const std::array<Engine::InputAction*, N>& actions) {
    for (std::size_t k = 0; k < N; ++k) {
        // Must equal the key built in Add: the receiver's address plus the action index identifies
        // the subscription to remove.
        const Engine::InputCallbackKey key{instance, static_cast<int>(k)};
        actions[k]->started.Remove(key);
        actions[k]->performed.Remove(key);
        actions[k]->canceled.Remove(key);
    }
}

// Lists the receiver and subscribes it three times per action, which makes 9 subscriptions for a
// gameplay receiver and 27 for an extra one. A null or already listed receiver is ignored, so
// nobody is notified twice.
template <class I, std::size_t N>
void Add(std::vector<I*>& list, I* instance, const std::array<Engine::InputAction*, N>& actions,
         const std::array<void (I::*)(const Context&), N>& ops) {
    if (!instance || std::find(list.begin(), list.end(), instance) != list.end()) return;
    list.push_back(instance);
    for (std::size_t k = 0; k < N; ++k) {
        const Engine::InputCallbackKey key{instance, static_cast<int>(k)};
        auto op = ops[k];
        // One callable serves all three phases; it calls through a pointer to a virtual member, so
        // the receiver's own override runs.
        auto call = [instance, op](const Context& c) { (instance->*op)(c); };
        actions[k]->started.Add(call, key);
        actions[k]->performed.Add(call, key);
        actions[k]->canceled.Add(call, key);
    }
}

// Ends the subscriptions only of a listed receiver; for any other the call does nothing.
template <class I, std::size_t N>
void Remove(std::vector<I*>& list, I* instance, const std::array<Engine::InputAction*, N>& actions) {
    auto it = std::find(list.begin(), list.end(), instance);
    if (it == list.end()) return;
    list.erase(it);
    Unregister(instance, actions);
}

// Makes the given receiver the only one. Null just clears the map's receivers, because Add ignores
// it.
template <class I, std::size_t N>
void Set(std::vector<I*>& list, I* instance, const std::array<Engine::InputAction*, N>& actions,
         const std::array<void (I::*)(const Context&), N>& ops) {
    for (I* registered : list) Unregister(registered, actions);
    // Cleared before Add, whose duplicate check would otherwise skip a receiver that was listed
    // already and has just lost its subscriptions.
    list.clear();
    Add(list, instance, actions, ops);
}

using G = GameInputActions::IGameplayActions;
using E = GameInputActions::IExtraActions;
// Parallel to kGameplayActions; the shared array size N makes a differing count a compile error,
// but a wrong order would compile.
const std::array<void (G::*)(const Context&), 3> kGameplayOps = {&G::OnDirectionMove, &G::OnScreenPosition,
                                                                 &G::OnAction3};
const std::array<void (E::*)(const Context&), 9> kExtraOps = {&E::OnAction1, &E::OnAction2, &E::OnAction3,
                                                              &E::OnAction4, &E::OnAction5, &E::OnAction6,
                                                              &E::OnAction7, &E::OnAction8, &E::OnAction9};
}  // namespace

// LoadDescription runs before the delegated constructor, so its exception leaves before any asset
// is made.
GameInputActions::GameInputActions() : GameInputActions(LoadDescription()) {}

GameInputActions::GameInputActions(const std::string& json, const std::string& source) {
    asset_ = Engine::InputActionAsset::FromJson(json, source);
    // Passing true asks for an exception on an unknown name, so a finished object has all its map
    // and action pointers set.
    gameplayMap = asset_->FindActionMap(kGameplayMap, true);
    gameplayDirectionMove = gameplayMap->FindAction(kGameplayActions[0], true);
    gameplayScreenPosition = gameplayMap->FindAction(kGameplayActions[1], true);
    gameplayAction3 = gameplayMap->FindAction(kGameplayActions[2], true);
    extraMap = asset_->FindActionMap(kExtraMap, true);
    // Addresses of the nine separate fields, so that the loop can fill them by index.
    Engine::InputAction** extras[9] = {&extraAction1, &extraAction2, &extraAction3,
                                       &extraAction4, &extraAction5, &extraAction6,
                                       &extraAction7, &extraAction8, &extraAction9};
    for (int k = 0; k < 9; ++k) *extras[k] = extraMap->FindAction(kExtraActions[k], true);
}

// Must keep the order of kGameplayOps, which is matched to this array by position.
std::array<Engine::InputAction*, 3> GameInputActions::gameplayActions() const {
    return {gameplayDirectionMove, gameplayScreenPosition, gameplayAction3};
}

// Must keep the order of kExtraOps in the same way; swapping two entries would swap their
// handlers.
std::array<Engine::InputAction*, 9> GameInputActions::extraActions() const {
    return {extraAction1, extraAction2, extraAction3, extraAction4, extraAction5,
            extraAction6, extraAction7, extraAction8, extraAction9};
}

void GameInputActions::GameplayActions::AddCallbacks(IGameplayActions* instance) const {
    Add(wrapper->gameplayCallbackInterfaces, instance, wrapper->gameplayActions(), kGameplayOps);
}
void GameInputActions::GameplayActions::UnregisterCallbacks(IGameplayActions* instance) const {
    Unregister(instance, wrapper->gameplayActions());
}
void GameInputActions::GameplayActions::RemoveCallbacks(IGameplayActions* instance) const {
    Remove(wrapper->gameplayCallbackInterfaces, instance, wrapper->gameplayActions());
}
void GameInputActions::GameplayActions::SetCallbacks(IGameplayActions* instance) const {
    Set(wrapper->gameplayCallbackInterfaces, instance, wrapper->gameplayActions(), kGameplayOps);
}

void GameInputActions::ExtraActions::AddCallbacks(IExtraActions* instance) const {
    Add(wrapper->extraCallbackInterfaces, instance, wrapper->extraActions(), kExtraOps);
}
void GameInputActions::ExtraActions::UnregisterCallbacks(IExtraActions* instance) const {
    Unregister(instance, wrapper->extraActions());
}
void GameInputActions::ExtraActions::RemoveCallbacks(IExtraActions* instance) const {
    Remove(wrapper->extraCallbackInterfaces, instance, wrapper->extraActions());
}
void GameInputActions::ExtraActions::SetCallbacks(IExtraActions* instance) const {
    Set(wrapper->extraCallbackInterfaces, instance, wrapper->extraActions(), kExtraOps);
}

}  // namespace Orv::Game

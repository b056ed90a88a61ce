/*
 * Wraps one input action asset and exposes its two maps through small accessor values and receiver
 * interfaces. Gameplay() and Extra() return accessors holding only a pointer back to the wrapper,
 * so maps, actions and receiver lists live in GameInputActions and accessors of one wrapper share
 * the same state. Collection calls such as Enable, FindAction and SetDevices pass straight to the
 * asset, while an accessor's Enable and Disable go to its own map. Enable the asset or a map
 * before expecting notifications, and call Dispose when done.
 */
#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/IInputActionCollection.h"
#include "engine/input/InputAction.h"
#include "engine/input/InputActionAsset.h"

namespace Orv::Game {

// The game's input configuration: the action set built from the input description
// (content/data/GameInputActions.json) with typed access to its two maps, the gameplay map (direction
// move, screen position, tap) and the extra map (nine menu actions). Everything starts disabled.
class GameInputActions final : public Engine::IInputActionCollection {
  public:
    using CallbackContext = Engine::InputAction::CallbackContext;

    // Receivers of every notification of the gameplay map's actions, one operation per action.
    class IGameplayActions {
      public:
        // Lets a receiver be deleted through this interface; the action set itself never deletes
        // one.
        virtual ~IGameplayActions() = default;
        // Called for started, performed and canceled alike, so an implementation tells them apart
        // by context.phase().
        virtual void OnDirectionMove(const CallbackContext& context) = 0;
        virtual void OnScreenPosition(const CallbackContext& context) = 0;
        // Bound to the action named "Tap" in the description.
        virtual void OnAction3(const CallbackContext& context) = 0;
    };
    // Receivers of the extra map's nine actions.
    class IExtraActions {
      public:
        virtual ~IExtraActions() = default;
        // Numbers follow the name table in the source file: this one receives "Navigate",
        // OnAction2 "Submit" and OnAction3 "Cancel".
        virtual void OnAction1(const CallbackContext& context) = 0;
        virtual void OnAction2(const CallbackContext& context) = 0;
        virtual void OnAction3(const CallbackContext& context) = 0;
        // From here to OnAction8 the actions are "Point", "Click", "Scroll", "RightClick" and
        // "MiddleClick"; OnAction9 receives "Pause".
        virtual void OnAction4(const CallbackContext& context) = 0;
        virtual void OnAction5(const CallbackContext& context) = 0;
        virtual void OnAction6(const CallbackContext& context) = 0;
        virtual void OnAction7(const CallbackContext& context) = 0;
        virtual void OnAction8(const CallbackContext& context) = 0;
        virtual void OnAction9(const CallbackContext& context) = 0;
    };

    // Accessor over the gameplay map; holds nothing but its wrapper. Registered callback instances
    // must be removed before they are destroyed.
    struct GameplayActions {
        // Not owned. It must point to a live GameInputActions before any method is used;
        // Gameplay() fills it in.
        GameInputActions* wrapper = nullptr;
        Engine::InputAction* DirectionMove() const { return wrapper->gameplayDirectionMove; }
        Engine::InputAction* ScreenPosition() const { return wrapper->gameplayScreenPosition; }
        Engine::InputAction* Action3() const { return wrapper->gameplayAction3; }
        Engine::InputActionMap* Get() const { return wrapper->gameplayMap; }
        // Lets the accessor be passed wherever a map pointer is expected.
        operator Engine::InputActionMap*() const { return Get(); }
        void Enable() const { Get()->Enable(); }
        void Disable() const { Get()->Disable(); }
        bool enabled() const { return Get()->enabled(); }
        void AddCallbacks(IGameplayActions* instance) const;
        // Ends the subscriptions but leaves the receiver in gameplayCallbacks(); RemoveCallbacks
        // does both for a listed receiver.
        void UnregisterCallbacks(IGameplayActions* instance) const;
        void RemoveCallbacks(IGameplayActions* instance) const;
        // Replaces all listed receivers with this one; null leaves none.
        void SetCallbacks(IGameplayActions* instance) const;
    };
    // Counterpart of GameplayActions for the "Menu" map. The receiver rules are the same but the
    // list is separate, so SetCallbacks here does not displace gameplay receivers.
    struct ExtraActions {
        GameInputActions* wrapper = nullptr;
        // The accessor numbers match the handler numbers: Action1 is the action whose
        // notifications arrive in OnAction1.
        Engine::InputAction* Action1() const { return wrapper->extraAction1; }
        Engine::InputAction* Action2() const { return wrapper->extraAction2; }
        Engine::InputAction* Action3() const { return wrapper->extraAction3; }
        Engine::InputAction* Action4() const { return wrapper->extraAction4; }
        Engine::InputAction* Action5() const { return wrapper->extraAction5; }
        Engine::InputAction* Action6() const { return wrapper->extraAction6; }
        Engine::InputAction* Action7() const { return wrapper->extraAction7; }
        Engine::InputAction* Action8() const { return wrapper->extraAction8; }
        Engine::InputAction* Action9() const { return wrapper->extraAction9; }
        Engine::InputActionMap* Get() const { return wrapper->extraMap; }
        operator Engine::InputActionMap*() const { return Get(); }
        void Enable() const { Get()->Enable(); }
        void Disable() const { Get()->Disable(); }
        bool enabled() const { return Get()->enabled(); }
        void AddCallbacks(IExtraActions* instance) const;
        void UnregisterCallbacks(IExtraActions* instance) const;
        void RemoveCallbacks(IExtraActions* instance) const;
        void SetCallbacks(IExtraActions* instance) const;
    };

    // Where the description lives below the content folder.
    static constexpr const char* kDescriptionPath = "data/GameInputActions.json";

    // From the game's description. Throws Engine::InputDescriptionError when it is absent or malformed,
    // Engine::KeyNotFoundError naming a map or action it lacks.
    GameInputActions();
    // From a given description text (`source` names it in errors).
    explicit GameInputActions(const std::string& json, const std::string& source = kDescriptionPath);
    // Accessors and subscriptions are tied to this one object and its asset. Deleting the copy
    // operations also suppresses the implicit moves, so the address held by an accessor cannot
    // change through a move.
    GameInputActions(const GameInputActions&) = delete;
    GameInputActions& operator=(const GameInputActions&) = delete;

    // Copying the returned pointer keeps the asset object alive beyond this wrapper, but accessors
    // still need the wrapper itself.
    const std::shared_ptr<Engine::InputActionAsset>& asset() const { return asset_; }
    // Costs one pointer and can be called repeatedly. Not const, because the accessor can change
    // the receiver lists.
    GameplayActions Gameplay() { return GameplayActions{this}; }
    ExtraActions Extra() { return ExtraActions{this}; }

    std::vector<Engine::InputBinding> bindings() const override { return asset_->bindings(); }
    Engine::InputAction* FindAction(std::string_view nameOrId, bool throwIfNotFound) const override {
        return asset_->FindAction(nameOrId, throwIfNotFound);
    }
    // `action` is an output parameter: the caller's own pointer is handed on to the asset by
    // reference.
    int FindBinding(const Engine::InputBinding& mask, Engine::InputAction*& action) const override {
        return asset_->FindBinding(mask, action);
    }
    std::optional<Engine::InputBinding> bindingMask() const override { return asset_->bindingMask(); }
    // Goes to the asset rather than to one map; an empty optional is passed on as it is.
    void SetBindingMask(std::optional<Engine::InputBinding> mask) override {
        asset_->SetBindingMask(std::move(mask));
    }
    std::optional<std::vector<int>> devices() const override { return asset_->devices(); }
    void SetDevices(std::optional<std::vector<int>> ids) override { asset_->SetDevices(std::move(ids)); }
    const std::vector<Engine::InputControlScheme>& controlSchemes() const override {
        return asset_->controlSchemes();
    }
    bool Contains(const Engine::InputAction& action) const override { return asset_->Contains(action); }
    // Addresses the asset as a whole, unlike Gameplay().Enable(), which goes to a single map.
    void Enable() override { asset_->Enable(); }
    void Disable() override { asset_->Disable(); }
    std::vector<Engine::InputAction*> GetEnumerator() const override { return asset_->GetEnumerator(); }
    // Together with end() this allows a range-based for loop directly over the action set.
    auto begin() const { return asset_->begin(); }
    auto end() const { return asset_->end(); }
    // Destroys the action set (its actions are disabled and lose every subscription).
    void Dispose() { asset_->Destroy(); }

    // Shows who is listed, in order of registration, which is not proof of a live subscription:
    // UnregisterCallbacks does not change this list.
    const std::vector<IGameplayActions*>& gameplayCallbacks() const { return gameplayCallbackInterfaces; }
    const std::vector<IExtraActions*>& extraCallbacks() const { return extraCallbackInterfaces; }

  private:
    // Gathers the named fields into a fixed order, so that the shared registration code can
    // address them by index.
    std::array<Engine::InputAction*, 3> gameplayActions() const;
    std::array<Engine::InputAction*, 9> extraActions() const;

    // Set by the constructor. The raw map and action pointers below are looked up in this asset
    // and are not owned here.
    std::shared_ptr<Engine::InputActionAsset> asset_;
    Engine::InputActionMap* gameplayMap = nullptr;
    // Receivers are not owned; adding keeps the list free of nulls and duplicates.
    std::vector<IGameplayActions*> gameplayCallbackInterfaces;
    Engine::InputAction* gameplayDirectionMove = nullptr;
    Engine::InputAction* gameplayScreenPosition = nullptr;
    Engine::InputAction* gameplayAction3 = nullptr;
    Engine::InputActionMap* extraMap = nullptr;
    std::vector<IExtraActions*> extraCallbackInterfaces;
    // The nine fields are filled in a loop from the name table, so the number in a name is its
    // table index plus one.
    Engine::InputAction* extraAction1 = nullptr;
    Engine::InputAction* extraAction2 = nullptr;
    Engine::InputAction* extraAction3 = nullptr;
    Engine::InputAction* extraAction4 = nullptr;
    Engine::InputAction* extraAction5 = nullptr;
    Engine::InputAction* extraAction6 = nullptr;
    Engine::InputAction* extraAction7 = nullptr;
    Engine::InputAction* extraAction8 = nullptr;
    Engine::InputAction* extraAction9 = nullptr;
};

}  // namespace Orv::Game

/*
 * Runs the boot as one coroutine that Start launches and does not wait for. The steps are strictly
 * ordered: context, settings, the initialise event, the analytics wait, then the scene load. A
 * missing object ends the sequence with an exception, while destruction of the component ends it
 * quietly. Progress is visible from outside only through the event, requestedScene_ and finished_.
 */
#include "framework/core/GameSystemScene.h"

#include <functional>

#include "engine/async/Awaiters.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "framework/core/Context.h"
#include "framework/core/ProjectSettings.h"
#include "framework/core/SceneManager.h"
#include "framework/services/MediationManager.h"
#include "framework/services/RoutineWaits.h"

namespace OrvaneKit::Fw {

namespace {
bool IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n\v\f") == std::string::npos;
}

// The condition also holds for an empty reference, so a manager destroyed during the wait ends it
// instead of blocking the boot. A normal return therefore does not prove that the start finished,
// and the caller has to test its reference again.
Engine::Task<void> WaitForAnalyticsStart(Engine::Ref<MediationManager> mediation,
                                         Engine::CancellationToken token) {
    // Awaited as named tasks (see framework/services/RoutineWaits.h).
    std::function<bool()> finished = [mediation] { return !mediation || mediation->IsStartFinished(); };
    Engine::Task<void> wait = WaitUntilAsync(std::move(finished), token);
    co_await wait;
}
}  // namespace

void GameSystemScene::Start() {
    BootAsync().Forget();
}

Engine::Task<void> GameSystemScene::BootAsync() {
    Engine::Task<Engine::Ref<Context>> published = Context::GetContextAsync();
    Engine::Ref<Context> context = co_await published;
    Engine::Ref<ProjectSettings> settings = ProjectSettings::Instance();
    // Checked before the event fires, so listeners of _onInitialize can count on the settings
    // being present.
    if (!settings)
        throw Engine::MissingReferenceError(std::string("The project settings (") +
                                            ProjectSettings::kResourcePath +
                                            ") are missing; the boot stays on the first scene");
    _onInitialize.Invoke();

    Engine::Ref<MediationManager> mediation = context->MediationManager();
    if (!mediation)
        throw Engine::MissingReferenceError(
            "No MediationManager is registered; the boot stays on the first scene");
    // Cancellation becomes the result true here, so destroying this component leads to a plain
    // return with finished_ still false.
    Engine::Task<bool> analyticsStart =
        Engine::SuppressCancellationThrow(WaitForAnalyticsStart(mediation, GetCancellationTokenOnDestroy()));
    const bool cancelled = co_await analyticsStart;
    if (cancelled) co_return;
    if (!mediation)
        throw Engine::MissingReferenceError(
            "The MediationManager was destroyed before the analytics start finished; the boot stays on the "
            "first scene");

    // A splash key of only spaces counts as unset: with splashScene "  " and startupScene "Main",
    // "Main" is chosen.
    const std::string chosen =
        IsBlank(settings->splashScene) ? settings->startupScene : settings->splashScene;
    if (IsBlank(chosen)) {
        finished_ = true;
        co_return;
    }
    Engine::Ref<SceneManager> scenes = context->SceneManager();
    if (!scenes)
        throw Engine::MissingReferenceError("No SceneManager is registered; the scene '" + chosen +
                                            "' cannot be loaded");
    // Set before the load is awaited, so the key stays readable even when the load returns false
    // or throws. finished_ follows only after the load has returned, whatever its result.
    requestedScene_ = chosen;
    Engine::Task<bool> load = scenes->LoadScene(chosen);
    const bool loaded = co_await load;
    (void)loaded;  // the result is not used
    finished_ = true;
}

}  // namespace OrvaneKit::Fw

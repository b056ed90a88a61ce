#include "framework/core/GameSystemScene.h"

#include "engine/async/Awaiters.h"
#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "framework/core/Context.h"
#include "framework/core/ProjectSettings.h"
#include "framework/core/SceneManager.h"
#include "framework/services/MediationManager.h"

namespace OrvaneKit::Fw {

namespace {
bool IsBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n\v\f") == std::string::npos;
}

Engine::Task<void> WaitForAnalyticsStart(Engine::Ref<MediationManager> mediation,
                                         Engine::CancellationToken token) {
    co_await Engine::WaitUntil([mediation] { return !mediation || mediation->IsStartFinished(); }, token);
}
}  // namespace

void GameSystemScene::Start() {
    BootAsync().Forget();
}

Engine::Task<void> GameSystemScene::BootAsync() {
    Engine::Ref<Context> context = co_await Context::GetContextAsync();
    Engine::Ref<ProjectSettings> settings = ProjectSettings::Instance();
    if (!settings)
        throw Engine::MissingReferenceError(std::string("The project settings (") +
                                            ProjectSettings::kResourcePath +
                                            ") are missing; the boot stays on the first scene");
    _onInitialize.Invoke();

    Engine::Ref<MediationManager> mediation = context->MediationManager();
    if (!mediation)
        throw Engine::MissingReferenceError(
            "No MediationManager is registered; the boot stays on the first scene");
    if (co_await Engine::SuppressCancellationThrow(
            WaitForAnalyticsStart(mediation, GetCancellationTokenOnDestroy())))
        co_return;
    if (!mediation)
        throw Engine::MissingReferenceError(
            "The MediationManager was destroyed before the analytics start finished; the boot stays on the "
            "first scene");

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
    requestedScene_ = chosen;
    co_await scenes->LoadScene(chosen);
    finished_ = true;
}

}  // namespace OrvaneKit::Fw

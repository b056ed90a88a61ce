/*
 * Runs in two halves that meet in one shared state record. The load's completion sets ready or
 * failed there, and the initialisation coroutine waits until one of them is set before it starts
 * the SDK. LoadTemplate therefore has to be called at some point, or the wait ends only through
 * its token. Both SendEvent forms end in the same helper, which does not look at that state.
 */
#include "framework/services/GameAnalyticsService.h"
#include "framework/services/RoutineWaits.h"

#include <stdexcept>

#include <functional>
#include "engine/assets/AssetStore.h"

#include "engine/async/Awaiters.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "sdk/analytics/GameAnalyticsKit.h"

namespace OrvaneKit::Fw {

namespace {
void SendDesignEvent(const std::string& eventName, const EventData& data) {
    Sdk::Analytics::DesignFields fields;
    fields.reserve(data.size());
    for (const auto& [key, value] : data) fields.emplace_back(key, value);
    Sdk::Analytics::GameAnalyticsKit::NewDesignEvent(eventName, fields, false);
}
}  // namespace

GameAnalyticsService::GameAnalyticsService() : template_(std::make_shared<TemplateState>()) {}

void GameAnalyticsService::LoadTemplate() {
    auto handle = Engine::World::Current().assets().LoadAssetAsync<Engine::GameObject>(kTemplateAddress);
    // The completion captures this pointer and not the service, so it touches no member.
    std::shared_ptr<TemplateState> state = template_;
    handle.OnCompleted([state](const Engine::AsyncOperationHandle<Engine::GameObject>& done) {
        auto fail = [&](const std::string& error) {
            state->failed = true;
            state->error = error;
        };
        // An exception here must end as a recorded failure; otherwise neither flag would be set
        // and InitializeAsync would keep waiting.
        try {
            Engine::GameObject* loaded = done.Result();
            if (done.Status() != Engine::AsyncOperationStatus::Succeeded || !loaded) {
                fail(done.Status() == Engine::AsyncOperationStatus::Failed ? done.OperationException()
                                                                           : "the load produced nothing");
            } else {
                loaded->world().Instantiate(*loaded);
                // Set only after Instantiate has returned, so a throw there leaves ready false and
                // goes to the catch.
                state->ready = true;
            }
        } catch (const std::exception& e) {
            fail(e.what());
        }
        // Release is called on a copy because the callback gets a const handle. It comes last,
        // after the loaded object has been cloned, and runs on the failure paths too.
        Engine::AsyncOperationHandle<Engine::GameObject> release = done;
        release.Release();
    });
}

Engine::Task<void> GameAnalyticsService::InitializeAsync(Engine::CancellationToken token) {
    token.ThrowIfCancellationRequested();
    std::shared_ptr<TemplateState> state = template_;
    // Awaited as named tasks (see framework/services/RoutineWaits.h).
    std::function<bool()> settled = [state] { return state->ready || state->failed; };
    Engine::Task<void> wait = WaitUntilAsync(std::move(settled), token);
    co_await wait;
    if (!state->ready)
        throw std::runtime_error(std::string("The game-analytics template '") + kTemplateAddress +
                                 "' could not be made: " + state->error);
    Sdk::Analytics::GameAnalyticsKit::Initialize();
    Sdk::Analytics::GameAnalyticsKit::StartAdImpressionListeners();
}

void GameAnalyticsService::SendEvent(const std::string& eventName, const std::string& key,
                                     const std::string& value) {
    EventData data;
    data.Set(key, value);
    SendDesignEvent(eventName, data);
}

void GameAnalyticsService::SendEvent(const std::string& eventName, const EventData& data) {
    SendDesignEvent(eventName, data);
}

}  // namespace OrvaneKit::Fw

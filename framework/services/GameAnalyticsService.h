#pragma once
#include <memory>
#include <string>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "framework/services/EventData.h"

namespace OrvaneKit::Fw {

// Loads the game-analytics service's scene template, starts the service once the template exists, and
// forwards events as design events. Owned by MediationManager. Main thread only.
class GameAnalyticsService {
  public:
    // The template's key in the asset store; its root carries the service's settings object.
    static constexpr const char* kTemplateAddress = "GameAnalytics";

    GameAnalyticsService();

    // Starts loading the template; returns at once. When the load completes, the template is
    // instantiated as a new object (no parent) and the load handle released. A failed load or
    // instantiation is remembered, with its error, and ends InitializeAsync with that error.
    void LoadTemplate();
    // Waits (tested once per frame, cancelled by `token`) until the template is ready, then starts the
    // service and its ad-impression listeners. Fails at once when the token has fired, and with the
    // load's error when the template could not be made.
    Engine::Task<void> InitializeAsync(Engine::CancellationToken token);

    void SendEvent(const std::string& eventName, const std::string& key, const std::string& value);
    // Copies the map into the design event's custom fields, in the map's order.
    void SendEvent(const std::string& eventName, const EventData& data);

    bool templateReady() const { return template_->ready; }
    bool templateFailed() const { return template_->failed; }

  private:
    // Shared with the load's completion, which may run after this service is gone.
    struct TemplateState {
        bool ready = false;
        bool failed = false;
        std::string error;
    };
    std::shared_ptr<TemplateState> template_;
};

}  // namespace OrvaneKit::Fw

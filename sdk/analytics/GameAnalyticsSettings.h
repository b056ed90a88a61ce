#pragma once
#include <string>

#include "engine/core/Component.h"

namespace Sdk::Analytics {

// The game-analytics service's own settings object. The service starts only while a live one is in a
// loaded scene (it comes with the service's scene template). Holds no key.
class GameAnalyticsSettings final : public Engine::Component {
  public:
    std::string buildName = "desktop";
    bool infoLog = false;

    void CopyFrom(const Engine::Component& source, const Engine::CloneMap& map) override;
};

}  // namespace Sdk::Analytics

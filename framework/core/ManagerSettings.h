#pragma once
#include <vector>

#include "framework/core/ComponentReference.h"
#include "framework/core/ManagerBase.h"

namespace OrvaneKit::Fw {

class ProjectSettings;

// The ordered list of manager templates inside the project settings. The context creates them in
// list order; an entry without a key is an empty entry and is skipped.
class ManagerSettings {
  public:
    ManagerSettings() = default;
    explicit ManagerSettings(std::vector<ComponentReference<ManagerBase>> managers)
        : _managers(std::move(managers)) {}

    const std::vector<ComponentReference<ManagerBase>>& managers() const { return _managers; }

  private:
    friend class ProjectSettings;  // appends templates (AddManagers)
    std::vector<ComponentReference<ManagerBase>> _managers;
};

}  // namespace OrvaneKit::Fw

#pragma once
#include <atomic>
#include <deque>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/async/Task.h"
#include "framework/core/ManagerBase.h"
#include "framework/services/EventData.h"

namespace OrvaneKit::Fw {

// The mobile analytics manager. Initialize runs the service's dependency check once; the check answers
// on a worker thread, which writes IsAvailable and then dependencyCheckDone (release order) into state
// shared with the main thread, so an answer that arrives after this manager is gone writes into state
// it still owns. Events logged before the answer wait, in call order, and go out together in the first
// frame after it; they are dropped when the service is not usable (a check that ends in an error
// counts as unusable) or when this manager is destroyed first.
class FirebaseApp : public ManagerBase {
  public:
    // The flags the worker publishes; outlives the manager.
    struct DependencyState {
        std::atomic<bool> isAvailable{false};
        std::atomic<bool> dependencyCheckDone{false};
        // Main thread only: the events logged before the answer, in call order, and whether the routine
        // that sends them once the check answers is running. While it runs, new events queue behind.
        struct PendingEvent {
            std::string name;
            EventData data;
            bool single = false;  // the single-parameter form (data holds its one entry)
        };
        std::deque<PendingEvent> waiting;
        bool draining = false;
    };
    static constexpr const char* kDependencyErrorLead = "The mobile analytics service cannot be used: ";

    FirebaseApp();

    std::vector<std::type_index> GetInstanceTypes() override { return {typeid(FirebaseApp)}; }
    void Initialize(Context& context) override;

    // True once the check has answered Available.
    bool IsAvailable() const { return state_->isAvailable.load(std::memory_order_acquire); }
    bool dependencyCheckDone() const { return state_->dependencyCheckDone.load(std::memory_order_acquire); }
    // The answer: at once when the check has answered, else once it has (tested once per frame); false
    // when this manager is destroyed first.
    Engine::Task<bool> IsAvailableAsync() const;

    // Fire-and-forget: logs the event once the check has answered Available; dropped otherwise. The map
    // form copies `data` now, so the caller may change or drop it afterwards.
    void LogEvent(const std::string& name, const std::string& key, const std::string& value);
    void LogEvent(const std::string& name, const EventData& data);

    const std::shared_ptr<DependencyState>& dependencyState() const { return state_; }

  private:
    bool AnsweredWithNoneWaiting() const;
    void Enqueue(DependencyState::PendingEvent event);
    static void OnDependencyChecked(const std::shared_ptr<DependencyState>& state, int status, bool faulted,
                                    const std::string& error);

    std::shared_ptr<DependencyState> state_;
};

}  // namespace OrvaneKit::Fw

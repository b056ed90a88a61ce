#pragma once
#include <memory>
#include <vector>

#include "engine/async/Suspension.h"

namespace Engine {

class Time;

// Holds the routines waiting on a frame, a delay or a condition and resumes them at the frame loop's
// update point (or at the end of the frame), first waiting first resumed. A routine that starts waiting
// during a pass resumes no earlier than the next frame's pass. Each waiting routine's token and owner
// are looked at on every pass: a fired token or a dead owner resumes it with a cancellation.
class Scheduler {
  public:
    explicit Scheduler(Time& time) : time_(time) {}
    ~Scheduler();

    void Add(std::shared_ptr<Suspension> suspension);
    void RunUpdatePoint();
    void RunEndOfFrame();
    // Destroys every waiting frame (world teardown).
    void Clear();
    std::size_t waitingCount() const { return update_.size() + endOfFrame_.size() + incoming_.size(); }
    double Now(Clock clock) const;

  private:
    bool Ready(const Suspension& s) const;
    void RunPass(std::vector<std::shared_ptr<Suspension>>& queue, Timing timing);

    Time& time_;
    std::vector<std::shared_ptr<Suspension>> update_, endOfFrame_, incoming_;
    bool inPass_ = false;
    Timing passTiming_ = Timing::Update;
};

}  // namespace Engine

/*
 * Keeps suspended routines in one queue per timing and resumes those whose wait is over, one pass
 * at a time. Add files a suspension by its timing, or parks it in a side list when a pass of that
 * timing is running. RunPass tests each entry, resumes or cancels it, and rebuilds the queue from
 * what is left.
 */
#include "engine/async/Scheduler.h"

#include "engine/core/Log.h"
#include "engine/loop/Time.h"

namespace Engine {

Scheduler::~Scheduler() {
    Clear();
}

void Scheduler::Clear() {
    // Move out first: destroying a frame can drop suspensions that reach back here.
    std::vector<std::shared_ptr<Suspension>> all;
    all.swap(update_);
    for (auto& s : endOfFrame_) all.push_back(std::move(s));
    for (auto& s : incoming_) all.push_back(std::move(s));
    endOfFrame_.clear();
    incoming_.clear();
    all.clear();
    // Destructors run by the frames just dropped may have added new waits, so this repeats until
    // all three lists are empty.
    if (!update_.empty() || !endOfFrame_.empty() || !incoming_.empty()) Clear();
}

void Scheduler::Add(std::shared_ptr<Suspension> suspension) {
    Timing timing = suspension->timing;
    if (inPass_ && timing == passTiming_) {
        incoming_.push_back(std::move(suspension));
    } else if (timing == Timing::Update) {
        update_.push_back(std::move(suspension));
    } else {
        endOfFrame_.push_back(std::move(suspension));
    }
}

double Scheduler::Now(Clock clock) const {
    switch (clock) {
        case Clock::Scaled:
            return time_.timeAsDouble();
        case Clock::Unscaled:
            return time_.unscaledTimeAsDouble();
        case Clock::Realtime:
            return time_.realtimeSinceStartup();
    }
    return 0.0;
}

// An External wait never becomes ready here; a pass can only cancel it. A Delay needs both
// conditions: with frame 11 and until 2.5, frame 10 fails even if the clock reads 3.0, and frame
// 11 fails while it reads 2.4.
bool Scheduler::Ready(const Suspension& s) const {
    switch (s.kind) {
        case Suspension::Kind::External:
            return false;
        case Suspension::Kind::Frame:
            return time_.frameCount() >= s.frame;
        case Suspension::Kind::Delay:
            return time_.frameCount() >= s.frame && Now(s.clock) >= s.until;
        case Suspension::Kind::Condition:
            return s.ready();
    }
    return false;
}

void Scheduler::RunPass(std::vector<std::shared_ptr<Suspension>>& queue, Timing timing) {
    std::vector<std::shared_ptr<Suspension>> current;
    // Resumed routines can call Add, so the loop walks a private list that no push can reallocate.
    current.swap(queue);
    std::vector<std::shared_ptr<Suspension>> keep;
    inPass_ = true;
    passTiming_ = timing;
    for (auto& s : current) {
        if (s->done) continue;
        // Tested before Ready, so a condition is not called once its owner is dead.
        if (s->OwnerDead() || s->token.IsCancellationRequested()) {
            s->ResumeCanceled();
            continue;
        }
        bool ready = false;
        try {
            ready = Ready(*s);
        } catch (...) {
            // A throwing condition ends its routine with that error.
            s->ResumeWithError(std::current_exception());
            continue;
        }
        if (ready) {
            s->Resume();
        } else {
            keep.push_back(std::move(s));
        }
    }
    inPass_ = false;
    // Waits begun during the pass go behind the older ones. With A, B and C queued, if only B is
    // ready and waits again as D, the next order is A, C, D.
    for (auto& s : incoming_) keep.push_back(std::move(s));
    incoming_.clear();
    // Anything added to `queue` directly meanwhile (other timing) stays after the kept ones.
    for (auto& s : queue) keep.push_back(std::move(s));
    queue.swap(keep);
}

void Scheduler::RunUpdatePoint() {
    RunPass(update_, Timing::Update);
}
void Scheduler::RunEndOfFrame() {
    RunPass(endOfFrame_, Timing::EndOfFrame);
}

}  // namespace Engine

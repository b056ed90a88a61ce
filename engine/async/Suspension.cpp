#include "engine/async/Suspension.h"

#include "engine/core/Errors.h"

namespace Engine {

Suspension::~Suspension() {
    // Never resumed: the routine is abandoned. Destroying the frame runs its locals' destructors.
    if (!done && handle) {
        done = true;
        auto h = handle;
        handle = nullptr;
        h.destroy();
    }
}

void Suspension::Resume() {
    if (done) return;
    done = true;
    if (OwnerDead()) cancelled = true;
    handle.resume();
}

void Suspension::ResumeCanceled() {
    if (done) return;
    cancelled = true;
    Resume();
}

void Suspension::ResumeWithError(std::exception_ptr e) {
    if (done) return;
    error = std::move(e);
    Resume();
}

void Suspension::Rethrow() const {
    if (cancelled) throw OperationCanceledError();
    if (error) std::rethrow_exception(error);
}

}  // namespace Engine

/*
 * Holds the working part of cancellation: a shared state that flips to cancelled once and then
 * runs the callbacks registered on it. Tokens share ownership of that state, while a registration
 * refers to it weakly and finds its own entry by id, so it may outlive the state. Linked sources
 * are ordinary sources cancelled through callbacks registered on their parent tokens.
 */
#include "engine/async/CancellationToken.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"

namespace Engine {

void CancellationState::Cancel() {
    if (cancelled) return;
    // Set before any callback runs: a nested Cancel then returns at once, and a Register made from
    // a callback runs its function immediately.
    cancelled = true;
    // Callbacks may register or dispose others while we run: take them out first.
    auto pending = std::move(callbacks);
    callbacks.clear();
    // Each callback is a dispatch point: one that throws is logged and the others still run.
    for (auto& entry : pending) {
        if (!entry.second) continue;
        try {
            entry.second();
        } catch (...) {
            Log::Exception("Error in a cancellation callback");
        }
    }
}

CancellationRegistration& CancellationRegistration::operator=(CancellationRegistration&& other) noexcept {
    if (this != &other) {
        // The registration held until now must leave its list first, or its callback would stay
        // there with no id left to remove it.
        Dispose();
        state_ = std::move(other.state_);
        id_ = other.id_;
        other.id_ = 0;
    }
    return *this;
}

void CancellationRegistration::Dispose() {
    if (auto state = state_.lock()) {
        for (auto it = state->callbacks.begin(); it != state->callbacks.end(); ++it) {
            if (it->first == id_) {
                state->callbacks.erase(it);
                break;
            }
        }
    }
    state_.reset();
    id_ = 0;
}

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) throw OperationCanceledError();
}

CancellationRegistration CancellationToken::Register(std::function<void()> callback) const {
    if (!state_) return {};
    if (state_->cancelled) {
        callback();
        return {};
    }
    auto id = state_->nextId++;
    state_->callbacks.emplace_back(id, std::move(callback));
    return CancellationRegistration(state_, id);
}

std::shared_ptr<CancellationTokenSource> CancellationTokenSource::CreateLinkedTokenSource(
    const std::vector<CancellationToken>& tokens) {
    auto source = std::make_shared<CancellationTokenSource>();
    // The parent's callback list stores this capture, so a strong pointer would keep the linked
    // state alive as long as the parent's.
    std::weak_ptr<CancellationState> weak = source->state_;
    for (const auto& token : tokens) {
        source->links_.push_back(token.Register([weak] {
            if (auto s = weak.lock()) s->Cancel();
        }));
    }
    return source;
}

}  // namespace Engine

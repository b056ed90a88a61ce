#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

class CancellationTokenSource;

// Shared cancellation state. Callbacks run once, in registration order, on the thread that cancels
// (always the main thread in this engine); a callback registered after cancellation runs at once.
struct CancellationState {
    bool cancelled = false;
    std::uint64_t nextId = 1;
    std::vector<std::pair<std::uint64_t, std::function<void()>>> callbacks;
    void Cancel();
};

// RAII registration of a cancellation callback; unregisters when destroyed.
class CancellationRegistration {
  public:
    CancellationRegistration() = default;
    CancellationRegistration(std::weak_ptr<CancellationState> state, std::uint64_t id)
        : state_(std::move(state)), id_(id) {}
    CancellationRegistration(CancellationRegistration&& other) noexcept { *this = std::move(other); }
    CancellationRegistration& operator=(CancellationRegistration&& other) noexcept;
    ~CancellationRegistration() { Dispose(); }
    void Dispose();
    // Leaves the callback registered for the token's lifetime and forgets it here.
    void Release() {
        state_.reset();
        id_ = 0;
    }

  private:
    std::weak_ptr<CancellationState> state_;
    std::uint64_t id_ = 0;
};

// A view of a source's state. The default token never cancels.
class CancellationToken {
  public:
    CancellationToken() = default;
    explicit CancellationToken(std::shared_ptr<CancellationState> state) : state_(std::move(state)) {}

    static CancellationToken None() { return {}; }
    bool IsCancellationRequested() const { return state_ && state_->cancelled; }
    bool CanBeCanceled() const { return state_ != nullptr; }
    // Throws OperationCanceledError when cancelled.
    void ThrowIfCancellationRequested() const;
    [[nodiscard]] CancellationRegistration Register(std::function<void()> callback) const;
    const std::shared_ptr<CancellationState>& state() const { return state_; }

  private:
    std::shared_ptr<CancellationState> state_;
};

class CancellationTokenSource {
  public:
    CancellationTokenSource() : state_(std::make_shared<CancellationState>()) {}
    // A source that is cancelled when any of the given tokens is (or already is).
    static std::shared_ptr<CancellationTokenSource> CreateLinkedTokenSource(
        const std::vector<CancellationToken>& tokens);

    CancellationToken Token() const { return CancellationToken(state_); }
    bool IsCancellationRequested() const { return state_->cancelled; }
    void Cancel() { state_->Cancel(); }

  private:
    std::shared_ptr<CancellationState> state_;
    std::vector<CancellationRegistration> links_;
};

}  // namespace Engine

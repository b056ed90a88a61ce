#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace Engine {

class Component;

// Ends a subscription when disposed or destroyed (RAII). Moving transfers the duty.
class [[nodiscard]] Subscription {
  public:
    Subscription() = default;
    explicit Subscription(std::function<void()> dispose) : dispose_(std::move(dispose)) {}
    Subscription(Subscription&& other) noexcept : dispose_(std::exchange(other.dispose_, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Dispose();
            dispose_ = std::exchange(other.dispose_, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Dispose(); }

    void Dispose() {
        if (auto d = std::exchange(dispose_, nullptr)) d();
    }
    bool IsDisposed() const { return !dispose_; }
    // Hands the subscription to `component`: it ends when the component is destroyed (at once when it
    // already is).
    void AddTo(const Component& component);

  private:
    std::function<void()> dispose_;
};

// Several subscriptions ended together.
class CompositeSubscription {
  public:
    void Add(Subscription s) { items_.push_back(std::move(s)); }
    void Dispose() {
        auto items = std::move(items_);
        items_.clear();
        for (auto& s : items) s.Dispose();
    }
    ~CompositeSubscription() { Dispose(); }

  private:
    std::vector<Subscription> items_;
};

}  // namespace Engine

#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/reactive/Subscription.h"

namespace Engine {

namespace detail {
void LogCallbackError(const char* what);
}

// A multicast list of callbacks run in the order added. Adding or removing during a call is safe: a
// callback added meanwhile first runs on the next call, one removed meanwhile is not called again. Each
// callback is a dispatch point: what it throws is logged and the others still run.
template <class... Args>
class CallbackList {
  public:
    using Fn = std::function<void(Args...)>;

    std::uint64_t Add(Fn fn) {
        auto e = std::make_shared<Entry>(Entry{nextId_++, std::move(fn), true});
        entries_.push_back(e);
        return e->id;
    }
    void Remove(std::uint64_t id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if ((*it)->id == id) {
                (*it)->active = false;
                entries_.erase(it);
                return;
            }
        }
    }
    // Add that ends with the returned subscription. The subscription must not outlive the list
    // unless the list is owned by a shared object (it holds only a weak link).
    Subscription Subscribe(Fn fn) {
        auto id = Add(std::move(fn));
        std::weak_ptr<bool> alive = alive_;
        return Subscription([this, id, alive] {
            if (!alive.expired()) Remove(id);
        });
    }
    void Clear() {
        for (auto& e : entries_) e->active = false;
        entries_.clear();
    }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    void Invoke(Args... args) const {
        auto snapshot = entries_;
        for (const auto& e : snapshot) {
            if (!e->active) continue;
            try {
                e->fn(args...);
            } catch (...) {
                detail::LogCallbackError("callback");
            }
        }
    }
    void operator()(Args... args) const { Invoke(args...); }

  private:
    struct Entry {
        std::uint64_t id;
        Fn fn;
        bool active;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
    std::uint64_t nextId_ = 1;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The scene-bindable form: listeners wired by content builders to a component's event field.
template <class... Args>
class Event {
  public:
    std::uint64_t AddListener(std::function<void(Args...)> fn) { return list_.Add(std::move(fn)); }
    void RemoveListener(std::uint64_t id) { list_.Remove(id); }
    void RemoveAllListeners() { list_.Clear(); }
    std::size_t listenerCount() const { return list_.size(); }
    void Invoke(Args... args) const { list_.Invoke(args...); }

  private:
    CallbackList<Args...> list_;
};

}  // namespace Engine

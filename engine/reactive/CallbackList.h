#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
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

    CallbackList() = default;
    // A moved list takes its callbacks (and the subscriptions that point at them) along; the source is
    // left empty. Lists are not copied: a copy would split who owns a subscription.
    CallbackList(CallbackList&& other) noexcept
        : impl_(std::exchange(other.impl_, std::make_shared<Impl>())) {}
    CallbackList& operator=(CallbackList&& other) noexcept {
        if (this != &other) impl_ = std::exchange(other.impl_, std::make_shared<Impl>());
        return *this;
    }
    CallbackList(const CallbackList&) = delete;
    CallbackList& operator=(const CallbackList&) = delete;

    std::uint64_t Add(Fn fn) { return impl_->Add(std::move(fn)); }
    void Remove(std::uint64_t id) { impl_->Remove(id); }
    // Add that ends with the returned subscription; the subscription may outlive the list.
    Subscription Subscribe(Fn fn) {
        auto id = Add(std::move(fn));
        std::weak_ptr<Impl> weak = impl_;
        return Subscription([weak, id] {
            if (auto impl = weak.lock()) impl->Remove(id);
        });
    }
    void Clear() {
        for (auto& e : impl_->entries) e->active = false;
        impl_->entries.clear();
    }
    std::size_t size() const { return impl_->entries.size(); }
    bool empty() const { return impl_->entries.empty(); }

    void Invoke(Args... args) const {
        auto snapshot = impl_->entries;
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
    struct Impl {
        std::vector<std::shared_ptr<Entry>> entries;
        std::uint64_t nextId = 1;
        std::uint64_t Add(Fn fn) {
            auto e = std::make_shared<Entry>(Entry{nextId++, std::move(fn), true});
            entries.push_back(e);
            return e->id;
        }
        void Remove(std::uint64_t id) {
            for (auto it = entries.begin(); it != entries.end(); ++it) {
                if ((*it)->id == id) {
                    (*it)->active = false;
                    entries.erase(it);
                    return;
                }
            }
        }
    };
    std::shared_ptr<Impl> impl_ = std::make_shared<Impl>();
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

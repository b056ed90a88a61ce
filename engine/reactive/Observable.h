#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/reactive/Subject.h"
#include "engine/reactive/Subscription.h"

namespace Engine {

// A type-erased stream: subscribing hands an observer to the source and returns the subscription.
template <class T>
class Observable {
  public:
    using Fn = std::function<void(const T&)>;
    using SubscribeFn = std::function<Subscription(Fn)>;

    Observable() = default;
    explicit Observable(SubscribeFn subscribe) : subscribe_(std::move(subscribe)) {}

    Subscription Subscribe(Fn fn) const {
        if (!subscribe_) return {};
        return subscribe_(std::move(fn));
    }
    // Values that satisfy `predicate`.
    Observable<T> Where(std::function<bool(const T&)> predicate) const {
        auto source = subscribe_;
        return Observable<T>([source, predicate](Fn fn) {
            return source([predicate, fn](const T& v) {
                if (predicate(v)) fn(v);
            });
        });
    }
    // Values mapped by `selector`.
    template <class F, class U = std::decay_t<std::invoke_result_t<F, const T&>>>
    Observable<U> Select(F selector) const {
        auto source = subscribe_;
        return Observable<U>([source, selector](std::function<void(const U&)> fn) {
            return source([selector, fn](const T& v) { fn(selector(v)); });
        });
    }
    // Drops the first `count` values.
    Observable<T> Skip(int count) const {
        auto source = subscribe_;
        return Observable<T>([source, count](Fn fn) {
            auto seen = std::make_shared<int>(0);
            return source([seen, count, fn](const T& v) {
                if ((*seen)++ >= count) fn(v);
            });
        });
    }

  private:
    SubscribeFn subscribe_;
};

template <class T>
Observable<T> Subject<T>::AsObservable() const {
    Subject<T> self = *this;  // shares the subscriber list
    return Observable<T>([self](std::function<void(const T&)> fn) { return self.Subscribe(std::move(fn)); });
}

// Emits the frame count once per frame, after the components' Update, from the current world.
Observable<std::int64_t> EveryUpdate();

}  // namespace Engine

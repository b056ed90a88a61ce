#pragma once
#include <cmath>
#include <type_traits>
#include <utility>

#include "engine/reactive/Observable.h"
#include "engine/reactive/Subject.h"

namespace Engine {

namespace detail {
template <class T>
bool ReactiveEqual(const T& a, const T& b) {
    if constexpr (std::is_floating_point_v<T>) {
        return a == b || (std::isnan(a) && std::isnan(b));
    } else {
        return a == b;
    }
}
}  // namespace detail

// A value others watch. A new subscriber is called at once with the current value; later ones only on
// a change to a different value (NaN counts as equal to NaN), in subscription order.
template <class T>
class ReactiveProperty {
  public:
    ReactiveProperty() = default;
    explicit ReactiveProperty(T initial) : value_(std::move(initial)) {}
    ReactiveProperty(const ReactiveProperty&) = delete;
    ReactiveProperty& operator=(const ReactiveProperty&) = delete;

    const T& Value() const { return value_; }
    const T& operator*() const { return value_; }
    void SetValue(T value) {
        if (detail::ReactiveEqual(value_, value)) return;
        value_ = std::move(value);
        subject_.OnNext(value_);
    }
    ReactiveProperty& operator=(T value) {
        SetValue(std::move(value));
        return *this;
    }
    // Notifies every subscriber with the current value even when it did not change.
    void SetValueAndForceNotify(T value) {
        value_ = std::move(value);
        subject_.OnNext(value_);
    }

    Subscription Subscribe(std::function<void(const T&)> fn) const {
        fn(value_);
        return subject_.Subscribe(std::move(fn));
    }
    Observable<T> AsObservable() const {
        const ReactiveProperty* self = this;
        Subject<T> subject = subject_;
        std::weak_ptr<bool> alive = alive_;
        return Observable<T>([self, subject, alive](std::function<void(const T&)> fn) {
            if (!alive.expired()) fn(self->value_);
            return subject.Subscribe(std::move(fn));
        });
    }

  private:
    T value_{};
    Subject<T> subject_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Engine

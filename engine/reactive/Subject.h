#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/reactive/CallbackList.h"
#include "engine/reactive/Subscription.h"

namespace Engine {

template <class T>
class Observable;

// A hot stream: OnNext reaches every current observer in subscription order. Observers may unsubscribe
// during a notification (they are not called again) or subscribe (they get the next value). The
// subscriber list is shared, so a subscription may safely outlive the subject.
template <class T>
class Subject {
  public:
    using Fn = std::function<void(const T&)>;

    Subscription Subscribe(Fn fn) const {
        auto list = list_;
        auto id = list->Add([f = std::move(fn)](const T& v) { f(v); });
        std::weak_ptr<CallbackList<const T&>> weak = list;
        return Subscription([weak, id] {
            if (auto l = weak.lock()) l->Remove(id);
        });
    }
    void OnNext(const T& value) const { list_->Invoke(value); }
    bool HasObservers() const { return !list_->empty(); }
    Observable<T> AsObservable() const;

  private:
    std::shared_ptr<CallbackList<const T&>> list_ = std::make_shared<CallbackList<const T&>>();
};

}  // namespace Engine

#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Errors.h"
#include "engine/core/Object.h"

namespace Engine {

// A checked handle to an engine object. `if (ref)` tests liveness; `ref->` on an empty or destroyed
// object throws MissingReferenceError. Never keep a raw pointer to something that can be destroyed.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr_(object), block_(object ? object->lifetime() : nullptr) {
        if (object && !object->IsAlive()) ptr_ = nullptr, block_.reset();
    }
    Ref(T& object) : Ref(&object) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : ptr_(other.RawUnchecked()), block_(other.Block()) {}

    explicit operator bool() const { return block_ && block_->alive; }
    bool IsEmpty() const { return !block_; }

    T* operator->() const { return &Check(); }
    T& operator*() const { return Check(); }
    // The object, or nullptr when empty or destroyed.
    T* Get() const { return *this ? ptr_ : nullptr; }

    template <class U>
    Ref<U> As() const {
        if (!*this) return {};
        return Ref<U>(dynamic_cast<U*>(ptr_));
    }

    void Reset() { ptr_ = nullptr, block_.reset(); }

    // Handles compare by identity, so a destroyed object's handle still equals its other handles.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return block_ == other.Block();
    }
    bool operator==(std::nullptr_t) const { return !*this; }

    T* RawUnchecked() const { return ptr_; }
    const std::shared_ptr<LifetimeBlock>& Block() const { return block_; }

  private:
    T& Check() const {
        if (!block_) throw MissingReferenceError(std::string("Empty reference to ") + typeid(T).name());
        if (!block_->alive)
            throw MissingReferenceError(std::string("The ") + typeid(T).name() +
                                        " has been destroyed but is still being accessed.");
        return *ptr_;
    }

    T* ptr_ = nullptr;
    std::shared_ptr<LifetimeBlock> block_;
};

}  // namespace Engine

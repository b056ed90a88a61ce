#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/async/Task.h"
#include "engine/core/Ref.h"

namespace Engine {

class AssetStore;
class Scene;

// The result of a scene load: the loaded scene (reads empty once unloaded).
struct SceneInstance {
    Ref<Scene> scene;
};

enum class AsyncOperationStatus { None, Succeeded, Failed };

namespace detail {
// One load, instantiation or scene operation of the asset store.
struct OperationState {
    AssetStore* store = nullptr;
    std::weak_ptr<void> storeAlive;            // expires with the store: a handle may outlive its world
    std::function<void(OperationState&)> run;  // does the work; sets result or error
    AsyncOperationStatus status = AsyncOperationStatus::None;
    bool done = false;
    std::string error;            // empty on success
    Ref<Object> result;           // the object result (GameObject, asset)
    std::shared_ptr<void> value;  // a non-object result (SceneInstance)
    std::string key;              // loaded key this handle holds a reference to ("" = none)
    int handleRefs = 1;           // Release() calls left before the handle is invalid
    bool released = false;
    bool canceled = false;  // released before it ran: ends canceled, quietly
    TaskCompletionSource<void> completion;
    std::vector<std::function<void()>> completed;
    void Complete();
};
}  // namespace detail

// The handle of one asset store operation. Awaitable through Task(); WaitForCompletion runs the
// operation now when it is still pending. Copies share the operation; Release gives back the
// reference a load holds (once: a second release of the same operation is a no-op with a warning).
template <class T>
class AsyncOperationHandle {
  public:
    AsyncOperationHandle() = default;
    explicit AsyncOperationHandle(std::shared_ptr<detail::OperationState> op) : op_(std::move(op)) {}

    bool IsValid() const { return op_ && !op_->released; }
    bool IsDone() const { return op_ && op_->done; }
    AsyncOperationStatus Status() const { return op_ ? op_->status : AsyncOperationStatus::None; }
    const std::string& OperationException() const { return Op().error; }
    const std::string& key() const { return Op().key; }

    // The result: the object (nullptr when failed, empty or destroyed), or the value for SceneInstance.
    auto Result() const {
        if constexpr (std::is_same_v<T, SceneInstance>) {
            return op_ && op_->value ? *std::static_pointer_cast<SceneInstance>(op_->value) : SceneInstance{};
        } else {
            return op_ ? static_cast<T*>(dynamic_cast<T*>(op_->result.Get())) : static_cast<T*>(nullptr);
        }
    }
    auto WaitForCompletion() const;
    // Finishes when the operation does; a failed operation ends the task with std::runtime_error.
    Task<void> ToTask() const { return Op().completion.GetTask(); }
    void OnCompleted(std::function<void(const AsyncOperationHandle&)> callback) const {
        auto self = *this;
        if (Op().done) {
            callback(self);
        } else {
            op_->completed.push_back([self, cb = std::move(callback)] { cb(self); });
        }
    }
    void Release();

    template <class U>
    AsyncOperationHandle<U> Cast() const {
        return AsyncOperationHandle<U>(op_);
    }
    const std::shared_ptr<detail::OperationState>& state() const { return op_; }

  private:
    detail::OperationState& Op() const {
        if (!op_) throw std::logic_error("Empty asset operation handle");
        return *op_;
    }
    std::shared_ptr<detail::OperationState> op_;
};

namespace detail {
void RunNow(OperationState& op);
void ReleaseOperation(OperationState& op);
}  // namespace detail

template <class T>
auto AsyncOperationHandle<T>::WaitForCompletion() const {
    if (op_ && !op_->done) detail::RunNow(*op_);
    return Result();
}

template <class T>
void AsyncOperationHandle<T>::Release() {
    if (op_) detail::ReleaseOperation(*op_);
}

}  // namespace Engine

#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace Engine {

class InputActionCallbackContext;

// Identifies a subscriber for removal by key (an object and which of its operations).
struct InputCallbackKey {
    const void* target = nullptr;
    int slot = 0;
    bool operator==(const InputCallbackKey&) const = default;
};

// One notification list of an action (started, performed or canceled). Callbacks run in the order
// added; adding during a notification takes effect at the next one, removing takes effect at once.
// Each callback is a dispatch point: what it throws is logged and the others still run.
class InputCallbackList {
  public:
    using Callback = std::function<void(const InputActionCallbackContext&)>;

    // Returns the subscription's id (never 0).
    std::uint64_t Add(Callback callback, InputCallbackKey key = {});
    // Removes by subscription id; false when not subscribed.
    bool Remove(std::uint64_t id);
    // Removes the latest subscription made with `key`; false when there is none.
    bool Remove(InputCallbackKey key);
    void Clear();
    std::size_t size() const;
    bool empty() const { return size() == 0; }

    void Invoke(const InputActionCallbackContext& context) const;

  private:
    struct Entry {
        std::uint64_t id;
        InputCallbackKey key;
        Callback callback;
    };
    void Compact() const;

    mutable std::vector<Entry> entries_;  // id 0 marks an entry removed during a notification
    mutable int invoking_ = 0;
    mutable bool holes_ = false;
    std::uint64_t nextId_ = 1;
};

}  // namespace Engine

/*
 * Keeps callbacks in the order of subscription and lets them change the list while it is being
 * notified. A removal only zeroes the entry's id and sets holes_; Compact erases such entries once
 * invoking_ is back to zero, so the indexes of a running Invoke stay valid. Nested notifications
 * raise invoking_ further, and the outermost one cleans up.
 */
#include "engine/input/InputCallbackList.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace Engine {

std::uint64_t InputCallbackList::Add(Callback callback, InputCallbackKey key) {
    const std::uint64_t id = nextId_++;
    entries_.push_back(Entry{id, key, std::move(callback)});
    return id;
}

bool InputCallbackList::Remove(std::uint64_t id) {
    for (auto& e : entries_) {
        // Entries waiting for Compact have id 0, so a caller passing 0 must not match one of them.
        if (e.id == id && id != 0) {
            e.id = 0, holes_ = true;
            Compact();
            return true;
        }
    }
    return false;
}

bool InputCallbackList::Remove(InputCallbackKey key) {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        if (it->id != 0 && it->key == key) {
            it->id = 0, holes_ = true;
            Compact();
            return true;
        }
    }
    return false;
}

void InputCallbackList::Clear() {
    for (auto& e : entries_) e.id = 0;
    holes_ = !entries_.empty();
    Compact();
}

std::size_t InputCallbackList::size() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.id != 0; }));
}

void InputCallbackList::Compact() const {
    if (invoking_ > 0 || !holes_) return;
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.id == 0; }),
                   entries_.end());
    holes_ = false;
}

void InputCallbackList::Invoke(const InputActionCallbackContext& context) const {
    if (entries_.empty()) return;
    ++invoking_;
    const std::size_t count = entries_.size();  // callbacks added meanwhile wait for the next notification
    for (std::size_t i = 0; i < count; ++i) {
        // Checked at each step, because an earlier callback may have removed this entry during the
        // same notification.
        if (entries_[i].id == 0) continue;
        // Copy: the callback may add subscriptions and so move the entries.
        Callback callback = entries_[i].callback;
        try {
            callback(context);
        } catch (...) {
            Log::Exception("Error in input action callback");
        }
    }
    --invoking_;
    Compact();
}

}  // namespace Engine

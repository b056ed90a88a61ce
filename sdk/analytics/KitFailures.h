#pragma once
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Sdk::Analytics {

// An error a stand-in service raises (only when a test or setting asks it to fail).
class KitError : public std::runtime_error {
  public:
    explicit KitError(const std::string& what) : std::runtime_error(what) {}
};

// Calls of a stand-in that are told to fail: each named call throws KitError with its message.
class KitFailures {
  public:
    // An empty message clears the failure of that call.
    void Set(std::string call, std::string message) {
        for (auto it = failures_.begin(); it != failures_.end(); ++it) {
            if (it->first == call) {
                failures_.erase(it);
                break;
            }
        }
        if (!message.empty()) failures_.emplace_back(std::move(call), std::move(message));
    }
    void ThrowIfSet(std::string_view call) const {
        if (failures_.empty()) return;
        for (const auto& [name, message] : failures_)
            if (name == call) throw KitError(message);
    }
    void Clear() { failures_.clear(); }

  private:
    std::vector<std::pair<std::string, std::string>> failures_;
};

}  // namespace Sdk::Analytics

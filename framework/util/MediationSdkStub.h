#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace OrvaneKit::Fw {

// Three operations the analytics start-up calls; they read, store and forward nothing.
class MediationSdkStub {
  public:
    MediationSdkStub() = delete;

    static void ApplyFlag(bool /*flag*/) {}
    static void ApplyTexts(const std::vector<std::string>* /*texts*/) {}
    static void ApplyTexts(const std::vector<std::string>* /*texts*/, std::int32_t /*first*/,
                           std::int32_t /*second*/) {}
};

}  // namespace OrvaneKit::Fw

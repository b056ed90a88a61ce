#pragma once
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/async/Task.h"

namespace Sdk {

// An error reported by the platform bridge (a missing class or field, a failed call).
class PlatformError : public std::runtime_error {
  public:
    explicit PlatformError(const std::string& what) : std::runtime_error(what) {}
};

// A handle of a platform class reached through the bridge. Opaque to the framework; opened with
// PlatformBridge::OpenClass and given back with PlatformBridge::ReleaseClass.
class NativeClass {
  public:
    explicit NativeClass(std::string name) : name_(std::move(name)) {}
    virtual ~NativeClass() = default;
    const std::string& name() const { return name_; }

  private:
    std::string name_;
};

// A handle of a platform object (a service object, the current activity).
class NativeObject {
  public:
    explicit NativeObject(std::string className) : className_(std::move(className)) {}
    virtual ~NativeObject() = default;
    const std::string& className() const { return className_; }

  private:
    std::string className_;
};

// Outcome codes of the platform's in-app review service; NoError is the one that means success.
enum class ReviewErrorCode { NoError = 0, ApiNotAvailable = 1, ServiceUnavailable = 2, InternalError = 3 };

// What a successful review-flow request hands to the launch of the flow.
struct ReviewInfo {
    std::uint64_t id = 0;
};

struct ReviewFlowRequest {
    ReviewErrorCode error = ReviewErrorCode::NoError;
    std::shared_ptr<const ReviewInfo> info;  // set only when error is NoError
};

// The platform's in-app review service: a request for a review flow, then the launch of that flow.
// Either task may end with an error of the service itself (distinct from an error code).
class ReviewManager {
  public:
    virtual ~ReviewManager() = default;
    virtual Engine::Task<ReviewFlowRequest> RequestReviewFlowAsync() = 0;
    virtual Engine::Task<void> LaunchReviewFlowAsync(std::shared_ptr<const ReviewInfo> info) = 0;
};

// The mobile platform bridge: a small native-class bridge (classes, static fields, method calls) and
// the in-app review service. Every call may throw PlatformError. Main thread only.
class PlatformBridge {
  public:
    virtual ~PlatformBridge() = default;

    virtual std::shared_ptr<NativeClass> OpenClass(const std::string& className) = 0;
    virtual void ReleaseClass(NativeClass& handle) = 0;
    virtual int GetStaticIntField(const NativeClass& handle, const std::string& field) = 0;
    virtual std::shared_ptr<NativeObject> GetStaticObjectField(const NativeClass& handle,
                                                               const std::string& field) = 0;
    virtual std::shared_ptr<NativeObject> CallObjectMethod(const NativeObject& target,
                                                           const std::string& method,
                                                           const std::string& argument) = 0;

    virtual std::shared_ptr<ReviewManager> CreateReviewManager() = 0;
};

}  // namespace Sdk

#pragma once
#include <stdexcept>
#include <string>

namespace Engine {

// Thrown when a destroyed or empty handle is dereferenced.
class MissingReferenceError : public std::runtime_error {
  public:
    explicit MissingReferenceError(const std::string& what) : std::runtime_error(what) {}
};

// Thrown by awaiters and routines whose cancellation token fired or whose owner was destroyed.
class OperationCanceledError : public std::runtime_error {
  public:
    OperationCanceledError() : std::runtime_error("The operation was canceled.") {}
    explicit OperationCanceledError(const std::string& what) : std::runtime_error(what) {}
};

// A key, path or name that the engine does not know.
class KeyNotFoundError : public std::runtime_error {
  public:
    explicit KeyNotFoundError(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace Engine

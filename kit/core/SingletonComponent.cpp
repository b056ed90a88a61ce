/*
 * Turns a type's runtime name into readable text for logs and object names.
 */
#include "kit/core/SingletonComponent.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Orv::Game::detail {

const char* const kSingletonMissingPrefix = "SingletonComponent: no active instance in the loaded scenes of ";

std::string QualifiedTypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence the free deleter; on failure the raw
    // name is returned.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

}  // namespace Orv::Game::detail

#pragma once

namespace OrvaneKit::Fw {

// A platform module without members; one instance exists for the life of the process.
class PlatformModuleB {};

}  // namespace OrvaneKit::Fw

#pragma once

namespace OrvaneKit::Fw {

// A platform module without members; one instance exists for the life of the process.
class PlatformModuleA {};

}  // namespace OrvaneKit::Fw

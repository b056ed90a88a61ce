/*
 * Maps a build kind to its fixed name; a value outside the three kinds gives "Unknown", never
 * null.
 */
#include "framework/util/BuildEnvironment.h"

namespace OrvaneKit::Fw {

const char* BuildEnvironment::ToString(Kind kind) {
    switch (kind) {
        case Kind::Production:
            return "Production";
        case Kind::Release:
            return "Release";
        case Kind::Debug:
            return "Debug";
    }
    return "Unknown";
}

}  // namespace OrvaneKit::Fw

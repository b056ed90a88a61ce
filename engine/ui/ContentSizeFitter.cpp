/*
 * Copies the two fit modes on cloning; they are plain values, so the clone map goes unused.
 */
#include "engine/ui/ContentSizeFitter.h"

namespace Engine::UI {

void ContentSizeFitter::CopyFrom(const Component& source, const CloneMap&) {
    const auto& f = static_cast<const ContentSizeFitter&>(source);
    horizontalFit = f.horizontalFit;
    verticalFit = f.verticalFit;
}

}  // namespace Engine::UI

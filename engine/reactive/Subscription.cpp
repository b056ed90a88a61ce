#include "engine/reactive/Subscription.h"

#include <memory>

#include "engine/core/Component.h"

namespace Engine {

void Subscription::AddTo(const Component& component) {
    auto held = std::make_shared<Subscription>(std::move(*this));
    CancellationToken token = component.destroyCancellationToken();
    // The registration stays in the token until it fires; the callback owns the subscription.
    token.Register([held] { held->Dispose(); }).Release();
}

}  // namespace Engine

/*
 * Runs a headless World frame by frame on a hand-driven clock, with its own temporary data folder.
 * Construction makes the folder, then the World, then connects the clock; destruction drops the
 * World before the folder. All stepping goes through StepSeconds.
 */
#include "engine/testing/Harness.h"

#include <atomic>
#include <random>

#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"

namespace Engine::Testing {

namespace {
std::filesystem::path MakeTempFolder() {
    static std::atomic<int> counter{0};
    std::random_device rd;
    auto base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto dir = base / ("thawlark-test-" + std::to_string(rd()) + "-" + std::to_string(counter++));
        std::error_code ec;
        // `create_directory` returns true only for a newly made folder, so a name already taken
        // leads to another attempt.
        if (std::filesystem::create_directory(dir, ec)) return dir;
    }
    throw std::runtime_error("Could not create a temporary data folder");
}
}  // namespace

Harness::Harness() : Harness(Options{}) {}

Harness::Harness(Options options) : options_(std::move(options)), dataPath_(MakeTempFolder()) {
    options_.settings.headless = true;
    world_ = std::make_unique<World>(options_.settings);
    world_->SetPersistentDataPath(dataPath_.string());
    // The lambda reads `realTime_` through `this` at each call, so AdvanceRealTime takes effect
    // without a frame.
    world_->time().SetRealClock([this] { return realTime_; });
}

Harness::~Harness() {
    world_.reset();
    std::error_code ec;
    // The error_code overload reports failure without throwing from the destructor.
    std::filesystem::remove_all(dataPath_, ec);
}

void Harness::Step(int frames) {
    for (int i = 0; i < frames; ++i) StepSeconds(options_.frameTime);
}

void Harness::StepSeconds(float unscaledDelta) {
    // The clock moves first so that the frame already sees its new time.
    realTime_ += unscaledDelta;
    world_->RunFrame(unscaledDelta);
}

bool Harness::StepUntil(const std::function<bool()>& predicate, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (predicate()) return true;
        Step();
    }
    return predicate();
}

ScriptedInput& Harness::input() {
    return world_->GetOrAddSystem<InputSystem>().scripted();
}

GameObject& Harness::CreateObject(const std::string& name, Transform* parent) {
    GameObject& go = GameObject::Create(name, parent ? &parent->gameObject().scene() : nullptr);
    if (parent) go.transform().SetParent(parent, false);
    return go;
}

}  // namespace Engine::Testing

/*
 * Builds a synthetic game stage, drives it frame by frame and measures time, trigger counts and
 * memory. Run places the ground, piles, corner zones, a walking player with four fires, and the
 * pickups, then calls RunFrame until the physics reports enough steps. PathWalker moves the
 * player, while the counting components add to one shared Counters object that Run copies into the
 * Result after the world is gone. Placement, impulses and path depend on the arguments alone, so
 * equal arguments build equal stages.
 */
#include "StageWorkload.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace StageSim {

using namespace Engine;

namespace {

constexpr int kPickupLayer = 6;
constexpr int kPlayerLayer = 8;
constexpr int kPileLayer = 9;
constexpr int kZoneLayer = 10;

// Points are (x, z) pairs. The nine legs are 45, 20, 90, 20, 90, 20, 90, 60 and 45 units long, 480
// in all. The last point must equal the first, or the player would jump when the path wraps.
const glm::vec2 kPath[] = {{0, -30}, {45, -30}, {45, -10}, {-45, -10}, {-45, 10},
                           {45, 10}, {45, 30},  {-45, 30}, {-45, -30}, {0, -30}};

struct Counters {
    std::int64_t overlaps = 0;
    int safeEnters = 0, safeExits = 0;
};

class FireCounter : public Component {
  public:
    // Must be set before the first physics step, because the callbacks dereference it; Run does so
    // right after AddComponent.
    Counters* counters = nullptr;
    void OnTriggerEnter(Collider& other) override { Count(other); }
    void OnTriggerStay(Collider& other) override { Count(other); }

  private:
    void Count(Collider& other) {
        if (other.CompareTag("Snow")) ++counters->overlaps;
    }
};

class SafeZoneCounter : public Component {
  public:
    Counters* counters = nullptr;
    void OnTriggerEnter(Collider& other) override {
        if (other.CompareTag("Player")) ++counters->safeEnters;
    }
    void OnTriggerExit(Collider& other) override {
        if (other.CompareTag("Player")) ++counters->safeExits;
    }
};

// Walks the path at 8 units per second of game time, one controller move per physics step (before the
// step, so each step sees the player where the path puts it at that step's time).
class PathWalker : public Component {
  public:
    CharacterController* controller = nullptr;

  protected:
    void FixedUpdate() override {
        // The target depends on fixed time alone and the move is target minus actual position, so
        // a shortfall in one step is made up in the next instead of adding up.
        const glm::vec3 target = PathPoint(static_cast<float>(8.0 * Time::Get().fixedTime()));
        const glm::vec3 here = transform().position();
        controller->Move({target.x - here.x, 0.0f, target.z - here.z});
    }
};

// VmHWM is the high-water mark of resident memory for the whole process, in kB, so an earlier,
// larger run in the same process would hide a smaller one. Returns 0 if the file or the line is
// absent.
long PeakRssKb() {
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    long kb = 0;
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, "VmHWM:", 6) == 0) kb = std::strtol(line + 6, nullptr, 10);
    std::fclose(f);
    return kb;
}

}  // namespace

std::vector<glm::vec3> PilePositions(int count) {
    std::vector<glm::vec3> out;
    // The smallest square grid that holds count, with each pile in the middle of its cell. For
    // 100, k and s are both 10 and x runs from -45 to 45; for 1000, k is 32, s is 3.125 and the
    // last row holds only 8.
    const int k = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    const float s = 100.0f / static_cast<float>(k);
    for (int n = 0; n < count; ++n) {
        const int i = n % k, j = n / k;
        out.emplace_back(-50.0f + (static_cast<float>(i) + 0.5f) * s, 0.3f,
                         -50.0f + (static_cast<float>(j) + 0.5f) * s);
    }
    return out;
}

std::vector<glm::vec3> PickupPositions(int count) {
    std::vector<glm::vec3> out;
    const int g = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    // Centres the grid on the origin: for 100 pickups mid is 4.5, so x runs from -2.7 to 2.7. The
    // 0.6 spacing exceeds the 0.5 diameter set in Run, so the spheres start apart.
    const float mid = static_cast<float>(g - 1) / 2.0f;
    for (int n = 0; n < count; ++n)
        out.emplace_back((static_cast<float>(n % g) - mid) * 0.6f, 1.0f,
                         (static_cast<float>(n / g) - mid) * 0.6f);
    return out;
}

std::vector<glm::vec3> PickupImpulses(int count) {
    // The fixed seed repeats the same sequence on each call, and a smaller count yields a prefix
    // of a larger one. state stays below 2^31, so the product fits in 64 bits.
    std::uint64_t state = 12345;
    auto next = [&state] {
        state = (state * 1103515245u + 12345u) % (1u << 31);
        return static_cast<double>(state) / 2147483648.0;
    };
    std::vector<glm::vec3> out;
    for (int n = 0; n < count; ++n) {
        // Named locals fix the draw order as x, y, z; calls written as function arguments could be
        // evaluated in another order. The first draw is about 0.655, which gives an x of about
        // 0.93.
        const double x = -3.0 + 6.0 * next();
        const double y = 4.0 + 3.0 * next();
        const double z = -3.0 + 6.0 * next();
        out.emplace_back(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
    }
    return out;
}

glm::vec3 PathPoint(float distance) {
    constexpr int segments = static_cast<int>(sizeof kPath / sizeof kPath[0]) - 1;
    float total = 0.0f;
    for (int i = 0; i < segments; ++i) total += glm::length(kPath[i + 1] - kPath[i]);
    // Whole laps drop out, then leg lengths are taken off until the rest falls within one.
    // Distance 100 leaves 55 after the first leg and 35 after the second, which is 35 along the
    // third: (10, 0, -10).
    float d = std::fmod(distance, total);
    for (int i = 0; i < segments; ++i) {
        const float len = glm::length(kPath[i + 1] - kPath[i]);
        if (d <= len) {
            const glm::vec2 p = kPath[i] + (kPath[i + 1] - kPath[i]) * (d / len);
            return {p.x, 0.0f, p.y};
        }
        d -= len;
    }
    // Catches rounding that leaves d slightly longer than the last leg; the start is also the
    // path's end.
    return {kPath[0].x, 0.0f, kPath[0].y};
}

Result Run(int piles, int pickups, int steps) {
    const char* traceEnv = std::getenv("STAGE_SIM_TRACE");
    const bool trace = traceEnv != nullptr;
    // A positive number also sets the window in frames: 60 reports once per 60 frames, while a
    // word such as "on" falls back to 300.
    const int traceWindow = trace && std::atoi(traceEnv) > 0 ? std::atoi(traceEnv) : 300;
    Settings settings;
    settings.fixedDeltaTime = 0.02f;
    // Keeps pickups out of contact with the player, fires, piles and zones, so they neither block
    // the walk nor add trigger pairs.
    for (int layer : {kPlayerLayer, kPileLayer, kZoneLayer})
        settings.SetLayerCollision(kPickupLayer, layer, false);
    // Declared outside the world's scope because components hold raw pointers to it until the
    // world is destroyed.
    Counters counters;
    Result r;
    r.piles = piles;
    r.pickups = pickups;
    r.steps = steps;
    {
        World world(settings);

        GameObject& ground = GameObject::Create("Ground");
        ground.SetTag("Ground");
        ground.transform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<BoxCollider>().SetSize({100, 1, 100});

        for (const glm::vec3& p : PilePositions(piles)) {
            GameObject& pile = GameObject::Create("Snow");
            pile.SetTag("Snow");
            pile.SetLayer(kPileLayer);
            pile.transform().SetPosition(p);
            auto& sphere = pile.AddComponent<SphereCollider>();
            sphere.SetRadius(0.6f);
            sphere.SetIsTrigger(true);
        }

        // One 6 by 6 zone near each corner. The legs along z = -30 and z = 30 run through them, so
        // a full lap crosses all four; the legs at z = -10 and z = 10 miss them.
        for (float x : {-30.0f, 30.0f}) {
            for (float z : {-30.0f, 30.0f}) {
                GameObject& zone = GameObject::Create("SafeZone");
                zone.SetLayer(kZoneLayer);
                zone.transform().SetPosition({x, 1, z});
                auto& box = zone.AddComponent<BoxCollider>();
                box.SetSize({6, 2, 6});
                box.SetIsTrigger(true);
                zone.AddComponent<SafeZoneCounter>().counters = &counters;
            }
        }

        GameObject& player = GameObject::Create("Player");
        player.SetTag("Player");
        player.SetLayer(kPlayerLayer);
        player.transform().SetPosition(PathPoint(0.0f));
        auto& controller = player.AddComponent<CharacterController>();
        controller.SetCenter({0, 1, 0});
        controller.SetRadius(0.5f);
        controller.SetHeight(2.0f);
        player.AddComponent<PathWalker>().controller = &controller;
        for (const glm::vec3 local : {glm::vec3(1.2f, 0.5f, 0), glm::vec3(-1.2f, 0.5f, 0),
                                      glm::vec3(0, 0.5f, 1.2f), glm::vec3(0, 0.5f, -1.2f)}) {
            GameObject& fire = GameObject::Create("Fire");
            fire.SetTag("Fire");
            fire.SetLayer(kPlayerLayer);
            fire.transform().SetParent(&player.transform(), false);
            fire.transform().SetLocalPosition(local);
            auto& sphere = fire.AddComponent<SphereCollider>();
            sphere.SetRadius(0.8f);
            sphere.SetIsTrigger(true);
            fire.AddComponent<FireCounter>().counters = &counters;
        }

        const auto positions = PickupPositions(pickups);
        const auto impulses = PickupImpulses(pickups);
        for (int n = 0; n < pickups; ++n) {
            GameObject& money = GameObject::Create("Money");
            money.SetTag("Money");
            money.SetLayer(kPickupLayer);
            money.transform().SetPosition(positions[static_cast<std::size_t>(n)]);
            auto& sphere = money.AddComponent<SphereCollider>();
            sphere.SetRadius(0.25f);
            sphere.SetMaterial({1.0f, 0.5f});
            auto& body = money.AddComponent<Rigidbody>();
            body.SetMass(1.0f);
            body.AddForce(impulses[static_cast<std::size_t>(n)], ForceMode::Impulse);
        }

        // Set-up ends with the stage's colliders in the physics world; the timing covers the frames only.
        PhysicsSystem& physics = PhysicsSystem::Of(world);
        physics.SyncNow();
        const auto start = std::chrono::steady_clock::now();
        std::int64_t frames = 0;
        double lastMark = 0.0;
        // Bounded: S steps need about 1.2 S frames; stop anyway far beyond that.
        while (physics.stats().steps < steps && frames < 4 * static_cast<std::int64_t>(steps) + 100) {
            world.RunFrame(1.0f / 60.0f);
            ++frames;
            // Tracing prints and sums inside the timed loop, so a traced run's seconds include
            // that cost. Without it pairSum, awakeSum and lastAwakeFrame stay 0.
            if (trace) {
                if (frames % traceWindow == 0) {
                    const double now =
                        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                    std::fprintf(stderr, "    frames %lld: %.1f us/frame over the window, awake %d\n",
                                 static_cast<long long>(frames), (now - lastMark) * 1e6 / traceWindow,
                                 physics.stats().awakeBodies);
                    lastMark = now;
                }
                const auto st = physics.stats();
                r.pairSum += st.broadphasePairs;
                r.awakeSum += st.awakeBodies;
                if (st.awakeBodies > 0) r.lastAwakeFrame = frames;
            }
        }
        const auto end = std::chrono::steady_clock::now();
        r.frames = frames;
        r.seconds = std::chrono::duration<double>(end - start).count();
        // Counts pickups because Run gives a Rigidbody to nothing else.
        r.awakePickupsAtEnd = physics.stats().awakeBodies;
        r.peakRssKb = PeakRssKb();
    }
    r.overlaps = counters.overlaps;
    r.safeEnters = counters.safeEnters;
    r.safeExits = counters.safeExits;
    return r;
}

}  // namespace StageSim

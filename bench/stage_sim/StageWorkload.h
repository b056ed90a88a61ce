#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace StageSim {

// What one run of the stage simulation measured.
struct Result {
    int piles = 0;
    int pickups = 0;
    int steps = 0;
    std::int64_t frames = 0;
    double seconds = 0.0;       // wall time of the frame loop only (set-up excluded)
    std::int64_t overlaps = 0;  // (pile, fire) pairs in Enter or Stay, summed over the steps
    int safeEnters = 0, safeExits = 0;
    long peakRssKb = 0;
    int awakePickupsAtEnd = 0;
    std::int64_t pairSum = 0;   // broadphase pairs summed over the frames (traced runs)
    std::int64_t awakeSum = 0;  // awake bodies summed over the frames (traced runs)
    std::int64_t lastAwakeFrame = 0;
};

// The deterministic placement of the workload.
std::vector<glm::vec3> PilePositions(int count);
std::vector<glm::vec3> PickupPositions(int count);
std::vector<glm::vec3> PickupImpulses(int count);
// Player position (feet) after `distance` units along the closed path.
glm::vec3 PathPoint(float distance);

// Builds the stage in a fresh world and drives frames of 1/60 s until `steps` physics steps ran.
Result Run(int piles, int pickups, int steps);

}  // namespace StageSim

/*
 * Stores one group's dB volume and multiplies gains up the parent chain on each call, so a changed
 * parent takes effect below it without any update step.
 */
#include "engine/audio/AudioMixerGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Decibels.h"

namespace Engine {

AudioMixerGroup::AudioMixerGroup(AudioMixer& mixer, std::string name, AudioMixerGroup* parent)
    : mixer_(&mixer), parent_(parent), path_(parent ? parent->path() + "/" + name : name) {
    // The move comes last because `path_` is built from `name`.
    SetName(std::move(name));
}

void AudioMixerGroup::SetVolumeDb(float db) {
    if (std::isnan(db)) return;
    volumeDb_ = std::clamp(db, Decibels::kMin, Decibels::kMax);
}

float AudioMixerGroup::EffectiveGain() const {
    float gain = 1.0f;
    for (const AudioMixerGroup* g = this; g; g = g->parent_) gain *= Decibels::ToLinear(g->volumeDb_);
    return gain;
}

}  // namespace Engine

#pragma once
#include <string>

#include "engine/core/Object.h"

namespace Engine {

class AudioMixer;

// One group of an AudioMixer: a volume in dB applied to every source routed to it, on top of the
// volumes of its parent groups up to the mixer's master group. Owned by its mixer.
class AudioMixerGroup final : public Object {
  public:
    AudioMixerGroup(AudioMixer& mixer, std::string name, AudioMixerGroup* parent);

    AudioMixer& audioMixer() const { return *mixer_; }
    AudioMixerGroup* parent() const { return parent_; }
    // Names from the master group down, joined by '/': "Master/Bgm".
    const std::string& path() const { return path_; }

    float volumeDb() const { return volumeDb_; }
    void SetVolumeDb(float db);  // clamped to -80..+20 dB; NaN is ignored
    // Linear gain of this group and every ancestor multiplied; 0 when any of them is at -80 dB.
    float EffectiveGain() const;

  private:
    AudioMixer* mixer_;
    AudioMixerGroup* parent_;
    std::string path_;
    float volumeDb_ = 0.0f;
};

}  // namespace Engine

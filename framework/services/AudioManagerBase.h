#pragma once
#include <map>
#include <typeindex>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Ref.h"
#include "framework/core/ManagerBase.h"

namespace OrvaneKit::Fw {

// The framework's audio manager base: binds the application's mixer, finds its three groups and owns
// the user's master volume (0 to 1), which it writes to the mixer's exposed master parameter in dB.
class AudioManagerBase : public ManagerBase {
  public:
    enum class Channel : std::int32_t { Master = 0, Bgm = 1, Se = 2 };
    // Group paths of the three channels and the exposed master parameter (dB).
    static constexpr const char* kMasterGroupPath = "Master";
    static constexpr const char* kBgmGroupPath = "Master/Bgm";
    static constexpr const char* kSeGroupPath = "Master/Se";
    static constexpr const char* kMasterVolumeParameter = "MasterVolume";

    std::vector<std::type_index> GetInstanceTypes() override { return {typeid(AudioManagerBase)}; }
    // Finds the three groups (the mixer must hold each: a missing one throws, naming its path), then
    // reads the master parameter (0 dB when absent) as the master volume, 10^(dB/20).
    void Initialize(Context& context) override;

    float MasterVolume() const { return masterVolume; }
    // Clamps to 0..1 and writes 20 log10(v), clamped to -80..0 dB, to the mixer. NaN changes nothing
    // (with a warning).
    void SetMasterVolume(float value);
    const std::map<Channel, Engine::Ref<Engine::AudioMixerGroup>>& MixerGroups() const { return mixerGroups; }

    // The serialised mixer (set by the template). Required before Initialize.
    Engine::AudioMixer* mixer() const { return _mixer.Get(); }
    void SetMixer(Engine::AudioMixer* mixer) { _mixer = mixer; }

    void CopyFrom(const Engine::Component& source, const Engine::CloneMap& map) override;

  protected:
    AudioManagerBase() = default;
    Engine::AudioMixerGroup* Group(Channel channel) const;

  private:
    Engine::Ref<Engine::AudioMixer> _mixer;
    std::map<Channel, Engine::Ref<Engine::AudioMixerGroup>> mixerGroups;
    float masterVolume = 1.0f;
};

}  // namespace OrvaneKit::Fw

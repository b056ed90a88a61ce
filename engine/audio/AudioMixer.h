#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Object.h"

namespace Engine {

// A tree of mixer groups under one master group, with named ("exposed") parameters that set group
// volumes in decibels: -80 dB is silence, 0 dB (the default) leaves the level unchanged, +20 dB is
// the most boost. Sources route to a group with AudioSource::SetOutputAudioMixerGroup; a source with
// no group plays through the master group of the audio system's main mixer. Main thread only.
class AudioMixer final : public Object {
  public:
    // Exposed parameters and group names of CreateDefault().
    static constexpr const char* kMasterVolume = "MasterVolume";
    static constexpr const char* kBgmVolume = "BgmVolume";
    static constexpr const char* kSeVolume = "SeVolume";
    static constexpr const char* kMasterGroup = "Master";
    static constexpr const char* kBgmGroup = "Bgm";
    static constexpr const char* kSeGroup = "Se";

    // A mixer holding only its master group ("Master").
    explicit AudioMixer(std::string name = "AudioMixer");
    ~AudioMixer() override;
    // The application mixer: Master > Bgm, Se, with the volumes of the three groups exposed as
    // MasterVolume, BgmVolume and SeVolume, all at 0 dB.
    static std::unique_ptr<AudioMixer> CreateDefault(std::string name = "AudioMixer");

    AudioMixerGroup& masterGroup() const { return *groups_.front(); }
    // A new group under `parent` (a group of this mixer). Throws std::invalid_argument when the name is
    // empty or holds '/', when the parent belongs to another mixer, or when a sibling has the name.
    AudioMixerGroup& AddGroup(std::string name, AudioMixerGroup& parent);
    // Every group, master first, in creation order.
    std::vector<AudioMixerGroup*> groups() const;

    // The groups whose path contains the segments of `subPath` one after another ("Master" gives the
    // master group and every group below it; "Master/Bgm" or "Bgm" gives that group and its
    // children), in creation order. Empty when nothing matches; "" matches every group.
    std::vector<AudioMixerGroup*> FindMatchingGroups(const std::string& subPath) const;

    // Exposes the volume of `group` (of this mixer) under `parameter`. Throws std::invalid_argument
    // when the name is empty or taken, or the group belongs to another mixer.
    void ExposeVolume(std::string parameter, AudioMixerGroup& group);
    std::vector<std::string> exposedParameters() const;

    // Sets an exposed parameter in dB (clamped to -80..+20). False, with a warning naming the
    // parameter, when it is not exposed or the value is NaN.
    bool SetFloat(const std::string& name, float value);
    // Reads an exposed parameter in dB; false (and `value` untouched) when it is not exposed.
    bool GetFloat(const std::string& name, float& value) const;
    // Puts an exposed parameter back to its default, 0 dB; false when it is not exposed.
    bool ClearFloat(const std::string& name);

  private:
    struct Exposed {
        std::string name;
        AudioMixerGroup* group;
    };
    const Exposed* FindExposed(const std::string& name) const;
    void CheckOwn(const AudioMixerGroup& group, const std::string& what) const;

    std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
    std::vector<Exposed> exposed_;
};

}  // namespace Engine

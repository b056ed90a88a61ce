/*
 * Resolves the mixer's groups into a map by channel and converts the master volume between a
 * linear 0 to 1 value and decibels. Initialize reads the volume from the mixer, and
 * SetMasterVolume writes it back.
 */
#include "framework/services/AudioManagerBase.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Errors.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace OrvaneKit::Fw {

void AudioManagerBase::Initialize(Context& /*context*/) {
    if (!_mixer)
        throw Engine::MissingReferenceError("The audio manager '" + gameObject().name() + "' has no mixer");
    // Cleared first, so a repeated Initialize keeps no group of an earlier mixer.
    mixerGroups.clear();
    const std::pair<Channel, const char*> paths[] = {
        {Channel::Master, kMasterGroupPath}, {Channel::Bgm, kBgmGroupPath}, {Channel::Se, kSeGroupPath}};
    for (const auto& [channel, path] : paths) {
        auto matches = _mixer->FindMatchingGroups(path);
        if (matches.empty())
            throw std::runtime_error("The mixer '" + _mixer->name() + "' has no group '" + path + "'");
        mixerGroups[channel] = Engine::Ref<Engine::AudioMixerGroup>(matches.front());
    }
    // Stays 0 dB if the mixer does not set it, which gives a volume of 1; -20 dB gives 0.1.
    float decibels = 0.0f;
    _mixer->GetFloat(kMasterVolumeParameter, decibels);
    masterVolume = std::pow(10.0f, decibels / 20.0f);
}

void AudioManagerBase::SetMasterVolume(float value) {
    if (std::isnan(value)) {
        Engine::Log::Warning("A master volume that is not a number was ignored", this);
        return;
    }
    masterVolume = std::clamp(value, 0.0f, 1.0f);
    // A volume of 0.5 gives about -6 dB. For 0 the logarithm is minus infinity, which the clamp
    // turns into -80 dB.
    const float decibels = std::clamp(20.0f * std::log10(masterVolume), -80.0f, 0.0f);
    if (!_mixer)
        throw Engine::MissingReferenceError("The audio manager '" + gameObject().name() + "' has no mixer");
    _mixer->SetFloat(kMasterVolumeParameter, decibels);
}

Engine::AudioMixerGroup* AudioManagerBase::Group(Channel channel) const {
    auto it = mixerGroups.find(channel);
    return it == mixerGroups.end() ? nullptr : it->second.Get();
}

// Only the mixer reference is copied; the groups and the volume come from the clone's own
// Initialize.
void AudioManagerBase::CopyFrom(const Engine::Component& source, const Engine::CloneMap& /*map*/) {
    _mixer = static_cast<const AudioManagerBase&>(source)._mixer;
}

}  // namespace OrvaneKit::Fw

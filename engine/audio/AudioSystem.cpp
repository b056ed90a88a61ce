/*
 * Routes play and stop requests from sources to one output device and brings the device's reports
 * back to them. Commands gather in pending_ and leave in batches from Flush, which runs at the
 * start of PollEvents and again at the end of the frame. owners_ maps each live voice id to its
 * source and decides whether a report still matters, while active_ lists the sources whose voices
 * need refreshing.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/backend/SdlAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Engine {

AudioSystem::AudioSystem() : AudioSystem(Options{}) {}

AudioSystem::AudioSystem(Options options) : options_(options) {
    pending_.reserve(256);
    statuses_.reserve(256);
}

AudioSystem::~AudioSystem() {
    // Close the device (and its thread) before the sample blocks its voices may still hold go away.
    device_.reset();
}

AudioSystem& AudioSystem::Get(World& world) {
    AudioSystem& system = world.GetOrAddSystem<AudioSystem>();
    if (!system.device_) system.OpenDevice(world.settings().headless);
    return system;
}

// Opens the device on demand. With no current world there is no headless setting to read, so
// headless is assumed, which under Auto picks the null device.
AudioDevice& AudioSystem::device() {
    if (!device_) {
        World* world = World::TryCurrent();
        OpenDevice(world ? world->settings().headless : true);
    }
    return *device_;
}

void AudioSystem::OpenDevice(bool headless) {
    const DeviceKind kind = options_.device == DeviceKind::Auto
                                ? (headless ? DeviceKind::Null : DeviceKind::Sdl)
                                : options_.device;
    if (kind == DeviceKind::Sdl) {
        std::string error;
        device_ = SdlAudioDevice::Open(options_.sampleRate, options_.bufferFrames, error);
        if (device_) return;
        Log::Info("Audio: no output device could be opened (" + error + "); playing on the null device");
    }
    device_ = std::make_unique<NullAudioDevice>(options_.sampleRate);
}

AudioMixer& AudioSystem::mainMixer() {
    if (AudioMixer* m = mainMixer_.Get()) return *m;
    if (!defaultMixer_) defaultMixer_ = AudioMixer::CreateDefault();
    return *defaultMixer_;
}

void AudioSystem::SetMainMixer(AudioMixer* mixer) {
    mainMixer_ = mixer;
}

VoiceId AudioSystem::StartVoice(AudioSource& owner, std::shared_ptr<const AudioClip::Pcm> pcm,
                                double position, float gain, float pitch, bool loop) {
    // The counter only goes up, so a late report for an old voice cannot reach a newer one.
    const VoiceId id = nextVoice_++;
    owners_.emplace(id, Ref<AudioSource>(owner));
    // The flag keeps a source in active_ once however many voices it starts; Flush clears it when
    // it drops the source.
    if (!owner.tracked_) {
        owner.tracked_ = true;
        active_.emplace_back(owner);
    }
    VoiceCommand c;
    c.kind = VoiceCommand::Kind::Start;
    c.voice = id;
    c.pcm = std::move(pcm);
    c.position = position;
    c.gain = gain;
    c.pitch = pitch;
    c.loop = loop;
    Send(std::move(c));
    return id;
}

void AudioSystem::StopVoice(VoiceId id) {
    // Forgetting the owner here makes PollEvents drop the device's later ended report. An id
    // already ended or stopped sends nothing.
    if (owners_.erase(id) == 0) return;
    VoiceCommand c;
    c.kind = VoiceCommand::Kind::Stop;
    c.voice = id;
    Send(std::move(c));
}

void AudioSystem::Flush() {
    for (auto& ref : active_)
        if (AudioSource* s = ref.Get()) s->RefreshVoices();
    std::erase_if(active_, [](const Ref<AudioSource>& ref) {
        AudioSource* s = ref.Get();
        if (s && !s->voices_.empty()) return false;
        if (s) s->tracked_ = false;
        return true;
    });
    // Sent last, so commands queued during the refresh above go in the same batch. Submit empties
    // pending_.
    if (!pending_.empty()) device().Submit(pending_);
}

void AudioSystem::PollEvents(World& world) {
    // Commands given between frames (tests, tools) reach the device before it advances.
    Flush();
    AudioDevice& out = device();
    if (!out.realtime()) out.Advance(world.time().unscaledDeltaTime());
    out.Collect(statuses_);
    for (auto& s : statuses_) {
        auto it = owners_.find(s.voice);
        if (it == owners_.end()) continue;  // stopped here already
        // Copied because the erase below destroys the map entry. The erase comes before the call,
        // so voiceCount() no longer counts the voice when its source hears of the end.
        Ref<AudioSource> owner = it->second;
        if (s.ended) owners_.erase(it);
        if (AudioSource* source = owner.Get()) source->OnVoiceStatus(s.voice, s.position, s.ended);
    }
    statuses_.clear();  // returned sample blocks are released here, on the main thread
}

void AudioSystem::EndOfFrame(World&) {
    Flush();
}

}  // namespace Engine

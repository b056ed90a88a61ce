/*
 * Connects a VoiceMixer to SDL's audio callback. Submit and Collect serve the main thread and
 * never touch the mixer; Mix runs on the audio thread, where it takes commands, renders and then
 * leaves its reports. Most handovers swap buffers, so reserved memory goes round between the two
 * sides.
 */
#include "engine/audio/backend/SdlAudioDevice.h"

#include <SDL.h>

#include <iterator>

namespace Engine {

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(int sampleRate, int bufferFrames, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    // Created before opening because the callback needs its address; id 0 tells the destructor
    // that nothing is open.
    std::unique_ptr<SdlAudioDevice> device(
        new SdlAudioDevice(0, sampleRate, bufferFrames, driver ? driver : "unknown"));
    SDL_AudioSpec want{};
    want.freq = sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = VoiceMixer::kChannels;
    want.samples = static_cast<Uint16>(bufferFrames);
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = device.get();
    SDL_AudioSpec have{};
    // Only the rate and buffer size may differ from the request; SDL converts the rest, so the
    // callback can count on float stereo.
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(
        nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
    if (id == 0) {
        error = SDL_GetError();
        device.reset();  // never opened: the destructor leaves SDL alone
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // The callback has not run yet (devices open paused), so the mixer may still be replaced.
    device->device_ = id;
    device->bufferFrames_ = have.samples;
    // Uses the rate actually granted: mixing for 48000 Hz on a device running at 44100 Hz would
    // play slow and low.
    device->mixer_ = VoiceMixer(have.freq);
    SDL_PauseAudioDevice(id, 0);
    return device;
}

SdlAudioDevice::SdlAudioDevice(std::uint32_t device, int sampleRate, int bufferFrames, std::string driver)
    : device_(device), bufferFrames_(bufferFrames), driver_(std::move(driver)), mixer_(sampleRate) {
    sharedCommands_.reserve(256);
    sharedEnded_.reserve(256);
    sharedPositions_.reserve(256);
    audioCommands_.reserve(256);
    audioEnded_.reserve(256);
    audioPositions_.reserve(256);
    mainPositions_.reserve(256);
    mainEnded_.reserve(256);
}

SdlAudioDevice::~SdlAudioDevice() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);  // waits for a running callback; none runs afterwards
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Callback(void* self, std::uint8_t* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    const int frames = bytes / static_cast<int>(sizeof(float) * VoiceMixer::kChannels);
    device->Mix(reinterpret_cast<float*>(stream), frames);
}

void SdlAudioDevice::Mix(float* out, int frames) {
    if (mutex_.try_lock()) {
        // Apply emptied audioCommands_ last time, so the swap leaves an empty buffer for Submit.
        // On a missed lock the commands wait in order.
        audioCommands_.swap(sharedCommands_);
        mutex_.unlock();
    }
    mixer_.Apply(audioCommands_, audioEnded_);
    mixer_.Render(out, frames, audioEnded_);
    mixer_.Positions(audioPositions_);
    if (mutex_.try_lock()) {
        // Ended reports are appended, as earlier ones may still be uncollected and none may be
        // lost; positions are swapped, as only the newest matter. On a missed lock audioEnded_
        // keeps its entries for the next callback.
        sharedEnded_.insert(sharedEnded_.end(), std::make_move_iterator(audioEnded_.begin()),
                            std::make_move_iterator(audioEnded_.end()));
        sharedPositions_.swap(audioPositions_);
        positionsFresh_ = true;
        mutex_.unlock();
        audioEnded_.clear();
    }
    callbacks_.fetch_add(1, std::memory_order_relaxed);
}

void SdlAudioDevice::Submit(std::vector<VoiceCommand>& commands) {
    if (commands.empty()) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (sharedCommands_.empty()) {
            sharedCommands_.swap(commands);
        } else {
            // Goes behind what the callback has not taken yet, so a voice's Start stays ahead of
            // its Stop.
            sharedCommands_.insert(sharedCommands_.end(), std::make_move_iterator(commands.begin()),
                                   std::make_move_iterator(commands.end()));
        }
    }
    commands.clear();
}

void SdlAudioDevice::Collect(std::vector<VoiceStatus>& out) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // With no new callback the last positions are reported again; swapping regardless would
        // bring back an older set.
        if (positionsFresh_) {
            mainPositions_.swap(sharedPositions_);
            positionsFresh_ = false;
        }
        // Swapping keeps a reserved (empty) buffer on the audio side, so it appends without allocating.
        mainEnded_.swap(sharedEnded_);
    }
    // Positions go first, so a voice's ended report comes after any position reported for it.
    out.insert(out.end(), mainPositions_.begin(), mainPositions_.end());
    for (auto& e : mainEnded_) out.push_back(std::move(e));
    mainEnded_.clear();
}

}  // namespace Engine

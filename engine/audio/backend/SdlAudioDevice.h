#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/VoiceMixer.h"

namespace Engine {

// The default output through SDL2, 32-bit float stereo. Mixing runs in SDL's audio callback thread.
// Commands and reports cross between the threads through buffers guarded by one mutex that either
// side holds only to swap or append vectors; the audio thread only ever try-locks it, so it never
// waits for the main thread (a missed handover is picked up at the next callback), and the main
// thread waits at most for such a swap. Sample blocks are released on the main thread only.
class SdlAudioDevice final : public AudioDevice {
  public:
    // Initialises SDL's audio subsystem and opens the default output. Null, with the reason in
    // `error`, when SDL has no driver or device (the subsystem is then released again).
    static std::unique_ptr<SdlAudioDevice> Open(int sampleRate, int bufferFrames, std::string& error);
    ~SdlAudioDevice() override;

    const char* name() const override { return "sdl"; }
    int sampleRate() const override { return mixer_.sampleRate(); }
    bool realtime() const override { return true; }
    void Submit(std::vector<VoiceCommand>& commands) override;
    void Collect(std::vector<VoiceStatus>& out) override;

    const std::string& driverName() const { return driver_; }
    int bufferFrames() const { return bufferFrames_; }
    // Callbacks run so far (for tests and diagnostics).
    std::uint64_t callbackCount() const { return callbacks_.load(std::memory_order_relaxed); }

  private:
    SdlAudioDevice(std::uint32_t device, int sampleRate, int bufferFrames, std::string driver);
    static void Callback(void* self, std::uint8_t* stream, int bytes);
    void Mix(float* out, int frames);

    std::uint32_t device_;
    int bufferFrames_;
    std::string driver_;
    VoiceMixer mixer_;  // audio thread only while the device is open

    std::mutex mutex_;  // guards the three shared buffers
    std::vector<VoiceCommand> sharedCommands_;
    std::vector<VoiceStatus> sharedEnded_;
    std::vector<VoiceStatus> sharedPositions_;
    bool positionsFresh_ = false;

    // Audio thread side.
    std::vector<VoiceCommand> audioCommands_;
    std::vector<VoiceStatus> audioEnded_;
    std::vector<VoiceStatus> audioPositions_;

    // Main thread side.
    std::vector<VoiceStatus> mainPositions_;
    std::vector<VoiceStatus> mainEnded_;
    std::atomic<std::uint64_t> callbacks_{0};
};

}  // namespace Engine

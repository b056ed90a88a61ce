#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/testing/Harness.h"

namespace Engine::AudioTest {

// A clip holding one constant value: mixed at gain g it reads back exactly value x g, which makes
// levels easy to check.
inline std::unique_ptr<AudioClip> Dc(float value, float seconds, int rate = 48000, int channels = 1,
                                     const std::string& name = "dc") {
    const auto frames = static_cast<std::size_t>(seconds * static_cast<float>(rate) + 0.5f);
    return AudioClip::FromSamples(name, std::vector<float>(frames * channels, value), channels, rate);
}

// A headless world at 60 frames per second with its audio on the null device (48 kHz: 800 frames
// per stepped frame).
class AudioFixture : public ::testing::Test {
  protected:
    Testing::Harness h;
    AudioSystem& audio = AudioSystem::Get(h.world());
    NullAudioDevice& device = dynamic_cast<NullAudioDevice&>(audio.device());

    AudioSource& NewSource(const std::string& name = "source", AudioClip* clip = nullptr) {
        auto& s = h.CreateObject(name).AddComponent<AudioSource>();
        s.SetPlayOnAwake(false);
        if (clip) s.SetClip(clip);
        return s;
    }
    // Left channel of the last captured frame.
    float LastLeft() const {
        return device.captured().empty() ? 0.0f : device.captured()[device.captured().size() - 2];
    }
    float LastRight() const { return device.captured().empty() ? 0.0f : device.captured().back(); }
    // Steps one frame with capture on and returns the last frame's left sample.
    float StepAndListen(int frames = 1) {
        device.SetCapture(true);
        device.ClearCapture();
        h.Step(frames);
        return LastLeft();
    }
};

}  // namespace Engine::AudioTest

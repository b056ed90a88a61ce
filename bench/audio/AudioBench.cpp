// Mixing and per-frame costs of the audio layer. Figures to read: the mixer's time per 1024-frame
// block (21.3 ms of sound at 48 kHz) against that budget, and the main-thread cost per frame of
// playing sources.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSynth.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/VoiceMixer.h"
#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"

namespace {

using namespace Engine;

std::unique_ptr<AudioClip> TestTone(int channels) {
    auto mono = AudioSynth::Tone("tone", {440.0f, 880.0f, 2.0f, 0.2f, Waveform::Sine, {}, 44100});
    if (channels == 1) return mono;
    std::vector<float> stereo;
    for (float v : mono->pcm()->data) stereo.push_back(v), stereo.push_back(-v);
    return AudioClip::FromSamples("stereo", std::move(stereo), 2, 44100);
}

// One 1024-frame block at 48 kHz with N looping voices of a 44.1 kHz clip (resampled, pitch varied).
void BM_MixBlock(benchmark::State& state) {
    const int voices = static_cast<int>(state.range(0));
    const int channels = static_cast<int>(state.range(1));
    auto clip = TestTone(channels);
    VoiceMixer mixer(48000);
    std::vector<VoiceCommand> cs;
    std::vector<VoiceStatus> ended;
    for (int i = 0; i < voices; ++i) {
        VoiceCommand c;
        c.kind = VoiceCommand::Kind::Start;
        c.voice = static_cast<VoiceId>(i + 1);
        c.pcm = clip->pcm();
        c.gain = 0.05f;
        c.pitch = 0.9f + 0.01f * static_cast<float>(i % 20);
        c.loop = true;
        cs.push_back(c);
    }
    mixer.Apply(cs, ended);
    std::vector<float> out(1024 * 2);
    for (auto _ : state) {
        mixer.Render(out.data(), 1024, ended);
        benchmark::DoNotOptimize(out.data());
    }
    const double blockSeconds = 1024.0 / 48000.0;
    state.counters["voices"] = voices;
    // Seconds of sound mixed per second of CPU: how many times faster than real time.
    state.counters["x_realtime"] = benchmark::Counter(static_cast<double>(state.iterations()) * blockSeconds,
                                                      benchmark::Counter::kIsRate);
    state.SetItemsProcessed(state.iterations() * 1024 * voices);
}
BENCHMARK(BM_MixBlock)->Args({1, 1})->Args({16, 1})->Args({32, 1})->Args({64, 1})->Args({32, 2});

// A headless frame with N sources playing and one one-shot started per frame: the main-thread cost
// of the audio system (gain refresh, command hand-over, reports) on top of an empty world frame.
void BM_FrameWithPlayingSources(benchmark::State& state) {
    const int sources = static_cast<int>(state.range(0));
    Testing::Harness h;
    AudioSystem& audio = AudioSystem::Get(h.world());
    auto clip = TestTone(1);
    auto blip = AudioSynth::Tone("blip", {1200.0f, 0.0f, 0.05f, 0.3f, Waveform::Square, {}, 44100});
    std::vector<AudioSource*> all;
    for (int i = 0; i < sources; ++i) {
        auto& s = h.CreateObject("s").AddComponent<AudioSource>();
        s.SetClip(clip.get());
        s.SetLoop(true);
        s.Play();
        all.push_back(&s);
    }
    int frame = 0;
    for (auto _ : state) {
        AudioSource* s = all[static_cast<std::size_t>(frame++ % sources)];
        s->SetVolume(0.5f + 0.5f * static_cast<float>(frame % 2));
        s->PlayOneShot(blip.get());
        h.Step();
    }
    state.counters["voices"] = static_cast<double>(audio.voiceCount());
}
BENCHMARK(BM_FrameWithPlayingSources)->Arg(1)->Arg(16)->Arg(64);

// An empty headless frame, for comparison with the one above.
void BM_EmptyFrame(benchmark::State& state) {
    Testing::Harness h;
    AudioSystem::Get(h.world());
    for (auto _ : state) h.Step();
}
BENCHMARK(BM_EmptyFrame);

}  // namespace

BENCHMARK_MAIN();

/*
 * Keeps a table of voices and turns it into stereo blocks. Apply edits the table from commands,
 * Render moves the unpaused voices on by one block and removes those that finish, and Positions
 * reports what is left. MixVoice and AdvanceVoice must move a voice at the same rate, since Render
 * picks between them by whether there is an output buffer.
 */
#include "engine/audio/VoiceMixer.h"

#include <algorithm>
#include <cmath>

namespace Engine {

VoiceMixer::VoiceMixer(int sampleRate) : sampleRate_(sampleRate) {
    voices_.reserve(64);
}

VoiceMixer::Voice* VoiceMixer::Find(VoiceId id) {
    for (auto& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

// Fills the gap with the last voice instead of shifting the rest, so the table order changes and
// earlier pointers into voices_ must not be used afterwards. The sample block moves into the
// report, so it is not released here.
void VoiceMixer::End(std::size_t index, std::vector<VoiceStatus>& ended) {
    Voice& v = voices_[index];
    ended.push_back({v.id, v.position, true, std::move(v.pcm)});
    if (index + 1 != voices_.size()) voices_[index] = std::move(voices_.back());
    voices_.pop_back();
}

void VoiceMixer::Apply(std::vector<VoiceCommand>& commands, std::vector<VoiceStatus>& ended) {
    for (auto& c : commands) {
        switch (c.kind) {
            case VoiceCommand::Kind::Start: {
                // Nothing can play without samples, yet an ended report still goes out so the
                // owner learns the voice is over.
                if (!c.pcm) {
                    ended.push_back({c.voice, 0.0, true, nullptr});
                    break;
                }
                // Read before c.pcm is moved from. The gain is passed twice below, as target and
                // as current, so a new voice starts at its level with no ramp.
                const double len = static_cast<double>(c.pcm->frames);
                Voice v{c.voice,
                        std::move(c.pcm),
                        std::clamp(c.position, 0.0, len),
                        c.gain,
                        c.gain,
                        c.pitch,
                        c.loop,
                        false};
                if (Voice* existing = Find(c.voice)) {
                    *existing = std::move(v);
                } else {
                    voices_.push_back(std::move(v));
                }
                break;
            }
            case VoiceCommand::Kind::Stop:
                for (std::size_t i = 0; i < voices_.size(); ++i) {
                    if (voices_[i].id == c.voice) {
                        End(i, ended);
                        break;
                    }
                }
                break;
            case VoiceCommand::Kind::Params:
                if (Voice* v = Find(c.voice)) v->gain = c.gain, v->pitch = c.pitch, v->loop = c.loop;
                break;
            case VoiceCommand::Kind::Pause:
                if (Voice* v = Find(c.voice)) v->paused = true;
                break;
            case VoiceCommand::Kind::Resume:
                if (Voice* v = Find(c.voice)) v->paused = false;
                break;
            case VoiceCommand::Kind::Seek:
                // Seeking to the very end is allowed; an unpaused voice that does not loop then
                // ends at the next render.
                if (Voice* v = Find(c.voice))
                    v->position = std::clamp(c.position, 0.0, double(v->pcm->frames));
                break;
        }
    }
    commands.clear();
}

bool VoiceMixer::AdvanceVoice(Voice& v, int frames) {
    const double len = static_cast<double>(v.pcm->frames);
    v.currentGain = v.gain;
    if (len <= 0.0) return false;
    // Pitch 2 on a 24000 Hz clip at 48000 Hz output moves 1 clip frame per output frame, so a
    // 1024-frame block adds 1024.
    v.position += static_cast<double>(v.pitch) * v.pcm->frequency / sampleRate_ * frames;
    if (v.position >= len) {
        if (!v.loop) {
            v.position = len;
            return false;
        }
        v.position = std::fmod(v.position, len);
    }
    return true;
}

bool VoiceMixer::MixVoice(Voice& v, float* out, int frames) {
    const auto& pcm = *v.pcm;
    const std::int64_t len = pcm.frames;
    if (len <= 0) return false;
    // Mixing is skipped only when the block is silent throughout; if just the target is 0, the
    // fade-out still has to be heard.
    if (v.currentGain == 0.0f && v.gain == 0.0f) return AdvanceVoice(v, frames);
    const double step = static_cast<double>(v.pitch) * pcm.frequency / sampleRate_;
    const double flen = static_cast<double>(len);
    const float* d = pcm.data.data();
    const int ch = pcm.channels;
    // The gain ramps from the block's start to its end: the last frame is at the new gain exactly.
    const float g0 = v.currentGain;
    const float dg = (v.gain - v.currentGain) / static_cast<float>(frames);
    double pos = v.position;
    for (int f = 0; f < frames; ++f) {
        if (pos >= flen) {
            if (!v.loop) break;
            pos = std::fmod(pos, flen);
        }
        const auto i = static_cast<std::int64_t>(pos);
        const auto frac = static_cast<float>(pos - static_cast<double>(i));
        std::int64_t j = i + 1;
        // At the last clip frame a loop blends into frame 0, and other voices hold the last
        // sample. Elsewhere, position 2.25 blends 75% of frame 2 with 25% of frame 3.
        if (j >= len) j = v.loop ? 0 : i;
        float l, r;
        if (ch == 1) {
            l = r = d[i] + (d[j] - d[i]) * frac;
        } else {
            const float* a = d + i * ch;
            const float* b = d + j * ch;
            l = a[0] + (b[0] - a[0]) * frac;
            r = a[1] + (b[1] - a[1]) * frac;
        }
        // Going from 0 to 1 over 4 frames gives 0.25, 0.5, 0.75 and 1; the last is taken directly,
        // free of rounding.
        const float g = f + 1 == frames ? v.gain : g0 + dg * static_cast<float>(f + 1);
        out[2 * f] += l * g;
        out[2 * f + 1] += r * g;
        pos += step;
    }
    v.currentGain = v.gain;
    if (pos >= flen) {
        if (!v.loop) {
            v.position = flen;
            return false;
        }
        // The final step may have passed the end, so wrap to keep the stored position inside the
        // clip.
        pos = std::fmod(pos, flen);
    }
    v.position = pos;
    return true;
}

void VoiceMixer::Render(float* out, int frames, std::vector<VoiceStatus>& ended) {
    if (frames <= 0) return;
    if (out) std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * kChannels, 0.0f);
    for (std::size_t i = 0; i < voices_.size();) {
        Voice& v = voices_[i];
        const bool alive = v.paused || (out ? MixVoice(v, out, frames) : AdvanceVoice(v, frames));
        if (alive) {
            ++i;
        } else {
            // End may put another voice at i, so i stays put for that one to be rendered too.
            End(i, ended);
        }
    }
    // Limits the sum, not each voice: 0.8 and 0.7 add to 1.5, which becomes 1.
    if (out)
        for (float* p = out; p != out + static_cast<std::ptrdiff_t>(frames) * kChannels; ++p)
            *p = std::clamp(*p, -1.0f, 1.0f);
}

void VoiceMixer::Positions(std::vector<VoiceStatus>& out) const {
    out.clear();
    for (const auto& v : voices_) out.push_back({v.id, v.position, false, nullptr});
}

}  // namespace Engine

/*
 * Keeps the group tree as a flat list in creation order, with the master at the front and each
 * group pointing to its parent. A second list ties parameter names to groups; setting, reading and
 * clearing a parameter all look the name up there and act on that group's dB volume. Groups are
 * only removed when the mixer is destroyed, so the group pointers held by the parameter list stay
 * valid for the mixer's whole life.
 */
#include "engine/audio/AudioMixer.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/Log.h"

namespace Engine {

namespace {
// Splits at '/' and drops empty pieces: "/Master//Bgm/" gives "Master" and "Bgm", and "" gives an
// empty list.
std::vector<std::string> Segments(const std::string& path) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::size_t end = slash == std::string::npos ? path.size() : slash;
        if (end > start) out.push_back(path.substr(start, end - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return out;
}

// True when `run` appears in `path` as neighbouring whole segments, so "Bg" does not match "Bgm".
// An empty run matches at k = 0, which is how an empty sub-path selects every group.
bool ContainsRun(const std::vector<std::string>& path, const std::vector<std::string>& run) {
    if (run.size() > path.size()) return false;
    for (std::size_t k = 0; k + run.size() <= path.size(); ++k) {
        bool all = true;
        for (std::size_t i = 0; i < run.size() && all; ++i) all = path[k + i] == run[i];
        if (all) return true;
    }
    return false;
}
}  // namespace

AudioMixer::AudioMixer(std::string name) {
    SetName(std::move(name));
    // The master must be the first entry, because masterGroup() returns the front of the list.
    groups_.push_back(std::make_unique<AudioMixerGroup>(*this, kMasterGroup, nullptr));
}

AudioMixer::~AudioMixer() {
    // Children first, so no group outlives its parent even for a moment.
    while (!groups_.empty()) groups_.pop_back();
}

std::unique_ptr<AudioMixer> AudioMixer::CreateDefault(std::string name) {
    auto mixer = std::make_unique<AudioMixer>(std::move(name));
    AudioMixerGroup& master = mixer->masterGroup();
    AudioMixerGroup& bgm = mixer->AddGroup(kBgmGroup, master);
    AudioMixerGroup& se = mixer->AddGroup(kSeGroup, master);
    mixer->ExposeVolume(kMasterVolume, master);
    mixer->ExposeVolume(kBgmVolume, bgm);
    mixer->ExposeVolume(kSeVolume, se);
    return mixer;
}

// Compares mixer addresses rather than names, so two mixers with the same name are still told
// apart.
void AudioMixer::CheckOwn(const AudioMixerGroup& group, const std::string& what) const {
    if (&group.audioMixer() != this)
        throw std::invalid_argument("AudioMixer '" + name() + "': " + what + " group '" + group.path() +
                                    "' belongs to mixer '" + group.audioMixer().name() + "'");
}

AudioMixerGroup& AudioMixer::AddGroup(std::string name, AudioMixerGroup& parent) {
    CheckOwn(parent, "parent");
    if (name.empty() || name.find('/') != std::string::npos)
        throw std::invalid_argument("AudioMixer '" + this->name() + "': group name '" + name +
                                    "' must be non-empty and hold no '/'");
    // Only siblings are compared: "Master/Bgm/Hit" and "Master/Se/Hit" can exist together.
    for (const auto& g : groups_)
        if (g->parent() == &parent && g->name() == name)
            throw std::invalid_argument("AudioMixer '" + this->name() + "': group '" + parent.path() + "/" +
                                        name + "' already exists");
    // Each group has its own heap allocation, so references handed out earlier survive when the
    // vector grows. CreateDefault relies on this: `bgm` is still used after `se` is added.
    groups_.push_back(std::make_unique<AudioMixerGroup>(*this, std::move(name), &parent));
    return *groups_.back();
}

std::vector<AudioMixerGroup*> AudioMixer::groups() const {
    std::vector<AudioMixerGroup*> out;
    out.reserve(groups_.size());
    for (const auto& g : groups_) out.push_back(g.get());
    return out;
}

std::vector<AudioMixerGroup*> AudioMixer::FindMatchingGroups(const std::string& subPath) const {
    const auto run = Segments(subPath);
    std::vector<AudioMixerGroup*> out;
    for (const auto& g : groups_)
        if (ContainsRun(Segments(g->path()), run)) out.push_back(g.get());
    return out;
}

void AudioMixer::ExposeVolume(std::string parameter, AudioMixerGroup& group) {
    CheckOwn(group, "exposed");
    if (parameter.empty()) throw std::invalid_argument("AudioMixer '" + name() + "': empty parameter name");
    // FindExposed returns the first match, so a second entry with the same name could never be
    // reached. One group may still be exposed under several names.
    if (FindExposed(parameter))
        throw std::invalid_argument("AudioMixer '" + name() + "': parameter '" + parameter +
                                    "' is already exposed");
    exposed_.push_back({std::move(parameter), &group});
}

std::vector<std::string> AudioMixer::exposedParameters() const {
    std::vector<std::string> out;
    for (const auto& e : exposed_) out.push_back(e.name);
    return out;
}

// The result points into `exposed_` and is good only until the next ExposeVolume, which may move
// the entries; callers use it at once and do not keep it.
const AudioMixer::Exposed* AudioMixer::FindExposed(const std::string& name) const {
    for (const auto& e : exposed_)
        if (e.name == name) return &e;
    return nullptr;
}

bool AudioMixer::SetFloat(const std::string& name, float value) {
    const Exposed* e = FindExposed(name);
    if (!e) {
        Log::Warning("AudioMixer '" + this->name() + "' has no exposed parameter '" + name + "'", this);
        return false;
    }
    // SetVolumeDb would drop NaN silently, so it is caught here to let the caller see false.
    // Infinities pass and are clamped: +infinity becomes +20 dB.
    if (std::isnan(value)) {
        Log::Warning("AudioMixer '" + this->name() + "': NaN is not a level for '" + name + "'", this);
        return false;
    }
    e->group->SetVolumeDb(value);
    return true;
}

bool AudioMixer::GetFloat(const std::string& name, float& value) const {
    const Exposed* e = FindExposed(name);
    if (!e) return false;
    value = e->group->volumeDb();
    return true;
}

bool AudioMixer::ClearFloat(const std::string& name) {
    const Exposed* e = FindExposed(name);
    if (!e) return false;
    e->group->SetVolumeDb(0.0f);
    return true;
}

}  // namespace Engine

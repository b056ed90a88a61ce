// The frame loop, the engine systems it calls, and the application notifications of the world.
#include <algorithm>

#include "engine/assets/AssetStore.h"
#include "engine/async/Scheduler.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Engine {

// ---------------------------------------------------------------- systems and the frame loop

void World::AddSystem(std::type_index type, std::unique_ptr<System> system) {
    System* raw = system.get();
    // The raw pointer is taken before the move. It stays valid as systems_ grows, because the
    // vector moves the owning pointers and not the systems.
    systemIndex_[type] = raw;
    systems_.emplace_back(type, std::move(system));
    // The walk order is rebuilt lazily, so a system added during a phase never shifts that phase's walk.
    systemsDirty_ = true;
}

template <class F>
void World::ForEachSystem(const char* what, F&& f) {
    if (systemsDirty_) {
        ordered_.clear();
        for (auto& [type, s] : systems_) ordered_.push_back(s.get());
        // A stable sort keeps systems with equal order() in the order they were added.
        std::stable_sort(ordered_.begin(), ordered_.end(),
                         [](const System* a, const System* b) { return a->order() < b->order(); });
        systemsDirty_ = false;
    }
    // ordered_ changes only here, so a system added during this walk first runs in the next phase.
    for (std::size_t i = 0; i < ordered_.size(); ++i) {
        System* s = ordered_[i];
        Dispatch(what, nullptr, [&] { f(*s); });
    }
}

// Ids count up from 1 and are not reused, so a stale id can't remove a later hook.
std::uint64_t World::AddUpdateHook(FrameHook hook) {
    auto id = nextHookId_++;
    updateHooks_.emplace_back(id, std::move(hook));
    return id;
}

// Empties the hook instead of erasing it, because a running hook may call this while RunFrame
// walks updateHooks_ by index. CompactLists erases the empty entries at the end of the frame. An
// unknown id does nothing.
void World::RemoveUpdateHook(std::uint64_t id) {
    for (auto& [hid, hook] : updateHooks_)
        if (hid == id) hook = nullptr;
}

// Works in rounds: a component queued by another one's Start is started in the next round of the
// same call. After 100 rounds the rest stay in pendingStarts_ for a later call, so Starts that
// keep queuing new ones can't hang the frame.
void World::RunStarts() {
    for (int guard = 0; guard < 100 && !pendingStarts_.empty(); ++guard) {
        std::vector<Ref<Component>> pending(pendingStarts_.begin(), pendingStarts_.end());
        pendingStarts_.clear();
        for (auto& r : pending) {
            Component* c = r.Get();
            if (!c) continue;
            // Cleared even when Start is skipped below, since the component has left the queue
            // either way.
            c->startQueued_ = false;
            if (c->started_ || !c->isActiveAndEnabled()) continue;
            // Set before the call, so a Start that throws is not run again.
            c->started_ = true;
            Dispatch("Start", c, [c] { c->Start(); });
        }
    }
}

void World::RunList(int which, const char* what) {
    auto& list = lists_[which];
    // The length is fixed up front, so a component added during the walk waits for the next one.
    // Removed ones leave nullptr, which keeps the indices steady.
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        // A component enabled after phase 3 gets no Update until a later RunStarts has started it.
        if (!c || !c->started_) continue;
        switch (which) {
            case 0:
                Dispatch(what, c, [c] { c->FixedUpdate(); });
                break;
            case 1:
                Dispatch(what, c, [c] { c->Update(); });
                break;
            default:
                Dispatch(what, c, [c] { c->LateUpdate(); });
                break;
        }
    }
}

void World::CompactLists() {
    for (int i = 0; i < 3; ++i) {
        // Compacts once at least a quarter of the slots are holes: with 100 slots, 24 holes stay
        // (96 < 100) and 25 are squeezed out. This spreads the cost of the copy over many
        // removals.
        if (listHoles_[i] == 0 || listHoles_[i] * 4 < lists_[i].size()) continue;
        std::vector<Component*> kept;
        kept.reserve(lists_[i].size() - listHoles_[i]);
        for (Component* c : lists_[i]) {
            if (!c) continue;
            // The component stores its own slot, so the slot must follow each move. Order is kept.
            c->listSlot_[i] = static_cast<int>(kept.size());
            kept.push_back(c);
        }
        lists_[i].swap(kept);
        listHoles_[i] = 0;
    }
    // The same idea with a threshold of one half: 10 entries with 5 dead shrink to 5, still in
    // creation order.
    if (deadComponents_ > 0 && deadComponents_ * 2 >= allComponents_.size()) {
        std::vector<Component*> kept;
        kept.reserve(allComponents_.size() - deadComponents_);
        for (Component* c : allComponents_) {
            if (!c) continue;
            c->allIndex_ = static_cast<std::int64_t>(kept.size());
            kept.push_back(c);
        }
        allComponents_.swap(kept);
        deadComponents_ = 0;
    }
    std::erase_if(updateHooks_, [](const auto& h) { return !h.second; });
}

void World::RunFrame(float unscaledDelta) {
    // Callbacks reach this world through Current() during the frame. The previous world is put
    // back at the end, or this one stays if there was none.
    World* previous = CurrentSlot();
    CurrentSlot() = this;
    phase_ = 1;
    time_.BeginFrame(unscaledDelta);

    phase_ = 2;
    ForEachSystem("PollEvents", [this](System& s) { s.PollEvents(*this); });
    ForEachSystem("UpdateInput", [this](System& s) { s.UpdateInput(*this); });

    phase_ = 3;
    RunStarts();

    phase_ = 4;
    // May be 0 or several, depending on how much time has built up, so FixedUpdate can be skipped
    // or repeated within one frame.
    const int steps = time_.TakeFixedSteps();
    for (int i = 0; i < steps; ++i) {
        time_.BeginFixedStep();
        RunList(0, "FixedUpdate");
        const float dt = time_.fixedDeltaTime();
        ForEachSystem("FixedStep", [this, dt](System& s) { s.FixedStep(*this, dt); });
        time_.EndFixedStep();
    }

    phase_ = 5;
    assets_->ProcessPending();
    scheduler_->RunUpdatePoint();

    phase_ = 6;
    RunList(1, "Update");
    // The size is read again on each pass, so a hook added by a hook still runs this frame. Each
    // hook is copied before the call, because it may remove itself or make the vector reallocate
    // while it runs.
    for (std::size_t i = 0; i < updateHooks_.size(); ++i) {
        if (auto hook = updateHooks_[i].second) Dispatch("per-frame stream", nullptr, hook);
    }

    phase_ = 7;
    ForEachSystem("Animate", [this](System& s) { s.Animate(*this); });

    phase_ = 8;
    RunList(2, "LateUpdate");
    ForEachSystem("PostLateUpdate", [this](System& s) { s.PostLateUpdate(*this); });

    phase_ = 9;
    // Runs before Render, so objects queued for destruction this frame are not drawn. The second
    // call below takes those queued during phases 10 and 11.
    ProcessDestroyQueue();

    phase_ = 10;
    ForEachSystem("Render", [this](System& s) { s.Render(*this); });

    phase_ = 11;
    ForEachSystem("EndOfFrame", [this](System& s) { s.EndOfFrame(*this); });
    scheduler_->RunEndOfFrame();
    ProcessDestroyQueue();

    // Slots move here, so this has to wait until the frame's list walks are over.
    CompactLists();
    phase_ = 0;
    CurrentSlot() = previous ? previous : this;
}

// ---------------------------------------------------------------- application notifications

namespace {
template <class F>
void ForEachAwake(const std::vector<Component*>& all, F&& f) {
    // Handlers may create or destroy components, so the walk uses a snapshot of Refs. Components
    // destroyed meanwhile are skipped, and new ones are not notified.
    std::vector<Ref<Component>> refs;
    for (Component* c : all)
        if (c) refs.emplace_back(c);
    for (auto& r : refs)
        if (Component* c = r.Get(); c && c->awakened()) f(*c);
}
}  // namespace

void World::NotifyFocus(bool focused) {
    focused_ = focused;
    ForEachAwake(allComponents_, [](Component& c) {
        // Reads the flag at delivery. If a handler changes the focus again, the remaining
        // components see the newest state.
        Dispatch("OnApplicationFocus", &c, [&] { c.OnApplicationFocus(c.world().focused_); });
    });
}

void World::NotifyPause(bool paused) {
    paused_ = paused;
    ForEachAwake(allComponents_, [](Component& c) {
        Dispatch("OnApplicationPause", &c, [&] { c.OnApplicationPause(c.world().paused_); });
    });
}

void World::NotifyQuit() {
    if (quitNotified_) return;
    // Set before delivery, so a handler that calls NotifyQuit again returns at once.
    quitNotified_ = true;
    quitRequested_ = true;
    ForEachAwake(allComponents_,
                 [](Component& c) { Dispatch("OnApplicationQuit", &c, [&] { c.OnApplicationQuit(); }); });
}

}  // namespace Engine

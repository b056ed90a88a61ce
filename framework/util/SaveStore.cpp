/*
 * Holds the save entries of the whole process in one in-memory map and writes them out as a
 * complete file. Initialize must come first: it finds the folder, loads the file and decides
 * whether saving is allowed. The typed getters and setters work only on the map, through Get and
 * Set, and each change raises a generation number. Saving encodes the whole map into a snapshot
 * with that number and hands it to the writer, either directly or in the background.
 */
#include "framework/util/SaveStore.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "framework/util/SaveFile.h"
#include "framework/util/SaveStoreHook.h"
#include "framework/util/SaveValue.h"
#include "framework/util/SaveWriter.h"

namespace OrvaneKit::Fw {

namespace {

struct StoreState {
    bool initialized = false;
    // False while there is no file to write: no data folder, or an unreadable file that could not be
    // moved aside (it must not be overwritten).
    bool writable = false;
    // Empty until Initialize finds a data folder; stays set when an unreadable file blocks
    // writing, which Save uses to choose its message.
    std::filesystem::path path;
    SaveEntries entries;
    std::uint64_t generation = 0;  // grows with every change; never reset
    Engine::Ref<SaveStoreHook> hook;
    SaveWriter writer;  // last member: destroyed first, finishing a queued write
};

// Created on first use and shared by every function here.
StoreState& S() {
    static StoreState state;
    return state;
}

// True when the store is open; otherwise warns that `operation` acts on an empty store.
bool Opened(const char* operation) {
    // Most callers ignore the result and carry on with the map. Only the explicit saves stop, and
    // entries set before Initialize are discarded by it.
    if (S().initialized) return true;
    Engine::Log::Warning(std::string("SaveStore.") + operation +
                         " was used before SaveStore.Initialize; it acts on an empty store");
    return false;
}

void Changed() {
    ++S().generation;
}

// No conversion takes place: an int entry 3 read as float gives the fallback and a warning, and
// the entry stays as it is. A missing key gives the fallback silently.
template <class T>
T Get(const char* operation, std::string_view key, T fallback) {
    Opened(operation);
    const auto& entries = S().entries;
    auto it = entries.find(key);
    if (it == entries.end()) return fallback;
    if (const T* value = std::get_if<T>(&it->second)) return *value;
    Engine::Log::Warning("The save entry '" + std::string(key) + "' is a " + SaveValueKindName(it->second) +
                         " entry, read as " + SaveValueKindName(SaveValue(fallback)) +
                         "; the default is used");
    return fallback;
}

// T decides the stored kind, and an existing entry takes on the new kind. The generation grows
// even when the value is the same.
template <class T>
void Set(const char* operation, std::string_view key, T value) {
    Opened(operation);
    auto& entries = S().entries;
    auto it = entries.find(key);
    if (it == entries.end()) {
        entries.emplace(std::string(key), SaveValue(std::move(value)));
    } else {
        it->second = std::move(value);
    }
    Changed();
}

// Encodes in the calling thread, so later changes to the map do not reach a snapshot already
// taken.
SaveWriter::Snapshot TakeSnapshot() {
    StoreState& s = S();
    return SaveWriter::Snapshot{s.generation, s.path, SaveFile::Encode(s.entries)};
}

void EnsureHook() {
    StoreState& s = S();
    // Keeps a repeated Initialize from adding a second object.
    if (s.hook) return;
    Engine::World* world = Engine::World::TryCurrent();
    if (!world) return;
    auto& go = Engine::GameObject::Create("SaveStore", &world->firstScene());
    s.hook = Engine::Ref<SaveStoreHook>(&go.AddComponent<SaveStoreHook>());
}

}  // namespace

void SaveStore::Initialize() {
    StoreState& s = S();
    // Waits for the writer before the path and entries change and the file is read.
    s.writer.WaitIdle();
    s.entries.clear();
    s.path.clear();
    s.writable = false;
    // Set before the early returns, so a store without a folder still counts as open and works in
    // memory.
    s.initialized = true;
    Changed();

    Engine::World* world = Engine::World::TryCurrent();
    const std::string folder = world ? world->persistentDataPath() : std::string();
    if (folder.empty()) {
        Engine::Log::Warning(
            "SaveStore: there is no persistent data folder; entries are kept in memory only");
        return;
    }
    s.path = std::filesystem::path(folder) / FileName;
    s.writable = true;
    EnsureHook();

    bool exists = false;
    // Read gives empty bytes for a missing file and Decode rejects them as too short, so a first
    // run also reaches the catch. There `exists` separates it from a damaged or zero-length file.
    try {
        s.entries = SaveFile::Decode(SaveFile::Read(s.path, exists));
        // Gives the writer the generation of the content just loaded, which matches the file.
        s.writer.MarkCurrent(s.generation);
        return;
    } catch (const SaveFileError& e) {
        if (!exists) return;  // a first run: no file yet
        s.entries.clear();
        std::string message = "The save file " + s.path.string() + " cannot be read (" + e.what() + "); ";
        try {
            // The path itself is unchanged, so the next save creates a new file under the old
            // name.
            const auto aside = SaveFile::MoveAside(s.path);
            message += "it was moved to " + aside.string() + " and the store starts empty";
        } catch (const SaveFileError& move) {
            s.writable = false;
            message += std::string(move.what()) + "; the store starts empty and will not overwrite it";
        }
        Engine::Log::Error(message);
    }
}

bool SaveStore::HasKey(std::string_view key) {
    Opened("HasKey");
    return S().entries.find(key) != S().entries.end();
}

void SaveStore::DeleteKey(std::string_view key) {
    Opened("DeleteKey");
    auto& entries = S().entries;
    auto it = entries.find(key);
    // Deleting an absent key is no change, so the generation stays.
    if (it == entries.end()) return;
    entries.erase(it);
    Changed();
}

void SaveStore::DeleteAll() {
    Opened("DeleteAll");
    S().entries.clear();
    Changed();
}

bool SaveStore::Save() {
    // Before Initialize the store is empty: writing it would replace the file with nothing.
    if (!Opened("Save")) return false;
    StoreState& s = S();
    if (!s.writable) {
        Engine::Log::Error(
            "SaveStore.Save: there is no save file to write (" +
            (s.path.empty() ? std::string("no data folder") : s.path.string() + " is kept unread") + ")");
        return false;
    }
    // Encoding and writing both report failure by exception; here it becomes a log entry and
    // false.
    try {
        s.writer.WriteNow(TakeSnapshot());
        return true;
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("The save file could not be written: ") + e.what());
        return false;
    }
}

// Does not use Get, because nullopt is not a storable value. It lets callers tell a missing entry
// from a stored empty text.
std::optional<std::string> SaveStore::GetString(std::string_view key) {
    Opened("GetString");
    const auto& entries = S().entries;
    auto it = entries.find(key);
    if (it == entries.end()) return std::nullopt;
    if (const auto* value = std::get_if<std::string>(&it->second)) return *value;
    Engine::Log::Warning("The save entry '" + std::string(key) + "' is a " + SaveValueKindName(it->second) +
                         " entry, read as string; the empty result is used");
    return std::nullopt;
}

void SaveStore::SetString(std::string_view key, std::string value) {
    Set("SetString", key, std::move(value));
}
// A missing key and a stored 0 look alike here, as in the other number and bool getters; HasKey
// tells them apart.
float SaveStore::GetFloat(std::string_view key) {
    return Get<float>("GetFloat", key, 0.0f);
}
void SaveStore::SetFloat(std::string_view key, float value) {
    Set("SetFloat", key, value);
}
std::int32_t SaveStore::GetInt(std::string_view key) {
    return Get<std::int32_t>("GetInt", key, 0);
}
void SaveStore::SetInt(std::string_view key, std::int32_t value) {
    Set("SetInt", key, value);
}
bool SaveStore::GetBool(std::string_view key) {
    return Get<bool>("GetBool", key, false);
}
void SaveStore::SetBool(std::string_view key, bool value) {
    Set("SetBool", key, value);
}
BigInteger SaveStore::GetBigInteger(std::string_view key) {
    return Get<BigInteger>("GetBigInteger", key, BigInteger());
}
void SaveStore::SetBigInteger(std::string_view key, BigInteger value) {
    Set("SetBigInteger", key, std::move(value));
}

bool SaveStore::IsInitialized() {
    return S().initialized;
}
std::filesystem::path SaveStore::FilePath() {
    return S().path;
}

void SaveStore::SaveInBackground() {
    if (!Opened("SaveInBackground")) return;
    StoreState& s = S();
    // Returns silently, while Save logs an error in the same state.
    if (!s.writable) return;
    s.writer.WriteInBackground(TakeSnapshot());
}

// Both states are tested first, so quitting without a usable store logs nothing.
void SaveStore::SaveOnQuit() {
    if (!S().initialized) return;  // nothing was ever loaded: keep the file as it is
    if (!S().writable) return;
    Save();
}

void SaveStore::WaitForBackgroundWrites() {
    S().writer.WaitIdle();
}

void SaveStore::ResetForTesting() {
    StoreState& s = S();
    s.writer.WaitIdle();
    s.writer.SetBeforeBackgroundWrite(nullptr);
    // The object is reached through the reference, so it must be destroyed before the reference is
    // reset.
    if (s.hook) Engine::Object::DestroyImmediate(&s.hook->gameObject());
    s.hook.Reset();
    s.entries.clear();
    s.path.clear();
    s.writable = false;
    s.initialized = false;
    // The generation keeps growing across resets, so a number is not reused for other content.
    Changed();
}

void SaveStore::SetBackgroundWriteHookForTesting(std::function<void(std::uint64_t generation)> hook) {
    S().writer.SetBeforeBackgroundWrite(std::move(hook));
}

}  // namespace OrvaneKit::Fw

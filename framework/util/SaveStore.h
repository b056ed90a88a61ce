#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "framework/util/BigInteger.h"

namespace OrvaneKit::Fw {

// The application's typed key-value store (a static facade): entries live in memory from Initialize
// to the end of the process and are backed by one file, FileName in the world's persistent data
// folder. Set operations change memory only; the file is written by Save, and by itself in the
// background when the application loses focus or is paused (from a snapshot taken on the main
// thread), and at once when it is asked to quit. Every write replaces the file atomically, so a failed
// write leaves the previous file and the entries in memory as they were. A file that cannot be read
// is moved aside (kept), one error is logged, and the store starts empty. Use before Initialize logs a
// warning and acts on an empty store. Main thread only.
class SaveStore {
  public:
    SaveStore() = delete;

    static constexpr const char* FileName = "savedata.dat";

    // Opens the store on the current world's data folder and loads the file's entries at once. Called
    // once by the context start-up; calling it again reloads from the file (after any running write).
    static void Initialize();

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes every entry to the file now; false (with an error logged) when it could not be written.
    static bool Save();

    // Missing keys read as the empty result / 0 / false. An entry of another kind reads as the
    // default too, with a warning naming the key and both kinds.
    static std::optional<std::string> GetString(std::string_view key);
    static void SetString(std::string_view key, std::string value);
    static float GetFloat(std::string_view key);
    static void SetFloat(std::string_view key, float value);
    static std::int32_t GetInt(std::string_view key);
    static void SetInt(std::string_view key, std::int32_t value);
    static bool GetBool(std::string_view key);
    static void SetBool(std::string_view key, bool value);
    static BigInteger GetBigInteger(std::string_view key);
    static void SetBigInteger(std::string_view key, BigInteger value);

    // ---- the automatic writes and their bookkeeping ----
    static bool IsInitialized();
    // The file the store writes (empty before Initialize).
    static std::filesystem::path FilePath();
    // Focus loss and pause: a background write of a snapshot taken now.
    static void SaveInBackground();
    // Quit: waits for a running background write, then writes synchronously.
    static void SaveOnQuit();
    // Returns once no background write is running or waiting.
    static void WaitForBackgroundWrites();

    // ---- tests ----
    // Back to the state of a new process: closed, no entries (waits for background writes first).
    static void ResetForTesting();
    // Runs on the writer thread after it takes a snapshot and before it writes it.
    static void SetBackgroundWriteHookForTesting(std::function<void(std::uint64_t generation)> hook);
};

}  // namespace OrvaneKit::Fw

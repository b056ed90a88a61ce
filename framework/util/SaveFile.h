#pragma once
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

#include "framework/util/SaveValue.h"

namespace OrvaneKit::Fw {

// A save file whose bytes are not a save file of ours (wrong magic, unknown version, truncated,
// damaged), or that could not be read.
class SaveFileError : public std::runtime_error {
  public:
    explicit SaveFileError(const std::string& what) : std::runtime_error(what) {}
};

// The save file format and its file operations. Layout, little-endian:
//   magic "TLSV", u32 version (1), u32 entry count,
//   per entry: u8 kind (1 bool, 2 int, 3 float, 4 text, 5 big integer), u32 key length, key bytes,
//              then the value: bool u8 (0 or 1); int i32; float u32 (its exact bits);
//              text u32 length + bytes; big integer u32 length + canonical decimal text,
//   u32 CRC-32 of every byte before it.
// Lengths frame every text, so any key or value (empty, multi-line, any bytes) round-trips and no
// text can forge an entry; the checksum catches damage.
class SaveFile {
  public:
    static constexpr std::uint32_t kVersion = 1;

    static std::string Encode(const SaveEntries& entries);
    // Throws SaveFileError naming what is wrong.
    static SaveEntries Decode(std::string_view bytes);

    // The whole file. `exists` is false (and the result empty) when there is no file; throws
    // SaveFileError when the file exists but cannot be read.
    static std::string Read(const std::filesystem::path& path, bool& exists);
    // Writes `bytes` to `path` through a temporary file beside it that is flushed to the disk and then
    // renamed over `path`, so `path` holds either the old or the new content, never a mixture. Creates
    // the folder when needed. Throws SaveFileError (with the system's reason) on failure, leaving the
    // old file as it was.
    static void WriteAtomically(const std::filesystem::path& path, std::string_view bytes);
    static std::filesystem::path TemporaryPath(const std::filesystem::path& path);
    // Renames an unreadable file to a free name beside it ("<name>.unreadable-<n>") and returns that
    // name; the file is kept, never deleted. Throws SaveFileError when the rename fails.
    static std::filesystem::path MoveAside(const std::filesystem::path& path);
};

}  // namespace OrvaneKit::Fw

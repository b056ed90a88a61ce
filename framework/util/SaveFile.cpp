/*
 * Converts the save entries to one checksummed byte string and back, and moves such bytes between
 * memory and disk. Encode appends its fields through the Put helpers and ends with the CRC; Decode
 * checks length, magic, version and checksum before it walks the entries with Reader. The disk
 * functions do not look at the format: Read returns raw bytes, WriteAtomically replaces a file
 * through a temporary neighbour, and MoveAside renames a file out of the way. Failures detected
 * here are thrown as SaveFileError.
 */
#include "framework/util/SaveFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace OrvaneKit::Fw {

namespace {

constexpr char kMagic[4] = {'T', 'L', 'S', 'V'};
// These numbers are part of the file format. Each equals the index of the matching SaveValue
// alternative plus one, which Encode relies on, so reordering the alternatives would change what
// existing files mean.
enum Kind : std::uint8_t { kBool = 1, kInt = 2, kFloat = 3, kText = 4, kBigInteger = 5 };

// Entry i is the effect of byte i on the CRC: eight right shifts, mixing in the polynomial
// whenever a 1 bit falls out. For i = 128, seven shifts leave 1 and the eighth gives 0xEDB88320.
std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

// The register starts with all bits set and is inverted at the end, so empty input gives 0. The
// table is built once, on the first call.
std::uint32_t Crc32(std::string_view bytes) {
    static const std::array<std::uint32_t, 256> table = MakeCrcTable();
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes) c = table[(c ^ b) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Shifts out the low byte first, so the result does not depend on the machine's byte order:
// 0x01020304 is stored as 04 03 02 01.
void PutU32(std::string& out, std::uint32_t v) {
    const char b[4] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                       static_cast<char>((v >> 16) & 0xFF), static_cast<char>((v >> 24) & 0xFF)};
    out.append(b, 4);
}

void PutText(std::string& out, std::string_view text) {
    // The length field has 32 bits; without this check the cast below would drop the high bits and
    // the frame would be wrong.
    if (text.size() > 0xFFFFFFFFu) throw SaveFileError("A save entry text is longer than 4 GiB");
    PutU32(out, static_cast<std::uint32_t>(text.size()));
    out.append(text);
}

// Reads the encoded bytes front to back; every read checks the remaining length first.
class Reader {
  public:
    // Keeps only a view, so the bytes must outlive the reader and every view that Text returns.
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    std::size_t remaining() const { return bytes_.size() - pos_; }
    std::size_t position() const { return pos_; }

    std::uint8_t U8(const char* what) {
        Need(1, what);
        return static_cast<std::uint8_t>(bytes_[pos_++]);
    }
    std::uint32_t U32(const char* what) {
        Need(4, what);
        std::uint32_t v = 0;
        // Begins with the highest byte, and each shift makes room for the next lower one. Without
        // the unsigned cast a byte of 0x80 or more could be sign-extended and spoil the bits above
        // it.
        for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes_[pos_ + i]);
        pos_ += 4;
        return v;
    }
    std::string_view Text(const char* what) {
        const std::uint32_t length = U32(what);
        // The length comes from the file. substr would silently return a shorter text if it ran
        // past the end, so it is compared with the remaining bytes first.
        Need(length, what);
        auto text = bytes_.substr(pos_, length);
        pos_ += length;
        return text;
    }

  private:
    // pos_ never passes the end, so remaining() cannot wrap, and comparing with it avoids a sum
    // pos_ + n that could overflow.
    void Need(std::size_t n, const char* what) const {
        if (remaining() < n)
            throw SaveFileError(std::string("The save file ends inside ") + what + " at byte " +
                                std::to_string(pos_));
    }
    std::string_view bytes_;
    std::size_t pos_ = 0;
};

std::string SystemReason(int error) {
    return std::error_code(error, std::generic_category()).message();
}

}  // namespace

// The names must stand in the order of the SaveValue alternatives, because index() selects them.
const char* SaveValueKindName(const SaveValue& value) {
    static const char* names[] = {"bool", "int", "float", "string", "big integer"};
    return names[value.index()];
}

std::string SaveFile::Encode(const SaveEntries& entries) {
    std::string out;
    // Only a size estimate to save reallocations: 16 bytes for the fixed fields and a rough 32 per
    // entry.
    out.reserve(16 + entries.size() * 32);
    out.append(kMagic, 4);
    PutU32(out, kVersion);
    if (entries.size() > 0xFFFFFFFFu) throw SaveFileError("Too many save entries");
    PutU32(out, static_cast<std::uint32_t>(entries.size()));
    for (const auto& [key, value] : entries) {
        // An int entry with the key "a" takes 10 bytes: 1 for the kind (2), 4 for the key length,
        // 1 for the key and 4 for the value.
        out.push_back(static_cast<char>(value.index() + 1));
        PutText(out, key);
        std::visit(
            [&out](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, bool>) {
                    out.push_back(v ? 1 : 0);
                } else if constexpr (std::is_same_v<V, std::int32_t>) {
                    PutU32(out, static_cast<std::uint32_t>(v));
                } else if constexpr (std::is_same_v<V, float>) {
                    std::uint32_t bits;
                    std::memcpy(&bits, &v, 4);
                    PutU32(out, bits);
                } else if constexpr (std::is_same_v<V, std::string>) {
                    PutText(out, v);
                } else {
                    // Everything that is not one of the four types above lands here, so a new
                    // alternative needs its own branch.
                    PutText(out, v.ToString());
                }
            },
            value);
    }
    // The checksum is computed as an argument, before PutU32 appends anything, so it covers all
    // bytes but its own four.
    PutU32(out, Crc32(out));
    return out;
}

SaveEntries SaveFile::Decode(std::string_view bytes) {
    // 16 bytes is a file with no entries: magic, version, count and checksum. The memcmp and the
    // two cuts by 4 below depend on this minimum.
    if (bytes.size() < 16)
        throw SaveFileError("The save file is too short (" + std::to_string(bytes.size()) + " bytes)");
    if (std::memcmp(bytes.data(), kMagic, 4) != 0)
        throw SaveFileError("The save file does not start with the save-file magic");
    const auto body = bytes.substr(0, bytes.size() - 4);
    Reader in(body);
    in.U32("the magic");
    const std::uint32_t version = in.U32("the version");
    // Tested before the checksum, so another version is reported as such and not as damage.
    if (version != kVersion)
        throw SaveFileError("The save file has version " + std::to_string(version) + ", expected " +
                            std::to_string(kVersion));
    Reader trailer(bytes.substr(bytes.size() - 4));
    if (trailer.U32("the checksum") != Crc32(body))
        throw SaveFileError("The save file's checksum does not match");
    // Nothing is reserved from this count. If it is too high, a Reader check throws; if it is too
    // low, the check for leftover bytes after the loop does.
    const std::uint32_t count = in.U32("the entry count");
    SaveEntries entries;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint8_t kind = in.U8("an entry kind");
        std::string key(in.Text("an entry key"));
        SaveValue value;
        switch (kind) {
            case kBool: {
                const std::uint8_t b = in.U8("a bool value");
                if (b > 1) throw SaveFileError("The bool entry '" + key + "' holds " + std::to_string(b));
                value = b == 1;
                break;
            }
            case kInt:
                value = static_cast<std::int32_t>(in.U32("an int value"));
                break;
            case kFloat: {
                const std::uint32_t bits = in.U32("a float value");
                float f;
                std::memcpy(&f, &bits, 4);
                value = f;
                break;
            }
            case kText:
                value = std::string(in.Text("a text value"));
                break;
            case kBigInteger: {
                // TryParse also accepts a plus sign and leading zeros, so a stored "+007" is read
                // as 7.
                auto parsed = BigInteger::TryParse(in.Text("a big integer value"));
                if (!parsed) throw SaveFileError("The big integer entry '" + key + "' is not an integer");
                value = *parsed;
                break;
            }
            default:
                // The length of a value depends on its kind, so an unknown entry cannot be
                // skipped.
                throw SaveFileError("Entry " + std::to_string(i) + " has the unknown kind " +
                                    std::to_string(kind));
        }
        // Entries are written in key order, so each one normally goes at the end.
        if (entries.empty() || entries.rbegin()->first < key) {
            // The hint makes an insert at the end constant time. A key that is equal to or below
            // the last one takes the next branch, where emplace detects duplicates.
            entries.emplace_hint(entries.end(), std::move(key), std::move(value));
        } else if (!entries.emplace(std::move(key), std::move(value)).second) {
            // Gives the entry number because the key may already have been moved from.
            throw SaveFileError("The save file holds a key twice (entry " + std::to_string(i) + ")");
        }
    }
    if (in.remaining() != 0)
        throw SaveFileError("The save file has " + std::to_string(in.remaining()) +
                            " bytes after its last entry");
    return entries;
}

std::string SaveFile::Read(const std::filesystem::path& path, bool& exists) {
    exists = false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return {};
        // Set before the throw, so the caller can tell an unreadable file from a missing one.
        exists = true;
        throw SaveFileError("Cannot open " + path.string() + ": " + SystemReason(errno));
    }
    exists = true;
    std::string bytes;
    struct stat st {};
    // The size is only a hint; the loop reads until end of file, even if fstat fails or the file
    // grows.
    if (::fstat(fd, &st) == 0 && st.st_size > 0) bytes.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            // Saved first because close may change errno.
            const int error = errno;
            ::close(fd);
            throw SaveFileError("Cannot read " + path.string() + ": " + SystemReason(error));
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return bytes;
}

std::filesystem::path SaveFile::TemporaryPath(const std::filesystem::path& path) {
    auto tmp = path;
    // += extends the file name without a separator, so the temporary file shares the folder and
    // the later rename does not cross filesystems.
    tmp += ".tmp";
    return tmp;
}

void SaveFile::WriteAtomically(const std::filesystem::path& path, std::string_view bytes) {
    std::error_code ec;
    const auto folder = path.parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    if (ec) throw SaveFileError("Cannot create the folder " + folder.string() + ": " + ec.message());

    const auto tmp = TemporaryPath(path);
    // O_TRUNC empties a temporary file left by an interrupted write.
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) throw SaveFileError("Cannot create " + tmp.string() + ": " + SystemReason(errno));
    // Never returns. The error is passed as a value because close and unlink may change errno.
    auto fail = [&](const std::string& what, int error) {
        ::close(fd);
        ::unlink(tmp.c_str());
        throw SaveFileError(what + " " + tmp.string() + ": " + SystemReason(error));
    };
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail("Cannot write", errno);
        }
        // write may take only part of the data: if it takes 4 of 10 bytes, the next call starts at
        // byte 4 with 6 to go.
        done += static_cast<std::size_t>(n);
    }
    // On the disk before the rename, so the renamed file is never empty or partial after a crash.
    if (::fsync(fd) != 0) fail("Cannot flush", errno);
    // fail is not used here, as it would close the descriptor a second time.
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(tmp.c_str());
        throw SaveFileError("Cannot close " + tmp.string() + ": " + SystemReason(error));
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(tmp.c_str());
        throw SaveFileError("Cannot replace " + path.string() + ": " + SystemReason(error));
    }
    // The rename itself reaches the disk with the folder's entry.
    const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // By now the new file is in place, so a throw here would wrongly tell the caller that the old
    // one remains.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

std::filesystem::path SaveFile::MoveAside(const std::filesystem::path& path) {
    for (int n = 1; n < 10000; ++n) {
        auto target = path;
        // For "save" the first candidate is "save.unreadable-1"; if that is taken,
        // "save.unreadable-2" follows.
        target += ".unreadable-" + std::to_string(n);
        std::error_code ec;
        if (std::filesystem::exists(target, ec) || ec) continue;
        // link + unlink never replaces an existing file, unlike rename.
        if (::link(path.c_str(), target.c_str()) == 0) {
            ::unlink(path.c_str());
            return target;
        }
        // The name was taken after the existence test, so the next number is tried.
        if (errno == EEXIST) continue;
        // Filesystems without hard links: the existence test above is the guard.
        if (::rename(path.c_str(), target.c_str()) == 0) return target;
        throw SaveFileError("Cannot move " + path.string() + " aside: " + SystemReason(errno));
    }
    throw SaveFileError("Cannot move " + path.string() + " aside: no free name");
}

}  // namespace OrvaneKit::Fw

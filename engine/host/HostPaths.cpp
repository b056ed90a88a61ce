/*
 * Implements the parts of Host that deal with the environment and outside text: choosing the data
 * folder, parsing a window size, and checking and opening web addresses. OpenURL passes each
 * address through IsOpenableUrl first, records it, then starts a child process whose pid goes into
 * openers_. ReapOpeners later collects those children and has to be called repeatedly, as it never
 * waits.
 */
#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/host/Host.h"

extern char** environ;

namespace Engine {

std::string Host::DefaultDataPath() {
    namespace fs = std::filesystem;
    // The XDG rule: a relative XDG_DATA_HOME is invalid and ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        return (fs::path(xdg) / "thawlark").string();
    if (const char* home = std::getenv("HOME"); home && *home)
        return (fs::path(home) / ".local" / "share" / "thawlark").string();
    return (fs::temp_directory_path() / "thawlark").string();
}

// "1280x720" gives 1280 and 720. "12x34x5" fails, because the split is at the first x and "34x5"
// is not all digits.
bool Host::ParseWindowSize(const std::string& text, int& width, int& height) {
    auto x = text.find_first_of("xX");
    if (x == std::string::npos || x == 0 || x + 1 >= text.size()) return false;
    auto number = [](const std::string& s, int& out) {
        // At most five digits reach std::stoi, so it cannot throw for an int overflow.
        if (s.empty() || s.size() > 5) return false;
        for (char c : s)
            if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        out = std::stoi(s);
        return out >= 1 && out <= 16384;
    };
    // Parsed into locals, so width and height keep their old values on failure.
    int w = 0, h = 0;
    if (!number(text.substr(0, x), w) || !number(text.substr(x + 1), h)) return false;
    width = w, height = h;
    return true;
}

bool Host::IsOpenableUrl(const std::string& url) {
    std::string lower;
    for (char c : url.substr(0, 8)) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::size_t rest = 0;
    if (lower.rfind("https://", 0) == 0) {
        rest = 8;
    } else if (lower.rfind("http://", 0) == 0) {
        rest = 7;
    } else {
        return false;
    }
    if (url.size() <= rest || url.size() > 4096) return false;  // a host is needed
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return false;  // no spaces or control characters
    return url[rest] != '/' && url[rest] != '-';
}

bool Host::OpenURL(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        Log::Warning("OpenURL refused '" + url + "': only http and https addresses are opened");
        return false;
    }
    // Recorded before the launch, so a failed start stays in the list too.
    openedUrls_.push_back(url);
    if (headless()) {
        Log::Info("OpenURL (headless, recorded): " + url);
        return true;
    }
    // xdg-open gets the address as one argument; no shell sees it.
    std::string arg = url;
    char* argv[] = {const_cast<char*>("xdg-open"), arg.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        Log::Warning("OpenURL could not start xdg-open for '" + url + "'");
        return false;
    }
    openers_.push_back(pid);  // reaped by ReapOpeners without blocking a frame
    return true;
}

void Host::ReapOpeners() {
    for (std::size_t i = 0; i < openers_.size();) {
        int status = 0;
        // 0 means still running. The pid, or -1 on error, drops the entry, and i then already
        // points at the next one.
        if (waitpid(openers_[i], &status, WNOHANG) != 0) {
            openers_.erase(openers_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

}  // namespace Engine

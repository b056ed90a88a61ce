/*
 * Reads text by relative path, looking first in a table of in-memory overrides and then on disk
 * below a root folder. The root and the overrides live in one process-wide state that is created
 * on first use.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include "engine/assets/AssetStore.h"

#ifndef THAWLARK_CONTENT_DIR
#define THAWLARK_CONTENT_DIR "content"
#endif

namespace Engine {

namespace {
struct ResourceState {
    std::mutex mutex;
    std::string root;
    std::map<std::string, std::string> overrides;
    ResourceState() {
        const char* env = std::getenv("THAWLARK_CONTENT_DIR");
        // A non-empty environment variable wins over the path compiled in; one that is set but
        // empty counts as unset.
        root = env && *env ? env : THAWLARK_CONTENT_DIR;
    }
};
ResourceState& State() {
    static ResourceState s;
    return s;
}
}  // namespace

std::string Resources::ResolvePath(const std::string& relativePath) {
    return (std::filesystem::path(root()) / relativePath).string();
}

std::string Resources::LoadText(const std::string& relativePath) {
    {
        auto& s = State();
        // The lock covers just the override lookup and ends with this block, so file access does
        // not hold up other callers.
        std::lock_guard lock(s.mutex);
        auto it = s.overrides.find(relativePath);
        if (it != s.overrides.end()) return it->second;
    }
    std::ifstream in(ResolvePath(relativePath), std::ios::binary);
    if (!in) return {};
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool Resources::Exists(const std::string& relativePath) {
    {
        auto& s = State();
        std::lock_guard lock(s.mutex);
        // An override with empty text still counts as existing.
        if (s.overrides.count(relativePath)) return true;
    }
    // With an error code the check reports false for an unreadable path instead of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(ResolvePath(relativePath), ec);
}

void Resources::SetRoot(std::string root) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.root = std::move(root);
}

const std::string& Resources::root() {
    return State().root;
}

void Resources::SetOverride(const std::string& relativePath, std::optional<std::string> text) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (text) {
        s.overrides[relativePath] = std::move(*text);
    } else {
        s.overrides.erase(relativePath);
    }
}

void Resources::ClearOverrides() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.overrides.clear();
}

}  // namespace Engine

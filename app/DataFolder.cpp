/*
 * Tries the possible locations in a fixed order, creates the first that applies together with its
 * missing parents, and returns its path as text.
 */
#include "app/DataFolder.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace Thawlark::App {

std::string ResolveDataFolder(const std::string& requested) {
    std::filesystem::path folder;
    if (!requested.empty()) {
        folder = requested;
    } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        folder = std::filesystem::path(xdg) / "thawlark";
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        folder = std::filesystem::path(home) / ".local" / "share" / "thawlark";
    } else {
        // Reached when both variables are unset or empty.
        folder = std::filesystem::temp_directory_path() / "thawlark";
    }
    // The error code keeps this call from throwing its own exception, so the one below can name
    // the folder.
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) throw std::runtime_error("Cannot create the data folder '" + folder.string() + "': " + ec.message());
    return folder.string();
}

}  // namespace Thawlark::App

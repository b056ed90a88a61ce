#pragma once
#include <string>

namespace Thawlark::App {

// The persistent data folder: `requested` when given, else $XDG_DATA_HOME/thawlark, else
// ~/.local/share/thawlark. The folder is created; a folder that cannot be created is an error naming it.
std::string ResolveDataFolder(const std::string& requested);

}  // namespace Thawlark::App

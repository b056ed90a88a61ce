/*
 * Splits ';'-separated lists and tests bindings against masks that use the same struct. Group
 * names stay one string until Matches splits both sides, so a mask built from several groups
 * accepts a binding that has one of them.
 */
#include "engine/input/InputBinding.h"

#include <algorithm>

namespace Engine {

std::vector<std::string> SplitInputList(std::string_view text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    // Ends with start at size() + 1, once the final item has run to the end of the text: "a; b"
    // takes start through 0, 2 and 5 and yields "a" and "b".
    while (start <= text.size()) {
        std::size_t end = text.find(';', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view item = text.substr(start, end - start);
        while (!item.empty() && item.front() == ' ') item.remove_prefix(1);
        while (!item.empty() && item.back() == ' ') item.remove_suffix(1);
        if (!item.empty()) out.emplace_back(item);
        start = end + 1;
    }
    return out;
}

InputBinding InputBinding::MaskByGroup(std::string group) {
    InputBinding mask;
    mask.groups = std::move(group);
    return mask;
}

InputBinding InputBinding::MaskByGroups(const std::vector<std::string>& groups) {
    InputBinding mask;
    // An empty vector leaves groups empty, and such a mask matches every binding.
    for (const auto& g : groups) mask.groups += (mask.groups.empty() ? "" : ";") + g;
    return mask;
}

std::vector<std::string> InputBinding::groupList() const {
    return SplitInputList(groups);
}

bool InputBinding::Matches(const InputBinding& mask) const {
    if (!mask.id.empty() && mask.id != id) return false;
    if (!mask.name.empty() && mask.name != name) return false;
    if (!mask.path.empty() && mask.path != path) return false;
    if (!mask.action.empty() && mask.action != action) return false;
    // Wanted "Pad;Touch" against a binding in "Touch" passes through the one shared name. A
    // binding without groups fails a mask that names one.
    if (!mask.groups.empty()) {
        const auto mine = groupList();
        const auto wanted = mask.groupList();
        const bool shared = std::any_of(wanted.begin(), wanted.end(), [&](const std::string& g) {
            return std::find(mine.begin(), mine.end(), g) != mine.end();
        });
        if (!shared) return false;
    }
    return true;
}

}  // namespace Engine

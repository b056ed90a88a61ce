#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// One binding of an action to a control path, as described in an action set. A composite (a 2D
// vector from four keys, an axis from two) is a binding whose parts follow it, each flagged
// isPartOfComposite and named by its role ("up", "down", "left", "right", "negative", "positive").
// Also used as a mask: every non-empty field of the mask must match (groups: any shared group).
struct InputBinding {
    std::string name;
    std::string id;
    std::string path;
    std::string action;  // the action's name within its map
    std::string groups;  // binding groups (control schemes), ';'-separated
    std::string interactions;
    std::string processors;
    bool isComposite = false;
    bool isPartOfComposite = false;

    static InputBinding MaskByGroup(std::string group);
    static InputBinding MaskByGroups(const std::vector<std::string>& groups);
    bool Matches(const InputBinding& mask) const;
    std::vector<std::string> groupList() const;
};

// Splits a ';'-separated list, dropping empty items and surrounding spaces.
std::vector<std::string> SplitInputList(std::string_view text);

}  // namespace Engine

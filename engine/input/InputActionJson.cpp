#include "engine/input/InputActionJson.h"

#include <nlohmann/json.hpp>
#include <set>

#include "engine/input/InputActionAsset.h"
#include "engine/input/InputDescriptionError.h"

namespace Engine {

namespace {
using Json = nlohmann::json;

class Reader {
  public:
    explicit Reader(std::string source) : source_(std::move(source)) {}

    [[noreturn]] void Fail(const std::string& path, const std::string& what) const {
        throw InputDescriptionError(source_ + ": " + (path.empty() ? "" : path + ": ") + what);
    }

    void Fields(const Json& j, const std::string& path, std::initializer_list<const char*> allowed) const {
        if (!j.is_object()) Fail(path, "must be an object");
        for (auto it = j.begin(); it != j.end(); ++it) {
            bool known = false;
            for (const char* a : allowed) known = known || it.key() == a;
            if (!known) Fail(path, "unknown field '" + it.key() + "'");
        }
    }
    std::string Text(const Json& j, const std::string& path, const char* key, bool required) const {
        auto it = j.find(key);
        if (it == j.end()) {
            if (required) Fail(path, "missing field '" + std::string(key) + "'");
            return {};
        }
        if (!it->is_string()) Fail(path + "." + key, "must be a string");
        const std::string value = it->get<std::string>();
        if (required && value.empty()) Fail(path + "." + key, "must not be empty");
        return value;
    }
    bool Flag(const Json& j, const std::string& path, const char* key) const {
        auto it = j.find(key);
        if (it == j.end()) return false;
        if (!it->is_boolean()) Fail(path + "." + key, "must be true or false");
        return it->get<bool>();
    }
    const Json& Array(const Json& j, const std::string& path, const char* key, bool required) const {
        static const Json empty = Json::array();
        auto it = j.find(key);
        if (it == j.end()) {
            if (required) Fail(path, "missing field '" + std::string(key) + "'");
            return empty;
        }
        if (!it->is_array()) Fail(path + "." + key, "must be an array");
        return *it;
    }

    InputControlRef Control(const std::string& text, const std::string& path) const {
        if (text.size() < 3 || text.front() != '<')
            Fail(path, "control path '" + text + "' must start with <Device>/");
        const auto close = text.find('>');
        if (close == std::string::npos || close + 1 >= text.size() || text[close + 1] != '/')
            Fail(path, "control path '" + text + "' must look like <Device>/control");
        const std::string layoutName = text.substr(1, close - 1);
        const InputLayout* layout = InputLayout::Find(layoutName);
        if (!layout) Fail(path, "unknown device '<" + layoutName + ">' in '" + text + "'");
        auto control = layout->Resolve(text.substr(close + 2));
        if (!control) Fail(path, "unknown control '" + text.substr(close + 2) + "' on <" + layoutName + ">");
        return *control;
    }

    std::string source_;
};

InputActionType ParseType(const Reader& r, const std::string& text, const std::string& path) {
    if (text == "Value") return InputActionType::Value;
    if (text == "Button") return InputActionType::Button;
    if (text == "PassThrough") return InputActionType::PassThrough;
    r.Fail(path, "unknown action type '" + text + "' (Value, Button or PassThrough)");
}

InputValueType ParseValueType(const Reader& r, const std::string& text, const std::string& path) {
    if (text == "Vector2") return InputValueType::Vector2;
    if (text == "Axis") return InputValueType::Axis;
    if (text == "Button") return InputValueType::Button;
    r.Fail(path, "unknown value type '" + text + "' (Vector2, Axis or Button)");
}
}  // namespace

std::shared_ptr<InputActionAsset> InputActionJson::Parse(const std::string& text, const std::string& source) {
    Reader r(source.empty() ? "input actions" : source);
    Json root;
    try {
        root = Json::parse(text);
    } catch (const Json::parse_error& e) {
        r.Fail("", std::string("not valid JSON: ") + e.what());
    }
    r.Fields(root, "(root)", {"name", "maps", "controlSchemes"});

    auto asset = std::make_shared<InputActionAsset>(InputActionAsset::Key{});
    asset->SetName(root.contains("name") ? r.Text(root, "(root)", "name", true) : source);

    const Json& maps = r.Array(root, "(root)", "maps", true);
    std::set<std::string> mapNames;
    for (std::size_t mi = 0; mi < maps.size(); ++mi) {
        const std::string mp = "maps[" + std::to_string(mi) + "]";
        const Json& jm = maps[mi];
        r.Fields(jm, mp, {"name", "id", "actions", "bindings"});
        auto map =
            std::make_unique<InputActionMap>(r.Text(jm, mp, "name", true), r.Text(jm, mp, "id", false));
        if (!mapNames.insert(map->name()).second)
            r.Fail(mp + ".name", "duplicate map name '" + map->name() + "'");
        map->asset_ = asset.get();
        const std::string mpn = mp + " (" + map->name() + ")";

        const Json& actions = r.Array(jm, mpn, "actions", true);
        for (std::size_t ai = 0; ai < actions.size(); ++ai) {
            const std::string ap = mpn + ".actions[" + std::to_string(ai) + "]";
            const Json& ja = actions[ai];
            r.Fields(ja, ap, {"name", "id", "type", "valueType", "pressPoint"});
            const std::string name = r.Text(ja, ap, "name", true);
            if (map->FindAction(name)) r.Fail(ap + ".name", "duplicate action name '" + name + "'");
            const InputActionType type = ParseType(r, r.Text(ja, ap, "type", true), ap + ".type");
            std::string vt = r.Text(ja, ap, "valueType", type != InputActionType::Button);
            const InputValueType valueType =
                vt.empty() ? InputValueType::Button : ParseValueType(r, vt, ap + ".valueType");
            auto action = std::make_shared<InputAction>(name, type, valueType, r.Text(ja, ap, "id", false));
            if (auto it = ja.find("pressPoint"); it != ja.end()) {
                if (!it->is_number() || !(it->get<double>() > 0.0) || it->get<double>() > 1.0)
                    r.Fail(ap + ".pressPoint", "must be a number above 0 and at most 1");
                action->pressPoint_ = it->get<float>();
            }
            action->map_ = map.get();
            map->actions_.push_back(std::move(action));
        }

        const Json& bindings = r.Array(jm, mpn, "bindings", false);
        for (std::size_t bi = 0; bi < bindings.size(); ++bi) {
            const std::string bp = mpn + ".bindings[" + std::to_string(bi) + "]";
            const Json& jb = bindings[bi];
            r.Fields(jb, bp,
                     {"action", "path", "name", "id", "groups", "processors", "interactions", "composite",
                      "mode", "parts"});
            InputBinding binding;
            binding.action = r.Text(jb, bp, "action", true);
            binding.name = r.Text(jb, bp, "name", false);
            binding.id = r.Text(jb, bp, "id", false);
            binding.groups = r.Text(jb, bp, "groups", false);
            binding.processors = r.Text(jb, bp, "processors", false);
            binding.interactions = r.Text(jb, bp, "interactions", false);
            if (!binding.interactions.empty())
                r.Fail(bp + ".interactions",
                       "interactions are not supported ('" + binding.interactions + "')");
            InputAction* action = map->FindAction(binding.action);
            if (!action)
                r.Fail(bp + ".action", "no action '" + binding.action + "' in map '" + map->name() + "'");
            const int actionIndex =
                static_cast<int>(std::find_if(map->actions_.begin(), map->actions_.end(),
                                              [&](const auto& a) { return a.get() == action; }) -
                                 map->actions_.begin());
            InputActionMap::Resolved resolved;
            resolved.action = actionIndex;
            try {
                resolved.processors = InputProcessor::ParseList(binding.processors);
            } catch (const std::invalid_argument& e) {
                r.Fail(bp + ".processors", e.what());
            }
            const bool vectorAction = action->valueType() == InputValueType::Vector2;
            const int rootIndex = static_cast<int>(map->bindings_.size());

            if (jb.contains("composite")) {
                if (jb.contains("path")) r.Fail(bp, "a composite has 'parts', not 'path'");
                const std::string kind = r.Text(jb, bp, "composite", true);
                std::vector<const char*> roles;
                if (kind == "2DVector") {
                    if (!vectorAction)
                        r.Fail(bp + ".composite", "2DVector needs a Vector2 action; '" + action->name() +
                                                      "' is " + ToString(action->valueType()));
                    resolved.role = InputActionMap::Resolved::Role::Vector2Composite;
                    roles = {"up", "down", "left", "right"};
                    const std::string mode = r.Text(jb, bp, "mode", false);
                    if (!mode.empty() && mode != "normalized" && mode != "digital")
                        r.Fail(bp + ".mode", "unknown mode '" + mode + "' (normalized or digital)");
                    resolved.normalize = mode != "digital";
                } else if (kind == "1DAxis") {
                    if (vectorAction)
                        r.Fail(bp + ".composite",
                               "1DAxis needs an Axis or Button action; '" + action->name() + "' is Vector2");
                    if (jb.contains("mode")) r.Fail(bp + ".mode", "1DAxis has no mode");
                    resolved.role = InputActionMap::Resolved::Role::AxisComposite;
                    roles = {"negative", "positive"};
                } else {
                    r.Fail(bp + ".composite", "unknown composite '" + kind + "' (2DVector or 1DAxis)");
                }
                binding.isComposite = true;
                binding.path = kind;
                map->bindings_.push_back(binding);
                map->resolved_.push_back(resolved);
                auto partsIt = jb.find("parts");
                if (partsIt == jb.end() || !partsIt->is_object()) r.Fail(bp, "missing object field 'parts'");
                for (auto it = partsIt->begin(); it != partsIt->end(); ++it) {
                    if (std::find_if(roles.begin(), roles.end(),
                                     [&](const char* x) { return it.key() == x; }) == roles.end())
                        r.Fail(bp + ".parts", "unknown part '" + it.key() + "' of " + kind);
                }
                for (int role = 0; role < static_cast<int>(roles.size()); ++role) {
                    const std::string pp = bp + ".parts." + roles[role];
                    auto p = partsIt->find(roles[role]);
                    if (p == partsIt->end())
                        r.Fail(bp + ".parts", "missing part '" + std::string(roles[role]) + "'");
                    std::vector<std::string> paths;
                    if (p->is_string()) {
                        paths.push_back(p->get<std::string>());
                    } else if (p->is_array() && !p->empty()) {
                        for (std::size_t k = 0; k < p->size(); ++k) {
                            if (!(*p)[k].is_string())
                                r.Fail(pp + "[" + std::to_string(k) + "]", "must be a string");
                            paths.push_back((*p)[k].get<std::string>());
                        }
                    } else {
                        r.Fail(pp, "must be a control path or a non-empty array of them");
                    }
                    for (std::size_t k = 0; k < paths.size(); ++k) {
                        const std::string kp = p->is_array() ? pp + "[" + std::to_string(k) + "]" : pp;
                        InputActionMap::Resolved part;
                        part.role = InputActionMap::Resolved::Role::Part;
                        part.action = actionIndex;
                        part.part = role;
                        part.control = r.Control(paths[k], kp);
                        if (part.control.kind == InputControlKind::Vector2)
                            r.Fail(kp, "composite part '" + paths[k] +
                                           "' must be a button or axis, not a Vector2");
                        InputBinding pb;
                        pb.name = roles[role];
                        pb.path = paths[k];
                        pb.action = binding.action;
                        pb.groups = binding.groups;
                        pb.isPartOfComposite = true;
                        map->resolved_[rootIndex].parts.push_back(static_cast<int>(map->bindings_.size()));
                        map->bindings_.push_back(pb);
                        map->resolved_.push_back(part);
                    }
                }
            } else {
                if (jb.contains("mode") || jb.contains("parts"))
                    r.Fail(bp, "'mode' and 'parts' need 'composite'");
                binding.path = r.Text(jb, bp, "path", true);
                resolved.control = r.Control(binding.path, bp + ".path");
                const bool vectorControl = resolved.control.kind == InputControlKind::Vector2;
                if (vectorAction != vectorControl)
                    r.Fail(bp + ".path", "control '" + binding.path + "' is " +
                                             (vectorControl ? "a Vector2" : "not a Vector2") +
                                             " but action '" + action->name() + "' is " +
                                             ToString(action->valueType()));
                map->bindings_.push_back(binding);
                map->resolved_.push_back(resolved);
            }
            action->bindingRoots_.push_back(rootIndex);
        }
        asset->maps_.push_back(std::move(map));
    }

    const Json& schemes = r.Array(root, "(root)", "controlSchemes", false);
    for (std::size_t si = 0; si < schemes.size(); ++si) {
        const std::string sp = "controlSchemes[" + std::to_string(si) + "]";
        const Json& js = schemes[si];
        r.Fields(js, sp, {"name", "bindingGroup", "devices"});
        InputControlScheme scheme;
        scheme.name = r.Text(js, sp, "name", true);
        scheme.bindingGroup = r.Text(js, sp, "bindingGroup", false);
        if (scheme.bindingGroup.empty()) scheme.bindingGroup = scheme.name;
        const Json& devices = r.Array(js, sp, "devices", false);
        for (std::size_t di = 0; di < devices.size(); ++di) {
            const std::string dp = sp + ".devices[" + std::to_string(di) + "]";
            r.Fields(devices[di], dp, {"path", "optional", "or"});
            InputControlScheme::DeviceRequirement req;
            req.controlPath = r.Text(devices[di], dp, "path", true);
            if (req.controlPath.size() < 3 || req.controlPath.front() != '<' ||
                req.controlPath.back() != '>' ||
                !InputLayout::Find(req.controlPath.substr(1, req.controlPath.size() - 2)))
                r.Fail(dp + ".path", "unknown device '" + req.controlPath + "'");
            req.isOptional = r.Flag(devices[di], dp, "optional");
            req.isOR = r.Flag(devices[di], dp, "or");
            scheme.deviceRequirements.push_back(req);
        }
        asset->controlSchemes_.push_back(std::move(scheme));
    }

    for (const auto& m : asset->maps_)
        for (const auto& a : m->actions_) asset->allActions_.push_back(a.get());
    return asset;
}

}  // namespace Engine

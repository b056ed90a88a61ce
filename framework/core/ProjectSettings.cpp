/*
 * Turns the JSON settings resource into a ProjectSettings object and keeps one loaded copy for the
 * process. FromJson walks the members of the root object and sends each to a reader chosen by its
 * key: the version, the manager list, or a table that ties JSON names to class fields. Unknown
 * names only cause a warning, whereas a wrong type throws and discards the whole object. Instance
 * caches a result only after a complete read, so a failed load leaves the cache as it was.
 */
#include "framework/core/ProjectSettings.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>
#include <variant>

#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"

namespace OrvaneKit::Fw {

namespace {

using Json = nlohmann::json;

// One JSON member per field. currentSerializeVersion is private and read separately.
using Member = std::variant<bool ProjectSettings::*, int ProjectSettings::*, float ProjectSettings::*,
                            std::string ProjectSettings::*, std::vector<std::string> ProjectSettings::*>;
// Ties a JSON name to the class field it fills. The type held by the variant later selects the
// check and the conversion in ReadField.
struct Field {
    const char* name;
    Member member;
};

// A new public setting needs a line here to be read from the file; without one its key is reported
// as unknown and the field keeps its default. The names must match the JSON keys exactly,
// including case. The table is built on the first call and shared by later ones.
const std::vector<Field>& Fields() {
    using P = ProjectSettings;
    static const std::vector<Field> fields = {
        {"usingGameSystemLoader", &P::usingGameSystemLoader},
        {"applicationName", &P::applicationName},
        {"bundleId", &P::bundleId},
        {"splashScene", &P::splashScene},
        {"startupScene", &P::startupScene},
        {"enabledLog", &P::enabledLog},
        {"logIntervalSeconds", &P::logIntervalSeconds},
        {"autoUpdateEnvironment", &P::autoUpdateEnvironment},
        {"appId", &P::appId},
        {"appsFlyerSdkKey", &P::appsFlyerSdkKey},
        {"appsFlyerDebug", &P::appsFlyerDebug},
        {"maxSdkKey", &P::maxSdkKey},
        {"maxSdkVerboseLogging", &P::maxSdkVerboseLogging},
        {"maxSdkRetryLimit", &P::maxSdkRetryLimit},
        {"maxSdkFatalErrorLimit", &P::maxSdkFatalErrorLimit},
        {"maxSdkBannerAdUnitIdAndroid", &P::maxSdkBannerAdUnitIdAndroid},
        {"maxSdkMRecAdUnitIdAndroid", &P::maxSdkMRecAdUnitIdAndroid},
        {"maxSdkInterstitialAdUnitIdAndroid", &P::maxSdkInterstitialAdUnitIdAndroid},
        {"maxSdkRewardAdUnitIdAndroid", &P::maxSdkRewardAdUnitIdAndroid},
        {"maxSdkAppOpenAdUnitIdAndroid", &P::maxSdkAppOpenAdUnitIdAndroid},
        {"maxSdkBannerAdUnitIdIOS", &P::maxSdkBannerAdUnitIdIOS},
        {"maxSdkMRecAdUnitIdIOS", &P::maxSdkMRecAdUnitIdIOS},
        {"maxSdkInterstitialAdUnitIdIOS", &P::maxSdkInterstitialAdUnitIdIOS},
        {"maxSdkRewardAdUnitIdIOS", &P::maxSdkRewardAdUnitIdIOS},
        {"maxSdkAppOpenAdUnitIdIOS", &P::maxSdkAppOpenAdUnitIdIOS},
        {"isDebugConsentGeographyEEA", &P::isDebugConsentGeographyEEA},
        {"ConsentTestDeviceHash", &P::ConsentTestDeviceHash},
        {"editorStartupScene", &P::editorStartupScene},
    };
    return fields;
}

[[noreturn]] void WrongType(const std::string& source, const std::string& field, const char* expected) {
    throw ProjectSettingsError(source + ": the field '" + field + "' must be " + expected);
}

// Accepts only JSON integers, so 5 is read but 5.0 and "5" are refused.
int ReadInt(const Json& value, const std::string& source, const std::string& field) {
    if (!value.is_number_integer()) WrongType(source, field, "an integer");
    // Read as 64 bits first so that the range can be tested before narrowing: 3000000000 is above
    // 2147483647 and is refused instead of wrapping to a negative int.
    const auto v = value.get<std::int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        WrongType(source, field, "a 32-bit integer");
    return static_cast<int>(v);
}

// Sets one field from one JSON value. std::visit calls the lambda with the concrete member
// pointer, and T, the field's type without its reference, picks the branch at compile time. A
// field type added to Member needs its own branch here, since the last one treats whatever remains
// as a list of texts.
void ReadField(ProjectSettings& settings, const Field& field, const Json& value, const std::string& source) {
    std::visit(
        [&](auto member) {
            using T = std::remove_reference_t<decltype(settings.*member)>;
            if constexpr (std::is_same_v<T, bool>) {
                if (!value.is_boolean()) WrongType(source, field.name, "true or false");
                settings.*member = value.get<bool>();
            } else if constexpr (std::is_same_v<T, int>) {
                settings.*member = ReadInt(value, source, field.name);
            } else if constexpr (std::is_same_v<T, float>) {
                // Integers are accepted too, so both 30 and 30.0 give 30.0f.
                if (!value.is_number()) WrongType(source, field.name, "a number");
                settings.*member = value.get<float>();
            } else if constexpr (std::is_same_v<T, std::string>) {
                if (!value.is_string()) WrongType(source, field.name, "a text");
                settings.*member = value.get<std::string>();
            } else {
                // Null gives an empty list. Errors carry the position of the entry: for ["a", 5]
                // in ConsentTestDeviceHash the message names ConsentTestDeviceHash[1].
                std::vector<std::string> list;
                if (!value.is_null()) {
                    if (!value.is_array()) WrongType(source, field.name, "a list of texts or null");
                    for (std::size_t i = 0; i < value.size(); ++i) {
                        if (!value[i].is_string())
                            WrongType(source, std::string(field.name) + "[" + std::to_string(i) + "]",
                                      "a text");
                        list.push_back(value[i].get<std::string>());
                    }
                }
                settings.*member = std::move(list);
            }
        },
        field.member);
}

// Reads the manager list in file order, which later becomes the creation order. A missing or null
// '_managers' gives an empty list, but managerSettings itself must be an object, so null is
// refused there.
ManagerSettings ReadManagerSettings(const Json& value, const std::string& source) {
    if (!value.is_object()) WrongType(source, "managerSettings", "an object with a list '_managers'");
    std::vector<ComponentReference<ManagerBase>> managers;
    auto it = value.find("_managers");
    if (it != value.end() && !it->is_null()) {
        if (!it->is_array()) WrongType(source, "managerSettings._managers", "a list of template keys");
        for (std::size_t i = 0; i < it->size(); ++i) {
            const Json& entry = (*it)[i];
            const std::string name = "managerSettings._managers[" + std::to_string(i) + "]";
            // A null entry keeps its place in the list, so the positions still match the file;
            // CreateManagers skips it.
            if (entry.is_null()) {
                managers.emplace_back();  // an empty entry
            } else if (entry.is_string()) {
                managers.emplace_back(entry.get<std::string>());
            } else {
                WrongType(source, name, "a template key or null");
            }
        }
    }
    for (const auto& [key, member] : value.items())
        if (key != "_managers")
            Engine::Log::Warning(source + ": unknown field 'managerSettings." + key + "' is ignored");
    return ManagerSettings(std::move(managers));
}

// The unique_ptr owns the settings, and the Ref is what callers receive. Both must be changed
// together, as Instance and ResetInstance do.
struct InstanceCache {
    std::unique_ptr<ProjectSettings> owned;
    Engine::Ref<ProjectSettings> instance;
};

// A function-local static, so the cache is constructed on first use and does not depend on the
// initialisation order of other files.
InstanceCache& Cache() {
    static InstanceCache cache;
    return cache;
}

}  // namespace

ProjectSettings::ProjectSettings() {
    SetName("ProjectSettings");
}

std::unique_ptr<ProjectSettings> ProjectSettings::FromJson(std::string_view text, const std::string& source) {
    // Tested ahead of the parser so that blank text gets its own message instead of a syntax error
    // at some byte.
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos)
        throw ProjectSettingsError(source + ": the file is empty or cannot be read");
    Json root;
    try {
        root = Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        // The parser's own message quotes the text it read; only the position is reported.
        throw ProjectSettingsError(source + ": not valid JSON (at byte " + std::to_string(e.byte) + ")");
    }
    if (!root.is_object()) throw ProjectSettingsError(source + ": the settings must be a JSON object");

    // Starts from the defaults of the class, so members absent from the file keep them. A throw
    // from any reader below destroys this object, and no half-filled settings reach the caller.
    auto settings = std::make_unique<ProjectSettings>();
    // Json keeps object members sorted by key, not in file order. With several wrong fields, the
    // error therefore names the first in that sorting, and capitals come before lower case.
    for (const auto& [key, value] : root.items()) {
        // Handled here rather than in the table because the field is private and only a member
        // function such as this one can reach it.
        if (key == "currentSerializeVersion") {
            settings->currentSerializeVersion = ReadInt(value, source, key);
            continue;
        }
        if (key == "managerSettings") {
            settings->managerSettings = ReadManagerSettings(value, source);
            continue;
        }
        const auto& fields = Fields();
        // The capture names key explicitly because C++17 lambdas cannot capture a structured
        // binding directly.
        auto field =
            std::find_if(fields.begin(), fields.end(), [&key = key](const Field& f) { return key == f.name; });
        if (field == fields.end()) {
            Engine::Log::Warning(source + ": unknown field '" + key + "' is ignored");
            continue;
        }
        ReadField(*settings, *field, value, source);
    }
    return settings;
}

Engine::Ref<ProjectSettings> ProjectSettings::Instance() {
    InstanceCache& cache = Cache();
    if (cache.instance) return cache.instance;
    if (!Engine::Resources::Exists(kResourcePath)) return {};
    // Kept in a local until parsing has succeeded, so an exception here leaves the cache empty and
    // the next call reads the resource again.
    auto loaded = FromJson(Engine::Resources::LoadText(kResourcePath), kResourcePath);
    cache.owned = std::move(loaded);
    cache.instance = Engine::Ref<ProjectSettings>(cache.owned.get());
    return cache.instance;
}

// Destroys the settings object, so pointers to it and references to its fields taken earlier must
// not be used afterwards.
void ProjectSettings::ResetInstance() {
    InstanceCache& cache = Cache();
    cache.instance.Reset();
    cache.owned.reset();
}

std::unique_ptr<ProjectSettings> ProjectSettings::CreateWithManagers(
    const std::vector<std::string>& assetGUIDs) {
    auto settings = std::make_unique<ProjectSettings>();
    settings->AddManagers(&assetGUIDs);
    return settings;
}

void ProjectSettings::AddManagers(const std::vector<std::string>* assetGUIDs) {
    if (!assetGUIDs) return;
    auto& list = managerSettings._managers;
    for (const auto& id : *assetGUIDs) {
        // The search covers entries appended in this same call, so repeats in the input are
        // dropped too: the list [A] with the input [B, A, B] becomes [A, B].
        const bool present =
            std::any_of(list.begin(), list.end(), [&](const auto& r) { return r.AssetGUID() == id; });
        if (!present) list.emplace_back(id);
    }
}

}  // namespace OrvaneKit::Fw

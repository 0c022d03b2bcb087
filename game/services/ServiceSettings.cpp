/*
 * Turns the settings file into a ServiceSettings, starting from empty values and filling in what
 * is of the right kind. An unreadable file, or a root that is no object, ends the load with those
 * empty values. Past that point the ads group and the device list are checked apart, so an error
 * in one does not cost the other.
 */
#include "game/services/ServiceSettings.hpp"

#include "engine/base/Json.hpp"
#include "engine/base/JsonFile.hpp"
#include "engine/base/Log.hpp"

namespace Quorvath {

namespace {

// An absent key leaves out as it was and logs nothing; only a value of the wrong kind is reported.
void readString(const engine::Json& group, const char* key, const std::string& where, std::string& out) {
    if (!group.contains(key)) return;
    if (group[key].is_string()) out = group[key].get<std::string>();
    else engine::log().error("{}: \"{}\" must be a string", where, key);
}

}  // namespace

ServiceSettings ServiceSettings::load(const std::filesystem::path& assetsDir) {
    ServiceSettings s;
    const std::filesystem::path file = assetsDir / kFile;
    std::string error;
    std::optional<engine::Json> data = engine::readJsonFile(file, error);
    if (!data) {
        engine::log().error("Service settings unread: {}", error);
        return s;
    }
    const std::string where = file.string();
    if (!data->is_object()) {
        engine::log().error("{}: the settings must be an object", where);
        return s;
    }
    if (data->contains("ads")) {
        const engine::Json& ads = (*data)["ads"];
        if (ads.is_object()) {
            readString(ads, "appKey", where + " ads", s.appKey);
            readString(ads, "interstitialUnitId", where + " ads", s.interstitialUnitId);
            readString(ads, "rewardedUnitId", where + " ads", s.rewardedUnitId);
        } else {
            engine::log().error("{}: \"ads\" must be an object", where);
        }
    }
    if (data->contains("developerDevices")) {
        const engine::Json& ids = (*data)["developerDevices"];
        // The list is taken whole or not at all: with ["a", 5] the loop stops with ok false, and
        // "a" is not added either.
        bool ok = ids.is_array();
        for (size_t i = 0; ok && i < ids.size(); ++i) ok = ids[i].is_string();
        if (ok)
            for (auto& id : ids) s.developerDevices.push_back(id.get<std::string>());
        else engine::log().error("{}: \"developerDevices\" must be a list of strings", where);
    }
    return s;
}

}  // namespace Quorvath

#pragma once
// Scene fixtures of the missions tests: a catalogue with seven authored levels, the heads-up
// rows of the tracker, and the end-of-run screen.
#include <string>

#include "engine/reflect/TypeRegistry.hpp"

#include "engine/core/Log.hpp"
#include "engine/reflect/Json.hpp"
#include "game/missions/MissionsDB.hpp"
#include "game/race/Gen.hpp"

namespace missions_scene {

using engine::Json;

// Level 0 is the Part's own example: Distance 200, DestroyPolice 3, RunOverPeople 2.
inline Json authoredLevels(int count = 7) {
    Json levels = Json::array();
    for (int i = 0; i < count; ++i) {
        Json missions = Json::array();
        const int types[3][2] = {{0, 200}, {1, 3}, {2, 2}};
        for (auto& t : types)
            missions.push_back({{"title", "authored"}, {"missionType", t[0]}, {"neededValue", t[1] + i}});
        levels.push_back({{"levelName", std::to_string(i)}, {"rewardValue", 100 + i}, {"missions", missions}});
    }
    return levels;
}

// The game's own twelve icons, in the catalogue's order.
inline Json icons() {
    return Json::array({"Missions/Icons/00 Distance", "Missions/Icons/01 Police", "Missions/Icons/02 People Desert",
                        "Missions/Icons/03 Animals", "Missions/Icons/04 Trees Desert", "Missions/Icons/05 Trees Pink",
                        "Missions/Icons/06 Street Lights Desert", "Missions/Icons/07 Street Lights Pink",
                        "Missions/Icons/08 Trees Candy", "Missions/Icons/09 Street Lights Candy",
                        "Missions/Icons/10 People Pink", "Missions/Icons/11 People Candy"});
}

inline Json catalogueObject(int authored = 7, bool withIcons = false) {
    Json db = {{"type", "MissionsDB"}, {"levelMissions", authoredLevels(authored)}};
    if (withIcons) db["missionsIcons"] = icons();
    return {{"name", "Missions DB"}, {"components", Json::array({db})}};
}

// Three rows under `panel`: each a label (child 0), a star image (1) and an icon image (2).
inline Json hudPanel(const std::string& panel) {
    Json rows = Json::array();
    for (int i = 1; i <= 3; ++i)
        rows.push_back({{"name", "Row " + std::to_string(i)},
                        {"children", Json::array({{{"name", "Text"}, {"components", Json::array({{{"type", "Text"}}})}},
                                                  {{"name", "Star"}, {"components", Json::array({{{"type", "Image"}}})}},
                                                  {{"name", "Icon"}, {"components", Json::array({{{"type", "Image"}}})}}})}});
    return {{"name", panel}, {"children", rows}};
}

inline Json trackerObject(const std::string& panel, Json extra = Json::object()) {
    Json texts = Json::array();
    for (int i = 1; i <= 3; ++i) texts.push_back(panel + "/Row " + std::to_string(i) + "/Text");
    Json locals = Json::array();
    for (const char* e : {"Distance", "DestroyPolice", "RunOverPeople", "RunOverAnimals", "DestroyTrees", "DestroyStreetLight"})
        locals.push_back({{"table", "Missions"}, {"entry", e}});
    Json tracker = {{"type", "GamePlayMissionsDetector"},
                    {"starSound1", "Sounds/Mission Star"},
                    {"starSound2", "Sounds/Reward Star"},
                    {"goldStarSprite", "Missions/Gold Star"},
                    {"missionTexts", texts},
                    {"missionsLocalsDB", locals},
                    {"zelkGameController", "Game Controller"}};
    tracker.update(extra);
    return {{"name", "Tracker"},
            {"components", Json::array({{{"type", "AudioSource"}, {"playOnAwake", false}}, tracker})}};
}

// The run controller (no shop: it waits), a measured car and its distance label.
inline Json raceObjects() {
    return Json::array(
        {{{"name", "Game Controller"}, {"tag", "GameController"}, {"components", Json::array({{{"type", "ZelkGameController"}}})}},
         {{"name", "Distance"},
          {"components", Json::array({{{"type", "Text"}}, {{"type", "LevelDistanceUIManager"}, {"distanceText", "Distance"}}})}},
         {{"name", "Car"}, {"components", Json::array({{{"type", "CarDistanceCalculator"}}})}}});
}

// Lines of `level` whose text is exactly `text`.
inline int linesOf(const engine::LogCapture& log, engine::LogLevel level, const std::string& text) {
    int n = 0;
    for (const auto& l : log.lines())
        if (l.level == level && l.text == text) ++n;
    return n;
}

inline std::string sceneWith(const Json& objects) { return Json{{"objects", objects}}.dump(); }

}  // namespace missions_scene

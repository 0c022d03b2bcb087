#pragma once
// Scene fixtures of the missions tests: a catalogue with seven authored levels, the heads-up
// rows of the tracker, and the end-of-run screen.
#include <string>

#include "engine/reflect/TypeRegistry.hpp"

#include "engine/base/Json.hpp"
#include "engine/base/Log.hpp"
#include "game/common/Gen.hpp"
#include "game/missions/MissionsDB.hpp"

namespace missions_scene {

using engine::Json;

// Level 0 as the game authors it: Distance 200, DestroyPolice 3, RunOverPeople 2.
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
        rows.push_back(
            {{"name", "Row " + std::to_string(i)},
             {"children", Json::array({{{"name", "Text"}, {"components", Json::array({{{"type", "Text"}}})}},
                                       {{"name", "Star"}, {"components", Json::array({{{"type", "Image"}}})}},
                                       {{"name", "Icon"}, {"components", Json::array({{{"type", "Image"}}})}}})}});
    return {{"name", panel}, {"children", rows}};
}

inline Json trackerObject(const std::string& panel, Json extra = Json::object()) {
    Json texts = Json::array();
    for (int i = 1; i <= 3; ++i) texts.push_back(panel + "/Row " + std::to_string(i) + "/Text");
    Json locals = Json::array();
    for (const char* e :
         {"Distance", "DestroyPolice", "RunOverPeople", "RunOverAnimals", "DestroyTrees", "DestroyStreetLight"})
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
        {{{"name", "Game Controller"},
          {"tag", "GameController"},
          {"components", Json::array({{{"type", "ZelkGameController"}}})}},
         {{"name", "Distance"},
          {"components",
           Json::array({{{"type", "Text"}}, {{"type", "LevelDistanceUIManager"}, {"distanceText", "Distance"}}})}},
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

// The end-of-run screen under "Screen" and its manager on "Menu": three rows (children 0 to 3
// with the icon at 2 and the label at 3, and a "Star"), three top stars, the title, the prompt,
// the watch-ad button with its pulse, the coin labels.
inline Json endOfRunObjects() {
    auto ui = [](const std::string& name, Json components, Json children = Json::array()) {
        components.insert(components.begin(), Json{{"type", "RectTransform"}});
        return Json{{"name", name}, {"components", components}, {"children", children}};
    };
    Json image = Json::array({{{"type", "Image"}}});
    Json label = Json::array({{{"type", "Text"}}});
    Json children = Json::array();
    for (int i = 1; i <= 3; ++i) {
        Json row = ui("Row " + std::to_string(i), Json::array(),
                      Json::array({ui("Background", image), ui("Frame", image), ui("Icon", image), ui("Text", label),
                                   ui("Star", image)}));
        row["components"][0]["anchoredPosition"] = {10.0 * i, -50.0 * i};
        children.push_back(row);
    }
    Json stars = Json::array();
    for (int i = 1; i <= 3; ++i) stars.push_back(ui("Star " + std::to_string(i), image));
    children.push_back(ui("Stars", Json::array(), stars));
    children.push_back(ui("Title", label));
    children.push_back(ui("Prompt", label));
    children.push_back(ui("Score", label));
    children.push_back(
        ui("Watch Ad", Json::array({{{"type", "Button"}}, {{"type", "ScaleTweenManager"}, {"loop", true}}})));
    Json screen = ui("Screen", Json::array(), children);
    screen["active"] = false;  // as in the race template: the screen waits in the closed game-over canvas
    Json balance = ui("Balance", label);
    Json menu = {{"type", "GameOverMissionsMenuManager"},
                 {"menuPanel", "Screen"},
                 {"missionComponents", {"Screen/Row 1", "Screen/Row 2", "Screen/Row 3"}},
                 {"stars", {"Screen/Stars/Star 1", "Screen/Stars/Star 2", "Screen/Stars/Star 3"}},
                 {"gameOverText", "Screen/Title"},
                 {"continueText", "Screen/Prompt"},
                 {"goldStarSprite", "Missions/Gold Star"},
                 {"watchAdButton", "Screen/Watch Ad"},
                 {"scoreTMP", "Screen/Score"},
                 {"totalMonyTMP", "Balance"}};
    return Json::array({screen, balance, {{"name", "Menu"}, {"components", Json::array({menu})}}});
}

}  // namespace missions_scene

/*
 * Builds the JSON text of a menu street and prepares the mission catalogue that goes with it. The
 * object list is glued together from raw string literals and loop-built pieces, so a test can vary
 * the number of houses and cops or swap the dog textures while all else stays fixed. Components
 * refer to objects by name or by a path such as "Cops/Cop 1", so those strings must agree with the
 * names in the same text. The catalogue is made directly in the runtime instead, as a persistent
 * object outside the JSON.
 */
#pragma once
// A menu street from JSON over the game's own Menu/ resources: the theme switcher with its
// rows, materials, cops, rain and billboards, the scenery spawner, the music player and the
// livery switcher, and a mission catalogue whose opened-level count the test sets.
#include <string>

#include "engine/core/Runtime.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "game/missions/MissionsDB.hpp"
#include "support/TestWorld.hpp"

namespace menu_tests {

// Returns the objects separated by commas but without enclosing brackets, so a caller can put more
// objects beside them in its own array. A count of 0 leaves an empty "children" list, which is
// still valid JSON.
inline std::string themeObjects(int buildings = 6, int cops = 3, const std::string& dogTextures = "") {
    std::string houses;
    for (int i = 0; i < buildings; ++i) {
        if (i) houses += ", ";
        // Houses stand 8 apart along z: the default six reach from 0 to 40. Their mover starts
        // disabled.
        houses += R"({"name": "House )" + std::to_string(i) + R"(", "position": [-9, 0, )" + std::to_string(i * 8) +
                  R"(], "components": [{"type": "MenuMoveForward", "enabled": false}]})";
    }
    std::string copList;
    // These paths and the names in copObjects must use the same index, or the theme switcher's
    // "policeCops" would point at cops that are not in the scene.
    for (int i = 0; i < cops; ++i) copList += std::string(i ? ", " : "") + "\"Cops/Cop " + std::to_string(i) + "\"";
    std::string copObjects;
    for (int i = 0; i < cops; ++i)
        copObjects += std::string(i ? ", " : "") + R"({"name": "Cop )" + std::to_string(i) + "\"}";
    // A caller's text goes into the JSON as it is, so it must be a whole array with its brackets
    // and quotes. An empty string selects the three default textures.
    const std::string dogs =
        dogTextures.empty()
            ? R"(["Menu/Textures/Police Dog Desert", "Menu/Textures/Police Dog Pink", "Menu/Textures/Police Dog Candy"])"
            : dogTextures;
    return R"(
        {"name": "Music", "components": [{"type": "AudioSource", "loop": true, "playOnAwake": false},
            {"type": "MuiscManager", "clips": ["Menu/Music/Desert", "Menu/Music/Pink", "Menu/Music/Candy"]}]},
        {"name": "Liveries", "components": [{"type": "ObjectsThemeChanger",
            "camryPoliceCarMat": "Cars/Materials/Police Car Body", "fordPoliceCarMat": "Menu/Materials/Police Van Body",
            "dogPoliceCarMat": "EnemyCharacters/Materials/Dog Fur",
            "camryPoliceCarTextures": ["Menu/Textures/Police Car Desert", "Menu/Textures/Police Car Pink"],
            "fordPoliceCarTextures": ["Menu/Textures/Police Van Desert", "Menu/Textures/Police Van Pink"],
            "dogPoliceTextures": )" +
           dogs + R"(}]},
        {"name": "Houses", "children": [)" +
           houses + R"(]},
        {"name": "Items", "children": [
            {"name": "Item 0", "position": [5.5, 0, 3], "components": [{"type": "MenuMoveForward", "enabled": false}]},
            {"name": "Item 1", "position": [5.5, 0, 12], "components": [{"type": "MenuMoveForward", "enabled": false}]}]},
        {"name": "Spawned Houses"}, {"name": "Spawned Items"},
        {"name": "Spawner", "components": [{"type": "MenuObjectSpawner",
            "spwanHouseParentTras": "Spawned Houses", "spwanItemParentTras": "Spawned Items",
            "spawnGroups": [{"name": "Buildings", "resourcesPath": "Menu/Buildings/Desert", "spawnInterval": 100},
                            {"name": "Items", "resourcesPath": "Menu/Items/Desert", "spawnInterval": 100}]}]},
        {"name": "Cops", "children": [)" +
           copObjects + R"(]},
        {"name": "Rain", "active": false},
        {"name": "Billboards"},
        {"name": "Theme", "components": [{"type": "MainMenuThemeChanger",
            "houseParent": "Houses", "itemsParent": "Items",
            "roadMaterial": "Menu/Materials/Road", "floorMaterial": "Menu/Materials/Floor",
            "roadDesertTexture": "Menu/Textures/Road Desert", "roadPinkTexture": "Menu/Textures/Road Pink",
            "roadCandyexture": "Menu/Textures/Road Candy", "floorDesertTexture": "Menu/Textures/Floor Desert",
            "floorPinkTexture": "Menu/Textures/Floor Pink", "floorCandyTexture": "Menu/Textures/Floor Candy",
            "policeCops": [)" +
           copList + R"(], "billboardsParant": "Billboards", "rainObj": "Rain"}]})";
}

// Wraps the list as a complete scene. Use themeObjects instead when the test adds objects of its
// own.
inline std::string themeScene(int buildings = 6, int cops = 3, const std::string& dogTextures = "") {
    return R"({"objects": [)" + themeObjects(buildings, cops, dogTextures) + "]}";
}

// A mission catalogue that counts `openedLevels`, living across scene loads.
inline void catalogue(testing_support::TestWorld& w, int openedLevels) {
    engine::SceneObject& o = w.rt().createObject("Catalogue");
    w.rt().markPersistent(o);
    // The count is assigned after the component is added, so it replaces whatever the component
    // set up while being added.
    auto& db = o.addComponent<Quorvath::MissionsDB>();
    Quorvath::MissionsDB::instance = &db;
    db.playerCurrentBillboardMission = openedLevels;
}

}  // namespace menu_tests

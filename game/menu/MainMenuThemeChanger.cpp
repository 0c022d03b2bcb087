/*
 * Rebuilds the menu street when the opened-level count falls in a band with another theme. At
 * start the count from MissionsDB goes through bandTarget(), and a theme other than Gen::theme is
 * applied by ChangeMyTheme() and then kept in Gen. showStreet() does the visible swap and records
 * it in streetTheme, which start() compares with Gen::theme to see whether the street still lags
 * behind. Rebuilt row objects stand still until their movers are enabled, so that step comes last.
 */
#include "game/menu/MainMenuThemeChanger.hpp"

#include "engine/base/Log.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/reflect/Resources.hpp"
#include "engine/reflect/TypeBuilder.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Texture.hpp"
#include "game/common/Gen.hpp"
#include "game/menu/MainMenuThemeItem.hpp"
#include "game/menu/MenuMoveForward.hpp"
#include "game/menu/MenuObjectSpawner.hpp"
#include "game/missions/BillboardManager.hpp"
#include "game/missions/MissionsDB.hpp"
#include "game/shell/MuiscManager.hpp"

namespace Quorvath {

ENGINE_REGISTER_COMPONENT(MainMenuThemeChanger);

namespace {
constexpr const char* kThemeNames[] = {"Desert", "Pink", "Candy"};
}

void MainMenuThemeChanger::reflect(engine::TypeBuilder<MainMenuThemeChanger>& t) {
    t.field("houseParent", &MainMenuThemeChanger::houseParent);
    t.field("itemsParent", &MainMenuThemeChanger::itemsParent);
    t.field("roadMaterial", &MainMenuThemeChanger::roadMaterial);
    t.field("floorMaterial", &MainMenuThemeChanger::floorMaterial);
    t.field("roadDesertTexture", &MainMenuThemeChanger::roadDesertTexture);
    t.field("roadPinkTexture", &MainMenuThemeChanger::roadPinkTexture);
    t.field("roadCandyexture", &MainMenuThemeChanger::roadCandyexture);
    t.field("floorDesertTexture", &MainMenuThemeChanger::floorDesertTexture);
    t.field("floorPinkTexture", &MainMenuThemeChanger::floorPinkTexture);
    t.field("floorCandyTexture", &MainMenuThemeChanger::floorCandyTexture);
    t.field("policeCops", &MainMenuThemeChanger::policeCops);
    t.field("billboardsParant", &MainMenuThemeChanger::billboardsParant);
    t.field("rainObj", &MainMenuThemeChanger::rainObj);
    t.field("streetTheme", &MainMenuThemeChanger::streetTheme);
    t.method("ChangeMyTheme", &MainMenuThemeChanger::ChangeMyTheme);
    t.method("EnableMyChildsMove", &MainMenuThemeChanger::EnableMyChildsMove);
    t.method("EnableChildsMove", &MainMenuThemeChanger::EnableChildsMove);
    t.method("ShowNeededCop", &MainMenuThemeChanger::ShowNeededCop);
}

// Gives nullptr outside 0 to 2; callers use this as the validity test before they build a path or
// index a texture array.
const char* MainMenuThemeChanger::themeName(int theme) {
    return theme >= 0 && theme <= 2 ? kThemeNames[theme] : nullptr;
}

// Each range relies on the earlier tests having failed: 28 gets past the first band and lands on
// theme 1 with weather 0, 29 already gives theme 2, and 49 gives theme 0 with weather 1. Up to 10
// the weather stays empty, and negative counts fall into the first band.
std::optional<MainMenuThemeChanger::BandTarget> MainMenuThemeChanger::bandTarget(int n) {
    // Tested in this order; the first match decides.
    if (n == 10) return BandTarget{1, std::nullopt};
    if (n <= 9) return BandTarget{0, std::nullopt};
    if (n == 29) return BandTarget{2, 0};
    if (n <= 28) return BandTarget{1, 0};
    if (n == 49) return BandTarget{0, 1};
    if (n <= 48) return BandTarget{2, 0};
    if (n == 69) return BandTarget{1, 1};
    if (n <= 68) return BandTarget{0, 1};
    if (n == 89) return BandTarget{2, 1};
    if (n <= 88) return BandTarget{1, 1};
    return std::nullopt;
}

void MainMenuThemeChanger::start() {
    instance = this;
    LoadTheCurrentTheme();
    // A menu entered again with the theme unchanged starts from its authored street while the
    // music, liveries and weather kept the theme: bring the street in line with them.
    if (streetTheme != Gen::theme && themeName(Gen::theme)) {
        showStreet(Gen::theme);
        ShowNeededCop(Gen::theme);
    }
    // Needed here too, because LoadTheCurrentTheme() leaves the rain object alone when the theme
    // already matches or the band names no weather.
    if (rainObj) rainObj->setActive(Gen::weather == 1);
    // Must follow the rebuild, since ReplaceChildren() switches off the movers of its copies.
    EnableChildrenMove(houseParent.get());
    EnableChildrenMove(itemsParent.get());
}

void MainMenuThemeChanger::LoadTheCurrentTheme() {
    MissionsDB* db = MissionsDB::instance.get();
    if (!db) {
        engine::log().warning("No mission catalogue: the menu keeps theme {}", Gen::theme);
        return;
    }
    const std::optional<BandTarget> target = bandTarget(db->playerCurrentBillboardMission);
    // A band whose theme is already current ends here, so this method writes the weather only
    // along with a theme change.
    if (!target || target->theme == Gen::theme) return;
    ChangeMyTheme(target->theme);
    // streetTheme already equals the target by now, so start() finds both equal and skips a second
    // rebuild.
    Gen::theme = target->theme;
    if (target->weather) {
        Gen::weather = *target->weather;
        if (rainObj) rainObj->setActive(*target->weather == 1);
    }
}

// An index outside 0 to 2 keeps the street and music, yet still reaches ShowNeededCop(), which
// hides the cops before it looks the index up.
void MainMenuThemeChanger::ChangeMyTheme(int theme) {
    if (themeName(theme)) {
        // 1-5.
        showStreet(theme);
        // 6. The music player also sets the police liveries.
        if (MuiscManager* music = MuiscManager::instance.get()) music->ChangeMyMusic(theme);
        else engine::log().warning("No music player: theme {} plays without its music and liveries", theme);
    }
    // 7.
    ShowNeededCop(theme);
}

// Needs a theme from 0 to 2: the name would otherwise be built from a null pointer and the texture
// arrays read out of range. Both callers test themeName() first.
void MainMenuThemeChanger::showStreet(int theme) {
    const std::string name = themeName(theme);
    if (MenuObjectSpawner* spawner = MenuObjectSpawner::instance.get()) spawner->ChnageMySpawnGroupPath(name);
    const std::shared_ptr<engine::Texture> roads[] = {roadDesertTexture, roadPinkTexture, roadCandyexture};
    const std::shared_ptr<engine::Texture> floors[] = {floorDesertTexture, floorPinkTexture, floorCandyTexture};
    if (roadMaterial) roadMaterial->setMainTexture(roads[theme]);
    if (floorMaterial) floorMaterial->setMainTexture(floors[theme]);
    ReplaceChildren(houseParent.get(), kBuildingsFolder + name);
    ReplaceChildren(itemsParent.get(), kItemsFolder + name);
    ActivateNeededBilboardTheme(theme);
    streetTheme = theme;
}

// Gives each copy its template's x, y and rotation but an old object's z, which keeps the spacing
// along the street. Five old objects and three templates make three copies, at the first three z
// values.
void MainMenuThemeChanger::ReplaceChildren(engine::SceneObject* row, const std::string& path) {
    if (!row) return;
    // 1-2.
    std::vector<float> zs;
    for (auto& child : row->children()) {
        zs.push_back(child->transform().position().z);
        runtime().destroy(*child);
    }
    // 3.
    const std::vector<engine::SceneObject*> templates = runtime().resources().loadTemplateFolder(path);
    // The old objects are given up before the folder is checked, so an empty folder leaves the row
    // without replacements.
    if (templates.empty()) {
        engine::log().warning("No objects found in Resources/{}", path);
        return;
    }
    // 4. Surplus templates and surplus old positions are dropped.
    const size_t k = std::min(zs.size(), templates.size());
    for (size_t i = 0; i < k; ++i) {
        const engine::Transform& tt = templates[i]->transform();
        const engine::Vec3 at{tt.position().x, tt.position().y, zs[i]};
        engine::SceneObject& copy = runtime().instantiate(*templates[i], at, tt.rotation());
        copy.setParent(row, true);
        if (!copy.getComponent<MainMenuThemeItem>()) copy.addComponent<MainMenuThemeItem>();
        // After a theme change made later than start(), EnableMyChildsMove() has to be called to
        // set the copies going.
        if (auto* mover = copy.getComponent<MenuMoveForward>()) mover->setEnabled(false);
    }
}

void MainMenuThemeChanger::ActivateNeededBilboardTheme(int theme) {
    if (!billboardsParant) return;
    for (auto& child : billboardsParant->children())
        if (auto* billboard = child->getComponent<BillboardManager>()) billboard->ActivateMyNeededThemeObj(theme);
}

void MainMenuThemeChanger::ShowNeededCop(int theme) {
    // Hiding all of them first leaves at most one cop showing; an index without an entry, or with
    // an empty one, leaves none.
    for (auto& cop : policeCops)
        if (cop) cop->setActive(false);
    if (theme < 0 || static_cast<size_t>(theme) >= policeCops.size() || !policeCops[static_cast<size_t>(theme)]) {
        engine::log().warning("No cop object for theme {} ({} listed)", theme, policeCops.size());
        return;
    }
    policeCops[static_cast<size_t>(theme)]->setActive(true);
}

void MainMenuThemeChanger::EnableChildrenMove(engine::SceneObject* row) {
    if (!row) return;
    for (auto& child : row->children())
        if (auto* mover = child->getComponent<MenuMoveForward>()) mover->setEnabled(true);
}

void MainMenuThemeChanger::EnableMyChildsMove() {
    EnableChildrenMove(houseParent.get());
    EnableChildrenMove(itemsParent.get());
}

// The textures set by showStreet() sit in the materials, not in this component, so Desert is put
// back to match a street that begins with streetTheme 0.
void MainMenuThemeChanger::onDisabled() {
    if (roadMaterial) roadMaterial->setMainTexture(roadDesertTexture);
    if (floorMaterial) floorMaterial->setMainTexture(floorDesertTexture);
}

}  // namespace Quorvath

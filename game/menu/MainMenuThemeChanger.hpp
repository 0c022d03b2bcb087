#pragma once
// Switches the whole menu street to a theme (0 Desert, 1 Pink, 2 Candy): the spawner's
// folders, road and floor textures, the two standing rows, billboard art, music with police
// liveries, and the theme's cop. At menu start it picks the theme and rain by level band.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Ref.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"

namespace engine {
class Material;
class Texture;
}  // namespace engine

namespace Quorvath {

class MainMenuThemeChanger : public engine::Behaviour {
public:
    static constexpr const char* kBuildingsFolder = "Menu/Buildings/";
    static constexpr const char* kItemsFolder = "Menu/Items/";

    // What the band rule asks for an opened-level count: a theme, and the weather unless the
    // band leaves it as it was.
    struct BandTarget {
        int theme;
        std::optional<int> weather;
    };

    engine::Ref<engine::SceneObject> houseParent;  // row of standing buildings
    engine::Ref<engine::SceneObject> itemsParent;  // row of standing street items
    std::shared_ptr<engine::Material> roadMaterial;
    std::shared_ptr<engine::Material> floorMaterial;
    std::shared_ptr<engine::Texture> roadDesertTexture;
    std::shared_ptr<engine::Texture> roadPinkTexture;
    std::shared_ptr<engine::Texture> roadCandyexture;
    std::shared_ptr<engine::Texture> floorDesertTexture;
    std::shared_ptr<engine::Texture> floorPinkTexture;
    std::shared_ptr<engine::Texture> floorCandyTexture;
    std::vector<engine::Ref<engine::SceneObject>> policeCops;  // one per theme
    engine::Ref<engine::SceneObject> billboardsParant;         // parent of the level billboards
    engine::Ref<engine::SceneObject> rainObj;
    // The theme the street on screen shows; the scene data is authored in this theme.
    int streetTheme = 0;

    // Set at start.
    static inline engine::Ref<MainMenuThemeChanger> instance;

    static void reflect(engine::TypeBuilder<MainMenuThemeChanger>& t);

    void start() override;
    void onDisabled() override;

    void ChangeMyTheme(int theme);
    void EnableMyChildsMove();
    void EnableChildsMove() { EnableMyChildsMove(); }
    void ShowNeededCop(int theme);

    // The band rule; nullopt where nothing changes (90 and above).
    static std::optional<BandTarget> bandTarget(int openedLevels);
    static const char* themeName(int theme);

private:
    void LoadTheCurrentTheme();
    void showStreet(int theme);
    void ReplaceChildren(engine::SceneObject* row, const std::string& path);
    void ActivateNeededBilboardTheme(int theme);
    void EnableChildrenMove(engine::SceneObject* row);
};

}  // namespace Quorvath

/*
 * Swaps the main texture of three police materials to suit a theme number. The number picks a row
 * of a fixed table, the row gives one index per texture list, and a local helper applies each
 * index to its material. created() publishes the component through the static instance, so code
 * that goes through it needs the component to exist first.
 */
#include "game/menu/ObjectsThemeChanger.hpp"

#include <string>

#include "engine/base/Log.hpp"
#include "engine/reflect/TypeBuilder.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Texture.hpp"

namespace Quorvath {

ENGINE_REGISTER_COMPONENT(ObjectsThemeChanger);

namespace {

// Which entry of each texture list a theme uses: camry, ford, dog.
struct Livery {
    size_t camry, ford, dog;
};
// The row number is the theme. Themes 1 and 2 share car entry 1 and differ in the dog, which goes
// from entry 0 to entry 2; hence the longer dog list.
constexpr Livery kLiveries[] = {{0, 0, 0}, {1, 1, 0}, {1, 1, 2}};

}  // namespace

void ObjectsThemeChanger::reflect(engine::TypeBuilder<ObjectsThemeChanger>& t) {
    t.field("camryPoliceCarMat", &ObjectsThemeChanger::camryPoliceCarMat);
    t.field("fordPoliceCarMat", &ObjectsThemeChanger::fordPoliceCarMat);
    t.field("dogPoliceCarMat", &ObjectsThemeChanger::dogPoliceCarMat);
    t.field("camryPoliceCarTextures", &ObjectsThemeChanger::camryPoliceCarTextures);
    t.field("fordPoliceCarTextures", &ObjectsThemeChanger::fordPoliceCarTextures);
    t.field("dogPoliceTextures", &ObjectsThemeChanger::dogPoliceTextures);
    t.method("ChangeTheme", &ObjectsThemeChanger::ChangeTheme);
}

void ObjectsThemeChanger::created() { instance = this; }

void ObjectsThemeChanger::ChangeTheme(int theme) {
    // The table has three rows, so this check has to come before the lookup.
    if (theme < 0 || theme > 2) return;
    const Livery& livery = kLiveries[theme];
    // A short list or a missing material skips that one material, with one warning per change.
    std::string missing;
    auto apply = [&missing](const std::shared_ptr<engine::Material>& mat,
                            const std::vector<std::shared_ptr<engine::Texture>>& textures, size_t entry,
                            const char* what) {
        if (mat && entry < textures.size()) {
            mat->setMainTexture(textures[entry]);
            return;
        }
        // The first name goes in bare and later ones follow a comma, as in "camryPoliceCar,
        // dogPolice".
        missing += missing.empty() ? what : std::string(", ") + what;
    };
    apply(camryPoliceCarMat, camryPoliceCarTextures, livery.camry, "camryPoliceCar");
    apply(fordPoliceCarMat, fordPoliceCarTextures, livery.ford, "fordPoliceCar");
    apply(dogPoliceCarMat, dogPoliceTextures, livery.dog, "dogPolice");
    if (!missing.empty())
        engine::log().warning("Police livery of theme {} not set for {}: material or texture missing", theme, missing);
}

}  // namespace Quorvath

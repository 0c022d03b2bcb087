#pragma once
// Police liveries: sets the main texture of the shared police-car and police-dog materials for
// a theme. The materials are shared, so the liveries reach the race scenes too.
#include <memory>
#include <vector>

#include "engine/base/Ref.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"

namespace engine {
class Material;
class Texture;
}  // namespace engine

namespace Quorvath {

class ObjectsThemeChanger : public engine::Behaviour {
public:
    std::shared_ptr<engine::Material> camryPoliceCarMat;
    std::shared_ptr<engine::Material> fordPoliceCarMat;
    std::shared_ptr<engine::Material> dogPoliceCarMat;
    std::vector<std::shared_ptr<engine::Texture>> camryPoliceCarTextures;  // at least 2
    std::vector<std::shared_ptr<engine::Texture>> fordPoliceCarTextures;   // at least 2
    std::vector<std::shared_ptr<engine::Texture>> dogPoliceTextures;       // at least 3

    // Set when the component is created.
    static inline engine::Ref<ObjectsThemeChanger> instance;

    static void reflect(engine::TypeBuilder<ObjectsThemeChanger>& t);

    void created() override;

    // Themes 0, 1 and 2; any other number changes nothing.
    void ChangeTheme(int theme);
};

}  // namespace Quorvath

#pragma once
// A character tile of the garage list: shows the character's sprite and picks it when tapped.
#include <string>

#include "engine/base/Ref.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"

namespace engine {
class Image;
}

namespace Quorvath {

class PlayerItemButtonManager : public engine::Behaviour {
public:
    std::string playerName;
    engine::Ref<engine::Image> playerImage;

    static void reflect(engine::TypeBuilder<PlayerItemButtonManager>& t);

    void PlayerItemButtonCicked();
    void SetMyData(const std::string& name);
    void FillMySprite();
};

}  // namespace Quorvath

#pragma once
// A car tile of the garage list: shows the car's sprite and picks the car when tapped.
#include <string>

#include "engine/base/Ref.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"

namespace engine {
class Image;
}

namespace Quorvath {

class CarItemButtonManager : public engine::Behaviour {
public:
    std::string carName;
    engine::Ref<engine::Image> carImage;

    static void reflect(engine::TypeBuilder<CarItemButtonManager>& t);

    void CarItemButtonCicked();
    void SetMyData(const std::string& name);
    void FillMySprite();
};

}  // namespace Quorvath

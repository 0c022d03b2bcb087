#pragma once
// Keeps one music object alive across scene loads: a newcomer carrying the music tag while
// another already plays destroys itself.
#include <string>

#include "engine/object/Component.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"

namespace Quorvath {

class ZelkGlobalMusic : public engine::Component {
public:
    std::string musicTag = "Music";  // tag of the music objects

    static void reflect(engine::TypeBuilder<ZelkGlobalMusic>& t);

    void created() override;
    void start() override;
};

}  // namespace Quorvath

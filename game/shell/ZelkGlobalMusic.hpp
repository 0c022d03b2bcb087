#pragma once
// Keeps one music object alive across scene loads: a newcomer carrying the music tag while
// another already plays destroys itself.
#include <string>

#include "engine/core/Behaviour.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"

namespace Quorvath {

class ZelkGlobalMusic : public engine::Behaviour {
public:
    std::string musicTag = "Music";  // tag of the music objects

    static void reflect(engine::TypeBuilder<ZelkGlobalMusic>& t);

    void created() override;
    void start() override;
};

}  // namespace Quorvath

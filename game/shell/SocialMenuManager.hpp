#pragma once
// Opens a link from a button; the button's binding gives the address.
#include <string>

#include "engine/core/Behaviour.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"

namespace Quorvath {

class SocialMenuManager : public engine::Behaviour {
public:
    static void reflect(engine::TypeBuilder<SocialMenuManager>& t);

    void SocialButtonClicked(const std::string& url);
};

}  // namespace Quorvath

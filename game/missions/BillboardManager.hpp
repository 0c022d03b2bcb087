#pragma once
// One level billboard of the carousel. Only what the theme switcher calls is declared so far;
// the missions subsystem fills in the billboard itself.
#include "engine/object/Component.hpp"

namespace Quorvath {

class BillboardManager : public engine::Component {
public:
    // Shows the billboard art of theme 0, 1 or 2.
    virtual void ActivateMyNeededThemeObj(int theme) { (void)theme; }
};

}  // namespace Quorvath

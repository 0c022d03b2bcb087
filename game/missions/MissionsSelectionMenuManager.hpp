#pragma once
// The menu's level carousel. Only what the garage calls is declared so far; the missions
// subsystem fills in the carousel itself.
#include "engine/object/Component.hpp"

namespace Quorvath {

class MissionsSelectionMenuManager : public engine::Component {
public:
    // Builds the level billboards under their parent.
    virtual void ActivateMyBillbaordParent() {}
};

}  // namespace Quorvath

#include "game/shell/ZelkGlobalMusic.hpp"

#include "engine/core/Runtime.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/reflect/TypeBuilder.hpp"
#include "engine/reflect/TypeRegistry.hpp"

namespace Quorvath {

ENGINE_REGISTER_COMPONENT(ZelkGlobalMusic);

void ZelkGlobalMusic::reflect(engine::TypeBuilder<ZelkGlobalMusic>& t) {
    t.field("musicTag", &ZelkGlobalMusic::musicTag);
}

void ZelkGlobalMusic::created() {
    // The music object that was there first stays: one kept from an earlier scene, else the
    // first in creation order, so two in one scene leave one, not none.
    bool before = true;  // still ahead of this object in creation order
    for (engine::SceneObject* o : runtime().findAllWithTag(musicTag)) {
        if (o == &object()) {
            before = false;
            continue;
        }
        if (o->pendingDestroy()) continue;
        if (before || runtime().isPersistent(*o)) {
            runtime().destroy(object());
            return;
        }
    }
}

void ZelkGlobalMusic::start() { runtime().markPersistent(object()); }

}  // namespace Quorvath

/*
 * Exposes the process-wide Gen fields by name through the engine's type table. reflect() registers
 * them, and reading, writing and resetting all look them up there, so a field left out of it is
 * out of reach for these methods. ResetMe() puts back four run flags, restoreInitialValues() every
 * registered field.
 */
#include "game/common/Gen.hpp"

#include "engine/base/Json.hpp"
#include "engine/reflect/LoadContext.hpp"
#include "engine/reflect/TypeRegistry.hpp"

namespace Quorvath {

ENGINE_REGISTER_COMPONENT(Gen);

namespace {
// What ResetMe clears: the flags of one run.
const char* const kRunFlags[] = {"playerGamePlaySpawned", "allowGameOver", "playerDieFlag", "DistanceMissionFlag"};

const engine::TypeInfo& table() { return engine::TypeRegistry::global().ensure<Gen>(); }
}  // namespace

// Every field is process-wide; the table keeps the values Gen.hpp starts them with, which
// restoreInitialValues and ResetMe put back.
void Gen::reflect(engine::TypeBuilder<Gen>& t) {
    // These strings are the keys for readField(), writeField() and kRunFlags, so a rename here has
    // to be carried over to the flag list.
    t.global("GameMode", &Gen::GameMode)
        .global("carName", &Gen::carName)
        .global("playerName", &Gen::playerName)
        .global("playerGamePlaySpawned", &Gen::playerGamePlaySpawned)
        .global("allowGameOver", &Gen::allowGameOver)
        .global("playerDieFlag", &Gen::playerDieFlag)
        .global("missionIndex", &Gen::missionIndex)
        .global("DistanceMissionFlag", &Gen::DistanceMissionFlag)
        .global("comingFromMainMenuFlag", &Gen::comingFromMainMenuFlag)
        .global("theme", &Gen::theme)
        .global("weather", &Gen::weather)
        .global("playerCarSpeed", &Gen::playerCarSpeed)
        .global("playerCarRotateSpeed", &Gen::playerCarRotateSpeed)
        .global("playerCarHealth", &Gen::playerCarHealth)
        .global("playerCarDamage", &Gen::playerCarDamage)
        .global("gamePlayCounter", &Gen::gamePlayCounter);
    t.method("ResetMe", &Gen::ResetMeOnInstance);
}

void Gen::ResetMe() {
    // The lookup result is used unchecked: each name in kRunFlags must be registered in reflect().
    for (const char* name : kRunFlags) table().field(name)->restore();
}

std::optional<engine::Json> Gen::readField(const std::string& name) {
    const engine::FieldInfo* f = table().field(name);
    if (!f) return std::nullopt;
    // The fields are static, so no instance is passed.
    return f->save(nullptr);
}

bool Gen::writeField(const std::string& name, const engine::Json& value) {
    const engine::FieldInfo* f = table().field(name);
    if (!f) return false;
    engine::LoadContext ctx("Gen", nullptr);
    ctx.setField(name);
    f->load(nullptr, value, ctx);
    // False means either an unknown name or a value whose loading reported an error.
    return ctx.errorCount() == 0;
}

void Gen::restoreInitialValues() {
    for (const engine::FieldInfo& f : table().fields) f.restore();
}

}  // namespace Quorvath

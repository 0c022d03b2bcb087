/*
 * Reads and writes colours through the reflection table, passing each value as JSON instead of
 * casting to a component class. Both setters share eachColor(), which reads the present colour,
 * asks a callback for the new one and loads that back into the field.
 */
#include "engine/animation/ObjectColor.hpp"

#include <functional>

#include "engine/base/Json.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/object/TypeInfo.hpp"
#include "engine/reflect/FieldCodec.hpp"
#include "engine/reflect/LoadContext.hpp"

namespace engine {

namespace {
constexpr const char* kField = "color";

std::optional<Color> readColor(const Json& j) {
    // The upper bound also protects the four-element array below.
    if (!j.is_array() || j.size() < 3 || j.size() > 4) return std::nullopt;
    // Three numbers leave alpha at 1, so [1, 0, 0] reads as opaque red.
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return std::nullopt;
        c[i] = j[i].get<float>();
    }
    return Color{c[0], c[1], c[2], c[3]};
}

// Calls f(current colour) -> new colour on every component with a colour field.
int eachColor(SceneObject& o, const std::function<Color(Color)>& f) {
    int n = 0;
    for (auto& c : o.components()) {
        const TypeInfo& type = c->type();
        const FieldInfo* field = type.field(kField);
        if (!field || !type.self) continue;
        void* self = type.self(c.get());
        auto current = readColor(field->save(self));
        // A field named "color" that does not hold 3 or 4 numbers is neither changed nor counted,
        // even by set(), which ignores the old colour.
        if (!current) continue;
        LoadContext ctx("<colour of " + o.path() + ">", nullptr);
        field->load(self, FieldCodec<Color>::save(f(*current)), ctx);
        ++n;
    }
    return n;
}
}  // namespace

std::optional<Color> ObjectColor::get(const SceneObject& o) {
    for (auto& c : o.components()) {
        const TypeInfo& type = c->type();
        const FieldInfo* field = type.field(kField);
        if (!field || !type.self) continue;
        if (auto color = readColor(field->save(type.self(c.get())))) return color;
    }
    return std::nullopt;
}

int ObjectColor::set(SceneObject& o, Color color) {
    return eachColor(o, [&](Color) { return color; });
}

int ObjectColor::setAlpha(SceneObject& o, float alpha) {
    return eachColor(o, [&](Color c) {
        c.a = alpha;
        return c;
    });
}

}  // namespace engine

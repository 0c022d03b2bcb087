/*
 * Moves values between JSON and an object through the field table in its TypeInfo. The object
 * arrives as an untyped pointer, so self must point to the very type the table describes. Reading
 * puts the context's field name back when done, which lets calls nest.
 */
#include "engine/reflect/ReadFields.hpp"

#include <algorithm>

#include "engine/base/Json.hpp"
#include "engine/object/TypeInfo.hpp"
#include "engine/reflect/LoadContext.hpp"

namespace engine {

void readFields(const TypeInfo& type, void* self, const Json& data, LoadContext& ctx, const FieldReadOptions& options) {
    const std::string outer = ctx.field();
    if (!data.is_object()) {
        ctx.error("expected an object");
        return;
    }
    for (auto it = data.begin(); it != data.end(); ++it) {
        const std::string& key = it.key();
        if (std::find(options.skip.begin(), options.skip.end(), key) != options.skip.end()) continue;
        // With the prefix "size." the key "x" is reported as "size.x".
        ctx.setField(options.prefix + key);
        if (const FieldInfo* f = type.field(key)) f->load(self, it.value(), ctx);
        else ctx.error(options.unknown);
    }
    ctx.setField(outer);
}

Json saveFields(const TypeInfo& type, const void* self) {
    Json out = Json::object();
    for (const FieldInfo& f : type.fields) out[f.name] = f.save(self);
    return out;
}

void checkRequired(const TypeInfo& type, const Json& data, LoadContext& ctx) {
    const std::string outer = ctx.field();
    ctx.setField("");
    // Only presence counts: a required key whose value is null passes here.
    for (const FieldInfo& f : type.fields)
        if (f.required && !data.contains(f.name)) ctx.error("needs a \"" + f.name + "\"");
    ctx.setField(outer);
}

}  // namespace engine

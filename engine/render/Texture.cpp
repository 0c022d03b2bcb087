/*
 * Describes how a texture is loaded and validated, and passes new ones to the process's
 * TextureRegistry. Loading does so in the finish step, and create() does so once the name and size
 * are set.
 */
#include "engine/render/Texture.hpp"

#include <algorithm>

#include "engine/base/Json.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/reflect/LoadContext.hpp"
#include "engine/reflect/Resources.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "engine/render/TextureRegistry.hpp"

namespace engine {

ENGINE_REGISTER_RESOURCE(Texture);

namespace {
// Every texture that comes into memory is known to the registry, so quality settings can
// reach the ones no scene refers to.
void announce(Runtime* rt, const std::shared_ptr<Texture>& t) {
    // Without a runtime or a registry service the texture simply goes unregistered.
    if (auto* registry = rt ? rt->service<TextureRegistry>() : nullptr) registry->add(t);
}
}  // namespace

void Texture::reflect(TypeBuilder<Texture>& t) {
    t.inherit<Resource>()
        .property<Vec2>(
            "size", [](const Texture& x) { return Vec2(x.width, x.height); },
            [](Texture& x, const Vec2& s) {
                // The size travels as a Vec2 of floats, and the cast drops any fraction: 255.9
                // becomes 255.
                x.width = static_cast<int>(s.x);
                x.height = static_cast<int>(s.y);
            },
            [](const Vec2& s) { return s.x < 0 || s.y < 0 ? "a size is never negative" : nullptr; })
        .field("filterMode", &Texture::filterMode)
        .field("anisoLevel", &Texture::anisoLevel,
               [](int level) {
                   // Static because the validator returns a bare pointer into this string, which
                   // must outlive the call.
                   static const std::string range = "expected 0.." + std::to_string(kMaxAnisoLevel);
                   return level < 0 || level > kMaxAnisoLevel ? range.c_str() : nullptr;
               })
        .field("color", &Texture::color)
        .finish([](Texture& x, const Json&, LoadContext& ctx) {
            // A load with errors, or a context without resources, announces nothing.
            // shared_from_this needs the texture to be owned by a shared_ptr already.
            if (ctx.errorCount() == 0 && ctx.resources())
                announce(Runtime::of(ctx.resources()->host()), x.shared_from_this());
        });
}

std::shared_ptr<Texture> Texture::create(Runtime& runtime, const std::string& name, int width, int height) {
    auto t = std::make_shared<Texture>();
    t->name = name;
    t->width = std::max(0, width);
    t->height = std::max(0, height);
    announce(&runtime, t);
    return t;
}

}  // namespace engine

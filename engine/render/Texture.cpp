#include "engine/render/Texture.hpp"

#include <algorithm>

#include "engine/core/Runtime.hpp"
#include "engine/reflect/LoadContext.hpp"
#include "engine/reflect/Resources.hpp"
#include "engine/render/TextureRegistry.hpp"

namespace engine {

namespace {
// Every texture that comes into memory is known to the registry, so quality settings can
// reach the ones no scene refers to.
void announce(const std::shared_ptr<Texture>& t) {
    auto* rt = Runtime::current();
    if (auto* registry = rt ? rt->service<TextureRegistry>() : nullptr) registry->add(t);
}

[[maybe_unused]] const bool kRegistered = [] {
    Resources::registerKind(Texture::kKind,
                            [](Resources& r, const std::string& p) { return r.load<Texture>(p) != nullptr; });
    return true;
}();
}  // namespace

std::shared_ptr<Texture> Texture::fromJson(const Json& j, LoadContext& ctx) {
    auto t = std::make_shared<Texture>();
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        ctx.setField(key);
        if (key == "kind") continue;
        if (key == "name") {
            FieldCodec<std::string>::load(t->name, *it, ctx);
        } else if (key == "size") {
            Vec2 size{0, 0};
            FieldCodec<Vec2>::load(size, *it, ctx);
            if (size.x < 0 || size.y < 0) ctx.error("a size is never negative");
            else {
                t->width = static_cast<int>(size.x);
                t->height = static_cast<int>(size.y);
            }
        } else if (key == "filterMode") {
            FieldCodec<FilterMode>::load(t->filterMode, *it, ctx);
        } else if (key == "anisoLevel") {
            int level = t->anisoLevel;
            FieldCodec<int>::load(level, *it, ctx);
            if (level < 0 || level > kMaxAnisoLevel) ctx.error("expected 0.." + std::to_string(kMaxAnisoLevel));
            else t->anisoLevel = level;
        } else {
            ctx.error("unknown key");
        }
    }
    ctx.setField("");
    if (ctx.errorCount() == 0) announce(t);
    return t;
}

std::shared_ptr<Texture> Texture::create(const std::string& name, int width, int height) {
    auto t = std::make_shared<Texture>();
    t->name = name;
    t->width = std::max(0, width);
    t->height = std::max(0, height);
    announce(t);
    return t;
}

}  // namespace engine

#include "engine/ui/Sprite.hpp"

#include "engine/reflect/FieldCodec.hpp"
#include "engine/reflect/LoadContext.hpp"
#include "engine/reflect/Resources.hpp"
#include "engine/render/Texture.hpp"

namespace engine {

namespace {
[[maybe_unused]] const bool kRegistered = [] {
    Resources::registerKind(Sprite::kKind,
                            [](Resources& r, const std::string& p) { return r.load<Sprite>(p) != nullptr; });
    return true;
}();
}  // namespace

std::shared_ptr<Sprite> Sprite::fromJson(const Json& j, LoadContext& ctx) {
    auto s = std::make_shared<Sprite>();
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        ctx.setField(key);
        if (key == "kind") continue;
        if (key == "name") {
            FieldCodec<std::string>::load(s->name, *it, ctx);
        } else if (key == "size") {
            FieldCodec<Vec2>::load(s->size, *it, ctx);
            if (s->size.x < 0 || s->size.y < 0) ctx.error("a size is never negative");
        } else if (key == "pivot") {
            FieldCodec<Vec2>::load(s->pivot, *it, ctx);
        } else if (key == "texture") {
            FieldCodec<std::shared_ptr<Texture>>::load(s->texture, *it, ctx);
        } else {
            ctx.error("unknown key");
        }
    }
    ctx.setField("");
    return s;
}

}  // namespace engine

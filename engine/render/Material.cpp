#include "engine/render/Material.hpp"

#include <cmath>

#include "engine/base/Log.hpp"
#include "engine/reflect/FieldCodec.hpp"
#include "engine/reflect/LoadContext.hpp"
#include "engine/reflect/Resources.hpp"
#include "engine/render/Texture.hpp"

namespace engine {

namespace {
[[maybe_unused]] const bool kRegistered = [] {
    Resources::registerKind(Material::kKind,
                            [](Resources& r, const std::string& p) { return r.load<Material>(p) != nullptr; });
    return true;
}();

bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

std::shared_ptr<Texture> loadTexture(const Json& j, LoadContext& ctx) {
    if (j.is_null()) return nullptr;
    if (!j.is_string()) {
        ctx.error("expected a texture path or null");
        return nullptr;
    }
    auto t = ctx.resources() ? ctx.resources()->load<Texture>(j.get<std::string>()) : nullptr;
    if (!t) ctx.error("unknown texture \"" + j.get<std::string>() + "\"");
    return t;
}

void readSlot(Material::TextureSlot& slot, const Json& j, LoadContext& ctx) {
    if (!j.is_object()) {
        slot.texture = loadTexture(j, ctx);
        return;
    }
    const std::string outer = ctx.field();
    for (auto it = j.begin(); it != j.end(); ++it) {
        ctx.setField(outer + "." + it.key());
        if (it.key() == "texture") slot.texture = loadTexture(*it, ctx);
        else if (it.key() == "offset") FieldCodec<Vec2>::load(slot.offset, *it, ctx);
        else if (it.key() == "scale") FieldCodec<Vec2>::load(slot.scale, *it, ctx);
        else ctx.error("unknown key");
    }
    ctx.setField(outer);
}
}  // namespace

std::shared_ptr<Material> Material::fromJson(const Json& j, LoadContext& ctx) {
    auto m = std::make_shared<Material>();
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        ctx.setField(key);
        if (key == "kind") continue;
        if (key == "name") {
            FieldCodec<std::string>::load(m->name, *it, ctx);
        } else if (key == "colors" || key == "textures") {
            if (!it->is_object()) {
                ctx.error("expected an object of properties by name");
                continue;
            }
            for (auto p = it->begin(); p != it->end(); ++p) {
                ctx.setField(key + "." + p.key());
                if (key == "colors") {
                    Color c{0, 0, 0, 1};
                    FieldCodec<Color>::load(c, *p, ctx);
                    m->colors_[p.key()] = c;
                } else {
                    readSlot(m->textures_[p.key()], *p, ctx);
                }
            }
        } else {
            ctx.error("unknown key");
        }
    }
    ctx.setField("");
    return m;
}

std::shared_ptr<Material> Material::instance() const {
    auto copy = std::make_shared<Material>(*this);
    copy->resourcePath.clear();
    copy->name = name + " (Instance)";
    return copy;
}

void Material::setColor(const std::string& property, Color c) { colors_[property] = c; }

Color Material::getColor(const std::string& property) const {
    if (auto it = colors_.find(property); it != colors_.end()) return it->second;
    log().warning("Material \"{}\" has no colour property \"{}\"", name, property);
    return Color{0, 0, 0, 0};
}

Color Material::color() const {
    auto it = colors_.find(kMainColor);
    return it == colors_.end() ? Color{} : it->second;
}

void Material::setTexture(const std::string& property, std::shared_ptr<Texture> texture) {
    textures_[property].texture = std::move(texture);
}

std::shared_ptr<Texture> Material::getTexture(const std::string& property) const {
    auto it = textures_.find(property);
    return it == textures_.end() ? nullptr : it->second.texture;
}

void Material::setTextureOffset(const std::string& property, Vec2 offset) {
    if (!finite(offset)) {
        log().error("Material \"{}\": texture offset of \"{}\" must be finite", name, property);
        return;
    }
    textures_[property].offset = offset;
}

Vec2 Material::getTextureOffset(const std::string& property) const {
    auto it = textures_.find(property);
    return it == textures_.end() ? Vec2{0, 0} : it->second.offset;
}

void Material::setTextureScale(const std::string& property, Vec2 scale) {
    if (!finite(scale)) {
        log().error("Material \"{}\": texture scale of \"{}\" must be finite", name, property);
        return;
    }
    textures_[property].scale = scale;
}

Vec2 Material::getTextureScale(const std::string& property) const {
    auto it = textures_.find(property);
    return it == textures_.end() ? Vec2{1, 1} : it->second.scale;
}

}  // namespace engine

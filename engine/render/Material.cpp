/*
 * Keeps a material's colours and texture slots in two maps keyed by property name. Setters add a
 * missing entry through operator[], while getters go through find, so reading never creates a
 * property. The slot codec lets loaded data give either a whole slot or just a texture.
 */
#include "engine/render/Material.hpp"

#include <cmath>

#include "engine/base/Json.hpp"
#include "engine/base/Log.hpp"
#include "engine/reflect/FieldCodec.hpp"
#include "engine/reflect/LoadContext.hpp"
#include "engine/reflect/ReadFields.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "engine/render/Texture.hpp"

namespace engine {

ENGINE_REGISTER_RESOURCE(Material);

// A slot is written in full or as its texture's path alone.
template <>
struct FieldCodec<Material::TextureSlot> : PlainCopy<Material::TextureSlot> {
    static const TypeInfo& info() { return TypeRegistry::global().ensure<Material::TextureSlot>(); }
    // An object fills the slot field by field; any other JSON, null included, goes to the texture
    // codec. That short form leaves offset and scale untouched, so a new slot keeps (0, 0) and (1,
    // 1).
    static void load(Material::TextureSlot& slot, const Json& j, LoadContext& ctx) {
        if (j.is_object()) readFields(info(), &slot, j, ctx, {ctx.field() + ".", {}, "unknown key"});
        else FieldCodec<std::shared_ptr<Texture>>::load(slot.texture, j, ctx);
    }
    static Json save(const Material::TextureSlot& slot) { return saveFields(info(), &slot); }
};

void Material::TextureSlot::reflect(TypeBuilder<TextureSlot>& t) {
    t.field("texture", &TextureSlot::texture).field("offset", &TextureSlot::offset).field("scale", &TextureSlot::scale);
}

void Material::reflect(TypeBuilder<Material>& t) {
    t.inherit<Resource>().field("colors", &Material::colors_).field("textures", &Material::textures_);
}

namespace {
bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
}  // namespace

std::shared_ptr<Material> Material::instance() const {
    // Copying duplicates both maps but only the pointers to the textures, so a change to a Texture
    // itself still shows in the original and the copy.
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

// Unlike getColor, a missing entry is an ordinary case here and logs nothing.
Color Material::color() const {
    auto it = colors_.find(kMainColor);
    return it == colors_.end() ? Color{} : it->second;
}

void Material::setTexture(const std::string& property, std::shared_ptr<Texture> texture) {
    // A null texture still creates the slot, so hasTexture then returns true while getTexture
    // returns nullptr.
    textures_[property].texture = std::move(texture);
}

std::shared_ptr<Texture> Material::getTexture(const std::string& property) const {
    auto it = textures_.find(property);
    return it == textures_.end() ? nullptr : it->second.texture;
}

void Material::setTextureOffset(const std::string& property, Vec2 offset) {
    // Checked before the map is touched, so a refused offset neither changes a slot nor adds one.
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

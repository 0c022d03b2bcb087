#pragma once
// A material as data: colour properties and texture slots by property name ("_Color",
// "_EmissionColor", "_MainTex"). Loaded materials are shared by every renderer that names
// them; a renderer's own copy comes from MeshRenderer::materials().
#include <map>
#include <memory>
#include <string>

#include "engine/base/JsonFwd.hpp"
#include "engine/math/Types.hpp"
#include "engine/reflect/Resource.hpp"

namespace engine {

class LoadContext;
class Texture;

class Material : public Resource {
public:
    static constexpr const char* kKind = "material";
    static constexpr const char* kMainColor = "_Color";
    static constexpr const char* kMainTexture = "_MainTex";

    struct TextureSlot {
        std::shared_ptr<Texture> texture;
        Vec2 offset{0, 0};
        Vec2 scale{1, 1};
        static void reflect(TypeBuilder<TextureSlot>& t);
    };

    // {"kind": "material", "colors": {"_Color": [r, g, b, a]},
    //  "textures": {"_MainTex": "Textures/Road" or {"texture": path|null, "offset": [x, y], "scale": [x, y]}}}
    static void reflect(TypeBuilder<Material>& t);

    // A copy of every property, named "<name> (Instance)", belonging to no resource path.
    std::shared_ptr<Material> instance() const;

    // Colour properties. Setting one the material lacks adds it.
    void setColor(const std::string& property, Color c);
    // A missing property reads transparent black, with a warning.
    Color getColor(const std::string& property) const;
    bool hasColor(const std::string& property) const { return colors_.count(property) > 0; }
    // The main colour "_Color"; white when the material has none.
    Color color() const;
    void setColor(Color c) { setColor(kMainColor, c); }

    // Texture slots. Setting the texture, offset or scale of a slot the material lacks adds it.
    void setTexture(const std::string& property, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> getTexture(const std::string& property) const;
    bool hasTexture(const std::string& property) const { return textures_.count(property) > 0; }
    void setTextureOffset(const std::string& property, Vec2 offset);
    // (0, 0) for a slot the material lacks.
    Vec2 getTextureOffset(const std::string& property) const;
    void setTextureScale(const std::string& property, Vec2 scale);
    Vec2 getTextureScale(const std::string& property) const;
    std::shared_ptr<Texture> mainTexture() const { return getTexture(kMainTexture); }
    void setMainTexture(std::shared_ptr<Texture> t) { setTexture(kMainTexture, std::move(t)); }

    // A colour or texture property of that name.
    bool hasProperty(const std::string& property) const { return hasColor(property) || hasTexture(property); }

    const std::map<std::string, Color>& colors() const { return colors_; }
    const std::map<std::string, TextureSlot>& textures() const { return textures_; }

private:
    std::map<std::string, Color> colors_;
    std::map<std::string, TextureSlot> textures_;
};

}  // namespace engine

/*
 * Keeps an image's data fields, its fill fraction and its material. The fraction is limited in the
 * getter as well as the setter, because reflection binds the stored number directly.
 */
#include "engine/ui/Image.hpp"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/reflect/TypeRegistry.hpp"

namespace engine {

ENGINE_REGISTER_COMPONENT(Image);

void Image::reflect(TypeBuilder<Image>& t) {
    t.field("sprite", &Image::sprite);
    t.field("color", &Image::color);
    t.field("fillAmount", &Image::fillAmount_);
    t.field("raycastTarget", &Image::raycastTarget);
    t.field("imageType", &Image::type);
    t.field("material", &Image::material_);
}

// Data may hold any number; reading clamps so a bar never shows more than full.
float Image::fillAmount() const { return std::isnan(fillAmount_) ? 0.0f : std::clamp(fillAmount_, 0.0f, 1.0f); }

void Image::setFillAmount(float amount) {
    if (std::isnan(amount)) {
        // Logs the clamped reading, which can differ from the stored number.
        log().error("Image \"{}\": fill amount is not a number; keeping {}", object().path(), fillAmount());
        return;
    }
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

// The default is created once per image and then reused, so changes made to it last. Setting a
// null material brings it back.
std::shared_ptr<Material> Image::material() {
    if (material_) return material_;
    if (!defaultMaterial_) {
        defaultMaterial_ = std::make_shared<Material>();
        defaultMaterial_->name = "Default UI Material";
        defaultMaterial_->setColor(Color{1, 1, 1, 1});
    }
    return defaultMaterial_;
}

}  // namespace engine

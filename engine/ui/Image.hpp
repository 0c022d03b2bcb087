#pragma once
// A UI picture: a sprite tinted by a colour, optionally only partly filled (health and
// stat bars), and whether it takes pointer hits.
#include <memory>

#include "engine/core/Behaviour.hpp"
#include "engine/math/Types.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/NamedEnumCodec.hpp"
#include "engine/ui/Sprite.hpp"

namespace engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };
inline constexpr std::array<const char*, 4> kImageTypeNames{"Simple", "Sliced", "Tiled", "Filled"};
template <>
struct FieldCodec<ImageType> : NamedEnumCodec<ImageType, kImageTypeNames> {};

class Image : public Behaviour {
public:
    std::shared_ptr<Sprite> sprite;
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;
    ImageType type = ImageType::Simple;  // "imageType" in data ("type" names the component there)

    static void reflect(TypeBuilder<Image>& t);

    // The shown fraction, 0..1 (it only shows with the Filled type).
    float fillAmount() const;
    // Clamped to [0, 1]; a NaN is refused with an error line and the last value kept.
    void setFillAmount(float amount);

    // The material the image is drawn with: the one set, else its own default whose
    // main colour is white.
    std::shared_ptr<Material> material();
    void setMaterial(std::shared_ptr<Material> m) { material_ = std::move(m); }

private:
    float fillAmount_ = 1;
    std::shared_ptr<Material> material_;
    std::shared_ptr<Material> defaultMaterial_;  // made on first need, never saved or copied
};

}  // namespace engine

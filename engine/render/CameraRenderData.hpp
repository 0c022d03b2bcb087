#pragma once
// Render-pipeline settings of one camera, kept beside its Camera component: the
// anti-aliasing pass it uses and whether it draws shadows.
#include "engine/core/Behaviour.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"
#include "engine/render/NamedEnumCodec.hpp"

namespace engine {

enum class CameraAntialiasing { None, FastApproximate, SubpixelMorphological };
inline constexpr std::array<const char*, 3> kCameraAntialiasingNames{"None", "FastApproximate",
                                                                     "SubpixelMorphological"};
template <>
struct FieldCodec<CameraAntialiasing> : NamedEnumCodec<CameraAntialiasing, kCameraAntialiasingNames> {};

class CameraRenderData : public Behaviour {
public:
    CameraAntialiasing antialiasing = CameraAntialiasing::None;
    bool renderShadows = true;

    static void reflect(TypeBuilder<CameraRenderData>& t);
};

}  // namespace engine

#pragma once
// A 2D texture as data: its size, how it is sampled and the colour its picture shows. The
// textures hold no pixels: the window draws a textured surface in its material's colour
// times the texture's colour, so two liveries of one material look different.
#include <memory>
#include <string>

#include "engine/base/JsonFwd.hpp"
#include "engine/math/Types.hpp"
#include "engine/reflect/Resource.hpp"
#include "engine/render/NamedEnumCodec.hpp"

namespace engine {

class LoadContext;
class Runtime;

enum class FilterMode { Point, Bilinear, Trilinear };
inline constexpr std::array<const char*, 3> kFilterModeNames{"Point", "Bilinear", "Trilinear"};
template <>
struct FieldCodec<FilterMode> : NamedEnumCodec<FilterMode, kFilterModeNames> {};

// Shared from itself so loading can hand the new texture to the registry.
class Texture : public Resource, public std::enable_shared_from_this<Texture> {
public:
    static constexpr const char* kKind = "texture";
    static constexpr int kMaxAnisoLevel = 16;

    int width = 0;
    int height = 0;
    FilterMode filterMode = FilterMode::Bilinear;
    int anisoLevel = 1;  // 0..16; 0 and 1 both mean no anisotropic filtering
    Color color;         // the picture's colour; white leaves the material's colour as it is

    // {"kind": "texture", "size": [w, h], "filterMode": "Bilinear", "anisoLevel": 1, "color": [r, g, b, a]}
    static void reflect(TypeBuilder<Texture>& t);

    // A texture made by code; it joins the process's texture registry like loaded ones.
    static std::shared_ptr<Texture> create(Runtime& runtime, const std::string& name, int width, int height);
};

}  // namespace engine

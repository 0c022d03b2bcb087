#pragma once
// Draws a primitive shape with a list of materials. `sharedMaterials` are the loaded
// materials other renderers may use too; `materials()` hands out this renderer's own
// copies, made on first access, so changing them never reaches the shared ones.
#include <memory>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/NamedEnumCodec.hpp"

namespace engine {

enum class PrimitiveShape { None, Cube, Sphere, Capsule, Cylinder, Plane, Quad };
inline constexpr std::array<const char*, 7> kPrimitiveShapeNames{"None",     "Cube",  "Sphere", "Capsule",
                                                                 "Cylinder", "Plane", "Quad"};
template <>
struct FieldCodec<PrimitiveShape> : NamedEnumCodec<PrimitiveShape, kPrimitiveShapeNames> {};

class MeshRenderer : public Behaviour {
public:
    PrimitiveShape mesh = PrimitiveShape::Cube;
    std::vector<std::shared_ptr<Material>> sharedMaterials;
    bool castShadows = true;
    bool receiveShadows = true;

    static void reflect(TypeBuilder<MeshRenderer>& t);

    // The first shared material, or nullptr.
    std::shared_ptr<Material> sharedMaterial() const;
    void setSharedMaterial(std::shared_ptr<Material> m);

    // This renderer's own copies, one per shared slot. A slot whose shared material was
    // replaced since its copy was made gets a fresh copy; an empty slot stays empty.
    const std::vector<std::shared_ptr<Material>>& materials();
    // The first own copy, or nullptr without materials.
    std::shared_ptr<Material> material();

    // What would be drawn: the own copy where one is current, else the shared material.
    std::vector<std::shared_ptr<Material>> renderedMaterials() const;

private:
    std::vector<std::shared_ptr<Material>> instances_;
    std::vector<std::shared_ptr<Material>> instancedFrom_;  // the shared material each copy was made of
};

}  // namespace engine

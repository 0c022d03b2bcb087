#pragma once
// A box collider: `size` along the object's local axes (scaled by its world scale),
// centred at `center` in the object's local frame.
#include "engine/physics/Collider.hpp"

namespace engine {

class BoxCollider : public Collider {
public:
    Vec3 center{0, 0, 0};
    Vec3 size{1, 1, 1};

    static void reflect(TypeBuilder<BoxCollider>& t);

    Bounds bounds() const override;

    std::unique_ptr<btCollisionShape> createShape(Vec3 worldScale, std::string& error) const override;
    Vec3 shapeCenter() const override { return center; }
    bool shapeChanged() const override { return builtSize_ != size; }
    void markShapeBuilt() override { builtSize_ = size; }

private:
    Vec3 builtSize_{1, 1, 1};
};

}  // namespace engine

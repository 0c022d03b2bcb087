#pragma once
// A box collider: `size` along the object's local axes (scaled by its world scale),
// centred at `center` in the object's local frame.
#include "engine/physics/Collider.hpp"

namespace engine {

class BoxCollider : public Collider {
public:
    PhysicsSetting<Vec3, Collider> center{this, {0, 0, 0}};
    PhysicsSetting<Vec3, Collider> size{this, {1, 1, 1}};

    static void reflect(TypeBuilder<BoxCollider>& t);

    Bounds bounds() const override;

    std::unique_ptr<btCollisionShape> createShape(Vec3 worldScale, std::string& error) const override;
    Vec3 shapeCenter() const override { return center; }
    bool shapeChanged() const override { return builtSize_ != size.get(); }
    void markShapeBuilt() override { builtSize_ = size; }

private:
    Vec3 builtSize_{1, 1, 1};
};

}  // namespace engine

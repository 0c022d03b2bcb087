/*
 * Turns a box given by a local centre and size into world bounds and a Bullet shape. Both multiply
 * size by world scale and take absolute values, so a mirrored object gives the same box. Only
 * createShape refuses data that leaves no volume; bounds computes with whatever it gets.
 */
#include "engine/physics/BoxCollider.hpp"

#include <btBulletDynamicsCommon.h>
#include <fmt/format.h>

#include <cmath>

#include "engine/object/SceneObject.hpp"
#include "engine/physics/detail/BulletMath.hpp"
#include "engine/reflect/TypeRegistry.hpp"

namespace engine {

ENGINE_REGISTER_COMPONENT(BoxCollider);

void BoxCollider::reflect(TypeBuilder<BoxCollider>& t) {
    t.inherit<Collider>();
    t.field("center", &BoxCollider::center);
    t.field("size", &BoxCollider::size);
}

Bounds BoxCollider::bounds() const {
    const Vec3 box = size;
    const Transform& t = transform();
    const Vec3 half = glm::abs(box * t.lossyScale()) * 0.5f;
    const Quat rot = t.rotation();
    const Vec3 mid = t.transformPoint(center);
    // The rotated box's extent along each world axis.
    const glm::mat3 m = glm::mat3_cast(rot);
    // Half extents (1, 2, 3) turned 90 degrees about z put local x along world y, so this gives
    // (2, 1, 3).
    const Vec3 ext = glm::abs(m[0]) * half.x + glm::abs(m[1]) * half.y + glm::abs(m[2]) * half.z;
    return {mid - ext, mid + ext};
}

std::unique_ptr<btCollisionShape> BoxCollider::createShape(Vec3 worldScale, std::string& error) const {
    const Vec3 box = size;
    if (!isFinite(box) || box.x <= 0 || box.y <= 0 || box.z <= 0) {
        error = fmt::format("size ({}, {}, {}) needs every side above zero", box.x, box.y, box.z);
        return nullptr;
    }
    const Vec3 half = glm::abs(box * worldScale) * 0.5f;
    // Checked again after scaling: a size of 1 passes above, but a world scale of 0 on that axis
    // leaves a half extent of 0, and two huge factors can overflow to infinity.
    if (!isFinite(half) || half.x <= 0 || half.y <= 0 || half.z <= 0) {
        error = fmt::format("world scale ({}, {}, {}) flattens the box", worldScale.x, worldScale.y, worldScale.z);
        return nullptr;
    }
    auto shape = std::make_unique<btBoxShape>(toBt(half));
    // Bullet keeps the margin inside a box; thin boxes need a margin that fits.
    const float thinnest = std::min({half.x, half.y, half.z});
    // With a thinnest half extent of 0.02, any margin above 0.01 is cut to 0.01.
    if (shape->getMargin() > thinnest * 0.5f) shape->setMargin(thinnest * 0.5f);
    return shape;
}

}  // namespace engine

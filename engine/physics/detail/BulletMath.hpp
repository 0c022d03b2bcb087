/*
 * Converts vectors, quaternions and poses between glm and Bullet component by component, and tests
 * glm values for NaN and infinity.
 */
#pragma once
// Conversions between the engine's glm types and Bullet's. Internal to the physics layer.
#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "engine/math/Types.hpp"

namespace engine {

inline btVector3 toBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 fromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion toBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
// This constructor takes w first while btQuaternion takes it last, so passing the components in
// toBt's order would yield a different rotation.
inline Quat fromBt(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform toBt(Vec3 origin, Quat rotation) { return btTransform(toBt(rotation), toBt(origin)); }

inline bool isFinite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
inline bool isFinite(Quat q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

}  // namespace engine

#pragma once
// A camera: field of view and the ray through a screen point. The main camera is the
// first enabled one on an active object tagged "MainCamera".
#include "engine/core/Behaviour.hpp"
#include "engine/math/Ray.hpp"
#include "engine/reflect/TypeBuilderFwd.hpp"

namespace engine {

class Camera : public Behaviour {
public:
    float fieldOfView = 60;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000;
    bool orthographic = false;
    float orthographicSize = 5;

    static void reflect(TypeBuilder<Camera>& t);
    static Camera* main();

    // Screen point in pixels (origin bottom-left) to a world ray.
    Ray screenPointToRay(Vec2 screenPoint) const;
    // World point to pixels; z is the distance in front of the camera.
    Vec3 worldToScreenPoint(Vec3 world) const;
};

}  // namespace engine

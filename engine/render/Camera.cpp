/*
 * Finds the main camera and converts between screen pixels and world space. Both conversions go
 * through normalised coordinates from -1 to 1, scaled by the aspect ratio and either the
 * orthographic half-height or the tangent of half the vertical field of view. They take the screen
 * size from the camera's own runtime, whereas the main camera is searched for in the current one.
 */
#include "engine/render/Camera.hpp"

#include <cmath>

#include "engine/core/Runtime.hpp"
#include "engine/device/Screen.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/reflect/TypeRegistry.hpp"

namespace engine {

ENGINE_REGISTER_COMPONENT(Camera);

namespace {
constexpr const char* kMainCameraTag = "MainCamera";
}  // namespace

void Camera::reflect(TypeBuilder<Camera>& t) {
    t.field("fieldOfView", &Camera::fieldOfView);
    t.field("nearClip", &Camera::nearClip);
    t.field("farClip", &Camera::farClip);
    t.field("orthographic", &Camera::orthographic);
    t.field("orthographicSize", &Camera::orthographicSize);
}

Camera* Camera::main() {
    auto* rt = Runtime::current();
    if (!rt) return nullptr;
    // Many components ask every frame; the tag search runs once per frame at most.
    static Ref<Camera> cached;
    // Compared along with the frame number, because another runtime can be at the same frame
    // count.
    static const Runtime* cachedRuntime = nullptr;
    static long cachedFrame = -1;
    if (cachedRuntime == rt && cachedFrame == rt->time().frameCount) {
        Camera* c = cached.get();
        // The cached camera may have been disabled, deactivated or retagged earlier in this frame,
        // so it is checked again. A failed check, or a cached null, falls through to a new search.
        if (c && c->enabled() && c->object().activeInHierarchy() && c->object().compareTag(kMainCameraTag)) return c;
    }
    Camera* found = nullptr;
    rt->findWithTag(kMainCameraTag, [&](SceneObject& o) {
        auto* c = o.getComponent<Camera>();
        if (c && c->enabled()) found = c;
        return found != nullptr;
    });
    cached = found;
    cachedRuntime = rt;
    cachedFrame = rt->time().frameCount;
    return found;
}

namespace {
// The screen of the runtime the camera lives under (a portrait phone without one).
Vec2 screenSize(const Camera& c) {
    auto* rt = Runtime::of(c.host());
    auto* s = rt ? rt->service<Screen>() : nullptr;
    return s ? Vec2(static_cast<float>(s->width()), static_cast<float>(s->height())) : Vec2(1080, 1920);
}
}  // namespace

Ray Camera::screenPointToRay(Vec2 p) const {
    const Vec2 size = screenSize(*this);
    const float aspect = size.x / size.y;
    // Normalised device coordinates in [-1, 1].
    const float nx = (p.x / size.x) * 2 - 1;
    const float ny = (p.y / size.y) * 2 - 1;
    const Transform& t = transform();
    if (orthographic) {
        // Parallel rays share the forward direction and differ only in origin; orthographicSize is
        // half the view height, so 5 shows 10 units.
        Vec3 origin = t.position() + t.right() * (nx * orthographicSize * aspect) + t.up() * (ny * orthographicSize);
        return {origin, t.forward()};
    }
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    // Point on the plane one unit ahead: with a 60 degree field of view, the top centre pixel
    // gives (0, 0.577, 1), 30 degrees upwards.
    Vec3 local{nx * tanHalf * aspect, ny * tanHalf, 1};
    Vec3 dir = glm::normalize(t.rotation() * local);
    return {t.position() + dir * nearClip, dir};
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    const Vec2 size = screenSize(*this);
    const float aspect = size.x / size.y;
    const Transform& t = transform();
    // The inverse rotation brings the offset into camera axes, where z is depth along forward.
    Vec3 local = glm::inverse(t.rotation()) * (world - t.position());
    if (orthographic) {
        float nx = local.x / (orthographicSize * aspect), ny = local.y / orthographicSize;
        return {(nx + 1) * 0.5f * size.x, (ny + 1) * 0.5f * size.y, local.z};
    }
    // Points level with or behind the camera would divide by zero or come out mirrored, so they
    // get (-1, -1) with their depth kept.
    if (local.z <= 1e-6f) return {-1, -1, local.z};
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    float nx = local.x / (local.z * tanHalf * aspect), ny = local.y / (local.z * tanHalf);
    return {(nx + 1) * 0.5f * size.x, (ny + 1) * 0.5f * size.y, local.z};
}

}  // namespace engine

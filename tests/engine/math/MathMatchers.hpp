/*
 * Helpers that let a math test pass or fail on a whole vector, quaternion or angle at once. The
 * comparisons return a gtest AssertionResult, so they go inside EXPECT_TRUE or ASSERT_TRUE, and a
 * failure prints the values through show. Nothing is kept between calls. Tolerances are absolute
 * and compared per component, not by length.
 */
#pragma once
// Comparisons for the math tests that print readable vectors and rotations when they fail.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "engine/math/Angles.hpp"
#include "engine/math/Types.hpp"

namespace math_testing {

inline std::string show(engine::Vec3 v) {
    std::ostringstream s;
    // Nine significant digits are enough to tell two different floats apart, so near misses do not
    // print as equal.
    s.precision(9);
    s << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return s.str();
}

inline std::string show(engine::Quat q) {
    std::ostringstream s;
    s.precision(9);
    s << "quat(w " << q.w << ", x " << q.x << ", y " << q.y << ", z " << q.z << ")";
    return s.str();
}

inline ::testing::AssertionResult vecNear(engine::Vec3 actual, engine::Vec3 expected, float tol = 1e-5f) {
    engine::Vec3 d = glm::abs(actual - expected);
    // A NaN component makes its comparison false, so it falls through to the failure.
    if (d.x <= tol && d.y <= tol && d.z <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << show(actual) << " is not within " << tol << " of " << show(expected);
}

// q and -q are the same rotation, so compare after lining up their signs.
inline ::testing::AssertionResult sameRotation(engine::Quat actual, engine::Quat expected, float tol = 1e-5f) {
    // With actual (-1, 0, 0, 0) and expected (1, 0, 0, 0) the dot product is -1, so actual is
    // negated and the two match.
    engine::Quat a = glm::dot(actual, expected) < 0 ? -actual : actual;
    float worst = std::fmax(std::fmax(std::fabs(a.w - expected.w), std::fabs(a.x - expected.x)),
                            std::fmax(std::fabs(a.y - expected.y), std::fabs(a.z - expected.z)));
    if (worst <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << show(actual) << " is not the rotation " << show(expected) << " (off by "
                                         << worst << ")";
}

// Angles equal modulo a full turn.
inline ::testing::AssertionResult sameAngle(float actual, float expected, float tol = 1e-3f) {
    if (std::fabs(engine::deltaAngle(actual, expected)) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " is not the angle " << expected;
}

inline ::testing::AssertionResult sameAngles(engine::Vec3 actual, engine::Vec3 expected, float tol = 1e-3f) {
    for (int i = 0; i < 3; ++i) {
        // Written as a negated test so that a NaN difference, which fails the comparison, is
        // reported too.
        if (!(std::fabs(engine::deltaAngle(actual[i], expected[i])) <= tol))
            return ::testing::AssertionFailure() << show(actual) << " are not the angles " << show(expected);
    }
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult eachIn0To360(engine::Vec3 e) {
    for (int i = 0; i < 3; ++i) {
        // Exactly 360 is rejected, since it should have wrapped to 0; the negation also rejects
        // NaN.
        if (!(e[i] >= 0.0f && e[i] < 360.0f))
            return ::testing::AssertionFailure() << show(e) << " has a component outside [0, 360)";
    }
    return ::testing::AssertionSuccess();
}

}  // namespace math_testing

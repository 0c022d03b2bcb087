/*
 * Runs ZelkSpawnAroundObject in small scenes and checks three things: the frames in which it
 * releases copies, the templates it picks and the places where the copies end up. ring() and
 * group() build the component as JSON, scene() or load() puts it into a world, and stepping that
 * world drives the countdowns. Results are read back through copies(), copyNames() or
 * releaseFrames(). The timing tables use 0.25 s frames, which binary floats hold exactly, so a
 * release can be pinned to one frame number, while the default-rate test leaves a little room for
 * rounding.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "SpawnerScene.hpp"
#include "engine/base/Json.hpp"
#include "engine/core/Runtime.hpp"
#include "game/race/ZelkGameController.hpp"
#include "game/race/ZelkSpawnAroundObject.hpp"

using engine::Json;
using engine::Vec3;
using Quorvath::ZelkSpawnAroundObject;
using namespace spawner_test;

namespace {

// Leaves spawnAroundTag out, so the component keeps its default "Player" and centres on the
// scene's player object.
Json ring(const Json& groups, bool spawning = true) {
    return Json{{"type", "ZelkSpawnAroundObject"}, {"isSpawning", spawning}, {"spawnGroups", groups}};
}

// The two distances become the inner and outer radius of the ring. Equal values fix the radius,
// and 0, 0 puts the copy exactly on the centre, which position checks rely on.
Json group(const Json& templates, float rate, float minDistance = 10, float maxDistance = 20) {
    return Json{{"spawnObjects", templates}, {"spawnRate", rate}, {"spawnObjectDistance", {minDistance, maxDistance}}};
}

// Ignores height, because snapping onto the ground changes a copy's y but not its place on the
// ring.
float flatDistance(Vec3 a, Vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

struct ZelkSpawnAroundObjectTest : SpawnerTest {
    // Dereferences the component without a check, so call it only after a scene with a "Spawner"
    // object has been loaded.
    ZelkSpawnAroundObject& spawner() { return *w.get("Spawner").getComponent<ZelkSpawnAroundObject>(); }
};

}  // namespace

TEST_F(ZelkSpawnAroundObjectTest, DefaultsMatchTheEditorsStartingValues) {
    // The one empty group makes every group field fall back to its default; with no group at all
    // there would be nothing to read them from.
    load(Json{{"type", "ZelkSpawnAroundObject"}, {"spawnGroups", Json::array({Json::object()})}});
    EXPECT_EQ(spawner().spawnAroundTag, "Player");
    EXPECT_FALSE(spawner().isSpawning);
    ASSERT_EQ(spawner().spawnGroups.size(), 1u);
    const auto& g = spawner().spawnGroups[0];
    EXPECT_EQ(g.spawnRate, 5);
    EXPECT_EQ(g.spawnRateCount, 0);
    EXPECT_EQ(g.spawnIndex, 0);
    EXPECT_EQ(g.spawnObjectDistance, engine::Vec2(10, 20));
}

TEST(ZelkSpawnAroundObjectCases, ReleasesOnTheFirstFrameAndThenEverySpawnRateOfGameTime) {
    struct Case {
        float frameTime;
        float rate;
        std::vector<int> expected;  // frames with a release
    };
    // The frame that takes the countdown to zero releases nothing; the next one does.
    const Case cases[] = {
        {0.25f, 1.0f, {1, 6, 11, 16}},
        {0.25f, 0.5f, {1, 4, 7, 10, 13, 16}},
        {0.25f, kEveryOtherFrame, {1, 3, 5, 7, 9, 11, 13, 15}},
    };
    for (const Case& c : cases) {
        // Each row gets its own world, so countdowns, template turns and copies start afresh.
        ExactFrames run(c.frameTime);
        run.w.loadJson(scene(ring(Json::array({group(Json::array({templateRef("A")}), c.rate)}))).dump());
        EXPECT_EQ(run.releaseFrames(16), c.expected) << "rate " << c.rate;
    }
}

// Five seconds are 300 frames here. Frame 1 releases, frames 2 to 301 count down and frame 302
// releases. A sum of 1/60 s steps is not exact, so the check looks at frame 300, still one copy,
// and at frame 303, where the second must be out.
TEST_F(ZelkSpawnAroundObjectTest, WithTheDefaultRateTheSecondReleaseComesFiveSecondsPlusAFrameOrTwoLater) {
    load(ring(Json::array({group(Json::array({templateRef("A")}), 5)})));
    w.step(1);
    EXPECT_EQ(copies(w.rt()).size(), 1u) << "the first frame releases";
    w.step(299);  // 5 s after the first release, less one frame
    EXPECT_EQ(copies(w.rt()).size(), 1u);
    w.step(3);
    EXPECT_EQ(copies(w.rt()).size(), 2u);
}

TEST_F(ZelkSpawnAroundObjectTest, CountdownsRunOnGameTimeSoAPausedGameReleasesNothing) {
    load(ring(Json::array({group(Json::array({templateRef("A")}), 1)})));
    w.step(1);
    // At time scale 0 the ten seconds add no game time, so the 1 s countdown stays where the first
    // release left it.
    w.rt().setTimeScale(0);
    w.run(10);
    EXPECT_EQ(copies(w.rt()).size(), 1u);
    w.rt().setTimeScale(0.5f);
    w.run(1.5);
    EXPECT_EQ(copies(w.rt()).size(), 1u) << "0.75 s of game time";
    // Another 0.6 s at half speed brings the total to 1.05 s of game time, just past the 1 s rate
    // with a few frames to spare for the release itself.
    w.run(0.6);
    EXPECT_EQ(copies(w.rt()).size(), 2u);
}

// The bad rate sits in the second group, so the test also shows that it neither holds up the first
// group nor warns again on each of the 16 frames.
TEST(ZelkSpawnAroundObjectCases, ARateOfZeroOrBelowReleasesNothingAndWarnsOnce) {
    for (float rate : {0.0f, -0.5f}) {
        SCOPED_TRACE(testing::Message() << "rate " << rate);
        ExactFrames run(0.25f);
        run.w.loadJson(scene(ring(Json::array({group(Json::array({templateRef("A")}), 1),
                                               group(Json::array({templateRef("B")}), rate)})))
                           .dump());
        EXPECT_EQ(run.releaseFrames(16), (std::vector<int>{1, 6, 11, 16})) << "the good group keeps its pace";
        EXPECT_EQ(copyNames(run.w.rt()), (std::vector<std::string>{"A(Clone)", "A(Clone)", "A(Clone)", "A(Clone)"}));
        EXPECT_EQ(run.w.log().count(engine::LogLevel::Warning), 1);
        EXPECT_TRUE(run.w.log().contains("Spawner \"Spawner\": group 1 has spawn rate"));
    }
}

TEST(ZelkSpawnAroundObjectCases, TemplatesComeInArrayOrderCyclically) {
    struct Case {
        Json templates;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {Json::array({templateRef("A"), templateRef("B"), templateRef("C")}),
         {"A(Clone)", "B(Clone)", "C(Clone)", "A(Clone)", "B(Clone)"}},
        {Json::array({templateRef("B")}), {"B(Clone)", "B(Clone)", "B(Clone)", "B(Clone)", "B(Clone)"}},
        // A missing template costs its turn and the cycle goes on.
        {Json::array({templateRef("A"), nullptr, templateRef("C")}), {"A(Clone)", "C(Clone)", "A(Clone)"}},
    };
    for (const Case& c : cases) {
        ExactFrames run(0.25f);
        run.w.loadJson(scene(ring(Json::array({group(c.templates, kEveryOtherFrame)}))).dump());
        // Time for five turns. In the row with the missing template the turns are A, nothing, C,
        // A, nothing, which is why only three copies are expected.
        run.w.step(framesFor(5));
        EXPECT_EQ(copyNames(run.w.rt()), c.expected) << c.templates.dump();
    }
}

// B is listed before A, so the expected order can only come from the position of the groups and
// not from the template names.
TEST_F(ZelkSpawnAroundObjectTest, TwoGroupsDueInTheSameFrameBothReleaseInArrayOrder) {
    load(ring(Json::array({group(Json::array({templateRef("B")}), 5), group(Json::array({templateRef("A")}), 5),
                           group(Json::array(), 5)})));
    w.step(1);
    EXPECT_EQ(copyNames(w.rt()), (std::vector<std::string>{"B(Clone)", "A(Clone)"}));
    EXPECT_EQ(spawner().spawnGroups[2].spawnRateCount, 0) << "a group without templates does not count down";
}

TEST_F(ZelkSpawnAroundObjectTest, CopiesLandOnTheRingAroundThePlayerFacingItOnTheGround) {
    SceneOptions options;
    // The player stands 2 units up while copies are expected at y 0, so a copy that merely took
    // over the centre's height would fail.
    options.playerPosition = {3, 2, 4};
    load(ring(Json::array({group(Json::array({templateRef("A")}), kEveryOtherFrame, 10, 20)})), options);
    // Forty releases sample many random distances and directions, so a wrong range is likely to
    // show.
    w.step(framesFor(40));
    const auto spawned = copies(w.rt());
    ASSERT_EQ(spawned.size(), 40u);
    const Vec3 centre{3, 2, 4};
    for (auto* copy : spawned) {
        const Vec3 p = copy->transform().position();
        const float d = flatDistance(p, centre);
        EXPECT_GE(d, 10 - 1e-3f);
        EXPECT_LE(d, 20 + 1e-3f);
        EXPECT_NEAR(p.y, 0, 1e-4f) << "snapped onto the ground's top";
        // The direction is flattened to the ground plane. A copy that tilted toward the raised
        // centre would have a dot product below 1.
        const Vec3 toCentre = glm::normalize(Vec3(centre.x - p.x, 0, centre.z - p.z));
        EXPECT_NEAR(glm::dot(copy->transform().forward(), toCentre), 1, 1e-4f) << "faces back toward the centre";
    }
}

// With no offset there is no direction back to the centre, so the yaw has to come from the drawn
// angle. Adding 180 to a whole number of degrees keeps it whole, and comparing with the nearest
// integer works for any wrapped value.
TEST_F(ZelkSpawnAroundObjectTest, ZeroDistancePlacesTheCopyAtTheCentreTurnedToAWholeDegreeYaw) {
    SceneOptions options;
    options.playerPosition = {3, 0, 4};
    load(ring(Json::array({group(Json::array({templateRef("C")}), kEveryOtherFrame, 0, 0)})), options);
    w.step(framesFor(20));
    for (auto* copy : copies(w.rt())) {
        EXPECT_NEAR(glm::distance(copy->transform().position(), Vec3(3, 0, 4)), 0, 1e-4f);
        const Vec3 e = copy->transform().eulerAngles();
        EXPECT_NEAR(e.x, 0, 1e-3f);
        EXPECT_NEAR(e.z, 0, 1e-3f);
        EXPECT_NEAR(e.y, std::round(e.y), 2e-3f) << "a whole number of degrees plus 180";
    }
}

TEST(ZelkSpawnAroundObjectCases, WithoutGroundBelowTheCopyKeepsItsHeight) {
    struct Case {
        Vec3 centre;
        float expectedY;
    };
    // The ray starts 5 units above the copy and reaches 100 units down. From y 90 the ground is 95
    // away and is hit; from y 200 it is 205 away, so the copy stays where it was placed.
    const Case cases[] = {
        {{3, 2, 4}, 0},      // ground within reach
        {{1000, 7, 0}, 7},   // beyond the ground's edge
        {{0, 200, 0}, 200},  // ground further down than the ray reaches
        {{0, 90, 0}, 0},     // 95 units below the ray's start: still within 100
    };
    for (const Case& c : cases) {
        ExactFrames run(0.25f);
        SceneOptions options;
        options.playerPosition = c.centre;
        run.w.loadJson(
            scene(ring(Json::array({group(Json::array({templateRef("A")}), kEveryOtherFrame, 0, 0)})), options).dump());
        run.w.step(1);
        ASSERT_EQ(copies(run.w.rt()).size(), 1u);
        EXPECT_NEAR(copies(run.w.rt())[0]->transform().position().y, c.expectedY, 1e-4f)
            << c.centre.x << "," << c.centre.y;
    }
}

TEST_F(ZelkSpawnAroundObjectTest, WithoutAPlayerCopiesRingTheTemplatesOwnPosition) {
    SceneOptions options;
    options.player = false;
    load(ring(Json::array({group(Json::array({templateRef("C")}), kEveryOtherFrame, 10, 20)})), options);
    w.step(framesFor(10));
    ASSERT_EQ(copies(w.rt()).size(), 10u);
    for (auto* copy : copies(w.rt())) {
        // The centre is now template C's own position. Its height of 3 plays no part in the flat
        // distance.
        const float d = flatDistance(copy->transform().position(), Vec3(50, 3, -50));
        EXPECT_GE(d, 10 - 1e-3f);
        EXPECT_LE(d, 20 + 1e-3f);
    }
    EXPECT_FALSE(spawner().spawnAroundObject);
}

TEST_F(ZelkSpawnAroundObjectTest, WithoutARunControllerCopiesAreReleasedButNotSnapped) {
    SceneOptions options;
    options.controller = false;
    options.playerPosition = {0, 4, 0};
    load(ring(Json::array({group(Json::array({templateRef("A")}), kEveryOtherFrame, 0, 0)})), options);
    w.step(1);
    ASSERT_EQ(copies(w.rt()).size(), 1u);
    // The same spot has ground at y 0 when a controller is present, so staying at 4 shows that
    // snapping depends on the controller.
    EXPECT_NEAR(copies(w.rt())[0]->transform().position().y, 4, 1e-4f);
    EXPECT_FALSE(ZelkSpawnAroundObject::gameController);
}

// The centre lookup runs whether or not spawning is on, but the countdown does not move while it
// is off. That is why the first frame after switching on releases.
TEST_F(ZelkSpawnAroundObjectTest, FindsTheCentreEvenWhileOffAndReleasesNothingUntilSwitchedOn) {
    load(ring(Json::array({group(Json::array({templateRef("A")}), 5)}), false));
    w.step(10);
    EXPECT_TRUE(copies(w.rt()).empty());
    EXPECT_EQ(spawner().spawnAroundObject.get(), &w.get("Car"));
    spawner().isSpawning = true;
    w.step(1);
    EXPECT_EQ(copies(w.rt()).size(), 1u) << "the countdown waited at 0";
}

TEST_F(ZelkSpawnAroundObjectTest, LooksTheCentreUpAgainOnceItIsDestroyed) {
    load(ring(Json::array({group(Json::array({templateRef("A")}), kEveryOtherFrame, 0, 0)})));
    w.step(1);
    w.rt().destroy(w.get("Car"));
    // The destroyed car goes at the end of this frame, in which no release is due. The new player
    // must exist before the third frame, the next one to release.
    w.step(1);
    engine::SceneObject& driver = w.rt().createObject("Driver");
    driver.setTag("Player");
    driver.transform().setPosition({-20, 0, 30});
    w.step(1);
    EXPECT_EQ(spawner().spawnAroundObject.get(), &driver);
    EXPECT_NEAR(glm::distance(copies(w.rt()).back()->transform().position(), Vec3(-20, 0, 30)), 0, 1e-4f);
}

// The car is in the scene and could be found by its tag, yet the centre falls back to the
// template's position, as it does without a player.
TEST_F(ZelkSpawnAroundObjectTest, AnEmptyTagLooksNothingUp) {
    load(Json{{"type", "ZelkSpawnAroundObject"},
              {"spawnAroundTag", ""},
              {"isSpawning", true},
              {"spawnGroups", Json::array({group(Json::array({templateRef("C")}), kEveryOtherFrame, 0, 0)})}});
    w.step(1);
    EXPECT_FALSE(spawner().spawnAroundObject);
    EXPECT_NEAR(flatDistance(copies(w.rt())[0]->transform().position(), Vec3(50, 0, -50)), 0, 1e-4f);
}

TEST_F(ZelkSpawnAroundObjectTest, FindsTheScenesRunControllerOnceAndSharesIt) {
    // An empty group list is enough, since finding the controller does not depend on having
    // anything to release.
    load(ring(Json::array()));
    w.step(1);
    EXPECT_EQ(ZelkSpawnAroundObject::gameController.get(),
              w.get("Controller").getComponent<Quorvath::ZelkGameController>());
}

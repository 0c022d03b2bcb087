/*
 * Checks ZelkSpawnOnPoints, which releases template copies at a list of spawn points, choosing the
 * point nearest to the tagged object or a random one when that object is absent. Scenes are
 * assembled from JSON: withPoints() adds the point objects, onPoints() refers to them by path, and
 * group() sets rate, distances and whether the first release waits. Stepping the world then moves
 * the countdowns, and the tests compare release frames, names and positions of the copies. The
 * number of points must agree between withPoints() and onPoints(), because the paths are generated
 * from the index.
 */
#include <gtest/gtest.h>

#include <set>

#include "SpawnerScene.hpp"
#include "engine/base/Json.hpp"
#include "engine/core/Runtime.hpp"
#include "game/race/ZelkSpawnOnPoints.hpp"

using engine::Json;
using engine::Vec3;
using Quorvath::ZelkSpawnOnPoints;
using namespace spawner_test;

namespace {

Json point(const std::string& name, Vec3 p) { return Json{{"name", name}, {"position", {p.x, p.y, p.z}}}; }

// Spawn points "Points/P0", "Points/P1", ... at the given positions.
Json pointsObject(const std::vector<Vec3>& positions) {
    // Children are named by index, so the position in this vector is also the index that
    // FindNearestSpawnPoint returns.
    Json children = Json::array();
    for (size_t i = 0; i < positions.size(); ++i) children.push_back(point("P" + std::to_string(i), positions[i]));
    return Json{{"name", "Points"}, {"children", children}};
}

// Produces "Points/P0" up to "Points/P(n-1)", matching the names that pointsObject() gives. Pass
// the same count to both.
Json pointPaths(size_t n) {
    Json paths = Json::array();
    for (size_t i = 0; i < n; ++i) paths.push_back("Points/P" + std::to_string(i));
    return paths;
}

// The default distance range of 0 to 1 equals the component's own default. Tests that compare
// exact positions pass equal minimum and maximum values.
Json group(const Json& templates, float rate, bool startAtOnce, float minDistance = 0, float maxDistance = 1) {
    return Json{{"spawnObjects", templates},
                {"spawnRate", rate},
                {"startSpawnFlag", startAtOnce},
                {"spawnObjectDistance", {minDistance, maxDistance}}};
}

Json onPoints(const Json& groups, size_t pointCount, bool spawning = true) {
    return Json{{"type", "ZelkSpawnOnPoints"},
                {"isSpawning", spawning},
                {"spawnPoints", pointPaths(pointCount)},
                {"spawnGroups", groups}};
}

// The player defaults to the origin, so in tests that don't move it the nearest point is simply
// the one closest to (0, 0, 0).
SceneOptions withPoints(const std::vector<Vec3>& positions, Vec3 player = {0, 0, 0}) {
    SceneOptions options;
    options.playerPosition = player;
    options.extraObjects = Json::array({pointsObject(positions)});
    return options;
}

struct ZelkSpawnOnPointsTest : SpawnerTest {
    ZelkSpawnOnPoints& spawner() { return *w.get("Spawner").getComponent<ZelkSpawnOnPoints>(); }
};

}  // namespace

TEST_F(ZelkSpawnOnPointsTest, DefaultsMatchTheEditorsStartingValues) {
    load(Json{{"type", "ZelkSpawnOnPoints"}, {"spawnGroups", Json::array({Json::object()})}});
    EXPECT_EQ(spawner().spawnNearTag, "Player");
    EXPECT_FALSE(spawner().isSpawning);
    EXPECT_TRUE(spawner().spawnPoints.empty());
    // at() throws when the group is missing, which fails the test instead of reading past the end.
    const auto& g = spawner().spawnGroups.at(0);
    EXPECT_EQ(g.spawnRate, 5);
    EXPECT_FALSE(g.startSpawnFlag);
    EXPECT_EQ(g.spawnObjectDistance, engine::Vec2(0, 1));
}

// A group that starts at once begins with its countdown at 0 and releases in frame 1. It then
// counts down in frames 2 to 5 and releases in frame 6. A waiting group has the same five-frame
// period, only with its first release four frames later.
TEST(ZelkSpawnOnPointsCases, StartSpawnFlagDecidesWhetherTheFirstReleaseWaitsSpawnRate) {
    struct Case {
        bool startAtOnce;
        std::vector<int> expected;
    };
    // 0.25 s frames, a 1 s rate: the countdown set at start reaches 0 in frame 4 and frame 5 releases.
    const Case cases[] = {
        {false, {5, 10, 15}},
        {true, {1, 6, 11}},
    };
    for (const Case& c : cases) {
        ExactFrames run(0.25f);
        run.w.loadJson(scene(onPoints(Json::array({group(Json::array({templateRef("A")}), 1, c.startAtOnce)}), 1),
                             withPoints({{5, 0, 5}}))
                           .dump());
        EXPECT_EQ(run.releaseFrames(15), c.expected) << "startSpawnFlag " << c.startAtOnce;
    }
}

// The countdown needs 300 frames of 1/60 s, and the frame that ends it releases nothing, so the
// copy is due in frame 301. The second extra frame allows for rounding in the sum.
TEST_F(ZelkSpawnOnPointsTest, WithTheDefaultRateAWaitingGroupReleasesAboutFiveSecondsIn) {
    load(onPoints(Json::array({group(Json::array({templateRef("A")}), 5, false)}), 1), withPoints({{5, 0, 5}}));
    w.step(300);
    EXPECT_TRUE(copies(w.rt()).empty());
    w.step(2);
    EXPECT_EQ(copies(w.rt()).size(), 1u);
}

TEST(ZelkSpawnOnPointsCases, TemplatesComeInArrayOrderCyclically) {
    ExactFrames run(0.25f);
    run.w.loadJson(
        scene(onPoints(Json::array({group(Json::array({templateRef("A"), templateRef("B"), templateRef("C")}),
                                          kEveryOtherFrame, true)}),
                       1),
              withPoints({{5, 0, 5}}))
            .dump());
    // Four turns for three templates, so the last copy shows the wrap back to A.
    run.w.step(framesFor(4));
    EXPECT_EQ(copyNames(run.w.rt()), (std::vector<std::string>{"A(Clone)", "B(Clone)", "C(Clone)", "A(Clone)"}));
}

TEST(ZelkSpawnOnPointsCases, FindNearestSpawnPointPrefersTheLowerIndexAmongEqualDistances) {
    struct Case {
        std::vector<Vec3> points;
        int expected;
    };
    // Only a strictly smaller distance may replace the current best, or the ties in the first two
    // rows would go to a later index. In the fourth row the first point is 3 away by height alone;
    // a flat distance would call it 0 and wrongly pick it over the point 2 away.
    const Case cases[] = {
        {{{5, 0, 0}, {-5, 0, 0}, {0, 0, 5}}, 0},    // three at the same distance
        {{{9, 0, 0}, {0, 0, 4}, {0, 4, 0}}, 1},     // two tie behind a farther first one
        {{{9, 0, 0}, {0, 0, 4}, {0, 0, 3.9f}}, 2},  // a strictly nearer one later
        {{{0, 3, 0}, {0, 0, 2}}, 1},                // distance is three-dimensional
        {{{7, 0, 7}}, 0},
    };
    for (const Case& c : cases) {
        testing_support::TestWorld world;
        // This world is not built by the fixture, so the templates have to be registered before
        // the scene loads.
        addTemplates(world.rt().resources());
        world.loadJson(scene(onPoints(Json::array(), c.points.size(), false), withPoints(c.points)).dump());
        // One frame lets the component start and find the player, from which the distances are
        // measured.
        world.step(1);
        auto& s = *world.get("Spawner").getComponent<ZelkSpawnOnPoints>();
        EXPECT_EQ(s.FindNearestSpawnPoint(), c.expected) << c.points.size() << " points";
    }
}

// From (12, 0, 14) the points are about 31, 4.5 and 44 units away, so the middle entry wins and
// neither the first nor the last index can pass by luck. Copies sit 3 units from that point and
// face it, not the player.
TEST_F(ZelkSpawnOnPointsTest, CopiesAppearAtTheNearestPointFacingBackTowardIt) {
    load(onPoints(Json::array({group(Json::array({templateRef("A")}), kEveryOtherFrame, true, 3, 3)}), 3),
         withPoints({{40, 0, 0}, {10, 0, 10}, {-30, 0, 0}}, {12, 0, 14}));
    w.step(framesFor(10));
    ASSERT_EQ(copies(w.rt()).size(), 10u);
    for (auto* copy : copies(w.rt())) {
        const Vec3 p = copy->transform().position();
        EXPECT_NEAR(glm::distance(p, Vec3(10, 0, 10)), 3, 1e-3f);
        EXPECT_NEAR(glm::dot(copy->transform().forward(), glm::normalize(Vec3(10, 0, 10) - p)), 1, 1e-4f);
    }
}

TEST_F(ZelkSpawnOnPointsTest, WithoutThePlayerCopiesGoToRandomSpawnPoints) {
    SceneOptions options = withPoints({{40, 0, 0}, {-40, 0, 0}, {0, 0, 40}});
    options.player = false;
    load(onPoints(Json::array({group(Json::array({templateRef("A")}), kEveryOtherFrame, true, 0, 0)}), 3), options);
    // With three equally likely points, the chance that 60 draws miss one of them is below one in
    // a billion.
    w.step(framesFor(60));
    std::set<int> used;
    for (auto* copy : copies(w.rt())) {
        const Vec3 p = copy->transform().position();
        const std::vector<Vec3> points = {{40, 0, 0}, {-40, 0, 0}, {0, 0, 40}};
        // Stays -1 when the copy is on none of the points, which the check below reports.
        int at = -1;
        for (int i = 0; i < 3; ++i)
            if (glm::distance(p, points[static_cast<size_t>(i)]) < 1e-3f) at = i;
        EXPECT_NE(at, -1) << "on a spawn point";
        used.insert(at);
    }
    EXPECT_EQ(used.size(), 3u) << "every point drawn in 60 tries";
}

TEST_F(ZelkSpawnOnPointsTest, NoSpawnPointsReleasesNothing) {
    load(onPoints(Json::array({group(Json::array({templateRef("A")}), kEveryOtherFrame, true)}), 0));
    w.step(10);
    EXPECT_TRUE(copies(w.rt()).empty());
    EXPECT_EQ(spawner().spawnNearObject.get(), &w.get("Car")) << "the lookup still runs";
}

TEST_F(ZelkSpawnOnPointsTest, AMissingSpawnPointLeavesTheCopyAtTheTemplatesPosition) {
    SceneOptions options = withPoints({{40, 0, 0}});
    options.player = false;
    Json spawner = onPoints(Json::array({group(Json::array({templateRef("C")}), kEveryOtherFrame, true, 0, 0)}), 1);
    // Both entries name the same object, so whichever one the random draw picks is gone after the
    // destroy.
    spawner["spawnPoints"] = Json::array({"Points/P0", "Points/P0"});
    load(spawner, options);
    w.rt().destroy(w.get("Points/P0"));
    w.step(1);  // the destroy lands at the end of this frame
    // The release in frame 1 still found the point alive, so that copy is left out of the
    // comparison below.
    const size_t before = copies(w.rt()).size();
    // Releases fall in frames 3, 5, 7, 9 and 11, which gives five more copies. Each one is snapped
    // from the template's height down to y 0.
    w.step(2 * 5);  // the next release is two frames on
    const auto spawned = copies(w.rt());
    ASSERT_EQ(spawned.size(), before + 5);
    for (size_t i = before; i < spawned.size(); ++i)
        EXPECT_NEAR(glm::distance(spawned[i]->transform().position(), Vec3(50, 0, -50)), 0, 1e-3f);
}

TEST_F(ZelkSpawnOnPointsTest, CopiesAreSnappedOntoTheGroundBelowTheirPoint) {
    // From x 900 the point at x 1000 is nearest, and it lies beyond the ground's edge. Moving the
    // car to the origin makes (5, 3, 5) the nearest, where there is ground below.
    load(onPoints(Json::array({group(Json::array({templateRef("A")}), kEveryOtherFrame, true, 0, 0)}), 2),
         withPoints({{5, 3, 5}, {1000, 3, 0}}, {900, 0, 0}));
    w.step(1);
    ASSERT_EQ(copies(w.rt()).size(), 1u);
    EXPECT_NEAR(copies(w.rt())[0]->transform().position().y, 3, 1e-4f) << "no ground out there";
    w.get("Car").transform().setPosition({0, 0, 0});
    // The release after frame 1 comes in frame 3, so the car's move takes effect for the second
    // copy.
    w.step(2);
    EXPECT_NEAR(copies(w.rt())[1]->transform().position().y, 0, 1e-4f);
}

TEST(ZelkSpawnOnPointsCases, ARateOfZeroOrBelowReleasesNothingAndWarnsOnce) {
    for (float rate : {0.0f, -1.0f}) {
        // Both starts matter: a waiting group begins its countdown from the rate itself, and a
        // value of 0 or less must not make it due at once.
        for (bool startAtOnce : {true, false}) {
            SCOPED_TRACE(testing::Message() << "rate " << rate << (startAtOnce ? ", at once" : ", after the rate"));
            ExactFrames run(0.25f);
            run.w.loadJson(scene(onPoints(Json::array({group(Json::array({templateRef("A")}), rate, startAtOnce),
                                                       group(Json::array({templateRef("B")}), 1, true)}),
                                          1),
                                 withPoints({{5, 0, 5}}))
                               .dump());
            run.w.step(16);
            for (const std::string& name : copyNames(run.w.rt())) EXPECT_EQ(name, "B(Clone)");
            // Group B has a 1 s rate and starts at once, so it releases in frames 1, 6, 11 and 16.
            EXPECT_EQ(copies(run.w.rt()).size(), 4u) << "the other group keeps its pace";
            EXPECT_EQ(run.w.log().count(engine::LogLevel::Warning), 1);
            EXPECT_TRUE(run.w.log().contains("group 0 has spawn rate"));
        }
    }
}

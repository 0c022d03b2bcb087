// Object pool: copies made at set-up, handed out oldest first and taken back, empty and unknown
// pools, duplicate names, double returns, and the static reading missing after its object.
#include <gtest/gtest.h>

#include "StreetScene.hpp"
#include "engine/base/Json.hpp"
#include "game/street/ObjectPooler.hpp"

namespace street_scene {
namespace {

using Quorvath::ObjectPooler;

// Pools are declared in JSON, built while the scene loads and then used through the static
// Instance. Each declaration names a template under PoolTest, so the set-up registers those before
// loadPools runs. The tests take copies out, compare their addresses and hand them back under a
// pool name, which alone decides the queue they join. Instance is read only after loadPools, since
// the scene brings the pooler.
Json pool(const std::string& name, const std::string& prefab, int size) {
    return Json{{"name", name}, {"prefab", {{"template", "PoolTest/" + prefab}}}, {"size", size}};
}

class ObjectPoolerTest : public StreetTest {
protected:
    void SetUp() override {
        StreetTest::SetUp();
        // The position is not zero so that a test can tell whether a copy keeps its template's
        // place.
        addTemplate("PoolTest/Cone", Json{{"name", "Cone"}, {"position", {1, 2, 3}}});
        addTemplate("PoolTest/Barrel", Json{{"name", "Barrel"}});
    }
    void loadPools(Json pools) {
        // No step follows, so the pooler and its copies must be ready as soon as the load returns.
        w.rt().loadSceneFromJson(
            "Test",
            Json::parse(scene({object("Pooler", Json::array({component("ObjectPooler", {{"pools", pools}})}))})));
    }
    // Dereferences Instance unchecked, so a pooler must be alive when this is called.
    ObjectPooler& pooler() { return *ObjectPooler::Instance.get(); }
};

TEST_F(ObjectPoolerTest, APoolHandsOutItsCopiesThenNothingUntilOneComesBack) {
    loadPools(Json::array({pool("cones", "Cone", 3)}));
    ASSERT_TRUE(ObjectPooler::Instance);
    std::vector<engine::SceneObject*> out;
    for (int i = 0; i < 3; ++i) {
        engine::SceneObject* o = pooler().GetPooledObject("cones");
        ASSERT_NE(o, nullptr);
        EXPECT_TRUE(o->activeSelf());
        EXPECT_EQ(o->name(), "Cone(Clone)");
        EXPECT_NEAR(o->transform().position().y, 2, 1e-5) << "at the template's own position";
        out.push_back(o);
    }
    EXPECT_EQ(pooler().GetPooledObject("cones"), nullptr);
    // Returned in the order 2, 0 and expected back in the same order; a stack would give out[0]
    // first.
    pooler().ReturnPooledObject("cones", *out[2]);
    pooler().ReturnPooledObject("cones", *out[0]);
    EXPECT_FALSE(out[2]->activeSelf());
    EXPECT_EQ(pooler().GetPooledObject("cones"), out[2]) << "first in, first out";
    EXPECT_EQ(pooler().GetPooledObject("cones"), out[0]);
    EXPECT_EQ(pooler().GetPooledObject("cones"), nullptr);
}

TEST_F(ObjectPoolerTest, UnknownAndEmptyPoolsHandOutNothingAndIgnoreReturns) {
    // A negative size behaves like 0: no copies and no error.
    loadPools(Json::array({pool("none", "Cone", 0), pool("negative", "Cone", -2)}));
    EXPECT_EQ(pooler().GetPooledObject("none"), nullptr);
    EXPECT_EQ(pooler().GetPooledObject("negative"), nullptr);
    EXPECT_EQ(pooler().GetPooledObject("missing"), nullptr);
    engine::SceneObject& stray = w.rt().createObject("Stray");
    pooler().ReturnPooledObject("missing", stray);
    EXPECT_TRUE(stray.activeSelf()) << "left where it is";
    EXPECT_EQ(errors(), 0);
}

TEST_F(ObjectPoolerTest, AnObjectReturnedToAnotherPoolIsHandedOutByThatPool) {
    // The barrel pool starts empty, so the cone is the only object it could hand out.
    loadPools(Json::array({pool("cones", "Cone", 1), pool("barrels", "Barrel", 0)}));
    engine::SceneObject* cone = pooler().GetPooledObject("cones");
    pooler().ReturnPooledObject("barrels", *cone);
    EXPECT_EQ(pooler().GetPooledObject("barrels"), cone);
}

TEST_F(ObjectPoolerTest, AReturnTwiceQueuesTheObjectOnce) {
    loadPools(Json::array({pool("cones", "Cone", 1)}));
    engine::SceneObject* cone = pooler().GetPooledObject("cones");
    pooler().ReturnPooledObject("cones", *cone);
    pooler().ReturnPooledObject("cones", *cone);
    EXPECT_EQ(pooler().GetPooledObject("cones"), cone);
    // A second queue entry would give one object to two users at once.
    EXPECT_EQ(pooler().GetPooledObject("cones"), nullptr) << "never handed out twice";
}

TEST_F(ObjectPoolerTest, ADuplicateNameIsRefusedAndThePoolsAfterItStillBuild) {
    // The duplicate differs in template and size, so each wrong outcome shows: replacing the first
    // pool would give a barrel, and merging the two would let a second request succeed.
    loadPools(Json::array({pool("cones", "Cone", 1), pool("cones", "Barrel", 2), pool("barrels", "Barrel", 1)}));
    // One error for the refused entry, while building goes on to the third.
    EXPECT_EQ(errors(), 1);
    engine::SceneObject* cone = pooler().GetPooledObject("cones");
    ASSERT_NE(cone, nullptr);
    EXPECT_EQ(cone->name(), "Cone(Clone)") << "the first pool of the name is kept";
    EXPECT_EQ(pooler().GetPooledObject("cones"), nullptr);
    EXPECT_NE(pooler().GetPooledObject("barrels"), nullptr);
}

TEST_F(ObjectPoolerTest, TheStaticReadsMissingOnceThePoolerIsGone) {
    loadPools(Json::array({pool("cones", "Cone", 1)}));
    ASSERT_TRUE(ObjectPooler::Instance);
    w.rt().destroy(w.get("Pooler"));
    // The destruction has taken effect after this step. The static outlives the object, so it must
    // then read as missing instead of pointing at it.
    w.step();
    EXPECT_FALSE(ObjectPooler::Instance);
}

}  // namespace
}  // namespace street_scene

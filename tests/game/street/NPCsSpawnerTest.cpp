// NPC spawner: templates grouped by the first word of their names, the person chance edges,
// spawn points used in turn, groups never spawned, and no spawn points.
#include <gtest/gtest.h>

#include <map>

#include "StreetScene.hpp"
#include "engine/base/Json.hpp"
#include "game/street/NPCsSpawner.hpp"

namespace street_scene {
namespace {

using Quorvath::NPCsSpawner;

// Runs the spawner over four small templates and inspects the copies it puts under Crowd. The
// templates are registered in the set-up, before loadSpawner builds the scene, because the spawner
// looks them up by folder when it starts. The step that ends loadSpawner runs that start, so each
// test reads a finished result. Copies are then counted by the first word of their names, the same
// key the spawner groups its templates by.
class NPCsSpawnerTest : public StreetTest {
protected:
    void SetUp() override {
        StreetTest::SetUp();
        for (const char* name : {"Person Walker", "Person Idle", "Animal Dog", "Cop Standing"})
            addTemplate(std::string("SpawnNPC/") + name, Json{{"name", name}});
    }
    // A spawner at the origin with `points` spawn points along x (1, 2, 3...) and a parent.
    void loadSpawner(int points, Json fields) {
        Json f = {{"path", "SpawnNPC"}, {"nPCSParent", "Crowd"}, {"spawnPoints", Json::array()}};
        Json children = Json::array();
        for (int i = 0; i < points; ++i) {
            children.push_back(Json{{"name", "P" + std::to_string(i)}, {"position", {i + 1, 0, 0}}});
            f["spawnPoints"].push_back("Spawner/P" + std::to_string(i));
        }
        // Written last, so a test's own fields replace the defaults above, the template folder
        // included.
        for (auto it = fields.begin(); it != fields.end(); ++it) f[it.key()] = it.value();
        load({object("Crowd"), object("Spawner", Json::array({component("NPCsSpawner", f)}), Json::array({0, 0, 0}),
                                      "Untagged", children)});
        w.step();
    }
    // Names of the spawned copies per first word.
    std::map<std::string, int> groups() {
        std::map<std::string, int> out;
        // "Person Walker(Clone)" counts as "Person". A name without a space would count whole, and
        // a group without copies gets no key.
        for (auto& c : w.get("Crowd").children()) out[c->name().substr(0, c->name().find(' '))] += 1;
        return out;
    }
};

// The whole map is compared, so a group that must not appear is left out of `expected` rather than
// listed with 0.
struct ChanceCase {
    const char* name;
    int chance;
    std::map<std::string, int> expected;
};

class NPCSpawnChance : public NPCsSpawnerTest, public ::testing::WithParamInterface<ChanceCase> {};

TEST_P(NPCSpawnChance, TheChanceEdgesPickOneGroupOnly) {
    // With ten draws, a single one falling on the wrong side of the edge adds a second key and
    // fails the comparison.
    loadSpawner(3, {{"personSpawnChance", GetParam().chance}, {"totalNPCsToSpawn", 10}});
    EXPECT_EQ(groups(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(NPCsSpawner, NPCSpawnChance,
                         ::testing::Values(ChanceCase{"ZeroOnlyAnimals", 0, {{"Animal", 10}}},
                                           ChanceCase{"HundredOnlyPersons", 100, {{"Person", 10}}}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(NPCsSpawnerTest, TemplatesAreGroupedByTheirFirstWordAndCopsAreNeverSpawned) {
    loadSpawner(3, {{"personSpawnChance", 50}, {"totalNPCsToSpawn", 40}});
    const NPCsSpawner& s = comp<NPCsSpawner>("Spawner");
    // The cop template is still sorted into a group of its own; it is only the spawning that
    // passes it over.
    ASSERT_EQ(s.categorizedNPCs.size(), 3u);
    EXPECT_EQ(s.categorizedNPCs.at("Person").size(), 2u);
    EXPECT_EQ(s.categorizedNPCs.at("Cop").size(), 1u);
    const auto g = groups();
    EXPECT_EQ(g.count("Cop"), 0u);
    // Every one of the 40 attempts must give a copy. The split is random around 20 each, hence the
    // loose lower bounds below.
    EXPECT_EQ(g.at("Person") + g.at("Animal"), 40);
    EXPECT_GT(g.at("Person"), 5);
    EXPECT_GT(g.at("Animal"), 5);
}

TEST_F(NPCsSpawnerTest, SpawnPointsAreUsedInTurnUprightUnderTheParent) {
    loadSpawner(3, {{"personSpawnChance", 100}, {"totalNPCsToSpawn", 10}});
    std::vector<float> xs;
    for (auto& c : w.get("Crowd").children()) {
        xs.push_back(c->transform().position().x);
        EXPECT_NEAR(c->transform().eulerAngles().y, 0, 1e-4) << "no rotation";
    }
    // Ten copies over three points go round three times and once more to the first, so the next
    // index is 10 mod 3 = 1.
    EXPECT_EQ(xs, (std::vector<float>{1, 2, 3, 1, 2, 3, 1, 2, 3, 1}));
    EXPECT_EQ(comp<NPCsSpawner>("Spawner").spawnIndex, 1);
}

TEST_F(NPCsSpawnerTest, AMissingGroupUsesUpItsPointAndNoPointsSpawnNothing) {
    addTemplate("OnlyPeople/Person Idle", Json{{"name", "Person Idle"}});
    // Chance 0 asks for animals, which this folder lacks. Each attempt still moves the index on: 3
    // mod 2 = 1.
    loadSpawner(2, {{"path", "OnlyPeople"}, {"personSpawnChance", 0}, {"totalNPCsToSpawn", 3}});
    EXPECT_EQ(w.get("Crowd").childCount(), 0);
    EXPECT_EQ(comp<NPCsSpawner>("Spawner").spawnIndex, 1) << "three attempts over two points";

    // Persons are available again here, so only the lack of points can keep the crowd empty, and
    // that must not log an error.
    loadSpawner(0, {{"personSpawnChance", 100}});
    EXPECT_EQ(w.get("Crowd").childCount(), 0);
    EXPECT_EQ(errors(), 0);
}

}  // namespace
}  // namespace street_scene

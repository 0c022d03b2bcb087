// Each race scene from assets/: the car's first death turns its police into the scene's dogs and
// cops, and the driver's death shows the game-over screen, all without an error line.
#include <gtest/gtest.h>

#include "engine/animation/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/reflect/Resources.hpp"
#include "game/common/Gen.hpp"
#include "game/common/SharedNames.hpp"
#include "game/race/ZelkCar.hpp"
#include "game/shell/ProcessState.hpp"
#include "game/util/Characters.hpp"
#include "support/TestWorld.hpp"

using namespace engine;
using Quorvath::Gen;
using Quorvath::ZelkCar;
using testing_support::TestWorld;

namespace {

struct ZelkCarBailOutSceneTest : ::testing::Test {};

// The character copy an actor carries, or nullptr.
SceneObject* characterOf(SceneObject& o) {
    for (int i = 0; i < o.childCount(); ++i) {
        const std::string& n = o.child(i)->name();
        // Matches part of the name because cops carry their scene's name in front, as in "Level 2
        // Police Cop(Clone)". Only direct children are searched, and the first match wins.
        if (n.find("Police Dog(Clone)") != std::string::npos || n.find("Police Cop(Clone)") != std::string::npos)
            return o.child(i);
    }
    return nullptr;
}

}  // namespace

TEST_F(ZelkCarBailOutSceneTest, EveryRaceSceneBailsOutAndEndsWithoutErrors) {
    for (const char* scene : {"Level 1", "Level 2", "Level 3"}) {
        SCOPED_TRACE(scene);
        // Gen's flags are static and outlive a TestWorld: without the reset, the second scene
        // would start with the driver already on foot and dead.
        Quorvath::process_state::reset();
        TestWorld w;
        ASSERT_TRUE(w.loadAssetsScene(scene));
        w.run(2);
        SceneObject* player = w.rt().findWithTag(Quorvath::tags::kPlayer);
        ASSERT_NE(player, nullptr);
        SceneObject& controller = w.get("Game Controller");

        // Negative values are damage in this message. The amount is far beyond the car's health,
        // so a single message causes the first death.
        w.rt().sendMessage(controller, "ChangeHealth", Value{-1000.0f});
        EXPECT_TRUE(Gen::playerGamePlaySpawned);
        EXPECT_NE(player->find(Gen::playerName + "(Clone)"), nullptr) << "the driver stands in the car's place";
        for (SceneObject* police : w.rt().findAllWithTag(Quorvath::tags::kEnemy)) {
            SceneObject* character = characterOf(*police);
            ASSERT_NE(character, nullptr) << police->name();
            // Dogs share one template in all scenes, while each scene has its own cop, so only the
            // cop's name can show that the wrong scene's model was used.
            if (character->name().find("Cop") != std::string::npos) {
                EXPECT_EQ(character->name(), std::string(scene) + " Police Cop(Clone)");
            }
        }

        // Past the 1 s grace, so that the next hit counts; the driver's 1 health then makes -1
        // fatal.
        w.run(1.1);
        EXPECT_TRUE(Gen::allowGameOver);
        w.rt().sendMessage(controller, "ChangeHealth", Value{-1.0f});
        EXPECT_TRUE(Gen::playerDieFlag);
        EXPECT_FLOAT_EQ(w.rt().time().timeScale, 0.5f);
        // The screen comes 1.2 real seconds after the death. At half speed this run is only 0.65 s
        // of game time.
        w.run(1.3);
        EXPECT_TRUE(w.get("Game Controller/Game Over Canvas").activeSelf());
        // Scans the whole log of this world, from loading to the game-over screen, so one error at
        // any stage fails the scene and prints its text.
        for (auto& l : w.log().lines()) EXPECT_NE(l.level, LogLevel::Error) << l.text;
    }
}

TEST_F(ZelkCarBailOutSceneTest, TheCharacterTemplatesCarryTheStatesTheDeathsPlay) {
    TestWorld w;
    Resources& res = w.rt().resources();
    struct Row {
        std::string path;
        const char* state;  // nullptr: only its running state
    };
    // Each template is paired with the state its character plays at the driver's death. Dogs
    // simply keep running, so for them an Animator is enough.
    std::vector<Row> rows = {{std::string(Quorvath::resource_folders::kPlayers) + Gen::playerName, "Flying Back Death"},
                             {Quorvath::characters::kDogTemplatePath, nullptr}};
    for (const char* scene : {"Level 1", "Level 2", "Level 3"})
        rows.push_back({Quorvath::characters::copTemplatePath(scene), "Crouched Walking"});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        SceneObject* t = res.loadTemplate(row.path);
        ASSERT_NE(t, nullptr);
        auto* animator = t->getComponent<Animator>();
        ASSERT_NE(animator, nullptr);
        if (row.state) {
            EXPECT_TRUE(animator->hasState(row.state));
        }
    }
}

TEST_F(ZelkCarBailOutSceneTest, ThePoliceTemplatesHaveTheSirenTheTransformationNeeds) {
    TestWorld w;
    for (const char* path : {"Cars/Police/Police Car", "Cars/Police/Humvee"}) {
        SCOPED_TRACE(path);
        SceneObject* t = w.rt().resources().loadTemplate(path);
        ASSERT_NE(t, nullptr);
        // The transformation works on this source: a dog swaps its clip for barking, and a cop
        // mutes it.
        EXPECT_NE(t->getComponent<AudioSource>(), nullptr);
        EXPECT_NE(t->getComponent<ZelkCar>(), nullptr);
        EXPECT_EQ(t->childCount(), 3) << "the cop lands at index 3, where SlowMe looks for it";
    }
    // Humvees have a tag of their own, so code that looks only for the Enemy tag does not find
    // them.
    EXPECT_EQ(w.rt().resources().loadTemplate("Cars/Police/Humvee")->tag(), Quorvath::tags::kHumvee);
}

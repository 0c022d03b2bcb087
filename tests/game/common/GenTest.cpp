/*
 * Checks the game's shared static state: its starting values, which of them a reset clears, and
 * access to them by name. The values belong to the class and not to an object, so a write in one
 * test is visible to whatever reads them next in the process.
 */
#include <gtest/gtest.h>

#include "engine/base/Json.hpp"
#include "game/common/Gen.hpp"

using Quorvath::Gen;

namespace {
struct GenTest : ::testing::Test {};
}  // namespace

// Needs values nobody has written yet, so it stands ahead of the tests that change them.
TEST_F(GenTest, StartsWithTheDefaultCarAndCharacterAndZeroStats) {
    EXPECT_EQ(Gen::carName, "OldHondaCivic_0");
    EXPECT_EQ(Gen::playerName, "Pluvo_0");
    EXPECT_EQ(Gen::GameMode, 0);
    EXPECT_EQ(Gen::theme, 0);
    EXPECT_EQ(Gen::playerCarSpeed, 0);
    EXPECT_FALSE(Gen::comingFromMainMenuFlag);
}

TEST_F(GenTest, ResetMeClearsTheFourRunFlagsAndNothingElse) {
    // Everything is first moved off its default, so both a missed reset and an excessive one show.
    Gen::playerGamePlaySpawned = Gen::allowGameOver = Gen::playerDieFlag = Gen::DistanceMissionFlag = true;
    Gen::comingFromMainMenuFlag = true;
    Gen::gamePlayCounter = 4;
    Gen::missionIndex = 7;
    Gen::ResetMe();
    EXPECT_FALSE(Gen::playerGamePlaySpawned);
    EXPECT_FALSE(Gen::allowGameOver);
    EXPECT_FALSE(Gen::playerDieFlag);
    EXPECT_FALSE(Gen::DistanceMissionFlag);
    EXPECT_TRUE(Gen::comingFromMainMenuFlag);
    EXPECT_EQ(Gen::gamePlayCounter, 4);
    EXPECT_EQ(Gen::missionIndex, 7);
}

TEST_F(GenTest, FieldsReadAndWriteByNameWithTheirOwnTypes) {
    EXPECT_TRUE(Gen::writeField("GameMode", 1));
    EXPECT_EQ(Gen::GameMode, 1);
    EXPECT_TRUE(Gen::writeField("carName", "Police_0"));
    // The read gives an optional, empty for an unknown name.
    EXPECT_EQ(*Gen::readField("carName"), "Police_0");
    EXPECT_TRUE(Gen::writeField("playerCarSpeed", 13.5));
    EXPECT_FLOAT_EQ(Gen::playerCarSpeed, 13.5f);
    EXPECT_FALSE(Gen::writeField("playerDieFlag", "yes")) << "a value of the wrong type is refused";
    EXPECT_FALSE(Gen::writeField("noSuchField", 1));
    EXPECT_FALSE(Gen::readField("noSuchField").has_value());
}

// Every scenario verb, run through the real binary against the fixture scene.
#include <gtest/gtest.h>

#include "ScenarioProcessTest.hpp"

#include "engine/base/Json.hpp"

using app_tests::ScenarioProcessTest;
using engine::Json;

namespace {
// Adds nothing to the base; the name only groups these tests, while runOk, runScenario and line
// come from ScenarioProcessTest.
struct ScenarioVerbs : ScenarioProcessTest {};
}  // namespace

TEST_F(ScenarioVerbs, RunAndFramesAdvanceWholeFramesOfTheFrameTime) {
    // The expected counts rest on a default frame time of 1/60 s: 0.5 s is 30 frames, and 7 more
    // make 37. The zero-length run and frames steps must leave the count at 37, so neither verb
    // may round up to one frame.
    auto r = runOk(R"({"scene": "Fixture", "steps": [
        {"run": 0.5}, {"read": {"scene": true}, "label": "half"},
        {"frames": 7}, {"read": {"scene": true}, "label": "seven"},
        {"run": 0}, {"frames": 0}, {"read": {"scene": true}, "label": "none"}]})");
    EXPECT_EQ(line(r, "half")["frame"], 30);
    // Game time and real time agree because nothing in this scenario changes the time scale.
    EXPECT_DOUBLE_EQ(line(r, "half")["time"].get<double>(), 0.5);
    EXPECT_DOUBLE_EQ(line(r, "half")["realtime"].get<double>(), 0.5);
    EXPECT_EQ(line(r, "seven")["frame"], 37);
    EXPECT_EQ(line(r, "none")["frame"], 37);
}

TEST_F(ScenarioVerbs, FrameFlagSetsTheFrameTime) {
    // At 0.1 s a frame, one second takes 10 frames instead of the usual 60.
    auto r = runOk(R"({"scene": "Fixture", "steps": [{"run": 1}, {"read": {"scene": true}, "label": "one"}]})",
                   {"--frame", "0.1"});
    EXPECT_EQ(line(r, "one")["frame"], 10);
    // 0.1 has no exact binary form, so ten of them summed are compared with a tolerance, not for
    // equality.
    EXPECT_NEAR(line(r, "one")["time"].get<double>(), 1.0, 1e-5);
}

TEST_F(ScenarioVerbs, UntilRunsFramesUntilTheReadGivesTheValue) {
    // The lift's clip raises it to y = 2 over 0.5 s.
    auto r = runOk(R"({"scene": "Fixture", "steps": [
        {"until": {"position": "Lift"}, "equals": [0, 2, 0], "timeout": 2},
        {"read": {"position": "Lift"}, "label": "up"},
        {"until": {"scene": true}, "equals": "Fixture"},
        {"read": {"scene": true}, "label": "already"}]})");
    // 30 frames of 1/60 s are the clip's 0.5 s. The wait ends on the frame that meets the value;
    // running on to the 2 s timeout would give 120.
    EXPECT_EQ(line(r, "up")["frame"], 30);
    EXPECT_EQ(line(r, "up")["values"][0], Json::array({0.0, 2.0, 0.0}));
    // The scene is already "Fixture" when the second wait starts, so the value is checked before
    // any frame is run and the count stays at 30.
    EXPECT_EQ(line(r, "already")["frame"], 30) << "a wait already met runs no frame";
}

TEST_F(ScenarioVerbs, PressClicksTheButtonThroughItsBindingsUnlessNotInteractable) {
    // Badge is the witness for the first two presses: it must outlive the locked button and go
    // away with Hide Button. The flag is set to true before Reset Button is pressed, so reading
    // false afterwards can only come from that press.
    auto r = runOk(R"({"scene": "Fixture", "steps": [
        {"press": "Canvas/Panel/Locked Button"},
        {"read": {"active": "Canvas/Panel/Badge"}, "label": "locked"},
        {"press": "Canvas/Panel/Hide Button"},
        {"read": {"active": "Canvas/Panel/Badge"}, "label": "pressed"},
        {"gen": {"playerDieFlag": true}},
        {"press": "Canvas/Panel/Reset Button"},
        {"read": {"gen": "playerDieFlag"}, "label": "reset"}]})");
    EXPECT_EQ(r.values("locked"), Json::array({true})) << "a button that is not interactable does nothing";
    EXPECT_EQ(r.values("pressed"), Json::array({false}));
    EXPECT_EQ(r.values("reset"), Json::array({false}));
}

TEST_F(ScenarioVerbs, CallRunsAReflectedMethodAndMessageReachesItsReceivers) {
    // Both flags are raised before the call, so reading them false proves that ResetMe ran.
    // playerDieFlag is raised again before the message; otherwise the last read would pass on what
    // the call had left behind.
    auto r = runOk(R"({"scene": "Fixture", "steps": [
        {"gen": {"playerDieFlag": true, "allowGameOver": true}},
        {"call": {"object": "Run State", "component": "Gen", "method": "ResetMe"}},
        {"read": [{"gen": "playerDieFlag"}, {"gen": "allowGameOver"}], "label": "called"},
        {"gen": {"playerDieFlag": true}},
        {"message": {"object": "type:Gen", "name": "ResetMe", "arg": 1}},
        {"read": {"gen": "playerDieFlag"}, "label": "messaged"}]})");
    EXPECT_EQ(r.values("called"), Json::array({false, false}));
    // The message finds its target through "type:Gen", not the object name the call used, and the
    // reset still happens with an argument sent along.
    EXPECT_EQ(r.values("messaged"), Json::array({false}));
}

TEST_F(ScenarioVerbs, SetWritesAReflectedFieldAsSceneDataWould) {
    // One step for each kind of value: a number, a string and a bool. The title is read back
    // through the text query, so the write is also seen outside the field query.
    auto r = runOk(R"({"scene": "Fixture", "steps": [
        {"set": {"object": "Main Camera", "component": "Camera", "field": "fieldOfView", "value": 75.5}},
        {"set": {"object": "Canvas/Panel/Title", "component": "Text", "field": "text", "value": "Go!"}},
        {"set": {"object": "Canvas/Panel/Hide Button", "component": "Button", "field": "enabled", "value": false}},
        {"read": [{"field": {"object": "Main Camera", "component": "Camera", "field": "fieldOfView"}},
                  {"text": "Canvas/Panel/Title"},
                  {"field": {"object": "Canvas/Panel/Hide Button", "component": "Button", "field": "enabled"}}],
         "label": "set"}]})");
    // 75.5 has an exact binary form, so plain equality holds even if the field is a float. A value
    // such as 75.1 would need a tolerance.
    EXPECT_EQ(r.values("set"), Json::array({75.5, "Go!", false}));
}

TEST_F(ScenarioVerbs, PrefsSetsStoreValuesWithTheirTypesAndNullDeletes) {
    // Gone is stored first and deleted in a second step, so its null shows the delete at work and
    // not just a key that was never written.
    auto r = runOk(R"({"scene": "Fixture", "steps": [
        {"prefs": {"Money": 100, "Name": "x", "Volume": 0.25, "Sound": true, "Gone": 1}},
        {"prefs": {"Gone": null}},
        {"read": [{"prefs": "Money"}, {"prefs": "Name"}, {"prefs": "Volume"}, {"prefs": "Sound"}, {"prefs": "Gone"}],
         "label": "store"}]})");
    // The bool comes back as the number 1, not as true, and a key that is absent reads as null.
    // The other values keep the type they were given.
    EXPECT_EQ(r.values("store"), Json::array({100, "x", 0.25, 1, nullptr}));
}

TEST_F(ScenarioVerbs, GenSetsFieldsOfTheSharedRunState) {
    // The first read pins the starting values, so the second shows a real change. One gen step
    // sets several fields of different types together.
    auto r = runOk(R"({"scene": "Fixture", "steps": [
        {"read": [{"gen": "GameMode"}, {"gen": "carName"}], "label": "before"},
        {"gen": {"GameMode": 1, "carName": "Truck_2", "playerCarSpeed": 12.5}},
        {"read": [{"gen": "GameMode"}, {"gen": "carName"}, {"gen": "playerCarSpeed"}], "label": "after"}]})");
    EXPECT_EQ(r.values("before"), Json::array({0, "OldHondaCivic_0"}));
    EXPECT_EQ(r.values("after"), Json::array({1, "Truck_2", 12.5}));
}

TEST_F(ScenarioVerbs, LoadReplacesTheSceneAndTheRunSharedStateSurvives) {
    // missionIndex is set while Fixture is still loaded, so finding 4 after the load shows that
    // the value crossed the scene change.
    auto r = runOk(R"({"scene": "Fixture", "steps": [
        {"gen": {"missionIndex": 4}},
        {"load": "Second"},
        {"read": [{"scene": true}, {"position": "Marker"}, {"exists": "Player"}, {"gen": "missionIndex"}],
         "label": "loaded"}]})");
    // Marker at (5, 0, 0) shows that Second is in place, and the missing Player shows that
    // Fixture's objects went away instead of staying beside the new ones.
    EXPECT_EQ(r.values("loaded"), Json::array({"Second", Json::array({5.0, 0.0, 0.0}), false, 4}));
}

TEST_F(ScenarioVerbs, InputVerbsFeedTheInputAndButtonAndKeyRunTheirFrame) {
    // What the game sees of them is checked in-process (ScenarioInputEffects); here the
    // binary takes every form and a button or key press runs the frame it is down in.
    auto r = runOk(R"({"scene": "Fixture", "steps": [
        {"pointer": {"x": 540, "y": 960, "held": true}},
        {"pointer": {"x": 10, "y": 20}},
        {"axis": {"Horizontal": -1, "Vertical": 0.5}},
        {"read": {"scene": true}, "label": "fed"},
        {"button": "Submit"},
        {"key": "Z"},
        {"read": {"scene": true}, "label": "pressed"}]})");
    // Pointer and axis steps only set the input state. No frame has run after three of them.
    EXPECT_EQ(line(r, "fed")["frame"], 0);
    // The button and the key each run one frame of their own, so the count goes from 0 to 2
    // without a frames step.
    EXPECT_EQ(line(r, "pressed")["frame"], 2);
}

TEST_F(ScenarioVerbs, TapPressesAndReleasesThePointerOverTheColliderInTwoFrames) {
    // What the collider's components hear is checked in-process (ScenarioInputEffects).
    auto r = runOk(R"({"scene": "Fixture", "steps": [
        {"tap": "Crate"},
        {"read": {"exists": "Crate"}, "label": "tapped"}]})");
    // One frame has the pointer down and the next has it up; the tap runs both itself.
    EXPECT_EQ(line(r, "tapped")["frame"], 2);
}

TEST_F(ScenarioVerbs, ReadPrintsLabelFrameTimesAndValuesInOrder) {
    // The first read takes a list of queries and the second a single query. Both must print their
    // values as an array, in the order asked.
    auto r = runOk(R"({"scene": "Fixture", "steps": [
        {"frames": 3},
        {"read": [{"scene": true}, {"exists": "Player"}, {"exists": "Nobody"}], "label": "three"},
        {"read": {"timescale": true}}]})");
    Json three = line(r, "three");
    EXPECT_EQ(three["frame"], 3);
    // Three frames of 1/60 s make 0.05 s, compared with a tolerance because the sum is rounded.
    EXPECT_NEAR(three["time"].get<double>(), 0.05, 1e-6);
    EXPECT_NEAR(three["realtime"].get<double>(), 0.05, 1e-6);
    EXPECT_EQ(three["values"], Json::array({"Fixture", true, false}));
    auto reads = r.withKey("label");
    // The unlabelled read is counted too, since its line still carries the label key with a null
    // in it. This has to be an ASSERT because reads[1] is used next.
    ASSERT_EQ(reads.size(), 2u);
    EXPECT_TRUE(reads[1]["label"].is_null()) << "a read without a label prints a null label";
    EXPECT_EQ(reads[1]["values"], Json::array({1.0}));
}

TEST_F(ScenarioVerbs, SceneComesFromTheCommandLineThenTheFileThenTheDefault) {
    // All three runs share this one step, so only the source of the scene name differs between
    // them.
    const std::string readScene = R"({"read": {"scene": true}, "label": "scene"})";
    auto fromFile = runOk(R"({"scene": "Second", "steps": [)" + readScene + "]}");
    EXPECT_EQ(fromFile.values("scene"), Json::array({"Second"}));
    // The file still names Second, so getting Fixture shows that the flag wins over the file.
    auto fromFlag = runOk(R"({"scene": "Second", "steps": [)" + readScene + "]}", {"--scene", "Fixture"});
    EXPECT_EQ(fromFlag.values("scene"), Json::array({"Fixture"}));
    // The fixture assets have no default scene, so a file without one fails naming it.
    auto none = runScenario(R"({"steps": [)" + readScene + "]}");
    // With neither a flag nor a scene in the file, the run ends with exit code 1 and exactly one
    // error line. Its message must contain "Boot", the name of the default scene that was tried.
    EXPECT_EQ(none.exitCode, 1) << none.describe();
    ASSERT_EQ(none.withKey("error").size(), 1u) << none.describe();
    EXPECT_NE(none.withKey("error")[0]["error"]["message"].get<std::string>().find("Boot"), std::string::npos);
}

TEST_F(ScenarioVerbs, PlaceMovesAndTurnsAnObjectInTheWorldOrUnderItsParent) {
    // Rig stands at (10, 0, 0) turned 90 degrees right, so its forward is world right.
    auto r = runOk(R"({"scene": "Stage", "steps": [
        {"place": {"object": "Rig/Arm", "position": [0, 0, 1], "local": true}},
        {"read": [{"position": "Rig/Arm"}, {"rotation": "Rig/Arm"}], "label": "local"},
        {"place": {"object": "Rig/Arm", "position": [1, 2, 3], "rotation": [0, 45, 0]}},
        {"read": [{"position": "Rig/Arm"}, {"rotation": "Rig/Arm"}], "label": "world"},
        {"place": {"object": "Rig", "rotation": [0, 0, 0]}},
        {"read": [{"position": "Rig"}, {"rotation": "Rig"}], "label": "turned"}]})");
    // The ASSERT on the size leaves only this lambda, not the test, but it does keep the loop from
    // indexing past a shorter array. The tolerance covers rounding in the rotation maths.
    auto expectNear = [](const Json& got, std::vector<double> want) {
        ASSERT_EQ(got.size(), want.size()) << got;
        for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i].get<double>(), want[i], 1e-4) << got;
    };
    // One unit along the rig's forward is one unit along world x, so the arm lands at 10 + 1 = 11.
    // The read gives world coordinates even though the step was local.
    expectNear(r.values("local")[0], {11, 0, 0});
    // The step gave no rotation, so the arm still faces the way its parent does.
    expectNear(r.values("local")[1], {0, 90, 0});
    // Without "local" the numbers are world ones. Taken under the turned rig they would have ended
    // up somewhere else.
    expectNear(r.values("world")[0], {1, 2, 3});
    expectNear(r.values("world")[1], {0, 45, 0});
    // A step with only a rotation leaves the position as it was.
    expectNear(r.values("turned")[0], {10, 0, 0});
    expectNear(r.values("turned")[1], {0, 0, 0});
}

TEST_F(ScenarioVerbs, SetActiveSwitchesAnObjectOnAndOffHiddenOnesIncluded) {
    // The steps must find objects that are switched off, by path, or Hidden could not be read or
    // turned on again.
    auto r = runOk(R"({"scene": "Stage", "steps": [
        {"read": [{"active": "Hidden"}, {"active": "Hidden/Inner"}], "label": "before"},
        {"setActive": {"object": "Hidden", "active": true}},
        {"setActive": {"object": "Rig", "active": false}},
        {"read": [{"active": "Hidden/Inner"}, {"active": "Rig/Arm"}], "label": "after"},
        {"setActive": {"object": "Rig", "active": true}},
        {"read": {"active": "Rig/Arm"}, "label": "back"}]})");
    EXPECT_EQ(r.values("before"), Json::array({false, false}));
    // The active query answers for the whole chain of parents: Inner turns on with Hidden and Arm
    // turns off with Rig, though neither child was switched itself.
    EXPECT_EQ(r.values("after"), Json::array({true, false}));
    EXPECT_EQ(r.values("back"), Json::array({true}));
}

TEST_F(ScenarioVerbs, MobileAndTouchesFeedTheInputFromTheNextFrame) {
    auto r = runOk(R"({"scene": "Stage", "steps": [
        {"frames": 1}, {"read": {"touches": true}, "label": "none"},
        {"mobile": true},
        {"touches": [{"x": 10, "y": 20}, {"id": 5, "x": 30.5, "y": 40, "phase": "Moved"}]},
        {"read": {"touches": true}, "label": "set"},
        {"frames": 1}, {"read": {"touches": true}, "label": "down"},
        {"frames": 1}, {"read": {"touches": true}, "label": "held"},
        {"touches": [{"x": 10, "y": 20, "phase": "Ended"}]},
        {"frames": 1}, {"read": {"touches": true}, "label": "lifted"},
        {"frames": 1}, {"read": {"touches": true}, "label": "gone"},
        {"mobile": false}, {"read": {"touches": true}, "label": "desktop"}]})");
    auto touch = [](int id, double x, double y, const char* phase) {
        return Json{{"id", id}, {"x", x}, {"y", y}, {"phase", phase}};
    };
    auto state = [](bool mobile, Json touches) {
        // The size is read before touches is moved from; after the move it could no longer be
        // relied on.
        const auto count = touches.size();
        return Json{{"mobile", mobile}, {"count", count}, {"touches", std::move(touches)}};
    };
    EXPECT_EQ(r.values("none")[0], state(false, Json::array()));
    EXPECT_EQ(r.values("set")[0], state(true, Json::array())) << "the flag at once, touches next frame";
    // A touch given without an id or phase gets id 0 and starts as Began, while the second keeps
    // the id and phase it was given.
    EXPECT_EQ(r.values("down")[0], state(true, Json::array({touch(0, 10, 20, "Began"), touch(5, 30.5, 40, "Moved")})));
    // No touches step came before this frame, so both fingers are still down. The touch without a
    // phase goes on to Stationary, and the one with an explicit phase keeps it.
    EXPECT_EQ(r.values("held")[0],
              state(true, Json::array({touch(0, 10, 20, "Stationary"), touch(5, 30.5, 40, "Moved")})));
    // A new list replaces the old one whole: touch 5 is simply gone, without an Ended of its own.
    EXPECT_EQ(r.values("lifted")[0], state(true, Json::array({touch(0, 10, 20, "Ended")})));
    // An ended touch is seen for one frame and then dropped, with no step needed to clear it.
    EXPECT_EQ(r.values("gone")[0], state(true, Json::array()));
    EXPECT_EQ(r.values("desktop")[0], state(false, Json::array()));
}

#pragma once
// Race scenes for the vehicle actor's contact, death and bail-out tests: actors with trigger
// boxes, a run controller with a health display, a missile button and a game-over canvas, a
// camera rig whose animation is the hit shake, and small stand-ins for the character and
// effect templates. The scene is named "Level 1" so the cop is "Level 1 Police Cop".
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "CarScene.hpp"
#include "engine/animation/Animation.hpp"
#include "engine/animation/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/base/Json.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/object/Scene.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/reflect/Resources.hpp"
#include "engine/reflect/TypeBuilder.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/common/Gen.hpp"
#include "game/common/SharedNames.hpp"
#include "game/missions/GamePlayMissionsDetector.hpp"
#include "game/race/ZelkCar.hpp"
#include "game/race/ZelkGameController.hpp"
#include "game/shell/ProcessState.hpp"
#include "support/TestWorld.hpp"

namespace health_scene {

using engine::Json;
using Quorvath::Gen;
using Quorvath::ZelkCar;
using Quorvath::ZelkGameController;

inline constexpr const char* kDriverName = "TestDriver";
inline constexpr const char* kSceneName = "Level 1";

// Records every "GameOver" message the run controller's object receives.
class GameOverSpy : public engine::Behaviour {
public:
    std::vector<float> delays;
    static void reflect(engine::TypeBuilder<GameOverSpy>& t) { t.method("GameOver", &GameOverSpy::GameOver); }
    void GameOver(float delay) { delays.push_back(delay); }
};

// Counts the mission reports of destroyed police.
class TrackerSpy : public Quorvath::GamePlayMissionsDetector {
public:
    int destroyedPolice = 0;
    int otherReports = 0;
    // A stand-in: the real tracker's binding and free-mode removal do not run.
    void created() override {}
    void start() override {}
    void UpdateMissionsCount(Quorvath::Mission::MissionType type, int value) override {
        if (type == Quorvath::Mission::MissionType::DestroyPolice) destroyedPolice += value;
        else ++otherReports;
    }
};

inline Json templateOf(Json object) { return Json{{"kind", "template"}, {"object", std::move(object)}}; }

inline Json animatorWith(std::vector<std::string> states) {
    Json list = Json::array();
    for (auto& s : states) list.push_back({{"name", s}, {"length", 1}, {"loop", true}});
    return Json{{"type", "Animator"}, {"states", list}};
}

// The character and effect templates the bail-out and the deaths load by path.
inline void addTemplates(engine::Resources& res) {
    res.addJson("Test/Shake", Json{{"kind", "animclip"}, {"length", 0.3}});
    res.addJson(
        std::string(Quorvath::resource_folders::kPlayers) + kDriverName,
        templateOf({{"name", kDriverName}, {"components", Json::array({animatorWith({"Run", "Flying Back Death"})})}}));
    res.addJson(
        "EnemyCharacters/Prefabs/Police Dog",
        templateOf(
            {{"name", "Police Dog"}, {"scale", {1, 2, 1}}, {"components", Json::array({animatorWith({"Run"})})}}));
    res.addJson("EnemyCharacters/Prefabs/Level 1 Police Cop",
                templateOf({{"name", "Level 1 Police Cop"},
                            {"components", Json::array({animatorWith({"Run", "Crouched Walking"})})}}));
    res.addJson(ZelkCar::kPoliceSpawnEffectPath, templateOf({{"name", "Police Spawn Effect"}}));
    res.addJson(ZelkCar::kPlayerDeathEffectPath, templateOf({{"name", "Player Death Effect"}}));
    res.addJson(ZelkCar::kPoliceDogSoundPath, Json{{"kind", "audio"}, {"length", 1}});
    res.addJson("Test/Hit", templateOf({{"name", "Hit"}}));
    res.addJson("Test/Death", templateOf({{"name", "Death"}}));
}

// An actor that can touch others: a 2 x 2 x 2 trigger box on a kinematic body, and a siren.
// It stands still (speed 0, no variation) so contacts last as long as a test wants.
inline Json actor(const std::string& name, Json fields = Json::object(), Json position = Json::array({0, 0, 0}),
                  const std::string& tag = "Enemy") {
    Json base = {{"speed", 0}, {"speedVariation", 0}, {"health", 10}};
    for (auto it = fields.begin(); it != fields.end(); ++it) base[it.key()] = it.value();
    Json o = car_scene::car(name, base, std::move(position), tag);
    o["components"].push_back({{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {2, 2, 2}}});
    o["components"].push_back({{"type", "Rigidbody"}, {"isKinematic", true}, {"useGravity", false}});
    o["components"].push_back({{"type", "AudioSource"}, {"playOnAwake", false}});
    return o;
}

inline Json label(const std::string& name) {
    return Json{{"name", name}, {"components", Json::array({{{"type", "Text"}}})}};
}

inline Json filled(const std::string& name) {
    return Json{{"name", name}, {"components", Json::array({{{"type", "Image"}}})}};
}

inline std::string scene(std::vector<Json> extra) {
    Json controller = car_scene::controller(true);
    Json& comp = controller["components"][0];
    comp["healthCanvas"] = "Health Canvas";
    comp["missileButton"] = "Missile Button";
    comp["gameOverCanvas"] = "Game Over Canvas";

    Json rig = {{"name", "Camera Rig"},
                {"components",
                 Json::array({{{"type", "Animation"}, {"defaultClip", "Test/Shake"}, {"playAutomatically", false}}})},
                {"children", Json::array({car_scene::camera()})}};
    Json display = {{"name", "Health Canvas"}, {"children", Json::array({filled("Full"), label("Text")})}};
    auto parent = [](const std::string& name, Json child) {
        return Json{{"name", name}, {"children", Json::array({std::move(child)})}};
    };
    Json freeMode = parent("Free Mode Menu 1", parent("Current Coins Icon", label("Text")));
    Json coins = parent("Coins BG", label("Coins Text"));
    Json base = {{"name", "Base"}, {"children", Json::array({freeMode, coins})}};
    Json gameOver = parent("Game Over Canvas", base);

    Json objects = Json::array({controller, rig, car_scene::probe(), Json{{"name", "Ground Plane"}}, display,
                                Json{{"name", "Missile Button"}}, gameOver});
    for (auto& e : extra) objects.push_back(e);
    return Json{{"objects", objects}}.dump();
}

// A world with the templates in place, `objects` loaded as the scene "Level 1" (or `sceneName`), `player` (if
// not empty) as the controller's player, the run started, and the start pass done.
class HealthWorld {
public:
    HealthWorld(std::initializer_list<Json> objects, const std::string& player = "", std::uint64_t seed = 1,
                const std::string& sceneName = kSceneName)
        : HealthWorld(std::vector<Json>(objects), player, seed, sceneName) {}
    HealthWorld(const std::vector<Json>& objects, const std::string& player = "", std::uint64_t seed = 1,
                const std::string& sceneName = kSceneName)
        : w(seed) {
        addTemplates(w.rt().resources());
        w.loadJson(scene(objects), sceneName);
        spy = &w.get("GameController").addComponent<GameOverSpy>();
        if (!player.empty()) gc().playerObject = car(player);
        gc().gameStarted = true;
        w.step(1);
    }

    ZelkGameController& gc() { return *w.get("GameController").getComponent<ZelkGameController>(); }
    ZelkCar* car(const std::string& name) {
        engine::SceneObject* o = w.find(name);
        return o ? o->getComponent<ZelkCar>() : nullptr;
    }
    bool exists(const std::string& name) { return w.find(name) != nullptr; }
    std::string healthText() { return w.get("Health Canvas/Text").getComponent<engine::Text>()->text; }
    float healthFill() { return w.get("Health Canvas/Full").getComponent<engine::Image>()->fillAmount(); }
    bool shaking() { return w.get("Camera Rig").getComponent<engine::Animation>()->isPlaying(); }
    void stopShake() { w.get("Camera Rig").getComponent<engine::Animation>()->stop(); }
    int errors() { return w.log().count(engine::LogLevel::Error); }
    // A hit through the run controller, as pickups and obstacles deliver it.
    void hurtPlayer(float amount) { w.rt().sendMessage(w.get("GameController"), "ChangeHealth", -amount); }
    // The car's first death: exactly its health taken.
    void bailOut(const std::string& player = "Player") { hurtPlayer(car(player)->health); }
    // The character copy placed on an actor ("...(Clone)" child), or nullptr.
    engine::SceneObject* characterOf(const std::string& name) {
        engine::SceneObject& o = w.get(name);
        for (int i = 0; i < o.childCount(); ++i) {
            const std::string& n = o.child(i)->name();
            if (n.size() > 7 && n.compare(n.size() - 7, 7, "(Clone)") == 0) return o.child(i);
        }
        return nullptr;
    }
    // Copies of a template at the scene's root, by the copy's name.
    int rootCopies(const std::string& name) {
        int n = 0;
        for (auto& o : w.rt().activeScene().roots())
            if (o->name() == name && !o->pendingDestroy()) ++n;
        return n;
    }

    testing_support::TestWorld w;
    GameOverSpy* spy = nullptr;
};

// Gen and the static instances back to a fresh process around every test.
class HealthTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() {
        Quorvath::process_state::reset();
        Gen::playerName = kDriverName;
    }
};

}  // namespace health_scene

// The in-race car shop: paging, buying with coins, lock keys, stat bars and the input latch.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "SaveCountingStore.hpp"
#include "engine/base/Json.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/input/Input.hpp"
#include "engine/math/Euler.hpp"
#include "engine/reflect/Resources.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/common/Gen.hpp"
#include "game/race/ZelkCar.hpp"
#include "game/race/ZelkGameController.hpp"
#include "game/race/ZelkShop.hpp"
#include "game/shell/ProcessState.hpp"
#include "support/TestWorld.hpp"

using Quorvath::ZelkCar;
using Quorvath::ZelkShop;
using testing_support::TestWorld;

namespace {

// Stats written into a generated car template. The defaults let a test name only the values it
// cares about.
struct Car {
    std::string name;
    float speed = 10;
    float rotateSpeed = 200;
    float health = 10;
    int damage = 1;
};

// One entry of the shop's item list. A lockState of 1 means owned and 0 means for sale at `price`;
// the default is owned, so {"CarA"} alone gives a selectable car.
struct Item {
    std::string car;
    int lockState = 1;
    int price = 1000;
};

std::string num(float v) { return engine::Json(v).dump(); }

// A car template under "Test/Cars/<name>" with a chassis whose material is red.
void addCar(TestWorld& w, const Car& c) {
    // Each call registers the same material path again, so the test cars share one red material.
    // The silhouette test depends on this: painting the shared material would show on the template
    // too.
    w.rt().resources().addJson("Test/Red", engine::Json::parse(R"({"kind": "material",
        "colors": {"_Color": [1, 0, 0, 1], "_EmissionColor": [0.2, 0.2, 0.2, 1]}})"));
    // Base comes first and Body second, the child order that the car layout needs. "Chasis" is
    // spelled as the code looks it up, so correcting it here would break the path "Base/Chasis".
    const std::string json = R"({"kind": "template", "object": {"name": ")" + c.name +
                             R"(", "components": [{"type": "ZelkCar", "speed": )" + num(c.speed) +
                             R"(, "rotateSpeed": )" + num(c.rotateSpeed) + R"(, "health": )" + num(c.health) +
                             R"(, "damage": )" + std::to_string(c.damage) +
                             R"(, "driftEffectFlag": false}],
        "children": [{"name": "Base", "children": [
            {"name": "Chasis", "components": [{"type": "MeshRenderer", "sharedMaterials": ["Test/Red"]}]}]},
            {"name": "Body"}]}})";
    w.rt().resources().addJson("Test/Cars/" + c.name, engine::Json::parse(json));
}

std::string statJson(const std::string& name) {
    // "Full" is the bar and "Text" its label; the fixture's fill() and statText() find them by
    // these names.
    return R"({"name": ")" + name + R"(", "children": [
        {"name": "Full", "components": [{"type": "Image"}]},
        {"name": "Text", "components": [{"type": "Text"}]}]})";
}

// The shop object "Shop" with its labels, buttons, camera and stat bars.
std::string shopScene(const std::vector<Item>& items, const std::string& extraShopFields = "",
                      const std::string& extraObjects = "") {
    std::string list;
    for (auto& i : items) {
        if (!list.empty()) list += ", ";
        list += R"({"itemIcon": {"template": "Test/Cars/)" + i.car + R"("}, "lockState": )" +
                std::to_string(i.lockState) + R"(, "price": )" + std::to_string(i.price) + "}";
    }
    // Both extras are pasted directly behind an existing JSON value, so a non-empty one has to
    // begin with its own comma, as in `, "itemSpinSpeed": 90`. An empty string leaves the JSON
    // valid.
    return R"({"objects": [
        {"name": "ShopCamera", "active": false},
        {"name": "Shop", "components": [{"type": "ZelkShop",
            "moneyText": "Shop/Money", "priceText": "Shop/Price", "shopCamera": "ShopCamera",
            "buttonNextItem": "Shop/Next", "buttonPrevItem": "Shop/Prev", "buttonSelectItem": "Shop/Select",
            "itemIconPosition": [0, 0, 5], "items": [)" +
           list + "]" + extraShopFields + R"(}],
         "children": [
            {"name": "Money", "components": [{"type": "Text"}]},
            {"name": "Price", "components": [{"type": "Text"}]},
            {"name": "Next", "components": [{"type": "Button"}]},
            {"name": "Prev", "components": [{"type": "Button"}]},
            {"name": "Select", "components": [{"type": "Button"}]},
            {"name": "Base", "children": [{"name": "Stats", "children": [)" +
           statJson("Speed") + ", " + statJson("RotateSpeed") + ", " + statJson("Health") + ", " + statJson("Damage") +
           R"(]}]}]})" + extraObjects + "]}";
}

// Registers three cars but loads no scene, because tests first put the balance or the current car
// into the store and the shop picks these up when it is shown. The store belongs to the world, so
// its values survive a second load() within a test.
class ZelkShopTest : public ::testing::Test {
protected:
    void SetUp() override {
        // State kept per process outlives a TestWorld; resetting it first keeps one test from
        // depending on another that ran before it.
        Quorvath::process_state::reset();
        // The largest values are spread over the cars: CarA leads in speed, health and damage,
        // CarB in rotation. CarC has a fractional speed and no damage, which exercises the number
        // format and an empty bar.
        for (auto& c : std::vector<Car>{{"CarA", 20, 100, 10, 2}, {"CarB", 10, 200, 5, 1}, {"CarC", 12.5f, 150, 8, 0}})
            addCar(w, c);
    }

    void load(const std::vector<Item>& items, const std::string& extraShopFields = "",
              const std::string& extraObjects = "") {
        w.loadJson(shopScene(items, extraShopFields, extraObjects));
        // One frame passes here, and tests that count time have to include it.
        w.step(1);
    }
    ZelkShop& shop() { return *w.get("Shop").getComponent<ZelkShop>(); }
    engine::KeyValueStore& store() { return w.rt().store(); }
    std::string text(const std::string& path) { return w.get(path).getComponent<engine::Text>()->text; }
    float fill(const std::string& stat) {
        return w.get("Shop/Base/Stats/" + stat + "/Full").getComponent<engine::Image>()->fillAmount();
    }
    std::string statText(const std::string& stat) { return text("Shop/Base/Stats/" + stat + "/Text"); }
    // Presses the button component directly, without going through the input axes or the Submit
    // button.
    void click(const std::string& button) { w.get("Shop/" + button).getComponent<engine::Button>()->click(); }
    engine::Input& input() { return *w.rt().service<engine::Input>(); }
    // Names of the car copies alive after the frame's destroys.
    std::vector<std::string> copies() {
        // Display copies are found although their ZelkCar is disabled. Destroyed copies drop out
        // after a step, so callers step the world before they compare this list.
        std::vector<std::string> out;
        for (auto* car : w.rt().findObjectsOfType<ZelkCar>()) out.push_back(car->object().name());
        return out;
    }

    // Frames are a fixed 1/60 second, so step(30) is half a second. The store passed in counts
    // saves and can refuse batches, which the purchase tests at the end use.
    TestWorld w{1, 1.0f / 60.0f, std::make_unique<game_test::SaveCountingStore>()};
    const std::vector<Item> unlocked3{{"CarA"}, {"CarB"}, {"CarC"}};
};

TEST_F(ZelkShopTest, PagingWrapsBothWays) {
    struct Case {
        int start;
        int change;
        int expected;
        const char* shown;
    };
    // With three cars, 2 + 1 = 3 wraps to 0 and 0 - 1 = -1 wraps to 2. A change of 0 shows the
    // same car again and must still leave a single copy.
    const std::vector<Case> cases = {
        {2, +1, 0, "CarA(Clone)"}, {0, -1, 2, "CarC(Clone)"}, {1, +1, 2, "CarC(Clone)"},
        {1, -1, 0, "CarA(Clone)"}, {1, 0, 1, "CarB(Clone)"},
    };
    for (auto& c : cases) {
        // Has to be stored before the load, since the shop takes its starting item from this key.
        store().setInt("CurrentCar", c.start);
        load(unlocked3);
        ASSERT_EQ(shop().currentItem, c.start);
        shop().ChangeItem(c.change);
        // The previous copy is gone only after the frame's destroys, so copies() needs this step.
        w.step(1);
        EXPECT_EQ(shop().currentItem, c.expected) << c.start << " " << c.change;
        ASSERT_TRUE(shop().currentIcon);
        EXPECT_EQ(shop().currentIcon->name(), c.shown);
        EXPECT_EQ(copies(), std::vector<std::string>{c.shown}) << "the previous copy is gone";
        EXPECT_EQ(store().getInt("CurrentCar"), c.expected) << "an unlocked car shown is stored";
    }
}

TEST_F(ZelkShopTest, ButtonsPageThroughTheCars) {
    load(unlocked3);
    click("Next");
    EXPECT_EQ(shop().currentItem, 1);
    click("Prev");
    click("Prev");
    // Next went from 0 to 1; the two Prev clicks go to 0 and then wrap to 2.
    EXPECT_EQ(shop().currentItem, 2);
}

TEST_F(ZelkShopTest, AStoredIndexOutOfRangeWraps) {
    store().setInt("CurrentCar", 7);
    load(unlocked3);
    // An index outside the list falls back to the first car. It is not reduced modulo the size,
    // which would give 7 % 3 = 1.
    EXPECT_EQ(shop().currentItem, 0);
}

TEST_F(ZelkShopTest, ShowsTheCopyAtItsPlaceAndSwitchesTheCameraOn) {
    load(unlocked3);
    ASSERT_TRUE(shop().currentIcon);
    EXPECT_EQ(shop().currentIcon->transform().position(), engine::Vec3(0, 0, 5));
    EXPECT_TRUE(w.get("ShopCamera").activeSelf());
    EXPECT_EQ(text("Shop/Price"), "GO!");
    // The display copy is a model only: its vehicle actor does not run.
    EXPECT_FALSE(shop().currentIcon->getComponent<ZelkCar>()->enabled());
}

TEST_F(ZelkShopTest, BuyingComparesTheBalanceWithThePrice) {
    struct Case {
        int balance;
        int price;
        bool bought;
        int left;
    };
    // A balance equal to the price is enough, and one coin less is refused. The last case shows
    // that a free car can be bought with no coins at all.
    const std::vector<Case> cases = {
        {300, 300, true, 0}, {299, 300, false, 299}, {1000, 300, true, 700}, {0, 0, true, 0}};
    for (auto& c : cases) {
        // Removes the lock key and the current car left by the previous case; with "CarA(Clone)"
        // still stored, CarA would load as already owned.
        store().deleteAll();
        store().setInt("Money", c.balance);
        load({{"CarA", 0, c.price}, {"CarB"}});
        EXPECT_EQ(text("Shop/Price"), std::to_string(c.price) + "$");
        EXPECT_FALSE(store().has("CurrentCar")) << "a locked car is not stored as current";
        click("Select");
        EXPECT_EQ(store().getInt("Money"), c.left) << c.balance << " " << c.price;
        EXPECT_EQ(text("Shop/Money"), std::to_string(c.left) + "$");
        // The default of -1 tells a key that was never written from a stored 0, so a refused
        // purchase is shown to write nothing.
        EXPECT_EQ(store().getInt("CarA(Clone)", -1), c.bought ? 1 : -1);
        EXPECT_EQ(shop().items[0].lockState, c.bought ? 1 : 0);
        EXPECT_EQ(text("Shop/Price"), c.bought ? "GO!" : std::to_string(c.price) + "$");
        // Loading did not store the locked car as current; the purchase does, so the key exists
        // exactly when the car was bought.
        EXPECT_EQ(store().has("CurrentCar"), c.bought);
        EXPECT_TRUE(w.get("Shop").activeSelf()) << "buying does not start the run";
    }
}

TEST_F(ZelkShopTest, ABoughtCarStaysUnlockedThroughItsCloneKey) {
    store().setInt("Money", 500);
    load({{"CarA"}, {"CarB", 0, 500}});
    click("Next");
    click("Select");
    ASSERT_EQ(store().getInt("CarB(Clone)"), 1);

    // A later visit of the shop.
    w.get("Shop").setActive(false);
    w.get("Shop").setActive(true);
    // The purchase stored CarB as the current car, so the shop opens on it again instead of on
    // CarA.
    EXPECT_EQ(shop().currentItem, 1);
    EXPECT_EQ(text("Shop/Price"), "GO!");

    // A fresh scene whose record still says locked.
    load({{"CarA"}, {"CarB", 0, 500}});
    // The record loads with lockState 0, and the stored key "CarB(Clone)" raises it to 1. The
    // balance stays 0 below, so the car is not charged a second time.
    EXPECT_EQ(shop().items[1].lockState, 1);
    EXPECT_EQ(text("Shop/Price"), "GO!");
    EXPECT_EQ(store().getInt("Money"), 0);
}

TEST_F(ZelkShopTest, ALockedCarShowsAsABlackSilhouette) {
    load({{"CarA", 0, 300}});
    auto* chassis = shop().currentIcon->find("Base/Chasis");
    ASSERT_NE(chassis, nullptr);
    auto* renderer = chassis->getComponent<engine::MeshRenderer>();
    const engine::Color black{0, 0, 0, 1};
    // materials() are the renderer's own, apart from the template's shared material checked below.
    // Both colours have to turn black: with emission left at 0.2 the shape would still glow
    // faintly.
    for (auto& m : renderer->materials()) {
        EXPECT_EQ(m->getColor("_Color"), black);
        EXPECT_EQ(m->getColor("_EmissionColor"), black);
    }
    // The template's shared material keeps its colour.
    auto shared = w.rt()
                      .resources()
                      .loadTemplate("Test/Cars/CarA")
                      ->find("Base/Chasis")
                      ->getComponent<engine::MeshRenderer>()
                      ->sharedMaterial();
    EXPECT_EQ(shared->getColor("_Color"), (engine::Color{1, 0, 0, 1}));
}

TEST_F(ZelkShopTest, TheLargestStatFillsItsBar) {
    load(unlocked3);
    // Each maximum is taken per stat over the whole item list, so they may come from different
    // cars: the speed of 20 is CarA's and the rotation of 200 is CarB's.
    EXPECT_FLOAT_EQ(shop().speedMax, 20);
    EXPECT_FLOAT_EQ(shop().rotateSpeedMax, 200);
    EXPECT_FLOAT_EQ(shop().healthMax, 10);
    EXPECT_FLOAT_EQ(shop().damageMax, 2);

    struct Expect {
        float speed, rotate, health, damage;
        const char *speedText, *rotateText, *healthText, *damageText;
    };
    // A bar is the car's value divided by the maximum. For CarC that gives 12.5 / 20 = 0.625, 150
    // / 200 = 0.75, 8 / 10 = 0.8 and 0 / 2 = 0. The labels show the raw value, not the share.
    const std::vector<Expect> shown = {
        {1, 0.5f, 1, 1, "20", "100", "10", "2"},
        {0.5f, 1, 0.5f, 0.5f, "10", "200", "5", "1"},
        {0.625f, 0.75f, 0.8f, 0, "12.5", "150", "8", "0"},
    };
    for (size_t i = 0; i < shown.size(); ++i) {
        // The load already shows the first car, so paging starts with the second row.
        if (i > 0) shop().ChangeItem(1);
        const auto& e = shown[i];
        EXPECT_FLOAT_EQ(fill("Speed"), e.speed) << i;
        EXPECT_FLOAT_EQ(fill("RotateSpeed"), e.rotate) << i;
        EXPECT_FLOAT_EQ(fill("Health"), e.health) << i;
        EXPECT_FLOAT_EQ(fill("Damage"), e.damage) << i;
        EXPECT_EQ(statText("Speed"), e.speedText);
        EXPECT_EQ(statText("RotateSpeed"), e.rotateText);
        EXPECT_EQ(statText("Health"), e.healthText);
        EXPECT_EQ(statText("Damage"), e.damageText);
    }
}

TEST_F(ZelkShopTest, MaximaAreKeptOnceSet) {
    load(unlocked3);
    shop().items[0].itemIcon->getComponent<ZelkCar>()->speed = 40;  // a template changed later
    w.get("Shop").setActive(false);
    w.get("Shop").setActive(true);
    // Computing the maximum again on this second showing would give 40; the value of 20 found the
    // first time stays in use.
    EXPECT_FLOAT_EQ(shop().speedMax, 20);
    shop().items[0].itemIcon->getComponent<ZelkCar>()->speed = 20;
}

TEST_F(ZelkShopTest, AStatMaximumOfZeroShowsAnEmptyBarInsteadOfDividingByZero) {
    // The templates have to be registered before the load, because the items refer to them by
    // path.
    addCar(w, {"Zero1", 0, 0, 0, 0});
    addCar(w, {"Zero2", 0, 0, 0, 0});
    load({{"Zero1"}, {"Zero2"}});
    for (const char* stat : {"Speed", "RotateSpeed", "Health", "Damage"}) {
        EXPECT_FLOAT_EQ(fill(stat), 0) << stat;
        EXPECT_EQ(statText(stat), "0") << stat;
    }
    EXPECT_EQ(w.log().count(engine::LogLevel::Error), 0);

    struct Case {
        float value, max, expected;
    };
    // A maximum of zero or below gives an empty bar whatever the value is, so 3 / -2 becomes 0 and
    // not -1.5.
    for (auto c : std::vector<Case>{{5, 10, 0.5f}, {10, 10, 1}, {0, 0, 0}, {3, 0, 0}, {3, -2, 0}, {0, 4, 0}})
        EXPECT_FLOAT_EQ(ZelkShop::fillFor(c.value, c.max), c.expected) << c.value << "/" << c.max;
}

TEST_F(ZelkShopTest, StatTextsArePlainDecimals) {
    struct Case {
        float value;
        const char* text;
    };
    // Whole numbers show no decimal point, and 0.1f shows as "0.1" rather than with the extra
    // digits of its binary value.
    for (auto c : std::vector<Case>{{10, "10"}, {12.5f, "12.5"}, {0, "0"}, {0.1f, "0.1"}, {-3, "-3"}, {250, "250"}})
        EXPECT_EQ(ZelkShop::formatStat(c.value), c.text);
}

TEST_F(ZelkShopTest, AHeldAxisPagesOnce) {
    load(unlocked3);
    input().setAxis("Horizontal", 1);
    // The axis is held for ten frames but pages once; the latch opens again when the axis is back
    // at 0 for a frame.
    w.step(10);
    EXPECT_EQ(shop().currentItem, 1);
    input().setAxis("Horizontal", 0);
    w.step(1);
    input().setAxis("Horizontal", 1);
    w.step(5);
    EXPECT_EQ(shop().currentItem, 2);
    input().setAxis("Horizontal", -1);  // straight from +1 to -1: still held, no page
    w.step(3);
    EXPECT_EQ(shop().currentItem, 2);
    input().setAxis("Horizontal", 0);
    w.step(1);
    // A partial push counts like a full one and still moves by one item, here from 2 back to 1.
    input().setAxis("Horizontal", -0.3f);
    w.step(3);
    EXPECT_EQ(shop().currentItem, 1);
}

TEST_F(ZelkShopTest, TheSubmitButtonBuysThroughTheSelectButton) {
    store().setInt("Money", 2000);
    // The price is half the balance, so a second charge while the button is held would show as 0
    // coins.
    load({{"CarA", 0, 1000}});
    input().setButton("Submit", true);
    w.step(5);
    EXPECT_EQ(store().getInt("Money"), 1000) << "held Submit buys once";
    input().setButton("Submit", false);
    w.step(2);
    // The latch clears once Submit is released, ready for the next press.
    EXPECT_FALSE(shop().buttonPressed);
}

TEST_F(ZelkShopTest, APurchaseDecidesOnTheBalanceStoredNow) {
    // Shown with 500 coins; the balance drops to 50 elsewhere: the 100-coin car is refused
    // and the 50 stays.
    store().setInt("Money", 500);
    load({{"CarA", 0, 100}});
    // Changes the balance behind the shop's back. A purchase based on the 500 read at the showing
    // would go through and leave 400 coins.
    store().setInt("Money", 50);
    click("Select");
    EXPECT_EQ(store().getInt("Money"), 50);
    EXPECT_EQ(shop().items[0].lockState, 0);
    // The refusal also refreshes the label, which now shows the stored balance instead of the old
    // 500$.
    EXPECT_EQ(text("Shop/Money"), "50$");

    // Coins granted elsewhere since the shop was shown are kept: 0 + 300 granted - 100.
    store().setInt("Money", 0);
    load({{"CarA", 0, 100}});
    store().setInt("Money", 300);
    click("Select");
    // Subtracting from the balance seen at the showing would give 0 - 100 and lose the grant;
    // reading it at the click gives 300 - 100 = 200.
    EXPECT_EQ(store().getInt("Money"), 200);
    EXPECT_EQ(shop().items[0].lockState, 1);
}

TEST_F(ZelkShopTest, TheShownCarSpinsAndKeepsItsAngleWhenPaging) {
    load(unlocked3, R"(, "itemSpinSpeed": 90)");
    w.step(30);  // half a second at 90 degrees a second
    const float yaw = shop().currentIcon->transform().eulerAngles().y;
    // 31 frames have passed, one in load() and 30 here, so the angle is 90 * 31 / 60 = 46.5
    // degrees.
    EXPECT_NEAR(yaw, 90 * 31 / 60.0f, 0.01f);
    click("Next");
    // Paging makes a new copy, which has to take over the old one's angle. No step lies between
    // the two readings, so no further spin is added.
    EXPECT_NEAR(shop().currentIcon->transform().eulerAngles().y, yaw, 0.01f);
}

TEST_F(ZelkShopTest, HidingTheShopRemovesTheCopyAndTheCamera) {
    load(unlocked3);
    w.get("Shop").setActive(false);
    // The copy disappears with the frame's destroys, so the list is read after a step.
    w.step(1);
    EXPECT_TRUE(copies().empty());
    EXPECT_FALSE(w.get("ShopCamera").activeSelf());
}

TEST_F(ZelkShopTest, AnEmptyShopDoesNothing) {
    // With no items there is nothing to wrap around or to select; paging and selecting must return
    // early, without an index into the empty list.
    load({});
    click("Next");
    click("Select");
    w.step(3);
    EXPECT_EQ(shop().currentItem, 0);
    EXPECT_FALSE(shop().currentIcon);
    EXPECT_EQ(w.log().count(engine::LogLevel::Error), 0);
}

TEST_F(ZelkShopTest, SelectingWithoutARunControllerLogsAndKeepsTheShop) {
    load(unlocked3);
    click("Select");
    // The scene has no run controller, so the click can't start a run. The log names the missing
    // type and the shop stays visible, so the player is not left without either screen.
    EXPECT_TRUE(w.log().contains(engine::LogLevel::Error, "ZelkGameController"));
    EXPECT_TRUE(w.get("Shop").activeSelf());
}

TEST_F(ZelkShopTest, SelectingAnUnlockedCarStartsTheRunWithItsTemplate) {
    // Starts from the second car, so that a run which ignored the selection and took the first one
    // would fail.
    store().setInt("CurrentCar", 1);
    load(unlocked3, "",
         R"(, {"name": "GameController", "tag": "GameController",
               "components": [{"type": "ZelkGameController", "shopMenu": "Shop"}]},
             {"name": "Probe", "components": [{"type": "ReflectionProbeFollower"}]})");
    auto* controller = w.get("GameController").getComponent<Quorvath::ZelkGameController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_FALSE(w.get("Shop").activeSelf()) << "the run controller hides the shop at its start";
    EXPECT_FALSE(controller->gameStarted);

    // The scene's own control shows the shop again; the player selects the current car.
    w.get("Shop").setActive(true);
    // Showing the shop again reads the stored index, so the selection below applies to CarB.
    EXPECT_EQ(shop().currentItem, 1);
    click("Select");
    w.step(1);
    EXPECT_TRUE(controller->gameStarted);
    auto* player = w.rt().findWithTag("Player");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->name(), "CarB(Clone)");
    EXPECT_FALSE(w.get("Shop").activeSelf());
    EXPECT_FALSE(w.get("ShopCamera").activeSelf());
    // The display copy and the player's car carry the same name, so the name alone proves nothing;
    // the single entry shows that the display copy was destroyed.
    EXPECT_EQ(copies(), std::vector<std::string>{"CarB(Clone)"}) << "only the player's car is left";
    for (auto& l : w.log().lines()) EXPECT_NE(l.level, engine::LogLevel::Error) << l.text;
}

TEST_F(ZelkShopTest, SelectingALockedCarThatIsTooDearChangesNothing) {
    store().setInt("Money", 10);
    load({{"CarA", 0, 300}}, "",
         R"(, {"name": "GameController", "tag": "GameController",
               "components": [{"type": "ZelkGameController", "shopMenu": "Shop"}]})");
    // The run controller hid the shop when the scene started, so it is shown again before the
    // click.
    w.get("Shop").setActive(true);
    click("Select");
    w.step(1);
    EXPECT_FALSE(w.get("GameController").getComponent<Quorvath::ZelkGameController>()->gameStarted);
    EXPECT_EQ(w.rt().findWithTag("Player"), nullptr);
    EXPECT_EQ(store().getInt("Money"), 10);
    EXPECT_TRUE(w.get("Shop").activeSelf());
}

}  // namespace

// The fixture sits in the unnamed namespace closed above, but it remains visible in the rest of
// this source file.
TEST_F(ZelkShopTest, APurchaseIsSavedAndTheBalanceNeverWraps) {
    struct Case {
        int balance;
        int price;
        int left;
    };
    // A price below zero from data adds to the balance, and stops at the top.
    const std::vector<Case> cases = {
        {500, 300, 200},
        {std::numeric_limits<int>::max() - 2, -5, std::numeric_limits<int>::max()},
        {std::numeric_limits<int>::max(), std::numeric_limits<int>::min() + 1, std::numeric_limits<int>::max()}};
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.balance << " - " << c.price);
        store().deleteAll();
        store().setInt("Money", c.balance);
        load({{"CarA", 0, c.price}, {"CarB"}});
        auto& saved = game_test::countingStore(store());
        // Loading may save as well, so the purchase is judged by the increase from here on and not
        // by the total.
        const int savesBefore = saved.saves();
        click("Select");
        EXPECT_EQ(store().getInt("Money"), c.left);
        EXPECT_EQ(store().getInt("CarA(Clone)", -1), 1);
        EXPECT_GT(saved.saves(), savesBefore);
        // Checked per key, because a rise in the save count alone doesn't show that the balance
        // and the unlock were part of it.
        EXPECT_FALSE(saved.unsaved("Money")) << "the new balance is saved";
        EXPECT_FALSE(saved.unsaved("CarA(Clone)")) << "the unlock is saved";
    }
}

// A store that can't take the purchase: the balance, the lock and the price stay, with one line.
TEST_F(ZelkShopTest, APurchaseTheStoreRefusesChangesNothing) {
    store().setInt("Money", 500);
    load({{"CarA", 0, 300}, {"CarB"}});
    // Switched on after the balance is stored and the scene is loaded, so the refusal hits the
    // purchase alone. The balance and the unlock go in as one batch, so a refusal leaves neither
    // of them written.
    game_test::countingStore(store()).refuseBatches();
    click("Select");
    EXPECT_EQ(store().getInt("Money"), 500);
    EXPECT_FALSE(store().has("CarA(Clone)"));
    // The item in memory has to stay locked too; otherwise the car could be selected in this visit
    // without having been paid for.
    EXPECT_EQ(shop().items[0].lockState, 0);
    EXPECT_EQ(text("Shop/Price"), "300$");
    EXPECT_EQ(text("Shop/Money"), "500$");
    EXPECT_TRUE(w.log().contains(engine::LogLevel::Error, "buying item 0 could not be saved"));
}

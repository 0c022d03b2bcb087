// Localised strings as component fields in scene data, and the label component that shows one.
#include <gtest/gtest.h>

#include "engine/base/Json.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/localization/Localization.hpp"
#include "engine/localization/LocalizeText.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "engine/ui/Text.hpp"
#include "support/TestWorld.hpp"

using namespace engine;
using testing_support::TestWorld;

namespace {
// Holds one localised string and a list of them, so the tests cover both shapes of field. The
// names given in reflect are the keys the scene JSON uses.
struct MissionTexts : Component {
    LocalizedString title;
    std::vector<LocalizedString> perType;
    static void reflect(TypeBuilder<MissionTexts>& t) {
        t.field("title", &MissionTexts::title);
        t.field("perType", &MissionTexts::perType);
    }
};
ENGINE_REGISTER_COMPONENT(MissionTexts);

// Member order matters: loc is initialised from the runtime inside w, so w must be declared first.
struct LocalizedFieldTest : ::testing::Test {
    TestWorld w;
    Localization& loc = *w.rt().service<Localization>();
    // Both locales fill the same table with the same entry keys, so switching locale changes the
    // language and nothing else.
    LocalizedFieldTest() {
        loc.addTableJson(Json::parse(R"({"kind": "strings", "table": "Missions", "locale": "en",
            "entries": {"title": "Level {0}", "distance": "Cover {0} meters", "settings": "Settings"}})"));
        loc.addTableJson(Json::parse(R"({"kind": "strings", "table": "Missions", "locale": "es",
            "entries": {"title": "Nivel {0}", "distance": "Recorre {0} metros", "settings": "Ajustes"}})"));
    }
};
}  // namespace

TEST_F(LocalizedFieldTest, SceneDataSetsTableAndEntryAndCopiesKeepThem) {
    w.loadJson(R"({"objects": [{"name": "Popup", "components": [{"type": "MissionTexts",
        "title": {"table": "Missions", "entry": "title"},
        "perType": [{"table": "Missions", "entry": "distance"}, null]}]}]})");
    w.step();
    auto* texts = w.get("Popup").getComponent<MissionTexts>();
    ASSERT_NE(texts, nullptr);
    EXPECT_EQ(texts->title.entry(), "title");
    ASSERT_EQ(texts->perType.size(), 2u);
    // The null element keeps its slot as an empty string instead of being dropped, which is why
    // the size above is 2.
    EXPECT_TRUE(texts->perType[1].isEmpty());
    // Arguments are set on a local copy, which must still know its table and entry: "Cover {0}
    // meters" with 200 resolves to "Cover 200 meters".
    LocalizedString row = texts->perType[0];
    row.setArguments({200});
    EXPECT_EQ(row.resolve(), "Cover 200 meters");
    auto& copy = w.rt().instantiate(w.get("Popup"));
    EXPECT_EQ(copy.getComponent<MissionTexts>()->title.table(), "Missions");
}

TEST_F(LocalizedFieldTest, BrokenLocalizedStringDataIsAnErrorNamingTheField) {
    // The title object has "key" where "entry" is expected. The load has to return false as well
    // as log.
    EXPECT_FALSE(w.rt().loadSceneFromJson("Bad", Json::parse(R"({"objects": [{"name": "Popup", "components": [
        {"type": "MissionTexts", "title": {"table": "Missions", "key": "title"}}]}]})")));
    EXPECT_TRUE(w.log().contains(LogLevel::Error, "title"));
}

TEST_F(LocalizedFieldTest, LocalizeTextShowsItsEntryInTheLabelAndFollowsTheLanguage) {
    w.loadJson(R"({"objects": [{"name": "Settings Button", "components": [
        {"type": "Text", "text": "SETTINGS"}, {"type": "LocalizeText", "table": "Missions", "entry": "settings"}]}]})");
    auto* label = w.get("Settings Button").getComponent<Text>();
    ASSERT_NE(label, nullptr);
    // Loading alone leaves the authored text in place; the entry replaces it during the first
    // step.
    EXPECT_EQ(label->text, "SETTINGS");
    w.step();
    EXPECT_EQ(label->text, "Settings");
    loc.setSelectedLocale(loc.localeIndexOfCode("es"));
    // No step runs between the locale change and this check, so the label has to be updated within
    // setSelectedLocale itself.
    EXPECT_EQ(label->text, "Ajustes");
    // setEntry also takes effect at once, and in the locale selected above, hence the Spanish
    // pattern.
    w.get("Settings Button").getComponent<LocalizeText>()->setEntry("Missions", "title");
    EXPECT_EQ(label->text, "Nivel {0}") << "no argument: shown as written";
}

TEST_F(LocalizedFieldTest, LocalizeTextWithoutALabelOrEntryLogsAnError) {
    // Bare has a valid entry but no Text to show it in; Empty has neither. The errors are looked
    // for by object name, after the step.
    auto& o = w.rt().createObject("Bare");
    auto& lt = o.addComponent<LocalizeText>();
    lt.table = "Missions";
    lt.entry = "settings";
    auto& empty = w.rt().createObject("Empty").addComponent<LocalizeText>();
    (void)empty;
    w.step();
    EXPECT_TRUE(w.log().contains(LogLevel::Error, "Bare"));
    EXPECT_TRUE(w.log().contains(LogLevel::Error, "Empty"));
}

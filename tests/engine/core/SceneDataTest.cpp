/*
 * Checks how JSON becomes live scene objects: fields, references, templates, copies, error
 * messages and lookups. Most tests register a template or load a scene from inline JSON, then read
 * the resulting components back. Holder and Stats show how a type describes its fields to the
 * loader, while Receiver carries the references to objects and components. The error cases run one
 * body over a table of bad scenes, each paired with text the log must hold. The last tests cover
 * resource paths, folder order, scene loading by name and finding by tag.
 */
#include <gtest/gtest.h>

#include "Probes.hpp"
#include "engine/base/Json.hpp"
#include "engine/reflect/Resources.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "support/TestWorld.hpp"

using namespace engine;
using probes::Receiver;
using testing_support::TestWorld;

namespace {

// A plain record nested in a component. It has a reflect function but no registration of its own:
// the loader reaches it through Holder's "stats" field, whose JSON value is an object with these
// keys.
struct Stats {
    float speed = 1;
    std::vector<int> levels;
    static void reflect(TypeBuilder<Stats>& t) {
        t.field("speed", &Stats::speed);
        t.field("levels", &Stats::levels);
    }
};

struct Holder : Component {
    Stats stats;
    Vec3 offset{0, 0, 0};
    Color tint;
    Ref<SceneObject> prefab;
    static void reflect(TypeBuilder<Holder>& t) {
        t.field("stats", &Holder::stats);
        t.field("offset", &Holder::offset);
        t.field("tint", &Holder::tint);
        t.field("prefab", &Holder::prefab);
    }
};
// Lets scene data name the component as "type": "Holder". The keys beside it must match the names
// given in reflect, as any other key is reported as an unknown field.
ENGINE_REGISTER_COMPONENT(Holder);

struct SceneDataTest : ::testing::Test {
    TestWorld w;
    // Takes the bare object as JSON text and wraps it in the envelope of a template resource. It
    // must run before the scene or loadTemplate call that uses the path.
    void addTemplate(const std::string& path, const std::string& json) {
        w.rt().resources().addJson(path, Json{{"kind", "template"}, {"object", Json::parse(json)}});
    }
};

}  // namespace

TEST_F(SceneDataTest, FieldsRecordsAndReferencesLoadFromData) {
    addTemplate("Effects/Hit", R"({"name": "Hit"})");
    // A refers to B and B/C, which come later in the same data, so references cannot be resolved
    // while A itself is being read. Paths start at a root object's name. The same kind of path
    // serves "other", which yields an object, and "peer", which yields the component on that
    // object.
    w.loadJson(R"({"objects": [
        {"name": "A", "tag": "Player", "layer": 8, "components": [
            {"type": "Holder", "stats": {"speed": 12.5, "levels": [1, 2]}, "offset": [1, 2, 3],
             "tint": [1, 0, 0], "prefab": {"template": "Effects/Hit"}},
            {"type": "Receiver", "other": "B/C", "peer": "B", "list": ["B", "B/C", null]}]},
        {"name": "B", "components": [{"type": "Receiver"}], "children": [{"name": "C"}]}]})");
    auto* h = w.get("A").getComponent<Holder>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->stats.speed, 12.5f);
    EXPECT_EQ(h->stats.levels, (std::vector<int>{1, 2}));
    EXPECT_EQ(h->offset, Vec3(1, 2, 3));
    // The data gives three numbers for the colour; alpha is filled in as 1.
    EXPECT_EQ(h->tint, (Color{1, 0, 0, 1}));
    ASSERT_TRUE(h->prefab);
    EXPECT_FALSE(h->prefab->activeInHierarchy()) << "templates live outside every scene";
    auto* r = w.get("A").getComponent<Receiver>();
    EXPECT_EQ(r->other.get(), w.find("B/C"));
    EXPECT_EQ(r->peer.get(), w.get("B").getComponent<Receiver>());
    // A null in a list keeps its place as an empty reference rather than being dropped, so the
    // indexes still match the data.
    ASSERT_EQ(r->list.size(), 3u);
    EXPECT_FALSE(r->list[2]);
    EXPECT_EQ(w.get("A").tag(), "Player");
    EXPECT_EQ(w.get("A").layer(), 8);
}

TEST_F(SceneDataTest, InstantiateCopiesFieldsAndRemapsInnerReferences) {
    // Paths inside a template begin with the template's own root, hence "Car/Wheel". On the copy,
    // find("Wheel") starts below the root instead.
    addTemplate("Cars/Car", R"({"name": "Car", "components": [
        {"type": "Receiver", "intArg": 7, "other": "Car/Wheel", "peer": "Car"}],
        "children": [{"name": "Wheel"}]})");
    w.loadJson(R"({"objects": [{"name": "Outside"}]})");
    SceneObject* t = w.rt().resources().loadTemplate("Cars/Car");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->getComponent<Receiver>()->intArg, 7) << "a template's components read without a copy";
    SceneObject& copy = w.rt().instantiate(*t, Vec3{5, 0, 0}, Quat{1, 0, 0, 0});
    auto* r = copy.getComponent<Receiver>();
    EXPECT_EQ(copy.name(), "Car(Clone)");
    EXPECT_EQ(r->intArg, 7);
    EXPECT_EQ(r->other.get(), copy.find("Wheel")) << "inner reference points at the copy";
    // The component referred to itself through "Car", so in the copy it must refer to the copied
    // component and not to the template's.
    EXPECT_EQ(r->peer.get(), r);
    EXPECT_EQ(r->calls, 0) << "run state is not copied";
    EXPECT_EQ(copy.transform().position(), Vec3(5, 0, 0));
}

TEST_F(SceneDataTest, CopiedReferencesKeepWhatLiesOutsideTheTreeAndRemapTheRest) {
    w.loadJson(R"({"objects": [
        {"name": "Outside", "components": [{"type": "Receiver"}]},
        {"name": "A", "components": [
            {"type": "Receiver", "other": "Outside", "peer": "A/B", "list": ["A/B", "Outside", "A", null]}],
         "children": [{"name": "B", "components": [{"type": "Receiver", "other": "A", "peer": "Outside"}]}]}]})");
    // The copy is made from a live object in the scene, not from a template, so its references can
    // point both inside and outside the copied tree. A points down to B and B points up to A,
    // which means that the mapping has to know the whole tree before any reference is rewritten.
    SceneObject& copy = w.rt().instantiate(w.get("A"));
    SceneObject* copyB = copy.find("B");
    ASSERT_NE(copyB, nullptr);
    auto* r = copy.getComponent<Receiver>();
    auto* rb = copyB->getComponent<Receiver>();
    auto* outside = w.get("Outside").getComponent<Receiver>();
    EXPECT_EQ(r->other.get(), w.find("Outside")) << "an object outside the copied tree stays itself";
    EXPECT_EQ(r->peer.get(), rb) << "a component inside maps to its copy";
    // Entries are mapped one by one: B becomes the copied B, Outside stays, A becomes the copied
    // root and null stays empty.
    ASSERT_EQ(r->list.size(), 4u);
    EXPECT_EQ(r->list[0].get(), copyB);
    EXPECT_EQ(r->list[1].get(), w.find("Outside"));
    EXPECT_EQ(r->list[2].get(), &copy);
    EXPECT_FALSE(r->list[3]);
    EXPECT_EQ(rb->other.get(), &copy) << "a child's reference up to the copied root maps too";
    EXPECT_EQ(rb->peer.get(), outside);
    // A second copy maps to its own objects, not to the first copy's.
    SceneObject& again = w.rt().instantiate(w.get("A"));
    EXPECT_EQ(again.getComponent<Receiver>()->list[0].get(), again.find("B"));
}

TEST_F(SceneDataTest, ScenePlacesTemplateCopiesWithOverrides) {
    addTemplate("Cars/Car", R"({"name": "Car", "components": [{"type": "Receiver", "intArg": 7}]})");
    // The placement names a component type the template already has. Its fields go over the
    // existing component: intArg turns from 7 into 3 and the object still has one Receiver, not
    // two.
    w.loadJson(R"({"objects": [{"template": "Cars/Car", "name": "Police 1", "position": [0, 0, 9],
        "components": [{"type": "Receiver", "intArg": 3}]}]})");
    auto* r = w.get("Police 1").getComponent<Receiver>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->intArg, 3);
    EXPECT_EQ(w.get("Police 1").components().size(), 1u);
}

// One scene that must be refused, with a piece of the message that must appear in an error line.
struct DataErrorCase {
    const char* json;
    const char* fragment;
};

class SceneDataErrors : public ::testing::TestWithParam<DataErrorCase> {};

TEST_P(SceneDataErrors, NameTheFileTheObjectPathAndTheField) {
    TestWorld w;
    // The last argument is the source name used in messages, which lets the test look for
    // "bad.json" without a file on disk.
    bool ok = w.rt().loadSceneFromJson("Bad", Json::parse(GetParam().json), "bad.json");
    EXPECT_FALSE(ok);
    EXPECT_TRUE(w.log().contains(LogLevel::Error, "bad.json")) << GetParam().json;
    EXPECT_TRUE(w.log().contains(LogLevel::Error, GetParam().fragment)) << GetParam().json;
}

// Each scene parses as JSON, so the failures come from its content. An object is named by its path
// from the root, as in "A/B"; an unknown component type has no usable name and is given by its
// index, as in "components[0]".
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneDataErrors,
    ::testing::Values(
        DataErrorCase{R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})", "A: components[0]"},
        DataErrorCase{
            R"({"objects": [{"name": "A", "children": [{"name": "B", "components": [{"type": "Receiver", "bogus": 1}]}]}]})",
            "A/B: Receiver.bogus: unknown field"},
        DataErrorCase{R"({"objects": [{"name": "A", "components": [{"type": "Receiver", "intArg": "x"}]}]})",
                      "Receiver.intArg: expected an integer"},
        DataErrorCase{R"({"objects": [{"name": "A", "components": [{"type": "Receiver", "other": "Nowhere"}]}]})",
                      "no object at path \"Nowhere\""},
        DataErrorCase{R"({"objects": [{"name": "A", "colour": 1}]})", "A: colour: unknown key"},
        DataErrorCase{R"({"objects": [{"template": "Missing/Thing", "name": "M"}]})", "unknown template"},
        DataErrorCase{R"({"things": []})", "objects"}));

TEST(Resources, UnknownTemplateAndUnsafePathsGiveAnErrorLineAndNothingElse) {
    TestWorld w;
    EXPECT_EQ(w.rt().resources().loadTemplate("Cars/Prefabs/NoSuchCar"), nullptr);
    EXPECT_TRUE(w.log().contains(LogLevel::Error, "NoSuchCar"));
    // A parent step is refused in the middle of a path as well as at its start. isSafeName is
    // stricter: it takes a single segment, so even an ordinary slash fails.
    for (std::string bad : {"../secret", "/etc/passwd", "Cars/../../x", "a\\b", ""})
        EXPECT_FALSE(Resources::isSafePath(bad)) << bad;
    EXPECT_FALSE(Resources::isSafeName("Prefabs/Car"));
    EXPECT_TRUE(Resources::isSafeName("OldHondaCivic_0"));
}

TEST(Resources, FolderEntriesComeSortedByName) {
    TestWorld w;
    // Added out of order, so that sorted results cannot come from the order of adding.
    for (auto n : {"b", "c", "a"})
        w.rt().resources().addJson(std::string("Menu/Items/") + n,
                                   Json{{"kind", "template"}, {"object", {{"name", n}}}});
    auto list = w.rt().resources().loadTemplateFolder("Menu/Items");
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->name(), "a");
    EXPECT_EQ(list[2]->name(), "c");
}

TEST(SceneLoading, LoadByNameHappensAtEndOfFrameAndUnknownSceneKeepsTheCurrentOne) {
    TestWorld w;
    w.loadJson(R"({"objects": [{"name": "Here"}]})", "Current");
    // The call only asks for the load. The step lets the frame end, and it is there that the name
    // is looked up and the error logged.
    w.rt().loadScene("No Such Scene");
    w.step();
    EXPECT_EQ(w.rt().activeSceneName(), "Current");
    EXPECT_TRUE(w.log().contains(LogLevel::Error, "No Such Scene"));
    EXPECT_NE(w.find("Here"), nullptr);
}

TEST(SceneLoading, HasSceneNamesOnlySceneFilesUnderTheScenesFolderAndLogsNothing) {
    TestWorld w;
    EXPECT_TRUE(w.rt().sceneManager().hasScene("Main Menu"));
    EXPECT_TRUE(w.rt().sceneManager().hasScene("Level 1"));
    // A scene is asked for by its bare name: the form with ".json" is refused, as are names that
    // would lead out of the folder.
    for (std::string bad : {"No Such Scene", "", "../scenes/Level 1", "/etc/passwd", "Level 1.json", "a\\b"})
        EXPECT_FALSE(w.rt().sceneManager().hasScene(bad)) << bad;
    EXPECT_TRUE(w.log().lines().empty()) << "a check is not a load: nothing to report";
}

TEST(Finding, ByTagOnlyActiveObjectsInStableOrder) {
    TestWorld w;
    // E2 is left out because it is inactive. E3 is found although it sits under an untagged
    // parent, and comes after E1, as in the data.
    w.loadJson(R"({"objects": [
        {"name": "E1", "tag": "Enemy"}, {"name": "E2", "tag": "Enemy", "active": false},
        {"name": "G", "children": [{"name": "E3", "tag": "Enemy"}]}]})");
    auto all = w.rt().findAllWithTag("Enemy");
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->name(), "E1");
    EXPECT_EQ(all[1]->name(), "E3");
    EXPECT_EQ(w.rt().findWithTag("Enemy")->name(), "E1");
    EXPECT_EQ(w.rt().findWithTag("Nobody"), nullptr);
}

// Read-only run state and process-wide fields in a reflection table: read by name, refused
// as data, left alone by instantiate.
#include <gtest/gtest.h>

#include "engine/base/Json.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/object/Component.hpp"
#include "engine/object/SceneObject.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "support/TestWorld.hpp"

using namespace engine;
using testing_support::TestWorld;

namespace {

// Declares a component with one field of each sort and checks how the reflection table treats
// them. Ordinary fields load from scene data and are copied by instantiate; read-only ones can be
// read by name but are refused in data and start afresh in a copy; the global one belongs to no
// object. Some tests use the table directly, others go through a running world and its log.
class RunStateHolder : public Component {
public:
    int lives = 3;          // editor field
    int hits = 0;           // run state
    bool finished = false;  // run state
    // One value for the whole process. A test that changes it has to put 5 back, or later tests in
    // the same run see the change.
    static inline int sharedCounter = 5;

    static void reflect(TypeBuilder<RunStateHolder>& t) {
        t.field("lives", &RunStateHolder::lives)
            .readOnly("hits", &RunStateHolder::hits)
            .readOnly("finished", &RunStateHolder::finished)
            .global("sharedCounter", &RunStateHolder::sharedCounter);
    }
};
ENGINE_REGISTER_COMPONENT(RunStateHolder);

const TypeInfo& table() { return TypeRegistry::global().ensure<RunStateHolder>(); }

// The field must be in the table: the lookup result is used without a null check. The value comes
// back as Json, which the tests compare directly with plain numbers and booleans.
Json read(const RunStateHolder& h, const char* field) { return table().field(field)->save(&h); }

}  // namespace

TEST(RunStateFields, ReadOnlyEntriesReadTheirCurrentValueAndAreMarked) {
    // A bare component, attached to no object, is enough, as the table reads straight from the
    // member.
    RunStateHolder h;
    h.hits = 7;
    h.finished = true;
    EXPECT_EQ(read(h, "hits"), 7);
    EXPECT_EQ(read(h, "finished"), true);
    EXPECT_TRUE(table().field("hits")->readOnly);
    EXPECT_FALSE(table().field("lives")->readOnly);
}

// The second case also gives a valid "lives", to show that one read-only key is enough to refuse
// the whole scene.
TEST(RunStateFields, SceneDataGivingRunStateIsRefusedWithTheFieldNamed) {
    const struct {
        const char* component;
        const char* fragment;
    } cases[] = {
        {R"({"type": "RunStateHolder", "hits": 2})", "RunStateHolder.hits: read-only"},
        {R"({"type": "RunStateHolder", "lives": 1, "finished": true})", "RunStateHolder.finished: read-only"},
    };
    for (auto& c : cases) {
        // A new world for each case starts with its own log, so an error from the first case can't
        // satisfy the second.
        TestWorld w;
        const std::string scene =
            R"({"objects": [{"name": "Holder", "components": [)" + std::string(c.component) + "]}]}";
        EXPECT_FALSE(w.rt().loadSceneFromJson("Bad", Json::parse(scene), "bad.json")) << c.component;
        EXPECT_TRUE(w.log().contains(LogLevel::Error, c.fragment)) << c.component;
        EXPECT_TRUE(w.log().contains(LogLevel::Error, "bad.json: Holder")) << c.component;
    }
}

TEST(RunStateFields, InstantiateCopiesEditorFieldsButNotRunState) {
    TestWorld w;
    w.loadJson(R"({"objects": [{"name": "Holder", "components": [{"type": "RunStateHolder", "lives": 9}]}]})");
    auto* original = w.get("Holder").getComponent<RunStateHolder>();
    ASSERT_NE(original, nullptr);
    // Run state is set here in code because the scene data may not give it. Both values differ
    // from their defaults, so a copy that took them over would show.
    original->hits = 4;
    original->finished = true;
    SceneObject& copy = w.rt().instantiate(w.get("Holder"));
    auto* c = copy.getComponent<RunStateHolder>();
    ASSERT_NE(c, nullptr);
    // 9 and not the default 3, so the value was copied from the original.
    EXPECT_EQ(c->lives, 9);
    EXPECT_EQ(c->hits, 0) << "a copy starts its run afresh";
    EXPECT_FALSE(c->finished);
}

TEST(RunStateFields, GlobalFieldsLoadSaveAndRestoreTheirFirstValue) {
    const FieldInfo* f = table().field("sharedCounter");
    ASSERT_NE(f, nullptr);
    LoadContext ctx("test", nullptr);
    // No object is passed, since the field is a static member; save is called the same way.
    f->load(nullptr, Json(11), ctx);
    EXPECT_EQ(ctx.errorCount(), 0);
    EXPECT_EQ(RunStateHolder::sharedCounter, 11);
    EXPECT_EQ(f->save(nullptr), 11);
    // Puts back the 5 the counter started with, not the 11 just loaded. Being last in the
    // sequence, it also leaves the counter as other tests expect it.
    f->restore();
    EXPECT_EQ(RunStateHolder::sharedCounter, 5);
    EXPECT_FALSE(table().field("lives")->restore) << "only process-wide fields restore";
}

// Resource kinds read through their reflection tables: one loader for every kind, with
// required fields, checks, spelled-differently properties, derived values and errors that
// name the file and the field.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <string>

#include "engine/base/Json.hpp"
#include "engine/core/Runtime.hpp"
#include "engine/reflect/Resource.hpp"
#include "engine/reflect/Resources.hpp"
#include "engine/reflect/TypeRegistry.hpp"
#include "support/TestWorld.hpp"

using namespace engine;
using testing_support::TestWorld;

namespace {

// Loads a small resource kind through its reflection table and checks what the table accepts,
// refuses and derives. The table built in reflect ties JSON keys to members, with checks beside
// them and a last step that fills in a derived value. Tests hand JSON to the resource store under
// a path and load it back as this type, then look at the object or at the logged error.
// Registration lets the kind also be found by its name alone.
class Banner : public Resource {
public:
    static constexpr const char* kKind = "testbanner";
    int width = 0;  // data spells it "size": [width, ...]
    float speed = 1;
    std::string text;
    std::map<std::string, float> weights;
    std::string shout;  // derived: the text in capitals

    // A check returns null for a good value or the text of the error. .required() applies to the
    // field just before it, so only "text" must be given; the rest keep their initial values when
    // the data leaves them out.
    static void reflect(TypeBuilder<Banner>& t) {
        t.inherit<Resource>()
            .field("text", &Banner::text)
            .required()
            .field("speed", &Banner::speed, [](float s) { return s > 0 ? nullptr : "speed must be above 0"; })
            .property<Vec2>(
                "size", [](const Banner& b) { return Vec2(b.width, 0); },
                [](Banner& b, const Vec2& v) { b.width = static_cast<int>(v.x); },
                [](const Vec2& v) { return v.x < 0 ? "a size is never negative" : nullptr; })
            .field("weights", &Banner::weights)
            .finish([](Banner& b, const Json&, LoadContext&) {
                b.shout = b.text;
                for (char& c : b.shout) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            });
    }
};
ENGINE_REGISTER_RESOURCE(Banner);

struct ResourceTable : ::testing::Test {
    TestWorld w;
    Resources& res() { return w.rt().resources(); }
    // Adds the JSON under the path and loads it at once. Nothing touches the disk, but the path
    // still gives the resource its default name and appears in errors.
    std::shared_ptr<Banner> load(const std::string& path, const char* json) {
        res().addJson(path, Json::parse(json));
        return res().load<Banner>(path);
    }
};

}  // namespace

TEST_F(ResourceTable, EveryFieldLoadsThroughTheTableAndFinishRunsLast) {
    auto b = load("Signs/Welcome",
                  R"({"kind": "testbanner", "text": "hi there", "speed": 2.5, "size": [40, 3],
                      "weights": {"a": 1, "b": 0.5}})");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->name, "Welcome") << "no \"name\": the file's name";
    EXPECT_EQ(b->resourcePath, "Signs/Welcome");
    EXPECT_EQ(b->text, "hi there");
    EXPECT_FLOAT_EQ(b->speed, 2.5f);
    EXPECT_EQ(b->width, 40);
    EXPECT_EQ(b->weights, (std::map<std::string, float>{{"a", 1.0f}, {"b", 0.5f}}));
    EXPECT_EQ(b->shout, "HI THERE");
    // Compares pointers, so a second load must return the same object and not an equal one.
    EXPECT_EQ(b, res().load<Banner>("Signs/Welcome")) << "loaded once";
    auto named = load("Signs/Other", R"({"kind": "testbanner", "text": "x", "name": "Door sign"})");
    ASSERT_TRUE(named);
    EXPECT_EQ(named->name, "Door sign");
    EXPECT_TRUE(res().loadAny("Signs/Other")) << "the kind is found by its name in data";
}

// One fault per case. A speed of 0 tests the edge of "above 0", "weights.a" shows that errors name
// the key inside a map, and the last case is data of another kind asked for as a Banner.
TEST_F(ResourceTable, BrokenDataIsRefusedWithFileAndFieldNamed) {
    const struct {
        const char* json;
        const char* fragment;
    } cases[] = {
        {R"({"kind": "testbanner"})", "needs a \"text\""},
        {R"({"kind": "testbanner", "text": 3})", "text: expected a string"},
        {R"({"kind": "testbanner", "text": "x", "speed": 0})", "speed: speed must be above 0"},
        {R"({"kind": "testbanner", "text": "x", "size": [-1, 0]})", "size: a size is never negative"},
        {R"({"kind": "testbanner", "text": "x", "weights": {"a": "heavy"}})", "weights.a: expected a number"},
        {R"({"kind": "testbanner", "text": "x", "colour": 1})", "colour: unknown key"},
        {R"({"kind": "texture", "text": "x"})", "kind: expected \"testbanner\""},
    };
    int i = 0;
    for (auto& c : cases) {
        // A new path for each case keeps it apart from the data added before, and clearing the log
        // ties the errors to it.
        const std::string path = "Broken/Banner" + std::to_string(i++);
        w.log().clear();
        EXPECT_EQ(load(path, c.json), nullptr) << c.json;
        EXPECT_TRUE(w.log().contains(LogLevel::Error, c.fragment)) << c.json;
        EXPECT_TRUE(w.log().contains(LogLevel::Error, res().fileFor(path).string())) << c.json;
    }
}

TEST_F(ResourceTable, ARefusedCheckLeavesTheValueItHad) {
    LoadContext ctx("inline", nullptr);
    // This data has no "kind", yet the count below is 1: reading straight into a known type
    // complains about the speed alone.
    auto b = Resources::read<Banner>(Json::parse(R"({"text": "x", "speed": -3})"), ctx);
    EXPECT_EQ(b, nullptr);
    EXPECT_EQ(ctx.errorCount(), 1);
    // The refused read returns null, so there is no object left to look at. The field is therefore
    // loaded by itself into a Banner the test owns, whose speed must still be its initial 1.
    Banner kept;
    const TypeInfo* info = TypeRegistry::global().findKind("testbanner");
    ASSERT_NE(info, nullptr);
    LoadContext again("inline", nullptr);
    info->field("speed")->load(&kept, Json(-3), again);
    EXPECT_FLOAT_EQ(kept.speed, 1.0f);
}

TEST_F(ResourceTable, UnknownKindsAreNamedInTheError) {
    // The JSON is well formed and can be added; the failure comes on loading, when no registered
    // type answers to the name.
    res().addJson("Odd/Thing", Json::parse(R"({"kind": "hologram"})"));
    EXPECT_FALSE(res().loadAny("Odd/Thing"));
    EXPECT_TRUE(w.log().contains(LogLevel::Error, "unknown kind \"hologram\""));
}

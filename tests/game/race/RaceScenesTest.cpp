// The three race scenes from assets/: each places the shared race rig (the controller with its
// rain, sound, probe, event system and police), the camera rig and the ground slab, and differs only
// in its theme (Desert, Pink, Candy): the colour of its street and the uniform of its own police cop.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "engine/animation/Animation.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/reflect/Resources.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ReflectionProbe.hpp"
#include "engine/ui/EventSystem.hpp"
#include "game/common/Gen.hpp"
#include "game/common/SharedNames.hpp"
#include "game/race/ZelkCar.hpp"
#include "game/race/ZelkGameController.hpp"
#include "game/util/Characters.hpp"
#include "support/TestWorld.hpp"

using namespace engine;
using Quorvath::Gen;
using Quorvath::ZelkGameController;
using testing_support::TestWorld;

namespace {

constexpr const char* kRigTemplate = "Race/Race Rig";
constexpr const char* kController = "Game Controller";

// The theme is the first word of the material names: "Desert" leads to "Race/Materials/Desert
// Road" and "EnemyCharacters/Materials/Desert Police Uniform". A new race scene needs a row here,
// and the counts of 3 in the last test must grow with it.
struct ThemeRow {
    const char* scene;
    const char* theme;
};
const ThemeRow kThemes[] = {{"Level 1", "Desert"}, {"Level 2", "Pink"}, {"Level 3", "Candy"}};

struct RaceScenes : ::testing::Test {
    // Gives null when the object has no MeshRenderer, so callers assert the result before using
    // it. The shared material is the one read, as its resourcePath is compared with the asset's
    // path.
    static std::shared_ptr<Material> firstMaterial(SceneObject& o) {
        auto* renderer = o.getComponent<MeshRenderer>();
        return renderer ? renderer->sharedMaterial() : nullptr;
    }
    // Leaves out alpha, so two colours that differ only in transparency count as the same. A tuple
    // has an ordering, which std::set needs for its elements.
    static std::tuple<float, float, float> rgb(const Material& m) {
        const Color c = m.color();
        return {c.r, c.g, c.b};
    }
};

}  // namespace

TEST_F(RaceScenes, EachPlacesTheSharedRigWiredToItsCameraAndGround) {
    for (const ThemeRow& row : kThemes) {
        SCOPED_TRACE(row.scene);
        TestWorld w;
        ASSERT_TRUE(w.loadAssetsScene(row.scene));
        // No frame has been stepped yet, so this and the checks below see the scene just as
        // loading left it, before the controller can move or spawn anything.
        for (auto& l : w.log().lines()) EXPECT_NE(l.level, LogLevel::Error) << l.text;

        // Every part of the rig template stands under the scene's controller, by the same name.
        SceneObject* rig = w.rt().resources().loadTemplate(kRigTemplate);
        ASSERT_NE(rig, nullptr);
        SceneObject& controllerObject = w.get(kController);
        // The count and the names work together: the count catches an extra part under the
        // controller, and the name lookup catches one that was replaced or renamed.
        EXPECT_EQ(controllerObject.childCount(), rig->childCount());
        for (int i = 0; i < rig->childCount(); ++i)
            EXPECT_NE(controllerObject.childNamed(rig->child(i)->name()), nullptr) << rig->child(i)->name();

        auto* controller = controllerObject.getComponent<ZelkGameController>();
        ASSERT_NE(controller, nullptr);
        EXPECT_TRUE(controller->outlawFlag) << "the controller template's own values come through";
        // These compare addresses, so the reference must lead to this very object in the scene and
        // not to a copy or to the template.
        EXPECT_EQ(controller->cameraHolder.get(), &w.get("Camera Rig"));
        EXPECT_EQ(controller->rainObj.get(), &w.get("Game Controller/Rain"));
        EXPECT_FALSE(w.get("Game Controller/Rain").activeSelf()) << "dry until the weather says rain";
        EXPECT_EQ(controller->groundObject.get(), &w.get("Ground")) << "the scene's own ground";

        SceneObject& ground = w.get("Ground");
        // The same layer number as the ground in the spawner test scenes, where the controller's
        // ground mask is 1 << 8.
        EXPECT_EQ(ground.layer(), 8);
        EXPECT_NE(ground.getComponent<BoxCollider>(), nullptr);
        // The hit shake plays on the main camera's topmost ancestor, so the camera rig stands at the root.
        EXPECT_EQ(&w.get("Camera Rig/Main Camera").root(), &w.get("Camera Rig"));
        EXPECT_NE(w.get("Camera Rig/Main Camera").getComponent<Camera>(), nullptr);
        EXPECT_NE(w.get("Camera Rig").getComponent<Animation>(), nullptr);
        EXPECT_NE(w.get("Game Controller/Sound").getComponent<AudioSource>(), nullptr);
        EXPECT_NE(w.get("Game Controller/Reflection Probe").getComponent<ReflectionProbe>(), nullptr);
        EXPECT_NE(w.get("Game Controller/Event System").getComponent<EventSystem>(), nullptr);
        for (const char* police : {"Police 1", "Police 2", "Police 3"})
            EXPECT_EQ(w.get(std::string(kController) + "/" + police).tag(), Quorvath::tags::kEnemy) << police;
    }
}

TEST_F(RaceScenes, EachHasItsThemesStreetAndPoliceCop) {
    // Declared outside the loop to gather the colours of all three scenes. A set drops duplicates,
    // so two scenes sharing a colour would leave a size of 2.
    std::set<std::tuple<float, float, float>> streets, uniforms;
    for (const ThemeRow& row : kThemes) {
        SCOPED_TRACE(row.scene);
        TestWorld w;
        ASSERT_TRUE(w.loadAssetsScene(row.scene));

        auto street = firstMaterial(w.get("Ground"));
        ASSERT_NE(street, nullptr);
        // The path check catches a wrong material, while the set catches different materials that
        // have the same colour.
        EXPECT_EQ(street->resourcePath, std::string("Race/Materials/") + row.theme + " Road");
        streets.insert(rgb(*street));

        // The cop's path is worked out from the scene name, not from the theme, so this also tests
        // that mapping. The template is inspected directly, without spawning a cop.
        SceneObject* cop = w.rt().resources().loadTemplate(Quorvath::characters::copTemplatePath(row.scene));
        ASSERT_NE(cop, nullptr);
        // The uniform is the material of the child named "Body", so renaming that child in a cop
        // template fails here.
        SceneObject* body = cop->childNamed("Body");
        ASSERT_NE(body, nullptr);
        auto uniform = firstMaterial(*body);
        ASSERT_NE(uniform, nullptr);
        EXPECT_EQ(uniform->resourcePath, std::string("EnemyCharacters/Materials/") + row.theme + " Police Uniform");
        uniforms.insert(rgb(*uniform));
    }
    EXPECT_EQ(streets.size(), 3u) << "three street colours";
    EXPECT_EQ(uniforms.size(), 3u) << "three uniform colours";
}

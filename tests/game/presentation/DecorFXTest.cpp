// The smaller decor components: material switch, power zone, slash, energy
// sphere, texture scrolling, post-processing switch.

#include <gtest/gtest.h>

#include "engine/render/Light.h"
#include "game/core/GameParameters.h"
#include "game/presentation/EnergySphere.h"
#include "game/presentation/MagicSlash.h"
#include "game/presentation/OffsetAnimation.h"
#include "game/presentation/PostProcessActivator.h"
#include "game/presentation/PowerZone.h"
#include "game/presentation/SwitchMaterialFX.h"
#include "tests/game/presentation/FXTestWorld.h"

namespace morvex::test {
namespace {

TEST(SwitchMaterialFXTest, UsesTheSharedMaterialWhileEnabled) {
    FXTestWorld fx;
    FXManager* manager = fx.MakeManager();
    auto texture = fx.MakeTexture("Column");
    engine::Object* o = fx.w.world.CreateObject("Column");
    // Kept inactive while it is put together, so that the component is first enabled with the
    // sprite and the material in place. The sprite's texture is the key of the shared entry.
    o->SetActive(false);
    auto* r = o->AddComponent<engine::SpriteRenderer>();
    r->sprite = fx.MakeSprite(texture, "column");
    r->sharedMaterial = fx.sourceMaterial;
    o->AddComponent<SwitchMaterialFX>();
    o->SetActive(true);
    ASSERT_TRUE(manager->_sharedMaterials.contains(texture.get()));
    EXPECT_EQ(r->sharedMaterial, manager->_sharedMaterials[texture.get()].material);
    EXPECT_EQ(manager->_sharedMaterials[texture.get()].count, 2);
    o->SetActive(false);
    // Switching the object off takes one from the count, 2 to 1, and the entry stays in the map.
    EXPECT_EQ(manager->_sharedMaterials[texture.get()].count, 1);
    EXPECT_EQ(r->sharedMaterial->GetFloat("_Active"), 1.0f);  // it keeps the shared material
}

TEST(PowerZoneTest, AnimationEventsSetTheStateAndTheLastOneDestroysIt) {
    FXTestWorld fx;
    engine::Object* o = fx.w.world.CreateObject("Zone");
    auto* zone = o->AddComponent<PowerZone>();
    std::vector<PowerZone::State> heard;
    zone->onPowerZoneEvent.Add(nullptr, "listen", [&](PowerZone*, PowerZone::State s) { heard.push_back(s); });
    zone->OnStartMediumPower();
    zone->OnStartHighPower();
    zone->OnPowerDestroy();
    EXPECT_EQ(heard, (std::vector<PowerZone::State>{PowerZone::State::medium, PowerZone::State::high, PowerZone::State::destroyed}));
    // The listener heard `destroyed` first, so the event is sent before its listeners are dropped.
    EXPECT_FALSE(zone->onPowerZoneEvent.HasListeners());
    // The object still exists after OnPowerDestroy, so a reference can be taken now. It turns
    // empty once the frames have removed the object, when the raw pointer would dangle.
    engine::Ref<engine::Object> ref(o);
    fx.Frames();
    EXPECT_FALSE(ref);
}

TEST(MagicSlashTest, EachSlashTurnsAtRandom) {
    FXTestWorld fx;
    engine::Object* o = fx.w.world.CreateObject("Slash");
    o->SetActive(false);
    auto* r = o->AddComponent<engine::SpriteRenderer>();
    o->AddComponent<MagicSlash>()->spriteRenderer = r;
    std::set<int> angles;
    int flips = 0;
    for (int i = 0; i < 20; ++i) {
        // Each activation picks a new turn and flip, which is why the loop switches the object off
        // again at its end.
        o->SetActive(true);
        const engine::Vector3 e = o->GetTransform().LocalEulerAngles();
        EXPECT_NEAR(e.x, 0, 1e-3f);
        EXPECT_NEAR(e.y, 0, 1e-3f);
        // Cut to whole degrees, so 41.2 and 41.9 count as one angle. The check below therefore
        // asks for more than 10 different values out of 20, not for 20.
        angles.insert(static_cast<int>(e.z));
        flips += r->flipX;
        o->SetActive(false);
    }
    EXPECT_GT(angles.size(), 10u);
    EXPECT_GT(flips, 0);
    // Both looks must turn up. If either is equally likely, 20 equal flips in a row come about
    // twice in a million runs.
    EXPECT_LT(flips, 20);
}

TEST(EnergySphereTest, GrowsToItsLimitThenFlies) {
    FXTestWorld fx;
    engine::Object* o = fx.w.world.CreateObject("Sphere");
    o->SetActive(false);
    auto* light = fx.w.world.CreateChild(*o, "Glow")->AddComponent<engine::Light>();
    auto* sphere = o->AddComponent<EnergySphere>();
    sphere->sphereLight = light;
    sphere->growRate = 1;
    o->SetActive(true);
    EXPECT_FLOAT_EQ(o->GetTransform().LocalScale().x, 0.1f);
    EXPECT_FLOAT_EQ(light->range, 1.5f);
    sphere->Grow();
    fx.w.StepSeconds(1);
    // The scale is a tenth of the factor: 0.1 at the start means factor 1, and one second at a
    // growRate of 1 makes it 2, with scale 0.2.
    EXPECT_NEAR(sphere->sizeFactor, 2, 1e-4f);
    EXPECT_NEAR(o->GetTransform().LocalScale().x, 0.2f, 1e-5f);
    // While growing, the range follows the scale: 0.2 * 1.5 * 20 = 6. The same product for the
    // starting scale would be 3, not the 1.5 seen before Grow, so the two stages must not be
    // checked with one formula.
    EXPECT_NEAR(light->range, 0.2f * 1.5f * 20, 1e-4f);
    fx.w.StepSeconds(3);
    // Three more seconds would bring the factor from 2 to 5 if nothing held it.
    EXPECT_FLOAT_EQ(sphere->sizeFactor, 3);  // its limit
    sphere->Launch({1, 0});
    EXPECT_FALSE(sphere->grow);
    fx.w.StepSeconds(2);
    const engine::Vector3 p = o->GetTransform().LocalPosition();
    EXPECT_GT(p.x, 1.0f);  // accelerated to full speed after a second
    // The launch direction has only x and y, yet the sphere also moves in depth, by 0.8 for each
    // unit along x: at x = 2, z is -1.6.
    EXPECT_NEAR(p.z, -0.8f * p.x, 1e-4f);
}

TEST(OffsetAnimationTest, ScrollsItsOwnMaterialInstance) {
    FXTestWorld fx;
    engine::Object* o = fx.w.world.CreateObject("Clouds");
    auto* r = o->AddComponent<engine::SpriteRenderer>();
    r->sharedMaterial = fx.sourceMaterial;
    o->AddComponent<OffsetAnimation>()->offsetSpeed = {0.5f, -1};
    fx.w.StepSeconds(1);
    // The renderer now holds a material of its own. Scrolling the source instead would move the
    // texture of everything else that uses it, so the last check wants the source's offset still
    // at zero.
    ASSERT_NE(r->sharedMaterial, fx.sourceMaterial);
    const engine::Vector2 offset = r->sharedMaterial->GetTextureOffset("_MainTex");
    EXPECT_NEAR(offset.x, 0.5f, 1e-4f);
    EXPECT_NEAR(offset.y, -1, 1e-4f);
    EXPECT_EQ(fx.sourceMaterial->GetTextureOffset("_MainTex"), engine::Vector2(0, 0));
}

TEST(PostProcessActivatorTest, FollowsTheGlobalSwitch) {
    FXTestWorld fx;
    engine::Object* camera = fx.w.world.CreateObject("Camera");
    camera->SetActive(false);
    auto* volume = camera->AddComponent<engine::Light>();  // stands for the volume
    auto* layer = camera->AddComponent<engine::Light>();   // and for the layer
    auto* activator = camera->AddComponent<PostProcessActivator>();
    activator->postProcess = volume;
    activator->layer = layer;
    camera->SetActive(true);
    // Checked before any frame has run, so enabling alone must already switch the volume off.
    EXPECT_FALSE(volume->IsEnabled());  // no global switches: off
    auto* parameters = fx.w.world.CreateObject("GameParameters")->AddComponent<GameParameters>();
    parameters->usePostProcessing = true;
    // The running component has to pick up the switch by itself, as nothing here tells it of the
    // change. Both directions are tried, on and then off.
    fx.Frames();
    EXPECT_TRUE(volume->IsEnabled());
    EXPECT_TRUE(layer->IsEnabled());
    parameters->usePostProcessing = false;
    fx.Frames();
    EXPECT_FALSE(volume->IsEnabled());
    EXPECT_FALSE(layer->IsEnabled());
}

}  // namespace
}  // namespace morvex::test

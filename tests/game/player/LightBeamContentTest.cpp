// The shipped beam: its template and models load, its material reaches the
// renderer with the model's values, content the mesh could not run is
// refused, and no beam sound outlives a disabled mesh.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/content/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderPipeline.h"
#include "game/actors/Impact.h"
#include "game/player/LightBeamShader.h"
#include "game/presentation/Audio.h"
#include "game/presentation/AudioManager.h"
#include "tests/game/actors/TemplateCheck.h"
#include "tests/game/player/LightBeamWorld.h"

namespace morvex::test {
namespace {

using engine::Color;
using engine::Vector4;

// The checks read the templates as loaded and run no frame, so a failure here points at the
// shipped content rather than at the beam's behaviour.
TEST(LightBeamContent, TheShippedTemplateAndThePlayersModels) {
    engine::test::TestWorld w;
    engine::Object* beam = engine::Resources::LoadTemplate("fx/LightBeam");
    ASSERT_NE(beam, nullptr);
    auto* mesh = beam->GetComponent<LightBeamMesh>();
    ASSERT_NE(mesh, nullptr);
    // Five columns and four rows are the smallest grid that the refusal test below accepts; the
    // shipped mesh may be finer but not coarser.
    EXPECT_GE(mesh->columns, 5);
    EXPECT_GE(mesh->rows, 4);
    // All four models are asserted together because the next lines dereference currentModel, and a
    // null one has to end the test first.
    ASSERT_TRUE(mesh->startModel && mesh->currentModel && mesh->previousModel && mesh->targetModel);
    EXPECT_EQ(mesh->currentModel->impact.Get(), beam->GetComponent<Impact>()) << "the current model deals through the beam's impact";
    // Equality, not containment: a mask with one more layer would fail as well.
    EXPECT_EQ(mesh->currentModel->ObstructionLayers(), engine::PhysicsLayers::GetMask({"Obstacle"}));
    ASSERT_TRUE(mesh->meshRenderer);
    ASSERT_TRUE(mesh->meshRenderer->sharedMaterial);
    EXPECT_EQ(mesh->meshRenderer->sharedMaterial->GetShader()->Name(), LightBeamShader::kName);
    for (const char* t : {"_Layer1Tex", "_Layer2Tex", "_Layer3Tex", "_NoiseTex", "_ControlTex"})
        EXPECT_TRUE(mesh->meshRenderer->sharedMaterial->GetTexture(t)) << t;

    engine::Object* dudoz = engine::Resources::LoadTemplate("entities/player/Dudoz");
    ASSERT_NE(dudoz, nullptr);
    engine::Object* beamModels = dudoz->Find("BeamModels");
    ASSERT_NE(beamModels, nullptr);
    std::vector<LightBeamModel*> models = beamModels->GetComponentsInChildren<LightBeamModel>(true);
    // The exact count guards the indexing below, which also relies on the order of the list: the
    // base model first, then the levels from weakest to strongest.
    ASSERT_EQ(models.size(), 3u) << "the base model and two level models";
    // Starts at 1 because each model is compared with the one before it. The comparisons are
    // strict, so two levels with equal values fail.
    for (size_t i = 1; i < models.size(); ++i) {
        EXPECT_GT(models[i]->rays, models[i - 1]->rays) << "each level casts more rays";
        EXPECT_GT(models[i]->maxDistance, models[i - 1]->maxDistance);
        EXPECT_GT(models[i]->BaseWidth(), models[i - 1]->BaseWidth());
    }
    for (LightBeamModel* m : models) {
        ASSERT_TRUE(m->impact);
        EXPECT_FALSE(m->impact->damages.empty());
        // A free strip is maxDistance + borderTop / 2 long and its two soft bands take
        // borderBottom + borderTop, so this keeps the body between them longer than zero. With
        // borders 0.1 and 0.2 and a reach of 2, the strip is 2.1 and the body 1.8.
        EXPECT_GT(m->maxDistance, m->borderBottom + m->borderTop / 2);
    }
}

TEST(LightBeamContent, AGridTooSmallOrAModelWithoutRaysIsRefused) {
    struct Case {
        const char* name;
        nlohmann::json mesh, model;
        const char* error;  // empty: accepted
    };
    // The first case sits exactly on the limits, and the last three each miss one limit by one.
    // The empty mesh object leaves the defaults in place; there both sizes are too small, and the
    // error expected is the one for columns.
    const Case cases[] = {
        {"5 columns, 4 rows, one ray", {{"columns", 5}, {"rows", 4}}, {{"rays", 1}}, ""},
        {"the defaults 3 x 2", nlohmann::json::object(), {{"rays", 1}}, "LightBeamMesh.columns"},
        {"4 columns", {{"columns", 4}, {"rows", 4}}, {{"rays", 1}}, "LightBeamMesh.columns"},
        {"3 rows", {{"columns", 5}, {"rows", 3}}, {{"rays", 1}}, "LightBeamMesh.rows"},
        {"no ray", {{"columns", 5}, {"rows", 4}}, {{"rays", 0}}, "LightBeamModel.rays"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::test::TestWorld w;
        // A copy, since the table is const and the reference to the model still has to be added.
        nlohmann::json mesh = c.mesh;
        // 3 is the id given to the LightBeamModel component in the template built just below; the
        // two must stay equal for the reference to resolve.
        mesh["currentModel"] = {{"ref", 3}};
        nlohmann::json j = {{"id", 1},
                            {"name", "Beam"},
                            {"components",
                             {{{"id", 2}, {"type", "LightBeamMesh"}, {"fields", mesh}},
                              {{"id", 3}, {"type", "LightBeamModel"}, {"fields", c.model}}}}};
        ExpectTemplateVerdict(w.world, j, "templates/fx/Beam.json", c.error);
    }
}

// Each frame the renderer's own material instance gets the model's colours
// (scaled by its power) and the scroll vectors (speed, tiling).
TEST(LightBeamContent, MaterialValuesInTheRecorder) {
    LightBeamWorld world;
    engine::NullRenderDevice device(640, 480);
    engine::RenderPipeline pipeline(world.w.world, device);
    engine::Object* cam = world.w.world.CreateObject("Main Camera");
    cam->GetTransform().SetLocalPosition({0, 1, -10});
    cam->AddComponent<engine::Camera>();
    LightBeamMesh* beam = world.Beam("Beam", {0, 0}, 0, [](LightBeamModel& m) {
        // Half power tells the layers' scalings apart: layer 1 is multiplied by 0.5, layer 2 by
        // lerp(0.5, 1, 0.5) = 0.75, and layer 3 not at all. Alpha is scaled along with the colour.
        m.powerFactor = 0.5f;
        m.layersColor = {Color(1, 0.5f, 0.25f, 1), Color(0, 1, 0, 1), Color(0.2f, 0.4f, 0.6f, 0.8f)};
        // Speeds and tilings share one order: layers 1 to 3, then noise, then control. Each pair
        // ends up in one vector, speed in x and y, tiling in z and w.
        m.layersSpeed = {{0, -1}, {0, -2}, {0.5f, -3}, {0, -0.5f}, {0.25f, 0}};
        m.layersTiling = {{1, 2}, {1, 1}, {2, 4}, {1, 1}, {0, 0}};
    });
    beam->meshRenderer->sharedMaterial = engine::Material::Load("render/materials/LightBeam");
    // Keeps hold of the loaded material, so the last check can look at it after the frames have
    // run.
    const auto shared = beam->meshRenderer->sharedMaterial;
    world.Frames();
    world.Frames();
    ASSERT_EQ(device.Passes().size(), 1u);
    const auto& items = device.Passes()[0].items;
    ASSERT_EQ(items.size(), 1u);
    const auto& item = items[0];
    EXPECT_EQ(item.rendererType, "MeshRenderer");
    EXPECT_EQ(item.shader, LightBeamShader::kName);
    EXPECT_EQ(item.colors.at("_Layer1Color"), Color(0.5f, 0.25f, 0.125f, 0.5f)) << "x clamp(power, 0, 1)";
    EXPECT_EQ(item.colors.at("_Layer2Color"), Color(0, 0.75f, 0, 0.75f)) << "x lerp(0.5, 1, power)";
    EXPECT_EQ(item.colors.at("_Layer3Color"), Color(0.2f, 0.4f, 0.6f, 0.8f));
    EXPECT_EQ(item.vectors.at("_Layer1Offset"), Vector4(0, -1, 1, 2));
    EXPECT_EQ(item.vectors.at("_Layer2Offset"), Vector4(0, -2, 1, 1));
    EXPECT_EQ(item.vectors.at("_Layer3Offset"), Vector4(0.5f, -3, 2, 4));
    EXPECT_EQ(item.vectors.at("_NoiseOffset"), Vector4(0, -0.5f, 1, 1));
    EXPECT_EQ(item.vectors.at("_ControlOffset"), Vector4(0.25f, 0, 0, 0));
    EXPECT_TRUE(item.textures.contains("_NoiseTex"));
    // One ray gives 1 x 3 x 4 x 6 = 72 indices. A strip of five columns and four rows fills 9
    // quads, or 54 of them; the other 18 stay 0, and triangles that repeat one vertex have no
    // area.
    EXPECT_EQ(item.indexCount, 1u * 3 * 4 * 6) << "the whole index array; its unwritten tail draws nothing";
    // Values written to the shared material would show up on every renderer that uses it.
    EXPECT_FALSE(shared->HasProperty("_Layer1Color")) << "the shared material is untouched";
}

// A disabled mesh fades out and stops its looped voices, so no beam sound
// outlives the beam.
TEST(LightBeamContent, DisablingTheMeshStopsItsLoopedVoices) {
    LightBeamWorld world;
    engine::NullAudioDevice audioDevice;
    // The returned id is needed again by Detach at the end of the test.
    const int system = engine::AudioSystem::Attach(world.w.world, audioDevice);
    auto* manager = world.w.world.CreateObject("AudioManager")->AddComponent<AudioManager>();
    manager->sfxPrefab = engine::Resources::LoadTemplate("audio/SfxVoice")->GetComponent<Audio>();
    manager->musicPrefab = engine::Resources::LoadTemplate("audio/MusicVoice")->GetComponent<Audio>();
    auto clip = engine::Resources::Load<engine::AudioClip>("audio/sfx/combat/beam_loop.wav");
    ASSERT_TRUE(clip);
    // The wall is centred at y 1 and 0.2 high, so its lower face at 0.9 stands in the way of the
    // ray going up from the origin. Without a hit there would be no impact voice to test.
    world.Obstacle({0, 1}, {2, 0.2f});
    LightBeamMesh* beam = world.Beam("Beam", {0, 0}, 0, [](LightBeamModel& m) { m.fadeOutDuration = 0.25f; });
    LightBeamModel* loud = world.w.world.CreateObject("Loud")->AddComponent<LightBeamModel>();
    // This model is added as a bare component, not through the Beam helper, so its mask is set
    // here to let its rays hit the wall.
    loud->obstructionMask = {"Obstacle"};
    loud->continuousSound.value = clip;
    loud->impactSound.value = clip;
    loud->fadeOutDuration = 0.25f;
    beam->ApplyModel(loud, true);
    world.Frames(40);  // past the transition: the model is now the loud one
    ASSERT_TRUE(beam->currentContinuousSound);
    ASSERT_TRUE(beam->currentImpactSound) << "a ray hits the wall";
    // Own references to both voices, taken before the mesh is disabled: it clears its fields at
    // once, and the voices could not be followed through their fade afterwards.
    engine::Ref<Audio> continuous = beam->currentContinuousSound, impact = beam->currentImpactSound;
    EXPECT_TRUE(continuous->isPlaying);
    EXPECT_TRUE(impact->isPlaying);
    beam->GetObject()->SetActive(false);
    // Checked before another frame runs: the mesh must let go of its voices during the disabling
    // itself, not when the fade ends.
    EXPECT_FALSE(beam->currentContinuousSound);
    EXPECT_FALSE(beam->currentImpactSound);
    world.Frames(64);  // the fade-out, then the stop
    // A voice may have been destroyed or merely stopped by now; either passes, and the null check
    // comes first so that a destroyed one is not read.
    EXPECT_FALSE(continuous && continuous->isPlaying);
    EXPECT_FALSE(impact && impact->isPlaying);
    // The device is declared after the world and so is destroyed before it; detaching here keeps
    // the world from holding a system whose device is gone.
    engine::AudioSystem::Detach(world.w.world, system, &audioDevice);
}

}  // namespace
}  // namespace morvex::test

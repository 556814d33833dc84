/*
 * Builds a complete world for one test and hands out ready-made objects in it. The helpers for lit
 * sprites, lights and zones create their object inactive, fill in its fields and only then
 * activate it, so the components wake with their final values. Nothing moves until Frames steps
 * the shared clock, so a test sets up, steps and then checks. The objects live in the world, and
 * the helpers return plain pointers to them.
 */
#pragma once
// The smallest world the visual effects need: a test world on the manual
// clock with the effect types registered, a null render device behind a
// render pipeline (so quads are drawn and their draw callbacks run), and
// helpers for textures, sprites, lit sprites, lights and zones.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "game/presentation/AmbiantFX.h"
#include "game/presentation/FXManager.h"
#include "game/presentation/LightFX.h"
#include "game/presentation/SpriteFX.h"
#include "game/presentation/SpriteFXQuad.h"
#include "game/presentation/SpriteLightingShader.h"
#include "tests/support/Near.h"
#include "tests/support/TestWorld.h"

namespace morvex::test {

// A power of two, so adding up frames is exact in binary: 64 of them make 1 second with no
// rounding drift.
constexpr double kFxFrame = 1.0 / 64;

// The default tolerance is for computed values; a caller comparing rendered pixels passes a wider
// one, such as 0.03.
inline constexpr engine::test::NearWithin Near{.tolerance = 1e-4f, .alpha = true};
inline std::string Str(engine::Color c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " + std::to_string(c.a) + ")";
}
// Prints x, y, z, w in the places of r, g, b, a, so vectors and colours read alike in failure
// messages.
inline std::string Str(engine::Vector4 v) { return Str(engine::Color(v.x, v.y, v.z, v.w)); }

class FXTestWorld {
public:
    FXTestWorld() : device(640, 480), pipeline(w.world, device) {}

    std::shared_ptr<engine::Texture> MakeTexture(const std::string& name, int size = 4) {
        // The tests look up table entries by this texture's raw pointer, so they hold on to the
        // returned handle while they do.
        auto t = std::make_shared<engine::Texture>(size, size);
        t->name = name;
        return t;
    }
    // A 1 x 1 unit quad sprite of the texture (100 pixels at 100 per unit).
    std::shared_ptr<engine::Sprite> MakeSprite(const std::shared_ptr<engine::Texture>& texture, const std::string& name) {
        // The rect is fixed at 100 pixels whatever the texture's real size, and 100 / 100 gives
        // one unit, centred on the pivot.
        auto s = engine::Sprite::Create(texture, engine::Rect(0, 0, 100, 100), {0.5f, 0.5f}, 100);
        s->name = name;
        return s;
    }

    // None of these pointers keeps its target alive; they serve only as long as the object exists
    // in the world.
    struct Lit {
        engine::Object* object;
        engine::SpriteRenderer* renderer;
        SpriteFX* fx;
    };
    // An object with a sprite renderer and a sprite effect wired to it, the
    // effect's source material set; `configure` runs before the object wakes.
    template <class F>
    Lit MakeLitSprite(const std::string& name, std::shared_ptr<engine::Sprite> sprite, engine::Vector3 position, F configure,
                      engine::Object* parentObject = nullptr) {
        engine::Object* o = parentObject ? w.world.CreateChild(*parentObject, name) : w.world.CreateObject(name);
        // On an active object the effect could wake as soon as it is added, before its renderer
        // and material are set.
        o->SetActive(false);
        o->GetTransform().SetLocalPosition(position);
        auto* r = o->AddComponent<engine::SpriteRenderer>();
        r->sprite = std::move(sprite);
        auto* fx = o->AddComponent<SpriteFX>();
        fx->spriteRenderer = r;
        // Every lit sprite of this world gets the same source material, so effects differ only in
        // their sprite and in what configure changes.
        fx->material = sourceMaterial;
        configure(*fx);
        o->SetActive(true);
        return {o, r, fx};
    }
    Lit MakeLitSprite(const std::string& name, std::shared_ptr<engine::Sprite> sprite, engine::Vector3 position = {0, 0, 0}) {
        return MakeLitSprite(name, std::move(sprite), position, [](SpriteFX&) {});
    }

    LightFX* MakeLight(const std::string& name, engine::Vector3 position, LightFX::Type type = LightFX::Type::MainLight,
                       engine::Color color = engine::Color::White(), float radius = 1) {
        engine::Object* o = w.world.CreateObject(name);
        // Enabling a light can announce it at once, so type, colour and radius must be in place
        // before the object is switched on.
        o->SetActive(false);
        o->GetTransform().SetLocalPosition(position);
        auto* l = o->AddComponent<LightFX>();
        l->type = type;
        l->color = color;
        l->radius = radius;
        o->SetActive(true);
        return l;
    }

    AmbiantFX* MakeZone(const std::string& name, engine::Vector3 position, engine::Rect area, engine::Color color, float fill) {
        engine::Object* o = w.world.CreateObject(name);
        o->SetActive(false);
        o->GetTransform().SetLocalPosition(position);
        auto* z = o->AddComponent<AmbiantFX>();
        z->area = area;
        z->color = color;
        z->fill = fill;
        o->SetActive(true);
        return z;
    }

    // Added to an object that is already active, unlike the helpers above, so tests change the
    // manager's switches after this returns.
    FXManager* MakeManager() { return w.world.CreateObject("FXManager")->AddComponent<FXManager>(); }

    engine::Camera* MakeCamera() {
        engine::Object* o = w.world.CreateObject("Main Camera");
        o->tag = "MainCamera";
        o->GetTransform().SetLocalPosition({0, 0, -10});
        return o->AddComponent<engine::Camera>();
    }

    // Frames(3) advances the clock by 3 / 64 s, about 47 ms.
    void Frames(int n = 1) { w.Step(kFxFrame, n); }

    // Members are built in this order and destroyed in reverse. The pipeline is constructed from
    // the world and the device, so it must stay below both.
    engine::test::TestWorld w;
    engine::NullRenderDevice device;
    engine::RenderPipeline pipeline;
    std::shared_ptr<engine::Material> sourceMaterial = SpriteLightingShader::CreateMaterial();
};

}  // namespace morvex::test

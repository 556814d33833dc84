/*
 * Joins a test world, an 800 x 600 recording device and the pipeline between them, so that
 * stepping w renders a frame whose result can be read from device. Objects made by the builders
 * belong to the world, and the returned pointers do not own them.
 */
#pragma once
// A world on the manual clock with the null device and a pipeline, plus
// small builders for the objects render tests need.

#include <memory>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "tests/support/TestWorld.h"

namespace engine::test {

class RenderWorld {
public:
    RenderWorld() : device(800, 600), pipeline(w.world, device) { RegisterRenderTypes(); }

    Camera* AddCamera(const std::string& name = "Main", Vector3 at = {0, 0, -10}) {
        Object* o = w.world.CreateObject(name);
        o->GetTransform().SetLocalPosition(at);
        return o->AddComponent<Camera>();
    }
    SpriteRenderer* AddSprite(const std::string& name, Vector3 at, const std::shared_ptr<Texture>& texture) {
        Object* o = w.world.CreateObject(name);
        o->GetTransform().SetLocalPosition(at);
        auto* r = o->AddComponent<SpriteRenderer>();
        // A 16 pixel texture at 16 pixels per unit makes a sprite one unit wide, reaching 0.5 to
        // each side of its position.
        r->sprite = Sprite::Create(texture, {}, {0.5f, 0.5f}, 16);
        return r;
    }
    static std::shared_ptr<Texture> MakeTexture(const std::string& name, Color c = Color::White()) {
        auto t = std::make_shared<Texture>(Image(16, 16, c));
        t->name = name;
        return t;
    }

    // Declared in this order because the pipeline is constructed from the other two, and so is
    // also destroyed before them.
    TestWorld w;
    NullRenderDevice device;
    RenderPipeline pipeline;
};

}  // namespace engine::test

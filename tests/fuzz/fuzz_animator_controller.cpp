// Fuzzes the animator controller reader: the bytes are a controller file,
// read as content reads one. A controller that loads is run by an Animator
// on an object with a sprite (curves write to it): every parameter set,
// updates of several lengths (events, transitions, loops), every state
// played at a few times. Whatever the bytes, nothing may crash or hang.

#include <cstdint>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/fuzz/FuzzScratch.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetStderr(false);
    engine::RegisterRenderTypes();
    engine::RegisterAnimationTypes();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Statics::ResetAll();
    engine::Time::Reset();
    const auto path = fuzz::ScratchDir("animator-controller") / "controller.json";
    fuzz::WriteFile(path, std::string_view(reinterpret_cast<const char*>(data), size));
    auto controller = engine::AnimatorController::LoadFile(path);
    if (!controller) return 0;

    engine::ManualClock clock;
    engine::World world(&clock);
    engine::Object* object = world.CreateObject("animated");
    object->AddComponent<engine::SpriteRenderer>();
    auto* animator = object->AddComponent<engine::Animator>();
    animator->SetController(controller);
    for (const engine::AnimatorParameter& p : controller->parameters) {
        animator->SetTrigger(p.name);
        animator->SetBool(p.name, true);
        animator->SetInteger(p.name, 3);
        animator->SetFloat(p.name, 0.5f);
        (void)animator->GetFloat(p.name);
    }
    for (float dt : {0.0f, 1.0f / 64, 0.5f, 3.0f, -1.0f, 1.0f / 64}) animator->Update(dt);
    for (int layer = 0; layer < animator->LayerCount(); ++layer) {
        animator->SetLayerWeight(layer, 0.5f);
        for (const engine::AnimatorState& state : controller->layers[static_cast<size_t>(layer)].states) {
            for (float at : {0.0f, 0.5f, 1.0f, 2.5f}) {
                animator->Play(state.shortNameHash, layer, at);
                animator->Update(0.25f);
                (void)animator->GetCurrentStateInfo(layer);
            }
        }
    }
    clock.Advance(1.0 / 64);
    world.Step();
    return 0;
}

/*
 * Checks how sprite tracks in animator clips drive a SpriteRenderer: which frame shows at which
 * time, which layer wins, what swapping costs, and what is refused or warned about. The helpers
 * write three frames of a sheet, build a controller that keys them, and turn the renderer's
 * current sprite back into a digit, so a stretch of animation reads as a string such as "0112".
 * The frames must be written before a controller is parsed, since a key whose sprite does not load
 * refuses the controller.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/content/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/assets/AssetsFixture.h"
#include "tests/support/AllocationCounter.h"

namespace engine::test {
namespace {

// Three frames of one sheet: "render/sprites/Walk/0" .. "/2".
void WriteWalkFrames(AssetsFixture& f) {
    f.WritePng("render/sprites/Walk/Sheet.png", 96, 32);
    // Frame i starts at x = 32 * i, so the last one spans 64 to 96 and ends at the sheet's edge.
    for (int i = 0; i < 3; ++i)
        f.Write("render/sprites/Walk/" + std::to_string(i) + ".json",
                R"({"image": "render/sprites/Walk/Sheet.png", "rect": [)" + std::to_string(32 * i) + ", 0, 32, 32]}");
}

// Builds a one-second clip whose keys are listed out of time order, at 0, 0.5 and 0.25, so the
// expected frames appear only if playback goes by time and not by position in the list. `path`
// names the keyed object relative to the animator's own; an empty one means that object itself.
std::string WalkController(bool loop, const char* path) {
    return R"({"name": "Walker", "clips": [{"name": "Walk", "length": 1, "loop": )" + std::string(loop ? "true" : "false") +
           R"(, "sprites": [{"path": ")" + path + R"(", "keys": [[0, "render/sprites/Walk/0"], [0.5, "render/sprites/Walk/2"],
                                                  [0.25, "render/sprites/Walk/1"]]}]}],
           "layers": [{"name": "Base Layer", "states": [{"name": "Walk", "clip": "Walk"}]}]})";
}

// Which walk frame a renderer shows: "0".."2", "-" for none, "?" for another sprite.
std::string Frame(const SpriteRenderer& r) {
    if (!r.sprite) return "-";
    // Compares handles, which works because loading a path again gives the shared sprite. It also
    // builds strings, so it must stay out of any stretch where allocations are counted.
    for (int i = 0; i < 3; ++i)
        if (r.sprite == Sprite::Load("render/sprites/Walk/" + std::to_string(i))) return std::to_string(i);
    return "?";
}

TEST(SpriteKeys, StepsOfTheClockSwapTheSpriteAtTheKeyTimes) {
    struct Case {
        const char* name;
        bool loop;
        const char* frames;  // shown after each of ten frames of 1/8 s, then at speed 0
    };
    // After step n the clip stands at n/8 s. Steps 1 to 7 give 0, 1, 1, 2, 2, 2, 2, with the keys
    // taking effect exactly at 0.25 and 0.5. Step 8 lands on 1.0, which a loop treats as time 0,
    // so steps 8 to 10 show 0, 0, 1; without the loop they stay on 2. Since 1/8 is exact in
    // binary, no rounding shifts a key by a frame.
    const Case cases[] = {
        {"looping: wraps to the first key at the clip's end", true, "0112222001"},
        {"once: holds the last key past the end", false, "0112222222"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AssetsFixture f;
        WriteWalkFrames(f);
        Object* actor = f.w.world.CreateObject("Actor");
        auto* body = f.w.world.CreateChild(*actor, "Body")->AddComponent<SpriteRenderer>();
        auto* animator = actor->AddComponent<Animator>();
        auto controller = AnimatorController::FromJson(nlohmann::json::parse(WalkController(c.loop, "Body")), "walker");
        ASSERT_NE(controller, nullptr);
        animator->SetController(controller);
        EXPECT_EQ(Frame(*body), "-") << "nothing keyed before the first update";

        std::string shown;
        for (int i = 0; i < 10; ++i) {
            f.w.Step(1.0 / 8);
            shown += Frame(*body);
        }
        EXPECT_EQ(shown, c.frames);
        // In the looping case the clip stands at 0.25 and shows 1. Six more steps at normal speed
        // would bring it to 1.0 and show 0, so an ignored speed would be noticed.
        animator->SetSpeed(0);
        f.w.Step(1.0 / 8, 6);
        EXPECT_EQ(Frame(*body), shown.substr(9)) << "speed 0 keeps the sprite";
    }
}

TEST(SpriteKeys, SwappingSpritesFrameAfterFrameAllocatesNothing) {
    AssetsFixture f;
    WriteWalkFrames(f);
    Object* actor = f.w.world.CreateObject("Actor");
    auto* body = actor->AddComponent<SpriteRenderer>();
    actor->AddComponent<Animator>()->SetController(
        AnimatorController::FromJson(nlohmann::json::parse(WalkController(true, "")), "walker"));
    // Eight steps of 1/8 s play the one-second loop once, so each key has been shown and the clip
    // is back at its start before counting begins.
    f.w.Step(1.0 / 8, 8);  // one pass: the bindings are made
    AllocationCounter allocations;
    std::string shown;
    for (int i = 0; i < 8; ++i) {
        f.w.Step(1.0 / 8);
        shown += Frame(*body);
    }
    EXPECT_EQ(shown, "01122220");
    // Drops what the loop above allocated for its strings. The 64 steps that follow are eight
    // loops with three swaps each, 24 swaps in all, and nothing but stepping happens between here
    // and the count.
    allocations.Restart();
    f.w.Step(1.0 / 8, 64);
    EXPECT_EQ(allocations.Count(), 0u);
}

TEST(SpriteKeys, TheLastLayerAtHalfWeightOrMoreWinsARendererBothKey) {
    AssetsFixture f;
    WriteWalkFrames(f);
    Object* actor = f.w.world.CreateObject("Actor");
    auto* renderer = actor->AddComponent<SpriteRenderer>();
    auto* animator = actor->AddComponent<Animator>();
    // The lower track leaves `path` out and the upper one gives an empty path; both reach the
    // animator's own object, so the two layers compete for one renderer. Each has a single key at
    // 0, so only the weight decides what shows.
    animator->SetController(AnimatorController::FromJson(nlohmann::json::parse(R"({"layers": [
        {"name": "Base", "states": [{"name": "Walk", "length": 1, "sprites": [{"keys": [[0, "render/sprites/Walk/0"]]}]}]},
        {"name": "Over", "states": [{"name": "Hurt", "length": 1, "sprites": [{"path": "", "keys": [[0, "render/sprites/Walk/2"]]}]}]}]})"),
                                                         "layers"));
    struct Step {
        float weight;
        const char* frame;
    };
    // The weights alternate around the limit so that every step has to change the sprite: 0.5
    // already wins for the upper layer, while 0.25 leaves the lower one showing.
    for (Step s : {Step{1, "2"}, Step{0.25f, "0"}, Step{0.5f, "2"}, Step{0, "0"}}) {
        animator->SetLayerWeight(1, s.weight);
        f.w.Step(1.0 / 8);
        EXPECT_EQ(Frame(*renderer), s.frame) << "upper layer at weight " << s.weight;
    }
}

TEST(SpriteKeys, TracksThatCannotBeReadRefuseTheControllerNamingFileClipAndPath) {
    struct Case {
        const char* name;
        const char* sprites;
        const char* field;
        const char* why;
    };
    // `field` points at the smallest part at fault, counting from 0. In the first row keys[0]
    // loads and keys[1] does not, so the index proves that the right key is named; a missing list
    // ends at keys, and an unknown key ends at the track.
    const Case cases[] = {
        {"a sprite that does not load", R"([{"keys": [[0, "render/sprites/Walk/0"], [0.5, "render/sprites/Nope"]]}])",
         "clips[0].sprites[0].keys[1]",
         "clip \"Walk\" cannot load the sprite \"render/sprites/Nope\": render/sprites/Nope.json: no such file"},
        {"a key past the clip", R"([{"keys": [[2, "render/sprites/Walk/0"]]}])", "clips[0].sprites[0].keys[0]",
         "the time must lie within the clip"},
        {"a key that is not a pair", R"([{"keys": [["render/sprites/Walk/0"]]}])", "clips[0].sprites[0].keys[0]",
         "a key is [time, sprite path]"},
        {"no keys", R"([{"path": "Body"}])", "clips[0].sprites[0].keys", "a sprite track needs a list of keys"},
        {"an unknown key", R"([{"keys": [[0, "render/sprites/Walk/0"]], "type": "SpriteRenderer"}])", "clips[0].sprites[0]",
         "unknown key \"type\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AssetsFixture f;
        WriteWalkFrames(f);
        f.Write("animations/controllers/Bad.json", R"({"clips": [{"name": "Walk", "length": 1, "sprites": )" + std::string(c.sprites) +
                                                       R"(}], "layers": [{"name": "Base", "states": [{"name": "Walk", "clip": "Walk"}]}]})");
        EXPECT_EQ(AnimatorController::Load("animations/controllers/Bad"), nullptr);
        EXPECT_TRUE(f.LineWith({"Content error in animations/controllers/Bad.json, field " + std::string(c.field) + ": ", c.why}))
            << c.field << ": " << c.why << "\nlogged:" << f.Logged();
        EXPECT_TRUE(f.w.log.Contains(LogLevel::Error, "the animator controller refused: animations/controllers/Bad.json"));
    }

    // A template naming such a controller is refused in turn.
    AssetsFixture f;
    // The controller exists and is well-formed JSON, but its only sprite is missing, so the
    // failure has to travel from sprite to controller to template.
    f.Write("animations/controllers/Bad.json", R"({"clips": [{"name": "Walk", "length": 1, "sprites": [{"keys": [[0, "render/sprites/Nope"]]}]}],
        "layers": [{"name": "Base", "states": [{"name": "Walk", "clip": "Walk"}]}]})");
    f.Write("templates/Walker.json", R"({"name": "Walker", "components": [{"type": "Animator", "fields": {"controller": "animations/controllers/Bad"}}]})");
    EXPECT_EQ(Resources::LoadTemplate("Walker"), nullptr);
    EXPECT_TRUE(f.LineWith({"Content error in templates/Walker.json at Walker, field Animator.controller: ",
                            "cannot load \"animations/controllers/Bad\""}));
}

// The path does find an object here, but one with nothing to show a sprite on; that is a warning
// while running, not a refusal on loading.
TEST(SpriteKeys, ATrackWithoutARendererWarnsOnceAndChangesNothing) {
    AssetsFixture f;
    WriteWalkFrames(f);
    Object* actor = f.w.world.CreateObject("Actor");
    f.w.world.CreateChild(*actor, "Body");
    actor->AddComponent<Animator>()->SetController(
        AnimatorController::FromJson(nlohmann::json::parse(WalkController(true, "Body")), "walker"));
    f.w.Step(1.0 / 8, 4);
    // Four steps reach 0.5 s and pass all three keys, so a warning for each step or each key would
    // give a count above 1.
    EXPECT_EQ(f.w.log.Count("Animator on Actor: cannot key the sprite of \"Body\": the object has no SpriteRenderer"), 1);
}

}  // namespace
}  // namespace engine::test

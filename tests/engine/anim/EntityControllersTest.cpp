// The entity templates' animator controllers as the game ships them: the
// states the entity code plays by name, the triggers it sets, the events its
// component hears through "AnimationEvent", and the sprite frames each clip
// shows on the child "Sprite".

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "tests/engine/anim/AnimFixture.h"

namespace engine::test {
namespace {

const std::filesystem::path kContent = MORVEX_SOURCE_DIR "/content";

struct Entity {
    const char* name;
    std::vector<std::string> states;     // besides the common ones
    std::vector<std::string> backToIdle; // one-shot states besides the common ones
    std::vector<std::string> loops;      // besides the common ones
    const char* look = nullptr;          // whose sprites it shows, when not its own
    bool deathDespawns = true;           // a monster's death plays its despawn; the character's holds
};

const Entity kEntities[] = {
    {"Creeper", {"Howl", "Special1", "Special2"}, {"Howl", "Special2"}, {"Special1"}},
    // The Creeper's set, whose attack also jumps onto the victim.
    {"Warper", {"Howl", "Special1", "Special2"}, {"Howl", "Special2"}, {"Special1"}, "Creeper"},
    // The Creeper's look; its dash is one shot, whose end the skill decides.
    {"Jumper", {"Howl", "Special1", "Blink"}, {"Howl", "Special1", "Blink"}, {}, "Creeper"},
    {"Spitter", {"Howl", "CastSpell"}, {"Howl", "CastSpell"}, {}, "Creeper"},
    // Its fuse burns on until the blast.
    {"Bomber", {"Howl", "Special1", "Special2"}, {"Howl", "Special2"}, {"Special1"}},
    {"Veruvi", {"Howl", "Invoke", "Buff", "Blink"}, {"Howl", "Invoke", "Buff", "Blink"}, {}, "Creeper"},
    // The flying boss: its own look, and a blink whose end the skill decides.
    {"Rozide", {"Blink"}, {"Blink"}, {}},
    {"Dudoz", {"Fly", "CastSpell", "Blink"}, {"CastSpell", "Blink"}, {"Fly"}, nullptr, false},
    // The character's set in flight: its look, standing and moving on the wing.
    {"DudozFlying", {"Fly", "CastSpell", "Blink"}, {"CastSpell", "Blink"}, {"Fly"}, "Dudoz", false},
    {"Rozoze", {"CastSpell"}, {"CastSpell"}, {}},
};

nlohmann::json ReadController(const std::string& name) {
    std::ifstream in(kContent / "animations/controllers" / (name + ".json"));
    return nlohmann::json::parse(in, nullptr, false);
}

// Until the engine reads clips' sprite keys, the loader refuses them: then
// the file without them must load, so nothing else in it is wrong.
std::shared_ptr<const AnimatorController> Load(TestWorld& w, const std::string& name) {
    nlohmann::json j = ReadController(name);
    if (j.is_discarded()) {
        ADD_FAILURE() << name << ".json is not JSON";
        return nullptr;
    }
    if (auto c = AnimatorController::FromJson(j, name + ".json")) return c;
    for (auto& clip : j["clips"]) clip.erase("sprites");
    w.log.Clear();
    auto c = AnimatorController::FromJson(j, name + ".json");
    EXPECT_TRUE(c) << name << " is refused for more than its sprite keys";
    return c;
}

// Hears the events an entity component would, by their string argument.
class EntityProbe : public Component {
public:
    static inline EventJournal* journal = nullptr;
    void AnimationEvent(std::string name) {
        if (journal) journal->lines.push_back(name);
    }
    // The bomb's own event.
    void DieAndDespawn() {
        if (journal) journal->lines.push_back("DieAndDespawn");
    }
    static void Describe(TypeBuilder<EntityProbe>& t) {
        t.Method("AnimationEvent", &EntityProbe::AnimationEvent);
        t.Method("DieAndDespawn", &EntityProbe::DieAndDespawn);
    }
};

struct EntityScene : AnimScene {
    explicit EntityScene(const Entity& e) : AnimScene(R"({"layers": [{"name": "L", "states": [{"name": "A"}]}]})") {
        RegisterType<EntityProbe>("AnimTest.EntityProbe");
        EntityProbe::journal = &journal;
        o->AddComponent<EntityProbe>();
        controller = Load(w, e.name);
        if (controller) animator->SetController(controller);
    }
    ~EntityScene() { EntityProbe::journal = nullptr; }
    std::shared_ptr<const AnimatorController> controller;
};

const std::vector<std::string> kCommonStates = {"Spawn", "Idle", "Move", "Attack", "Hurt", "Stun",
                                                "StunStop", "Die", "Despawn", "Locked", "Repel"};

TEST(EntityControllers, HaveTheStatesAndParametersTheEntitiesUse) {
    struct Param {
        const char* name;
        AnimatorParameterType type;
    };
    const Param params[] = {
        {"Spawn", AnimatorParameterType::Trigger},   {"Despawn", AnimatorParameterType::Trigger},
        {"Die", AnimatorParameterType::Trigger},     {"Hurt", AnimatorParameterType::Trigger},
        {"Wake", AnimatorParameterType::Trigger},    {"Attacked", AnimatorParameterType::Float},
        {"TimeScale", AnimatorParameterType::Float}, {"MoveScale", AnimatorParameterType::Float},
        {"Angle", AnimatorParameterType::Float},     {"LightLevel", AnimatorParameterType::Float},
        {"State", AnimatorParameterType::Int},       {"Frozen", AnimatorParameterType::Bool},
    };
    for (const Entity& e : kEntities) {
        SCOPED_TRACE(e.name);
        EntityScene s(e);
        ASSERT_TRUE(s.controller);
        for (const Param& p : params) {
            const int i = s.controller->FindParameter(p.name);
            ASSERT_GE(i, 0) << p.name;
            EXPECT_EQ(s.controller->parameters[i].type, p.type) << p.name;
        }
        // A scale of 0 would freeze the state it drives.
        EXPECT_EQ(s.controller->parameters[s.controller->FindParameter("MoveScale")].defaultFloat, 1);
        const AnimatorLayer& layer = s.controller->layers[0];
        std::vector<std::string> states = kCommonStates;
        states.insert(states.end(), e.states.begin(), e.states.end());
        for (const std::string& state : states) EXPECT_GE(layer.FindState(StateHash(state)), 0) << state;
        EXPECT_EQ(layer.states[layer.defaultState].name, "Idle");
        EXPECT_EQ(s.State(), "Idle");
    }
}

TEST(EntityControllers, OneShotStatesReturnToIdleAndLoopsKeepPlaying) {
    for (const Entity& e : kEntities) {
        SCOPED_TRACE(e.name);
        EntityScene s(e);
        ASSERT_TRUE(s.controller);
        std::vector<std::string> oneShots = {"Spawn", "Hurt", "StunStop", "Attack", "Repel"};
        oneShots.insert(oneShots.end(), e.backToIdle.begin(), e.backToIdle.end());
        for (const std::string& state : oneShots) {
            s.animator->Play(state);
            s.Frames(1);
            EXPECT_EQ(s.State(), state);
            s.Frames(16);
            EXPECT_EQ(s.State(), "Idle") << "after " << state;
        }
        std::vector<std::string> loops = {"Idle", "Move", "Stun", "Locked"};
        loops.insert(loops.end(), e.loops.begin(), e.loops.end());
        for (const std::string& state : loops) {
            s.animator->Play(state);
            s.Frames(24);
            EXPECT_EQ(s.State(), state) << "three seconds on";
            EXPECT_TRUE(s.animator->GetCurrentStateInfo(0).loop) << state;
        }
        for (const char* state : {"Die", "Despawn"}) {
            s.animator->Play(state);
            s.Frames(24);
            const bool despawns = e.deathDespawns && std::string(state) == "Die";
            EXPECT_EQ(s.State(), despawns ? "Despawn" : state) << (despawns ? "the death plays the despawn" : "the end holds");
        }
    }
}

TEST(EntityControllers, TriggersLeadWhereTheEntityCodeExpects) {
    for (const Entity& e : kEntities) {
        SCOPED_TRACE(e.name);
        EntityScene s(e);
        ASSERT_TRUE(s.controller);
        s.animator->Play("Move");
        s.animator->SetTrigger("Spawn");
        s.Frames(1);
        EXPECT_EQ(s.State(), "Spawn") << "from any state";
        s.Frames(8);
        EXPECT_EQ(s.State(), "Idle");

        s.animator->Play("Stun");
        s.Frames(16);
        EXPECT_EQ(s.State(), "Stun");
        s.animator->SetTrigger("Wake");
        s.Frames(1);
        EXPECT_EQ(s.State(), "StunStop");
        s.Frames(4);
        EXPECT_EQ(s.State(), "Idle");

        s.animator->Play("Attack");
        s.animator->SetTrigger("Hurt");
        s.Frames(1);
        EXPECT_EQ(s.State(), "Hurt") << "from any state";

        // A killing blow sets both in one frame: the hurt shows, then the death plays out.
        s.journal.Clear();
        s.animator->SetTrigger("Hurt");
        s.animator->SetTrigger("Die");
        s.Frames(2);
        EXPECT_EQ(s.State(), "Die");
        s.Frames(16);
        EXPECT_EQ(s.State(), e.deathDespawns ? "Despawn" : "Die");
        std::string death = std::string(e.name) == "Bomber" ? "Die EndEvent" : "EndEvent";
        if (e.deathDespawns) death += " DespawnEvent";  // back to its pool
        EXPECT_EQ(s.journal.Joined(), death);

        s.journal.Clear();
        s.animator->SetTrigger("Despawn");
        s.Frames(1);
        EXPECT_EQ(s.State(), "Despawn") << "from any state";
        s.Frames(8);
        EXPECT_EQ(s.journal.Joined(), "DespawnEvent");
    }
}

TEST(EntityControllers, ClipsRaiseTheEventsTheSkillsWaitFor) {
    struct Expect {
        const char* state;
        const char* events;  // in order, over one play
    };
    const Expect common[] = {
        {"Attack", "FaceTargetEvent AttackSound UseResourcesEvent EndEvent"},
        {"Die", "EndEvent"},
        {"Despawn", "DespawnEvent"},
        {"Hurt", ""},
        {"Spawn", ""},
    };
    for (const Entity& e : kEntities) {
        SCOPED_TRACE(e.name);
        EntityScene s(e);
        ASSERT_TRUE(s.controller);
        std::vector<Expect> cases(std::begin(common), std::end(common));
        if (e.deathDespawns) cases[1] = {"Die", "EndEvent DespawnEvent"};
        if ((e.look && std::string(e.look) == "Creeper") || std::string(e.name) == "Creeper") cases.push_back({"Howl", "EndEvent"});
        // The grabbing monster jumps within the attack.
        if (std::string(e.name) == "Warper")
            cases[0] = {"Attack", "FaceTargetEvent AttackSound JumpEvent UseResourcesEvent EndEvent"};
        if (std::string(e.name) == "Bomber") {
            // The death throws the blast; the fuse counts down from its first frame.
            cases[1] = {"Die", "Die EndEvent DespawnEvent"};
            cases.push_back({"Howl", "EndEvent"});
            cases.push_back({"Special1", "ExplodeAnticipation ExplodeAnticipation ExplodeAnticipation ExplodeAnticipation ExplodeAnticipation"});
        }
        if (std::string(e.name) == "Jumper") cases.push_back({"Special1", "FaceTargetEvent AttackSound UseResourcesEvent"});
        if (std::string(e.name) == "Spitter") cases.push_back({"CastSpell", "FaceTargetEvent AttackSound UseResourcesEvent EndEvent"});
        // The invocation ends itself once its group is out.
        if (std::string(e.name) == "Veruvi") {
            cases.push_back({"Invoke", "FaceTargetEvent AttackSound UseResourcesEvent"});
            // Its Howl casts the transform orbs; its buff bursts at the cast.
            for (Expect& c : cases)
                if (std::string(c.state) == "Howl") c.events = "UseResourcesEvent EndEvent";
            cases.push_back({"Buff", "FaceTargetEvent UseResourcesEvent EndEvent"});
        }
        // So does the boss's rain of bullets; its shockwaves ignore the attack's end.
        if (std::string(e.name) == "Rozoze") cases.push_back({"CastSpell", "FaceTargetEvent AttackSound UseResourcesEvent"});
        // A blink's clip raises nothing: the skill places the entity and ends it.
        for (const std::string& state : e.states)
            if (state == "Blink") cases.push_back({"Blink", ""});
        for (const Expect& c : cases) {
            s.journal.Clear();
            s.animator->Play(c.state);
            s.Frames(16);
            EXPECT_EQ(s.journal.Joined(), c.events) << c.state;
        }
        // The ends are where the entity code takes over: exactly at the clip's length.
        const AnimatorLayer& layer = s.controller->layers[0];
        for (const char* state : {"Attack", "Die", "Despawn"}) {
            const AnimationClip& clip = *layer.states[layer.FindState(StateHash(state))].clip;
            ASSERT_FALSE(clip.events.empty()) << state;
            EXPECT_EQ(clip.events.back().time, clip.length) << state;
        }
        const AnimationClip& attack = *layer.states[layer.FindState(StateHash("Attack"))].clip;
        EXPECT_EQ(attack.events.front().time, 0) << "FaceTargetEvent at the start";
        EXPECT_LT(attack.events[1].time, attack.length / 4) << "AttackSound near the start";
    }
}

TEST(EntityControllers, RunAtTheMoveScale) {
    const float scales[] = {0.5f, 1, 2};
    for (const Entity& e : kEntities) {
        SCOPED_TRACE(e.name);
        for (float scale : scales) {
            EntityScene s(e);
            ASSERT_TRUE(s.controller);
            s.animator->SetFloat("MoveScale", scale);
            s.animator->Play("Move");
            s.Frames(1);
            const AnimatorStateInfo info = s.animator->GetCurrentStateInfo(0);
            EXPECT_FLOAT_EQ(info.normalizedTime * info.length, 0.125f * scale) << "scale " << scale;
        }
    }
}

// Each clip shows frames of its own template's sprites on the child "Sprite",
// keyed in time order within the clip, every key a sprite file that exists.
void ExpectSpritesOnTheSpriteChild(const Entity& e) {
    {
        const nlohmann::json j = ReadController(e.name);
        ASSERT_FALSE(j.is_discarded());
        const std::string folder = std::string("render/sprites/") + (e.look ? e.look : e.name) + "/";
        for (const auto& clip : j["clips"]) {
            const std::string name = clip["name"];
            SCOPED_TRACE(name);
            ASSERT_TRUE(clip.contains("sprites"));
            ASSERT_EQ(clip["sprites"].size(), 1u);
            const auto& track = clip["sprites"][0];
            EXPECT_EQ(track["path"], "Sprite");
            ASSERT_FALSE(track["keys"].empty());
            float last = -1;
            for (const auto& key : track["keys"]) {
                ASSERT_TRUE(key.is_array() && key.size() == 2);
                const float time = key[0];
                const std::string sprite = key[1];
                EXPECT_GT(time, last);
                EXPECT_LT(time, clip["length"].get<float>());
                last = time;
                EXPECT_EQ(sprite.rfind(folder, 0), 0u) << sprite;
                EXPECT_TRUE(std::filesystem::is_regular_file(kContent / (sprite + ".json"))) << sprite;
            }
            EXPECT_EQ(track["keys"][0][0], 0) << "a frame from the start";
        }
    }
}

TEST(EntityControllers, KeyExistingSpritesOnTheSpriteChild) {
    for (const Entity& e : kEntities) {
        SCOPED_TRACE(e.name);
        ExpectSpritesOnTheSpriteChild(e);
    }
}

// The pickups and props: a smaller vocabulary (they neither walk nor fight),
// the same spawn into an idle loop and the same despawn.
struct Pickup {
    const char* name;
    std::vector<std::string> states;    // besides Spawn, Idle and Despawn
    std::vector<std::string> oneShots;  // back to Idle
    std::vector<std::pair<const char*, const char*>> events;  // state, its events over one play
};

const Pickup kPickups[] = {
    {"TestDrop", {}, {}, {}},
    {"Bomb", {"Attack"}, {}, {{"Attack", "DieAndDespawn"}}},
    {"Totem", {}, {}, {}},
    {"Bonus", {}, {}, {}},
    {"LifeShard", {}, {}, {}},
    {"SpellUpgradeDrop", {}, {}, {}},
    // Its death raises nothing: the block despawns itself when it dies.
    {"LightBlock", {"Hurt", "Die"}, {"Hurt"}, {{"Die", ""}}},
};

TEST(PickupControllers, SpawnIntoAnIdleLoopAndDespawnWithTheirEvent) {
    for (const Pickup& p : kPickups) {
        SCOPED_TRACE(p.name);
        const Entity e{p.name, {}, {}, {}};
        EntityScene s(e);
        ASSERT_TRUE(s.controller);
        for (const char* param : {"Spawn", "Despawn", "Die", "Hurt", "TimeScale", "LightLevel", "State", "Frozen"})
            EXPECT_GE(s.controller->FindParameter(param), 0) << param;
        const AnimatorLayer& layer = s.controller->layers[0];
        std::vector<std::string> states = {"Spawn", "Idle", "Despawn"};
        states.insert(states.end(), p.states.begin(), p.states.end());
        for (const std::string& state : states) EXPECT_GE(layer.FindState(StateHash(state)), 0) << state;
        EXPECT_EQ(s.State(), "Idle");

        s.animator->SetTrigger("Spawn");
        s.Frames(1);
        EXPECT_EQ(s.State(), "Spawn");
        s.Frames(8);
        EXPECT_EQ(s.State(), "Idle");
        s.Frames(24);
        EXPECT_EQ(s.State(), "Idle") << "it loops";
        for (const std::string& state : p.oneShots) {
            s.animator->Play(state);
            s.Frames(16);
            EXPECT_EQ(s.State(), "Idle") << "after " << state;
        }
        for (const auto& [state, events] : p.events) {
            s.journal.Clear();
            s.animator->Play(state);
            s.Frames(16);
            EXPECT_EQ(s.journal.Joined(), events) << state;
        }
        s.journal.Clear();
        s.animator->SetTrigger("Despawn");
        s.Frames(1);
        EXPECT_EQ(s.State(), "Despawn") << "from any state";
        s.Frames(8);
        EXPECT_EQ(s.journal.Joined(), "DespawnEvent");
    }
}

TEST(PickupControllers, KeyExistingSpritesOnTheSpriteChild) {
    for (const Pickup& p : kPickups) {
        SCOPED_TRACE(p.name);
        ExpectSpritesOnTheSpriteChild({p.name, {}, {}, {}});
    }
}

}  // namespace
}  // namespace engine::test

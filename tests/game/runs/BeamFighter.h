#pragma once
// BeamFighter: a player at the keyboard and mouse, for the recorders of the
// committed fight scripts. Called before each frame, in Play, it beams the
// nearest monster (a Swarmer first: its kill pays mana back), from one to the
// next while the button is held; it repels a crowd (Q) when it has the mana,
// blinks away from one on the character and taps free when squeezed (E).
// What it presses goes to the game's scripted source through Record (kept in
// the segment being recorded); its aim is a world point, turned into pixels
// through the live camera as it is handed out.
//
//   test::BeamFighter fighter(game);   // game: an engine::test::HeadlessGame
//   fighter.Act(frame);                // then game.Step()

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "engine/input/InputStack.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/render/Camera.h"
#include "game/actors/Entity.h"
#include "game/actors/EntityVariant.h"
#include "game/actors/GaugeManager.h"
#include "game/core/GameManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/LevelCamera.h"
#include "game/runs/RunManager.h"
#include "game/runs/SpawnGenerator.h"
#include "game/runs/SpawnManager.h"
#include "tests/support/game/HeadlessGame.h"

namespace morvex::test {

// When the fighter spends the mana.
struct FightTactics {
    int repelCrowd = 2;      // monsters within reach of the repel that call for it
    float repelMana = 1.2f;  // mana it keeps for the repel
    float beamMana = 0.6f;   // mana it waits for before beaming
    float firstWithin = 0;   // monsters this near are beamed before any other
    float blinkMana = 0;     // mana it keeps before blinking away (the ground blink costs 1)
    float swarmerNearer = 2; // how much nearer a Swarmer counts (its kill pays mana)
    int waitFrames = 0;      // frames of play it looks on before its first move
};

class BeamFighter {
public:
    explicit BeamFighter(engine::test::HeadlessGame& game, FightTactics tactics = {}) : game_(game), tactics_(tactics) {}

    void Act(int frame) {
        Entity* me = Character();
        if (!RunManager::CurrentRun() || !me || !GameManager::StateIs(GameState::Play) || stopped_) return;
        if (holding_) return Hold(me, frame);
        if (frame < next_ || frame < tactics_.waitFrames) return;
        if (me->IsLocked()) {
            Tap("E");
            next_ = frame + 6;
            return;
        }
        const float mana = Mana(me);
        if (Crowd(me) >= tactics_.repelCrowd && mana >= tactics_.repelMana && frame >= repelReady_) {
            Tap("Q");
            repelReady_ = frame + 70;
            next_ = frame + 6;
            return;
        }
        if (mana >= tactics_.beamMana && (target_ = Nearest(me)) && Aim(me, true)) {
            holding_ = true;
            pressed_ = frame;
            return;
        }
        if (MayBlink(me, frame)) Blink(frame);
        next_ = frame + 10;
    }

    // New tactics from this frame on, as a player changes his play for a
    // harder wave; he looks on for their waitFrames first.
    void ChangeTactics(const FightTactics& tactics, int frame) {
        tactics_ = tactics;
        next_ = std::max(next_, frame + tactics.waitFrames);
    }

    // Lets go of the beam; Stop also ends the fight for good.
    void LetGo() {
        if (holding_) Release();
    }
    void Stop() {
        LetGo();
        stopped_ = true;
    }

    // A key pressed for four frames, `delay` frames from now.
    void PressKey(const char* key, int64_t delay) {
        Send({{"type", "KeyDown"}, {"key", key}}, delay);
        Send({{"type", "KeyUp"}, {"key", key}}, delay + 4);
    }

private:
    static constexpr int kSwarmer = 1100101;

    static Entity* Character() {
        Player* main = PlayerManager::HasInstance() ? PlayerManager::Instance()->mainPlayer.Get() : nullptr;
        return main ? main->entity.Get() : nullptr;
    }
    static SpawnGenerator* Generator() { return SpawnManager::HasInstance() ? SpawnManager::Instance()->currentGenerator.Get() : nullptr; }

    void Send(const nlohmann::ordered_json& event, int64_t delay = 0) { game_.input->Script()->Record(event.dump(), delay); }
    void Tap(const char* key) {
        Send({{"type", "KeyDown"}, {"key", key}});
        Send({{"type", "KeyUp"}, {"key", key}}, 2);
    }
    // The beam stays on the same monster until it dies, then takes the next
    // one; it is let go when nothing is in reach, near its six seconds, when
    // the mana runs dry, or when the character is squeezed.
    void Hold(Entity* me, int frame) {
        Entity* t = target_.Get();
        if (!t || t->IsDead() || !t->GetObject()->ActiveInHierarchy()) target_ = t = Nearest(me);
        if (!t || frame - pressed_ > 320 || Mana(me) < 0.05f || me->IsLocked()) {
            Release();
            next_ = frame + 32;  // the beam's cool-down
            return;
        }
        if (frame % 5 == 0) Aim(me, false);
    }
    bool MayBlink(Entity* me, int frame) const {
        return Crowd(me) >= 1 && Mana(me) >= tactics_.blinkMana && frame >= blinkReady_;
    }
    void Blink(int frame) {
        Tap("E");
        blinkReady_ = frame + 70;
    }
    void Release() {
        holding_ = false;
        Send({{"type", "MouseButtonUp"}, {"button", 0}, {"world", {mouse_[0], mouse_[1]}}});
    }

    static float Mana(Entity* me) {
        GaugeManager* mana = me->GetGauge("Mana");
        return mana ? mana->amount : 0;
    }
    static std::vector<Entity*> Monsters() {
        std::vector<Entity*> out;
        if (SpawnGenerator* g = Generator())
            for (const auto& r : g->alive)
                if (Entity* e = r.Get(); e && e->GetObject()->ActiveInHierarchy() && !e->IsDead()) out.push_back(e);
        return out;
    }
    static engine::Vector3 Centre(Entity* e) {
        engine::Object* c = e->CenterPoint();
        return c ? c->GetTransform().Position() : e->GetTransform().Position();
    }
    static int Crowd(Entity* me, float within = 1.1f) {
        int n = 0;
        for (Entity* m : Monsters()) n += glm::distance(Centre(m), Centre(me)) < within;
        return n;
    }
    // The nearest monster within the beam's reach; a Swarmer counts as
    // `swarmerNearer` units nearer, one within `firstWithin` as ten.
    Entity* Nearest(Entity* me) const {
        Entity* nearest = nullptr;
        float best = 6.5f;
        for (Entity* m : Monsters()) {
            float d = glm::distance(Centre(m), Centre(me));
            if (d >= 6.5f) continue;
            const bool first = d < tactics_.firstWithin;
            if (m->variant && m->variant->currentModel && m->variant->currentModel->id == kSwarmer) d -= tactics_.swarmerNearer;
            if (first) d -= 10;
            if (d < best) best = d, nearest = m;
        }
        return nearest;
    }
    // Points the mouse from the character at the target, 250 pixels out, as
    // a world point; presses the button when asked. False when there is no
    // target or no camera to aim through.
    bool Aim(Entity* me, bool press) {
        Entity* t = target_.Get();
        if (!t) return false;
        engine::Vector3 to = Centre(t) - Centre(me);
        to.z = 0;
        // One standing on him: either side reaches it; keep the side aimed at last.
        if (glm::length(to) < 0.3f) to = {side_, 0, 0};
        side_ = to.x < 0 ? -1.f : 1.f;
        CameraManager* cameras = CameraManager::HasInstance() ? CameraManager::Instance() : nullptr;
        LevelCamera* rig = cameras ? cameras->gameCamera.Get() : nullptr;
        engine::Camera* gui = cameras ? cameras->guiCamera.Get() : nullptr;
        if (!rig || !gui) return false;
        const engine::Vector3 at = gui->WorldToScreenPoint(rig->GetGUIWorldPoint(Centre(me)));
        const engine::Vector3 ahead = gui->WorldToScreenPoint(rig->GetGUIWorldPoint(Centre(me) + glm::normalize(to)));
        const float pixelsPerUnit = glm::length(engine::Vector2{ahead.x - at.x, ahead.y - at.y});
        if (pixelsPerUnit < 1e-3f) return false;
        const engine::Vector3 point = Centre(me) + glm::normalize(to) * (250.f / pixelsPerUnit);
        // Millimetres: the script keeps what is played.
        const std::array<double, 2> world{std::round(point.x * 1000.0) / 1000, std::round(point.y * 1000.0) / 1000};
        if (world != mouse_ || press) {
            mouse_ = world;
            Send({{"type", "MouseMove"}, {"world", {world[0], world[1]}}});
        }
        if (press) Send({{"type", "MouseButtonDown"}, {"button", 0}, {"world", {world[0], world[1]}}}, 1);
        return true;
    }

    engine::test::HeadlessGame& game_;
    FightTactics tactics_;
    engine::Ref<Entity> target_;
    std::array<double, 2> mouse_{1e9, 1e9};
    float side_ = 1;
    bool holding_ = false, stopped_ = false;
    int pressed_ = 0, next_ = 0, repelReady_ = 0, blinkReady_ = 0;
};

}  // namespace morvex::test

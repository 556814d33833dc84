/*
 * Builds a ready scoring scene while the struct is constructed, so a test can fill criteria or
 * send orbs from its first line. Hooks on the recycle bins append to labels and orbs at each
 * spawn, which lets tests count what appeared without searching the world. The small helpers at
 * the end raise the game's own events or step the clock, and nothing moves until it is stepped.
 */
#pragma once
// Scoring on the manual clock: the players' world (PlayerWorld) with the
// main player alone active and spawned, a run on the run manager, the score
// manager with its score display, pooled score orbs that fly in a set time,
// the game's feedback label (every label spawned is recorded), and monsters
// of one variant model.

#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/render/TextMesh.h"
#include "game/actors/EntityVariant.h"
#include "game/actors/Orb.h"
#include "game/actors/OrbTrajectory.h"
#include "game/base/Recycler.h"
#include "game/base/RecycleBin.h"
#include "game/runs/ScoreManager.h"
#include "game/ui/Feedback.h"
#include "game/ui/PlayerIndicator.h"
#include "tests/game/player/PlayerWorld.h"

namespace morvex::test {

// The members are initialised in the order they are declared, and that order matters: MakeScores
// needs the holder and the display, and StartMain needs the display and the run manager.
struct ScoreWorld : PlayerWorld {
    RunManager* runs = world.CreateObject("Runs")->AddComponent<RunManager>();
    engine::Object* holder = Holder();
    PlayerIndicator* display = MakeDisplay();
    ScoreManager* scores = MakeScores();
    Entity* dudoz = StartMain();
    // Constructed after the hooks that fill them are in place, so no label or orb may spawn before
    // the initialisers are through.
    std::vector<Feedback*> labels = {};
    std::vector<Orb*> orbs = {};  // every score orb spawned

    engine::Object* Holder() {
        engine::Object* h = world.CreateObject("(templates)");
        // Inactive, so the templates created beneath it do not take part in the scene themselves.
        h->SetActive(false);
        return h;
    }
    PlayerIndicator* MakeDisplay() {
        auto* d = world.CreateObject("Score")->AddComponent<PlayerIndicator>();
        d->feedbackPoint = world.CreateChild(*d->GetObject(), "FeedbackPoint");
        d->feedbackPoint->GetTransform().SetLocalPosition({0, -1, 0});
        return d;
    }
    // A pooled orb that arrives `flight` seconds after its launch (a flight
    // of 0 keeps that time).
    Recyclable* OrbTemplate(const std::string& name, float flight = 0.25f) {
        engine::Object* o = world.CreateChild(*holder, name);
        auto* pooled = o->AddComponent<Recyclable>();
        // Set before the bin is created from this component further down.
        pooled->recyclerBinInstancesToPreallocate = 2;
        auto* orb = o->AddComponent<Orb>();
        orb->duration = flight;
        orb->baseScale = {1, 1, 1};
        auto* t = o->AddComponent<OrbSimpleTrajectory>();
        t->linearPositionCurve = engine::AnimationCurve::Linear(0, 0, 1, 1);
        t->velocityCurve = engine::AnimationCurve::Linear(0, 1, 1, 0);
        t->aimingCurve = engine::AnimationCurve::EaseInOut(0, 0, 0.6f, 1);
        // Created once the orb and its trajectory are on the template, because the hook looks for
        // an Orb on the copies.
        RecycleBin* bin = Recycler::CreateBinForRecyclableObject(pooled);
        // Entries are not removed when an orb returns to its pool, so the size counts spawns and
        // not orbs in flight.
        bin->onSpawnedEvent.Add(nullptr, "orbs", [this](engine::Object* copy) { orbs.push_back(copy->GetComponent<Orb>()); });
        return pooled;
    }
    ScoreManager* MakeScores() {
        engine::Object* o = world.CreateObject("ScoreManager");
        // Kept inactive until its references and colours are filled in, so that it does not become
        // active half set up.
        o->SetActive(false);
        auto* s = o->AddComponent<ScoreManager>();
        s->playerScore = display;
        s->orbUIPrefab = OrbTemplate("ScoreOrbUI");
        s->orbWorldPrefab = OrbTemplate("ScoreOrbWorld");
        s->healthTransform = world.CreateObject("Health");
        s->chainIndicator = world.CreateObject("Chain");
        s->frozenColor = {0, 0.5f, 1, 1};
        s->bombedColor = {1, 0.5f, 0, 1};
        s->healthColor = {1, 0, 0, 1};
        s->dotColor = {0.5f, 0.5f, 0.5f, 1};
        o->SetActive(true);
        return s;
    }
    Entity* StartMain() {
        // The main player is the only connected one before the active players are worked out,
        // which leaves the others out.
        roster->connectedPlayers = {roster->mainPlayer};
        roster->UpdateActivePlayers();
        Main()->data = std::make_shared<ProfileData>();
        display->player = Main();
        engine::Object* label = engine::Resources::LoadTemplate("fx/FeedbackLabel");
        // If the label template cannot be loaded the prefab stays null, no hook is added and
        // labels remains empty.
        roster->feedbackPrefab = label ? label->GetComponent<Feedback>() : nullptr;
        if (Feedback* f = roster->feedbackPrefab.Get())
            Recycler::CreateBinForRecyclableObject(f->recyclable.Get())
                ->onSpawnedEvent.Add(nullptr, "labels", [this](engine::Object* copy) { labels.push_back(copy->GetComponent<Feedback>()); });
        // Makes sure the run exists before the main player's entity spawns.
        Run();
        return SpawnMain();
    }

    // A live monster whose current variant model has `variantId`.
    Entity* Victim(int variantId, const std::string& name = "Creeper") {
        Entity* e = Spawned(name);
        auto* variants = e->GetObject()->AddComponent<EntityVariant>();
        EntityVariant::VariantModel model;
        model.id = variantId;
        // The monster serves as its own entity and prefab; the model's id is what a criterion's
        // variant id is compared with.
        model.entity = e;
        model.prefab = e;
        variants->models.push_back(model);
        e->variant = variants;
        return e;
    }

    // A criterion of that kind with its scores.
    static Scoring::Criteria Criterion(Scoring::CriteriaType type, std::vector<float> scores, Scoring::RewardType reward = Scoring::RewardType::Score,
                                       int variantId = 0) {
        Scoring::Criteria c;
        c.type = type;
        c.scores = std::move(scores);
        c.reward = reward;
        c.entityVariantId = variantId;
        return c;
    }

    // In the order the labels spawned, with the text each one holds at the time of the call.
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (Feedback* f : labels) out.push_back(f->label->text);
        return out;
    }
    void Wave(int wave) { spawns->onWaveEnd.Invoke(generator, wave); }
    // Raises the event alone: the victim is neither hurt nor removed, and null will do where the
    // kill only has to count.
    void Kill(Entity* victim) { Main()->onPlayerKills.Invoke(Main(), victim); }
    void Hit() { Main()->onPlayerGetsAttacked.Invoke(Main(), nullptr); }
    // Frames of 1/64 s, so 64 of them make one second.
    void Frames(int n) { sw.w.Step(1.0 / 64, n); }
};

}  // namespace morvex::test

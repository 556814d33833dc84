// Portals: the render texture, a portal's look from spawn to selection and
// revival, its removal and what it takes with it, the two passages and the
// run manager's portal: where it stands, its reuse and the end of a travel.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/render/NullRenderDevice.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "game/actors/HealthManager.h"
#include "game/runs/GeneratorRules.h"
#include "game/runs/RunRegistries.h"
#include "game/story/CutsceneManager.h"
#include "tests/game/runs/PortalWorld.h"

namespace morvex::test {
namespace {

// Takes portals through opening, selection, passage and removal on a hand-stepped clock, then does
// the same for the portal a run manager opens. Each test builds its own PortalWorld, directly or
// through Passage, which adds a ready player and an open portal, or RunPortals, which adds the run
// manager. Changes made inside a call are checked at once; fades, flights and delayed removals are
// checked after stepping past their durations. ScreenOf lends the global screen a device of a
// given size and takes it back when it goes out of scope.
struct ScreenOf {
    engine::NullRenderDevice device;
    ScreenOf(int width, int height) : device(width, height) { engine::Screen::SetDevice(&device); }
    ~ScreenOf() { engine::Screen::SetDevice(nullptr); }
};

TEST(Portals, TheTargetTextureIsSevenHundredTwentyHighAtTheScreensRatio) {
    struct Case {
        int width, height;
        int textureWidth, textureHeight;
    };
    // The width is 720 times the screen's ratio: 1920 / 1080 gives 1280, and 1080 / 1920 gives
    // 405. A 0 x 0 screen has no ratio and gets a square of 720.
    const Case cases[] = {{1920, 1080, 1280, 720}, {1280, 720, 1280, 720}, {1080, 1920, 405, 720}, {0, 0, 720, 720}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        PortalWorld w;
        // Declared after the world, so the screen loses its device before the world is torn down.
        // The world was built without this device, which is why the texture is updated by hand
        // below.
        ScreenOf screen(c.width, c.height);
        // A weak pointer does not keep the old texture alive, so it expires as soon as the last
        // owner lets go.
        std::weak_ptr<engine::RenderTexture> before = w.portals->levelTargetTexture;
        w.portals->UpdateRenderTexture();
        ASSERT_NE(w.portals->levelTargetTexture, nullptr);
        EXPECT_EQ(w.portals->levelTargetTexture->Width(), c.textureWidth);
        EXPECT_EQ(w.portals->levelTargetTexture->Height(), c.textureHeight);
        EXPECT_TRUE(before.expired()) << "the texture replaced is released";
    }
}

TEST(Portals, APortalIsTintedByItsDestinationTurnsSelectedWhenDrainedAndRevivesWhenItDies) {
    PortalWorld w;
    Portal* portal = w.Open(w.destination);
    ASSERT_NE(portal, nullptr);
    int selected = 0;
    portal->onSelected.Add(&w, "test", [&](Portal* p) {
        EXPECT_EQ(p, portal);
        ++selected;
    });
    // The colours are read after two frames, which give the new portal time to apply its look.
    w.sw.w.Step(1.0 / 64, 2);
    EXPECT_EQ(w.portals->spawnedPortals.size(), 1u);
    EXPECT_EQ(portal->destination.Get(), w.destination);
    EXPECT_EQ(portal->source.Get(), w.hub);
    EXPECT_EQ(PortalWorld::Interior(portal).GetColor("_BorderColor"), w.destination->portalColor);
    EXPECT_EQ(PortalWorld::Spiral(portal).GetColor("_Tint"), w.destination->portalColor);
    EXPECT_EQ(PortalWorld::Interior(portal).GetFloat("_PreviewBlend"), 0);

    auto* darkness = portal->GetObject()->GetComponent<DarknessManager>();
    // Raises the event directly instead of draining the gauge. The template has killedWhenDepleted
    // off, so this changes the look and leaves the portal alive; the red expected below is the
    // template's selectedTint.
    darkness->onDepleted.Invoke(darkness);
    EXPECT_EQ(PortalWorld::Interior(portal).GetColor("_BorderColor"), engine::Color(1, 0, 0, 1));
    EXPECT_EQ(PortalWorld::Spiral(portal).GetColor("_Tint"), engine::Color(1, 0, 0, 1));

    Entity* entity = portal->GetEntity();
    // Death is what selects the portal. The handler and the revival both run inside this call,
    // since no frame is stepped before the checks.
    entity->Die(false);
    EXPECT_EQ(selected, 1);
    EXPECT_FALSE(entity->IsDead()) << "revived";
    EXPECT_TRUE(entity->preventAutoDespawn);
    EXPECT_EQ(PortalWorld::Interior(portal).GetColor("_BorderColor"), w.destination->portalColor) << "normal look again";
}

TEST(Portals, RemovalUnloadsADestinationNotGoneThroughAndActsOncePerLife) {
    for (bool wentThrough : {false, true}) {
        SCOPED_TRACE(wentThrough ? "gone through" : "not gone through");
        PortalWorld w;
        Portal* portal = w.Open(w.destination);
        // Set by hand, so the flag alone decides whether the destination is unloaded; no passage
        // is run.
        portal->wentThrough = wentThrough;
        w.portals->RemovePortal(portal, true);
        EXPECT_TRUE(w.portals->spawnedPortals.empty());
        EXPECT_EQ(w.destination->IsLoaded(), wentThrough);
        EXPECT_FALSE(portal->GetObject()->ActiveSelf()) << "back in the pool";
        EXPECT_EQ(w.portals->levelTargetTexture, nullptr) << "released";
    }
    // The despawn a removal causes comes back to RemovePortal: nothing more happens.
    PortalWorld w;
    Portal* portal = w.Open(w.destination);
    portal->wentThrough = true;
    w.portals->RemovePortal(portal, true);
    // With the flag cleared, a second removal that still acted would unload the destination.
    // Finding it loaded shows that the call did nothing.
    portal->wentThrough = false;
    w.portals->RemovePortal(portal, true);
    EXPECT_TRUE(w.destination->IsLoaded());
}

TEST(Portals, AFadedOutPortalIsRemovedLaterUnlessItCameOutOfThePoolAgain) {
    PortalWorld w;
    Portal* portal = w.Open(w.destination);
    portal->wentThrough = true;
    portal->FadeOutAndRemove(0.5f, true);
    // At 0.9 s the 0.5 s fade is over and the object is back in the pool, but the delayed removal
    // is still to come. That gap is where the portal gets reused.
    w.sw.w.StepSeconds(0.9);
    ASSERT_FALSE(portal->GetObject()->ActiveSelf()) << "despawned";
    // Spawned again before the delayed removal: it stays open.
    Portal* again = nullptr;
    // The pool may hand out other instances first, so portals are opened until the same one
    // returns, eight at most. The extra ones stay open, so the list is searched for this portal
    // below instead of being counted.
    for (int i = 0; i < 8 && again != portal; ++i) again = w.Open(w.destination);
    ASSERT_EQ(again, portal);
    // Brings the time since the fade began to 2.4 s, past the moment of the delayed removal.
    w.sw.w.StepSeconds(1.5);
    EXPECT_TRUE(portal->GetObject()->ActiveSelf());
    EXPECT_NE(std::find(w.portals->spawnedPortals.begin(), w.portals->spawnedPortals.end(), engine::Ref<Portal>(portal)),
              w.portals->spawnedPortals.end());
}

TEST(Portals, TwoPortalsFadedOutWithinASecondAreBothRemovedAndTheLightsComeBack) {
    for (bool passageBetween : {false, true}) {
        SCOPED_TRACE(passageBetween ? "a passage starts between the fades" : "two fades");
        PortalWorld w;
        auto* cutscenes = w.world.CreateObject("Cutscenes")->AddComponent<CutsceneManager>();
        w.hub->envManager = w.level;
        Portal* first = w.Open(w.destination);
        Portal* second = w.Open(w.destination);
        ASSERT_NE(first, second);
        w.sw.w.StepSeconds(3.5);
        ASSERT_LT(cutscenes->lightsIntensityFactor, 1.0f) << "open portals dim the lights";
        first->FadeOutAndRemove(0.5f, true);
        // Shorter than the 0.5 s fade, so the second fade starts while the first is still running
        // and the two removals overlap.
        w.sw.w.StepSeconds(0.4);
        second->FadeOutAndRemove(0.5f, true);
        if (passageBetween) {
            Portal* third = w.Open(w.destination);
            w.portals->GetThroughPortal(third, Portal::Transition::Fading, false);
            // Cuts off the manager's running routines, the passage among them. Both faded portals
            // must still be removed afterwards, so their removal may not depend on those routines.
            w.portals->StopAllRoutines();
        }
        w.sw.w.StepSeconds(2.5);
        for (Portal* p : {first, second})
            EXPECT_EQ(std::find(w.portals->spawnedPortals.begin(), w.portals->spawnedPortals.end(), engine::Ref<Portal>(p)),
                      w.portals->spawnedPortals.end());
        // With a passage in between, the third portal's fate is left open, so the empty list and
        // the full lights are expected only in the plain case.
        if (!passageBetween) {
            EXPECT_TRUE(w.portals->spawnedPortals.empty());
            EXPECT_FLOAT_EQ(cutscenes->lightsIntensityFactor, 1.0f);
            EXPECT_FALSE(w.destination->IsLoaded()) << "an unvisited destination goes with them";
        }
    }
}

// A world with the player in the hub and one open portal, set to a 2 s flight whose last 0.5 s is
// the fade-out. The handlers capture this, so a Passage must stay where it was built and not be
// copied.
struct Passage {
    PortalWorld w;
    Portal* portal = nullptr;
    Entity* player = nullptr;
    int gotThrough = 0;
    bool sawGoingThrough = false;

    Passage() {
        player = w.Ready();
        portal = w.Open(w.destination);
        portal->transitionDuration = 2;
        portal->fadeOutDuration = 0.5f;
        portal->onGotThrough.Add(&w, "test", [this](Portal*) { ++gotThrough; });
        w.portals->onGoingThroughPortal.Add(&w, "test", [this](Portal*) { sawGoingThrough = true; });
    }
    // The default of 8 s outlasts a whole passage, so the checks after Run see its end state.
    void Run(Portal::Transition transition, bool reverse, double seconds = 8) {
        w.portals->GetThroughPortal(portal, transition, reverse);
        w.sw.w.StepSeconds(seconds);
    }
};

TEST(Portals, ASeamlessPassageRaisesGotThroughAndRemovesThePortalButNotTheWayBack) {
    for (bool reverse : {false, true}) {
        SCOPED_TRACE(reverse ? "reverse" : "forward");
        Passage p;
        p.w.portals->GetThroughPortal(p.portal, Portal::Transition::Seamless, reverse);
        // The state and the travelling flag change within the call, before any frame is stepped.
        EXPECT_EQ(p.w.game->state(), GameState::Cutscene);
        EXPECT_TRUE(p.w.portals->IsTravellingThroughPortal());
        // The flight begins after a wait of 0.75 s, so 1.5 s is 0.75 s into its 2 s.
        p.w.sw.w.StepSeconds(1.5);
        EXPECT_TRUE(p.w.portals->goingThroughPortal) << "in the flight";
        p.w.sw.w.StepSeconds(6);
        EXPECT_TRUE(p.sawGoingThrough);
        EXPECT_FALSE(p.w.portals->goingThroughPortal);
        EXPECT_FALSE(p.w.portals->IsTravellingThroughPortal()) << "cleared at the end of the passage";
        // On the way back the event is not raised and the portal stays open, though wentThrough is
        // set both ways.
        EXPECT_EQ(p.gotThrough, reverse ? 0 : 1);
        EXPECT_EQ(p.w.portals->spawnedPortals.empty(), !reverse) << "the way back keeps its portal";
        EXPECT_TRUE(p.portal->wentThrough);
        EXPECT_TRUE(p.w.destination->IsLoaded()) << "a destination gone through stays";
    }
}

TEST(Portals, TheFlightFadesThePortalAndBlendsThePreviewUnlessTheDestinationIsHidden) {
    struct Case {
        const char* name;
        bool hidden;
        float fadeOut;
    };
    for (const Case& c : {Case{"shown", false, 0.5f}, Case{"hidden", true, 0.5f}, Case{"no fade-out time", false, 0}}) {
        SCOPED_TRACE(c.name);
        Passage p;
        p.portal->fadeOutDuration = c.fadeOut;
        p.w.portals->hideDestinationInPortal = c.hidden;
        p.w.portals->GetThroughPortal(p.portal, Portal::Transition::Seamless, false);
        p.w.sw.w.StepSeconds(0.75 + 1.25);  // the wait, then most of the flight before its fade-out
        engine::Material& interior = PortalWorld::Interior(p.portal);
        // The flight is 1.25 s in, a progress of 1.25 / 2 = 0.625; doubled that is 1.25, clamped
        // to 1. A hidden destination keeps the blend at 0.
        EXPECT_EQ(interior.GetFloat("_PreviewBlend"), c.hidden ? 0 : 1) << "2 x the flight's progress, clamped";
        // With a 0.5 s fade-out the spiral starts to fade 1.5 s into the flight, so at 1.25 s it
        // is still opaque.
        EXPECT_EQ(PortalWorld::Spiral(p.portal).GetColor("_Tint").a, 1);
        // Reaches 2.8 s in all, just past the end at 0.75 + 2 = 2.75 s.
        p.w.sw.w.StepSeconds(0.8);  // the end of the flight
        const float fade = interior.GetFloat("_MaskFade");
        // Guards the case without a fade-out time, where dividing by the duration could give 0 /
        // 0. The mask must end at 1 there too.
        EXPECT_FALSE(std::isnan(fade));
        EXPECT_EQ(fade, 1);
        EXPECT_EQ(PortalWorld::Spiral(p.portal).GetColor("_Tint").a, c.hidden ? 1 : 0);
    }
}

TEST(Portals, AFadingPassageDropsThePlayerThroughATemporaryPortalIntoTheDestination) {
    Passage p;
    p.Run(Portal::Transition::Fading, false);
    EXPECT_TRUE(p.sawGoingThrough);
    EXPECT_EQ(p.gotThrough, 1);
    EXPECT_FALSE(p.w.portals->IsTravellingThroughPortal());
    EXPECT_FALSE(p.w.portals->goingThroughPortal);
    EXPECT_EQ(p.w.game->currentWorld.Get(), p.w.destination);
    EXPECT_TRUE(p.w.portals->spawnedPortals.empty()) << "the portal and the temporary one are gone";
    // The entity is read again from the main player instead of from p.player, so the checks hold
    // for whichever entity the player has after the passage.
    ASSERT_NE(p.w.Main()->entity.Get(), nullptr);
    EXPECT_TRUE(p.w.Main()->entity->GetObject()->ActiveSelf()) << "the player came out in the destination";
    EXPECT_EQ(p.w.Main()->entity->currentWorld.Get(), p.w.destination);
}

TEST(Portals, WithoutAnOrbThePlayerArrivesAtOnceInTheWorldThePortalLeadsTo) {
    Passage p;
    // Cleared after Passage is built, because the world sets the orb while it is constructed.
    p.w.portals->dudozOrb = nullptr;
    p.Run(Portal::Transition::Fading, false);
    EXPECT_EQ(p.gotThrough, 1);
    ASSERT_NE(p.w.Main()->entity.Get(), nullptr);
    EXPECT_TRUE(p.w.Main()->entity->GetObject()->ActiveSelf());
    EXPECT_EQ(p.w.Main()->entity->currentWorld.Get(), p.w.destination);
    EXPECT_EQ(p.w.game->currentWorld.Get(), p.w.destination);
}

// --- the run manager's portal -------------------------------------------------

struct RunPortals : PortalWorld {
    RunManager* runs = world.CreateObject("Runs")->AddComponent<RunManager>();
    // Both prefab slots get the same pooled template, so the tests do not depend on which one the
    // run manager picks.
    RunPortals() { runs->basePortalPrefab = runs->gatePortalPrefab = portalPrefab; }
    engine::Vector3 At(const Portal* p) const { return p->GetObject()->GetTransform().Position(); }
};

TEST(RunPortals, TheRunsPortalStandsOnTheHubsPortalPointElseAboveThePlayerElseOnTheSpawnPoint) {
    {
        SCOPED_TRACE("in the hub");
        RunPortals w;
        // Makes the current world the menu level, which is the case where the tagged portal point
        // is used.
        w.game->menuLevel = w.hub;
        SpawnPoint* point = w.Point("PortalPoint", SpawnPoint::Type::Any, SpawnPoint::Side::Any, {0, 3, 0});
        point->GetObject()->tag = "Portal";
        // The transform is moved to x = -2, away from the 0 given to Point, and the portal is
        // expected at the moved place.
        point->GetObject()->GetTransform().SetPosition({-2, 3, 0});
        w.level->spawnPoints.emplace_back(point);
        Portal* portal = w.runs->SpawnPortalForLevel(w.destination);
        ASSERT_NE(portal, nullptr);
        EXPECT_EQ(w.At(portal), engine::Vector3(-2, 3, 0));
        EXPECT_EQ(portal->transitionDuration, 3);
        EXPECT_EQ(w.runs->currentPortal.Get(), portal);
    }
    {
        SCOPED_TRACE("elsewhere");
        RunPortals w;
        Entity* player = w.Ready();
        // Read before the portal is spawned, so the expected place, half a unit higher, comes from
        // where the player stood at that moment.
        const engine::Vector3 center = player->CenterPoint()->GetTransform().Position();
        Portal* portal = w.runs->SpawnPortalForLevel(w.destination);
        ASSERT_NE(portal, nullptr);
        EXPECT_EQ(w.At(portal), center + engine::Vector3(0, 0.5f, 0));
    }
    {
        SCOPED_TRACE("no place");
        // Ready is not called and no menu level is set, so there is neither a player nor a portal
        // point. The portal falls back to the player spawn point and a line is logged.
        RunPortals w;
        Portal* portal = w.runs->SpawnPortalForLevel(w.destination);
        ASSERT_NE(portal, nullptr);
        EXPECT_EQ(w.At(portal), w.point->GetObject()->GetTransform().Position());
        EXPECT_TRUE(w.sw.w.log.Contains("no place for the portal"));
    }
}

TEST(RunPortals, ThePortalToTheSameWorldIsReusedAndAnotherWorldRetargetsIt) {
    RunPortals w;
    w.Ready();
    Portal* portal = w.runs->SpawnPortalForLevel(w.destination);
    EXPECT_EQ(w.runs->SpawnPortalForLevel(w.destination), portal);
    auto* other = w.world.CreateObject("Void")->AddComponent<GameWorld>();
    other->portalColor = {1, 0, 1, 1};
    // A different destination changes the portal already open instead of opening a second one:
    // same pointer, and still one entry in the list.
    EXPECT_EQ(w.runs->SpawnPortalForLevel(other), portal);
    EXPECT_EQ(portal->destination.Get(), other);
    EXPECT_EQ(w.portals->spawnedPortals.size(), 1u);
    // The new tint is checked after two frames, as for a portal just opened.
    w.sw.w.Step(1.0 / 64, 2);
    EXPECT_EQ(PortalWorld::Interior(portal).GetColor("_BorderColor"), other->portalColor);
}

TEST(RunPortals, AFadingTravelEndsTwoSecondsAfterThePassageASeamlessOneAtOnce) {
    for (Portal::Transition transition : {Portal::Transition::Seamless, Portal::Transition::Fading}) {
        const bool fading = transition == Portal::Transition::Fading;
        SCOPED_TRACE(fading ? "fading" : "seamless");
        RunPortals w;
        w.Ready();
        Portal* portal = w.runs->SpawnPortalForLevel(w.destination);
        portal->transition = transition;
        int called = 0;
        w.runs->portalCallback = [&] { ++called; };
        // Called directly, as if the passage had just ended, so the delay measured below is the
        // run manager's own.
        w.runs->OnGotThroughPortal(portal);
        EXPECT_EQ(w.runs->currentPortal.Get(), nullptr);
        EXPECT_EQ(called, fading ? 0 : 1);
        // Right after the call a seamless travel has already changed the world, while a fading one
        // has not.
        EXPECT_EQ(w.game->currentWorld.Get() == w.destination, !fading);
        // Just past the 2 s delay. The count must be 1 for both kinds, so the seamless callback
        // must not run a second time.
        w.sw.w.StepSeconds(2.1);
        EXPECT_EQ(called, 1);
        EXPECT_EQ(w.game->currentWorld.Get(), w.destination);
    }
}

TEST(RunPortals, ASelectedPortalHoldsThePlayersHealthUntilThePlayerIsThrough) {
    RunPortals w;
    Entity* player = w.Ready();
    auto* rules = w.world.CreateObject("Rules")->AddComponent<GeneratorRules>();
    rules->id = 18001;
    RulesList::rules.emplace_back(rules);
    RunPhases::Phase phase;
    phase.rulesId = 18001;
    phase.length = 5;
    // The phase's first wave is written by hand: 5 waves from wave 1, under the rules published
    // above with the same id 18001.
    phase.firstWave = 1;
    w.Run().phases.parameters.push_back(phase);

    Portal* portal = w.runs->SpawnPortalForLevel(w.destination);
    portal->transition = Portal::Transition::Seamless;
    portal->GetEntity()->Die(false);  // drained and dead: selected
    // The lock is set within the Die call, with no frame in between, and holds until
    // OnGotThroughPortal lifts it.
    EXPECT_TRUE(player->health->decreaseIsLocked);
    EXPECT_EQ(w.runs->worldToLoad.Get(), w.destination) << "the player is sent through it";
    w.runs->OnGotThroughPortal(portal);
    EXPECT_FALSE(player->health->decreaseIsLocked);
}

}  // namespace
}  // namespace morvex::test

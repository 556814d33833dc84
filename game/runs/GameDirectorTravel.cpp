// The director's road into a run and between its worlds: the start routine in
// the hub (sounds out, the oracle's portal, the opening video, the passage,
// the start pause) and the travel routine that carries the player from one
// phase's world to the next by fade, seamless passage or flight.

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "game/actors/Body.h"
#include "game/actors/Entity.h"
#include "game/actors/Orb.h"
#include "game/ai/NavMover.h"
#include "game/ai/NavPoint.h"
#include "game/base/Recyclable.h"
#include "game/base/Recycler.h"
#include "game/core/RecyclableEntity.h"
#include "game/core/GameManager.h"
#include "game/core/GameParameters.h"
#include "game/core/SceneLoader.h"
#include "game/input/ControllerManager.h"
#include "game/player/Dudoz.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/player/SpellsManager.h"
#include "game/presentation/Audio.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/CameraWorld.h"
#include "game/presentation/LevelCamera.h"
#include "game/runs/GameDirector.h"
#include "game/runs/GameWorld.h"
#include "game/runs/GeneratorRules.h"
#include "game/runs/LevelManager.h"
#include "game/runs/Portal.h"
#include "game/runs/PortalsManager.h"
#include "game/runs/RunManager.h"
#include "game/runs/SpawnManager.h"
#include "game/runs/SpawnPoint.h"
#include "game/story/CutsceneManager.h"
#include "game/story/CutscenesDirector.h"
#include "game/story/VideoManager.h"

namespace morvex {

void GameDirector::DescribeTravel(engine::TypeBuilder<GameDirector>& t) {
    t.Field("oracleOrbPrefab", &GameDirector::oracleOrbPrefab);
    t.Field("transitionCurve", &GameDirector::transitionCurve);
    t.Field("flyingDuration", &GameDirector::flyingDuration);
    t.Field("worldTransitionSound", &GameDirector::worldTransitionSound);
    t.Field("startFlyingAudioClip", &GameDirector::startFlyingAudioClip);
    t.Field("startFlyingFX", &GameDirector::startFlyingFX);
    t.Field("staticPortal", &GameDirector::staticPortal);
}

namespace {

// Null for a manager that does not exist. The routines below call this again after their waits,
// because a pointer taken before a co_await may no longer be valid after it.
template <class T>
T* Find() {
    return T::HasInstance() ? T::Instance() : nullptr;
}

Player* Main() {
    PlayerManager* roster = Find<PlayerManager>();
    return roster ? roster->mainPlayer.Get() : nullptr;
}

// The run of the main player; null without a player or a run. RunStartRoutine and TravelRoutine
// both stop early on null.
GameRun* MainRun() {
    Player* main = Main();
    return main ? main->GetCurrentRun() : nullptr;
}

// Works on the GUI layer of the cutscene manager. A duration of 0 is used to set a colour at once,
// and without a cutscene manager nothing happens.
void Fade(engine::Color color, float duration) {
    if (CutsceneManager* cutscenes = Find<CutsceneManager>())
        cutscenes->FadeToColor("", CutsceneManager::Screen::GUI, false, color, duration);
}
constexpr engine::Color kBlack{0, 0, 0, 1};
constexpr engine::Color kClear{0, 0, 0, 0};

// The flight moves and measures cameras through this object: the rig's cameraTransform if it has
// one, else the rig's own object. A null rig gives null.
engine::Object* CameraObject(LevelCamera* rig) {
    if (!rig) return nullptr;
    if (engine::Object* t = rig->cameraTransform.Get()) return t;
    return rig->GetObject();
}

// Takes a pointer to a member of SpellsManager, so the caller names the shake and the lookup and
// null checks stay in one place.
void Shake(engine::Ref<CameraShake> SpellsManager::*which) {
    SpellsManager* spells = Find<SpellsManager>();
    CameraManager* cameras = Find<CameraManager>();
    if (spells && cameras)
        if (CameraShake* shake = (spells->*which).Get()) cameras->Shake(shake);
}

void PlayClip(const engine::Asset<engine::AudioClip>& clip) {
    if (!clip) return;
    if (AudioManager* audio = Find<AudioManager>()) audio->PlaySound(clip.value, false, 0, 0.25f);
}

// From the template's pool (made on first use).
engine::Object* SpawnPooled(engine::Object* prefab, engine::Vector3 at) {
    if (Recyclable* pooled = prefab->GetComponent<Recyclable>()) return Recycler::Spawn(pooled, at);
    return Recycler::Spawn(prefab, at);
}

// The current world's entities despawn; the players' characters are not
// among them and travel on.
void DespawnWorldEntities(bool animate) {
    if (SpawnManager* spawns = Find<SpawnManager>()) spawns->DespawnEntitiesInCurrentWorld(animate);
}

// The new world's player spawn point on its waypoint, shifted like the
// mover; without one the player stays where it is.
engine::Vector3 SpawnTarget(GameWorld* world, Entity* entity) {
    // The fallback position, read before the lookups. The entity must not be null, as it is used
    // without a test.
    const engine::Vector3 here = entity->GetTransform().Position();
    LevelManager* level = world ? world->manager.Get() : nullptr;
    SpawnPoint* point = level ? level->GetPlayerSpawnPoint() : nullptr;
    if (!point) {
        engine::Log::Warning("GameDirector: " + std::string(world ? world->GetObject()->name : "no world") +
                             " has no PlayerSpawnPoint; the player stays where it is");
        return here;
    }
    NavMover* mover = entity->mover.Get();
    // A waypoint goes before the spawn point's own position, since it can apply the mover's shift.
    // An entity without a mover counts as shift 0.
    if (NavPoint* waypoint = point->waypoint.Get()) return waypoint->Position(mover ? mover->shift : 0);
    return point->GetObject()->GetTransform().Position();
}

}  // namespace

// ---------------------------------------------------------------------------
// run start

void GameDirector::LoadEnemiesPool() {
    // The enemies scene is asked for once; later starts skip the loading text and go straight on.
    if (enemiesPoolLoaded) {
        StartGameCutscene(false);
        return;
    }
    enemiesPoolLoaded = true;
    CutsceneManager* cutscenes = Find<CutsceneManager>();
    if (cutscenes) {
        cutscenes->Layer(CutsceneManager::Screen::GUI).legend = "Loading...";
        cutscenes->Layer(CutsceneManager::Screen::GUI).textColor = engine::Color::White();
    }
    if (GameManager* game = Find<GameManager>()) game->SetState(GameState::Cutscene);
    engine::Ref<GameDirector> self(this);
    // Clears the loading text and goes on to the start. The director is held by reference and
    // tested, as it may be gone when loading ends.
    auto done = [self](SceneInfo*) {
        if (CutsceneManager* c = Find<CutsceneManager>()) c->Layer(CutsceneManager::Screen::GUI).legend.clear();
        if (GameDirector* d = self.Get()) d->StartGameCutscene(false);
    };
    SceneLoader* loader = Find<SceneLoader>();
    // When there is no loader or it refuses the scene, the same step is called directly, so the
    // start is not left waiting.
    if (!loader || !loader->Load("Enemies", done)) done(nullptr);
}

// The oracle is needed when the portal at hand does not lead into the environment of the run's
// current world. It is not needed when both worlds have the same environmentName, and a missing
// run, destination or world counts as needed.
bool GameDirector::ShouldOracleSpawnPortal() const {
    GameRun* run = MainRun();
    RunManager* runs = Find<RunManager>();
    Portal* portal = runs ? runs->currentPortal.Get() : nullptr;
    // No portal at all counts as one leading nowhere.
    GameWorld* destination = portal ? portal->destination.Get() : nullptr;
    if (!run || !destination) return true;
    GameWorld* world = run->GetCurrentWorld();
    return !world || world->environmentName != destination->environmentName;
}

// Starts a routine of its own and returns at once, so a caller does not wait for the portal to
// appear.
void GameDirector::OracleSpawnPortalAnimation() { StartRoutine(OraclePortalRoutine()); }

engine::Routine GameDirector::OraclePortalRoutine() {
    if (Entity* o = oracle.Get()) o->Animate("Special1");
    co_await engine::WaitSeconds{0.5f};

    GameRun* run = MainRun();
    // The world only lends its colour to the orb. Without a run the empty level is asked, and
    // without a world the orb is white.
    GameWorld* world = run ? run->GetCurrentWorld() : emptyLevel.Get();
    RunManager* runs = Find<RunManager>();
    Entity* o = oracle.Get();
    engine::Object* prefab = oracleOrbPrefab.Get();
    RecyclableEntity* gate = runs ? runs->gatePortalPrefab.Get() : nullptr;
    // The orb is decoration: if the oracle, the orb or the gate is missing, the portal below still
    // comes, after the same 0.5 + 0.75 = 1.25 s.
    if (o && prefab && gate) {
        engine::Object* emit = o->emitPoint.Get() ? o->emitPoint.Get() : o->GetObject();
        if (engine::Object* spawned = SpawnPooled(prefab, emit->GetTransform().Position()))
            if (Orb* orb = spawned->GetComponent<Orb>()) {
                const engine::Color color = world ? world->color : engine::Color::White();
                orb->SetScale(1.5f);
                orb->SetColors(color, color, kClear, 1);
                // The arrival callback runs later, so it holds a checked reference instead of the
                // raw pointer.
                engine::Ref<engine::Object> thrown(spawned);
                orb->GetToTarget(gate->GetObject()->GetTransform().Position(),
                                 [thrown](Orb*) {
                                     if (engine::Object* t = thrown.Get()) Recycler::Despawn(t);
                                 },
                                 0.75f, engine::Vector3{0, 1, 0}, 0);
            }
    }
    co_await engine::WaitSeconds{0.75f};
    // Looked up again because the manager found before the wait may be gone.
    if ((runs = Find<RunManager>()) != nullptr) {
        runs->SpawnGatePortal(nullptr);
        runs->DisplayPortal();
    }
}

// Leads from the hub to the first wave: sounds out, portal, StartGame, passage, loading, then a
// video or a plain wait. It ends either by telling the run manager that the player is through or,
// with the start pause, by leaving that to OnStartPauseLeft.
engine::Routine GameDirector::RunStartRoutine() {
    Player* main = Main();
    GameRun* run = main ? main->GetCurrentRun() : nullptr;
    // Held as a shared pointer, so the stats stay alive over the waits up to the wave lookup
    // below.
    std::shared_ptr<ProfileData::RunStats> stats = run ? run->GetStats() : nullptr;
    if (AudioManager* audio = Find<AudioManager>()) audio->FadeOutAllSounds(5);
    if (GameManager* game = Find<GameManager>()) game->SetState(GameState::Cutscene);
    co_await engine::EndOfFrame{};

    if (ShouldOracleSpawnPortal()) {
        OracleSpawnPortalAnimation();
        co_await engine::WaitSeconds{0.5f};
    }

    RunManager* runs = Find<RunManager>();
    run = MainRun();
    Portal* portal = runs ? runs->currentPortal.Get() : nullptr;
    // When no portal is there by now, the routine makes one itself, so the start does not depend
    // on the oracle.
    if (!portal && runs && run) {
        runs->SpawnGatePortal(nullptr);
        runs->DisplayPortal();
        portal = runs->currentPortal.Get();
    }
    if (!portal || !run) {
        // Nothing to go through: back to the main page rather than waiting forever.
        engine::Log::Warning("GameDirector: no portal to start the run through; back to the main page");
        if (GameManager* game = Find<GameManager>()) game->SetState(GameState::Menu);
        DisplayMainMenu();
        co_return;
    }
    // Points the portal at the run's current world, whatever it led to before; the loading wait
    // below watches this destination.
    portal->destination = run->GetCurrentWorld();
    if (Audio* gate = gateAmbianceSound.Get()) gate->FadeOutAndStop();
    gateAmbianceSound = nullptr;
    StartGame();
    // Reset for each start, so that OnStartPauseLeft can act once for this one.
    displayedPauseMenu = false;
    co_await engine::WaitSeconds{0.5f};

    // The opening video: the run's intro at its very start, else the
    // pre-wave video of the wave-1 modifier of the phase being entered.
    run = MainRun();
    // The wave comes from the stats if there are any, else from the run, else it is 1. The phase
    // that contains it decides which video is shown.
    const int wave = stats ? stats->CurrentWave() : (run ? run->currentWave : 1);
    const RunPhases::Phase* phase = run ? run->GetPhase(wave) : nullptr;
    Video video;
    // The run's intro needs a phase that begins with wave 1. For a phase beginning later, or a run
    // without an intro, the modifier for wave 1 in the phase's rules is asked, and the video may
    // stay empty.
    if (run && !run->introVideo.IsEmpty() && phase && phase->firstWave == 1) {
        video = run->introVideo;
    } else if (const GeneratorRules* rules = phase ? phase->rules() : nullptr) {
        if (const RunModifiers::Modifier* modifier = rules->modifiers.GetModifier(1)) video = modifier->preWaveVideo;
    }
    const bool blackScreenStart = !video.IsEmpty();
    // Taken before the player goes through, so the wait does not depend on the portal still being
    // there.
    engine::Ref<GameWorld> destination = portal->destination;
    if ((runs = Find<RunManager>()) != nullptr) runs->GoThroughPortal(runs->currentPortal.Get(), nullptr);

    for (;;) {
        // Yields before each test, so the loop never blocks a frame while the level loads.
        co_await engine::EndOfFrame{};
        if (GameWorld* d = destination.Get(); d && d->IsLoaded()) break;
    }
    if (blackScreenStart) {
        if (PortalsManager* portals = Find<PortalsManager>()) {
            // With a video to come, the portal must not show the world behind it; the flag and the
            // emptied preview texture both see to that.
            portals->hideDestinationInPortal = true;
            if (Portal* p = Find<RunManager>() ? Find<RunManager>()->currentPortal.Get() : nullptr)
                if (engine::Material* m = p->InteriorMaterial()) m->SetTexture("_PreviewTex", nullptr);
        }
        if (AudioManager* audio = Find<AudioManager>()) audio->FadeOutAllMusics(nullptr, 0, false);
        co_await engine::WaitSeconds{2};

        Fade(kBlack, 2);
        // One second longer than the fade, so the screen is fully black before the video is
        // started.
        co_await engine::WaitSeconds{3};

        VideoManager* videos = Find<VideoManager>();
        if (videos) {
            videos->PlayVideo(video, false, nullptr, true);
            while ((videos = Find<VideoManager>()) && !videos->isReady) co_await engine::EndOfFrame{};
            // The black is lifted once the video is ready, or the player would see what lies
            // behind it. The manager is looked up in each round of the loops, so its loss ends the
            // wait.
            Fade(kClear, 2);
            co_await engine::WaitSeconds{0.5f};
            while ((videos = Find<VideoManager>()) && !videos->reachedEnd && !videos->skipped) co_await engine::EndOfFrame{};
        }
        // Covers the screen at once when the video ends or is skipped, so the scene does not flash
        // up during the steps below.
        Fade(kBlack, 0);
        co_await engine::WaitSeconds{0.5f};

        if (CameraManager* cameras = Find<CameraManager>()) {
            cameras->SetLocalPosition(cameras->basePosition + engine::Vector3{0, 0, -0.5f});
            cameras->TranslateToBasePosition(0);
        }
        co_await engine::WaitSeconds{0.1f};
        // The passage is long over: the next portal through shows its world.
        if (PortalsManager* portals = Find<PortalsManager>()) portals->hideDestinationInPortal = false;
    } else {
        // Without a video this fixed wait gives the passage its time.
        co_await engine::WaitSeconds{4.5f};
    }

    GameParameters* parameters = Find<GameParameters>();
    // The routine ends here in a paused game behind a black screen. The call that starts the run
    // is then made by OnStartPauseLeft when the pause is left.
    if (parameters && parameters->displayPauseAtStart) {
        if (GameManager* game = Find<GameManager>()) {
            game->SetState(GameState::Pause);
            game->PauseGame(true);
        }
        Fade(kBlack, 0);
        co_return;
    }
    if ((runs = Find<RunManager>()) != nullptr) runs->OnGotThroughPortalBeforeGameStart();
}

void GameDirector::OnStartPauseLeft() {
    GameParameters* parameters = Find<GameParameters>();
    // Acts once per start: RunStartRoutine clears displayedPauseMenu and the next line sets it, so
    // leaving a later pause does not start the run again.
    if (!parameters || !parameters->displayPauseAtStart || displayedPauseMenu) return;
    displayedPauseMenu = true;
    // If the game is already over, the run is not started, but the screen is still cleared below.
    if (!GameManager::StateIs(GameState::GameOver))
        if (RunManager* runs = Find<RunManager>()) runs->OnGotThroughPortalBeforeGameStart();
    // Black is set at once, so the 2 s fade to clear starts from a known colour.
    Fade(kBlack, 0);
    Fade(kClear, 2);
}

// ---------------------------------------------------------------------------
// travel between worlds

void GameDirector::TravelToNextWorld() {
    // Ends a travel still under way, so two routines do not move the same player and camera.
    travelRoutine_.Stop();
    travelRoutine_ = StartRoutine(TravelRoutine());
}

void GameDirector::WorldStartAfterDelay() {
    // The run is looked up when the delay is over, since it may have ended in the meantime.
    if (GameRun* run = MainRun()) run->WorldStart();
}

// Ground to Temple and back is a Fade, two worlds of one type are Seamless, and other pairs are a
// Flight. Ground to Ground is therefore Seamless, and Ground to Air is a Flight.
GameDirector::TravelKind GameDirector::GetTravelKind(int previousType, int newType) {
    const int ground = static_cast<int>(GameWorld::Type::Ground), temple = static_cast<int>(GameWorld::Type::Temple);
    if ((previousType == ground && newType == temple) || (previousType == temple && newType == ground)) return TravelKind::Fade;
    if (previousType == newType) return TravelKind::Seamless;
    return TravelKind::Flight;
}

// Mixes the eased time c with the orb's share of the climb, o, and lets c win towards the end.
// With heights 0 to 4, the orb at 3 and c = 0.5: o = 0.75, and the result is 0.75 - 0.25 * 0.5 =
// 0.625. At c = 1 the result is 1 wherever the orb is, so the flight ends on its target.
float GameDirector::FlightBlend(float c, bool withOrb, float orbHeight, float startHeight, float targetHeight) {
    // Equal heights leave nothing to measure the orb against.
    if (!withOrb || targetHeight == startHeight) return c;
    const float o = (orbHeight - startHeight) / (targetHeight - startHeight);
    return o + (c - o) * c;
}

// Picks the kind of travel, waits for its routine and then finishes in one place for all three. It
// relies on previousWorld, set by TravelToPhaseWorld, and on the run's current phase.
engine::Routine GameDirector::TravelRoutine() {
    GameRun* run = MainRun();
    const RunPhases::Phase* phase = run ? run->GetCurrentPhase() : nullptr;
    GameWorld* world = phase ? phase->world() : nullptr;
    GameWorld* previous = previousWorld.Get();
    if (!world || !previous) {
        engine::Log::Warning("GameDirector: a travel without a world to leave or to reach");
        co_return;
    }
    // Tells whether both worlds use the same level; it is handed on to the hiding and the
    // unloading of the old world.
    const bool sameBase = previous->levelName() == world->levelName();
    const TravelKind kind = GetTravelKind(static_cast<int>(previous->type), static_cast<int>(world->type));
    // Used here for the rumble alone. FlightTravel works out its own duration by the same rule, so
    // a change belongs in both places.
    const float duration = kind == TravelKind::Flight && world->type == GameWorld::Type::Air ? flyingDuration : 3.5f;

    DespawnWorldEntities(true);
    if (ControllerManager* controllers = Find<ControllerManager>())
        if (PlayerManager* roster = Find<PlayerManager>())
            for (const engine::Ref<Player>& p : roster->players)
                if (Player* player = p.Get()) controllers->SetRumble(player, 1, 1, duration, 2, HapticType::Success);
    if (GameManager* game = Find<GameManager>()) game->SetState(GameState::Cutscene);

    // The raw world pointer is not used again after the waits; this reference shows whether the
    // world still exists.
    engine::Ref<GameWorld> to(world);
    switch (kind) {
        case TravelKind::Fade:
            // Waits for the inner routine to end. One that gives up early also comes back here,
            // and FinishTravel still runs if the new world is there.
            co_await engine::Routine(FadeTravel(world, sameBase));
            break;
        case TravelKind::Seamless:
            co_await engine::Routine(SeamlessTravel(world, sameBase));
            break;
        case TravelKind::Flight:
            if (CameraManager* cameras = Find<CameraManager>()) {
                cameras->TranslateToBasePosition(2);
                cameras->LerpToZeroPosition(2);
                // Set for the length of the flight; FlightTravel clears it again after landing.
                cameras->preventFutureTranslation = true;
            }
            co_await engine::WaitSeconds{1};
            co_await engine::Routine(FlightTravel(world, sameBase));
            break;
    }
    if (GameWorld* w = to.Get()) FinishTravel(w, sameBase);
}

engine::Routine GameDirector::FadeTravel(GameWorld* world, bool sameBase) {
    engine::Ref<GameWorld> to(world);
    // Sets the direction of the camera: leaving the ground it rises towards 2, and in the new
    // world it starts at -0.5 and climbs to its base. Coming from another type the two are
    // swapped.
    const bool fromGround = previousWorld && previousWorld->type == GameWorld::Type::Ground;
    const engine::Vector3 up{0, 2, 0}, down{0, -0.5f, 0};
    const engine::Vector3 startPoint = fromGround ? down : up;
    // Given 4 s, though the screen is black after 2, so the camera is still moving when the
    // picture goes. StopAnyTranslation below ends the move.
    if (CameraManager* cameras = Find<CameraManager>()) cameras->TranslateTo(fromGround ? up : down, 4);
    Fade(kBlack, 2);
    co_await engine::WaitSeconds{2};

    GameManager* game = Find<GameManager>();
    if (!to || !game) co_return;
    // The worlds are exchanged here, behind the full black, so neither the change nor the camera's
    // jump is seen.
    to->Show();
    if (GameWorld* previous = previousWorld.Get()) previous->Hide(!sameBase);
    game->SetCurrentWorld(to.Get(), true);
    if (PlayerManager* roster = Find<PlayerManager>()) roster->DespawnAllPlayer();
    if (CameraManager* cameras = Find<CameraManager>()) {
        cameras->StopAnyTranslation();
        cameras->SetLocalPosition(startPoint);
        cameras->TranslateToBasePosition(3);
    }
    co_await engine::WaitSeconds{0.25f};

    Fade(kClear, 3);
    co_await engine::WaitSeconds{1};

    if ((game = Find<GameManager>()) != nullptr && to) game->SetCurrentWorld(to.Get(), true);
    // Brings back the main player's entity, which was despawned with the others while the screen
    // was black.
    if (Player* main = Main())
        if (Entity* e = main->entity.Get()) e->Spawn();
    co_await engine::WaitSeconds{3};
}

// Keeps both worlds in the scene: the new one stands beside the old and its camera draws into the
// portal texture during the passage. At the end the old world is hidden and the new one moves to
// the origin.
engine::Routine GameDirector::SeamlessTravel(GameWorld* world, bool sameBase) {
    engine::Ref<GameWorld> to(world);
    PortalsManager* portals = Find<PortalsManager>();
    if (portals) portals->UpdateRenderTexture();
    PlayClip(worldTransitionSound);
    const engine::Vector3 beside{PortalsManager::worldOffset, 0, 0};
    // Shifted sideways by worldOffset so that the two worlds do not overlap while both are shown.
    world->SetPosition(beside, false);
    LevelCamera* rig = CameraWorld::RigOf(world);
    if (rig) {
        if (portals && portals->levelTargetTexture) rig->SetTargetTexture(portals->levelTargetTexture);
        // Ties the new camera to the old world's camera for the passage; the link is undone below.
        rig->linkedCamera = CameraWorld::RigOf(previousWorld.Get());
    }
    if (CameraManager* cameras = Find<CameraManager>()) cameras->LerpToZeroPosition(1);
    co_await engine::WaitSeconds{0.25f};

    if (CameraManager* cameras = Find<CameraManager>()) {
        cameras->SetOffset({0, 0, 0});
        cameras->TranslateToBasePosition(3);
    }
    if (engine::Object* picture = staticPortal.Get()) picture->SetActive(true);
    if (to) to->Show();
    if (CameraManager* cameras = Find<CameraManager>()) cameras->CancelLerpFromZero(1);

    const float duration = 3.5f;
    float elapsed = 0;
    bool moved = false;
    while (elapsed < duration) {
        co_await engine::EndOfFrame{};
        elapsed += engine::Time::DeltaTime();
        // The players come into the new world early in the passage.
        if (!moved && elapsed / duration > 0.15f && to) {
            moved = true;
            if (GameManager* game = Find<GameManager>()) game->SetCurrentWorld(to.Get(), true);
            to->SetPosition(beside, true);
        }
    }
    if (!to) co_return;
    DespawnWorldEntities(false);
    if (GameWorld* previous = previousWorld.Get()) previous->Hide(!sameBase);
    // The rig is looked up again after the waits. Texture and link must go, or the new world would
    // still be drawn into the portal picture.
    if ((rig = CameraWorld::RigOf(to.Get())) != nullptr) {
        rig->RemoveTargetTexture();
        rig->linkedCamera = nullptr;
    }
    // The new world takes the place at the origin after the old one has been hidden, so the two
    // are not shown on top of each other.
    to->SetPosition({0, 0, 0}, true);
}

// Carries the player by hand from the old world to the new. Into an Air world the character takes
// off visibly; into another the players are hidden and an orb flies ahead. After that both ways
// share the same loop and landing.
engine::Routine GameDirector::FlightTravel(GameWorld* world, bool sameBase) {
    engine::Ref<GameWorld> to(world);
    const bool intoAir = world->type == GameWorld::Type::Air;
    const float duration = intoAir ? flyingDuration : 3.5f;
    Player* main = Main();
    engine::Ref<Entity> entity(main ? main->entity.Get() : nullptr);
    if (!entity) {
        engine::Log::Warning("GameDirector: a flight without the player's entity");
        co_return;
    }
    // Shown before the flight, because both worlds are in view on the way.
    world->Show();
    LevelCamera* newRig = CameraWorld::RigOf(world);
    LevelCamera* oldRig = CameraWorld::RigOf(previousWorld.Get());
    // The new world's own camera stays off until landing; during the flight the game camera is
    // moved between the two camera positions read below.
    if (engine::Object* o = newRig ? newRig->GetObject() : nullptr) o->SetActive(false);
    if (oldRig) oldRig->disableBoundaries = true;
    engine::Object* oldCamera = CameraObject(oldRig);
    engine::Object* newCamera = CameraObject(newRig);
    // Without an old camera the path starts at the origin. Without a new one the target equals the
    // start and the camera stands still.
    const engine::Vector3 cameraStart = oldCamera ? oldCamera->GetTransform().Position() : engine::Vector3{0, 0, 0};
    const engine::Vector3 cameraTarget = newCamera ? newCamera->GetTransform().Position() : cameraStart;
    engine::Vector3 playerStart = entity->GetTransform().Position();
    // Into the air this is just the short rise of 0.2 during take-off; the real target is worked
    // out after it.
    engine::Vector3 playerTarget = intoAir ? playerStart + engine::Vector3{0, 0.2f, 0} : SpawnTarget(world, entity.Get());
    // The mover is off while the routine writes the position itself, as both would otherwise set
    // it. It is switched on again after landing.
    if (NavMover* mover = entity->mover.Get()) mover->SetEnabled(false);
    engine::Ref<Dudoz> dudoz(entity->GetObject()->GetComponent<Dudoz>());
    engine::Ref<Body> body(entity->GetObject()->GetComponentInChildren<Body>(true));
    // The take-off's look belongs to the character's body; other bodies travel plain.
    const bool dressed = dudoz && body;

    engine::Ref<Orb> orb;
    if (!intoAir) {
        if (PortalsManager* portals = Find<PortalsManager>()) {
            engine::Object* center = entity->CenterPoint();
            const engine::Vector3 from = (center ? center : entity->GetObject())->GetTransform().Position();
            // Aims 0.35 above the landing point and gets 0.8 of the flight time, 2.8 s of 3.5, so
            // it is ahead of the hidden player.
            orb = portals->GeneratePlayerOrb(from, playerTarget + engine::Vector3{0, 0.35f, 0},
                                             [](Orb* o) {
                                                 if (o) Recycler::Despawn(o->GetObject());
                                             },
                                             0.8f * duration);
        }
        if (PlayerManager* roster = Find<PlayerManager>()) roster->HideAllPlayer(true);
    } else {
        Shake(&SpellsManager::simpleRepelShake);
        entity->Animate("StartFlying");
        if (dressed) {
            dudoz->UpdateFlyingEffects(true);
            PlayClip(startFlyingAudioClip);
            if (engine::Object* fx = startFlyingFX.Get()) SpawnPooled(fx, playerStart);
        }
        co_await engine::WaitSeconds{1};
        Shake(&SpellsManager::perfectRepelShake);
        co_await engine::WaitSeconds{1};
        // From here the flight loop sets the body's colour each frame; the body's own colouring
        // comes back after landing.
        if (body && dudoz) body->applyEnvironmentColor = false;
        float rise = 0;
        while (rise < 2 && entity) {
            co_await engine::EndOfFrame{};
            rise += engine::Time::DeltaTime();
            // Eases the 2 s rise, with the time held at 1 when the last frame overshoots. A curve
            // whose Length() is 1 or less is replaced by the plain ratio.
            const float c = transitionCurve.Length() > 1 ? transitionCurve.Evaluate(std::min(rise / 2, 1.0f)) : std::min(rise / 2, 1.0f);
            entity->GetTransform().SetPosition(engine::Lerp(playerStart, playerTarget, c));
        }
        // Either may have gone during the take-off, and both are used without a further test just
        // below.
        if (!entity || !to) co_return;
    }

    // Start and target are read again: the rise has moved the player, and the target is now the
    // spawn point of the new world.
    playerStart = entity->GetTransform().Position();
    playerTarget = SpawnTarget(to.Get(), entity.Get());
    Shake(&SpellsManager::perfectRepelShake);
    if (CameraManager* cameras = Find<CameraManager>()) cameras->automaticMovement = false;
    // Without a previous world both colours are the same, so the tint does not change on the way.
    const engine::Color fromColor = previousWorld ? previousWorld->environmentColor : to->environmentColor;
    const engine::Color toColor = to->environmentColor;
    float elapsed = 0;
    while (elapsed < duration) {
        co_await engine::EndOfFrame{};
        elapsed += engine::Time::DeltaTime();
        if (!entity || !to) co_return;
        // Held at 1, so a long last frame cannot carry the player past the target.
        const float k = std::min(elapsed / duration, 1.0f);
        const float c = transitionCurve.Length() > 1 ? transitionCurve.Evaluate(k) : k;
        Orb* o = orb.Get();
        // One value drives player, camera and colour, which keeps them in step. A missing orb
        // makes it the plain eased time.
        const float t = FlightBlend(c, o != nullptr, o ? o->GetTransform().Position().y : 0, playerStart.y, playerTarget.y);
        entity->GetTransform().SetPosition(engine::Lerp(playerStart, playerTarget, t));
        if (CameraManager* cameras = Find<CameraManager>())
            if (engine::Object* camera = CameraObject(cameras->gameCamera.Get()))
                camera->GetTransform().SetPosition(engine::Lerp(cameraStart, cameraTarget, t));
        if (dressed && body) body->SetEnvironmentColor(engine::Lerp(fromColor, toColor, t));
    }

    if (NavMover* mover = entity->mover.Get()) {
        mover->SetEnabled(true);
        // Free movement is on in an Air world and off in the others, so this also undoes an
        // earlier flight into the air.
        mover->SetFreeMovement(intoAir);
    }
    // The new camera goes on before the old world is hidden.
    if ((newRig = CameraWorld::RigOf(to.Get())) != nullptr) newRig->GetObject()->SetActive(true);
    if (GameWorld* previous = previousWorld.Get()) previous->Hide(!sameBase);
    if (GameManager* game = Find<GameManager>()) game->SetCurrentWorld(to.Get(), true);
    if (body && dudoz) body->applyEnvironmentColor = true;
    if (CameraManager* cameras = Find<CameraManager>()) {
        // Takes back what was set for the flight: the lock from TravelRoutine here, and
        // automaticMovement, switched off before the loop, a few lines below.
        cameras->preventFutureTranslation = false;
        cameras->ResetAbsolutePosition();
        cameras->TranslateToBasePosition(0);
        cameras->automaticMovement = true;
        if (LevelCamera* rig = cameras->gameCamera.Get()) rig->RemoveTargetTexture();
    }
    co_await engine::WaitSeconds{0.25f};
}

// The common end of the three kinds: resets cutscenes and camera, makes the new world current and
// lets the old one go. The run's world starts a moment later.
void GameDirector::FinishTravel(GameWorld* world, bool sameBase) {
    if (CutscenesDirector* cutscenes = CutscenesDirector::instance.Get()) cutscenes->Reset();
    GameManager* game = Find<GameManager>();
    if (game) game->SetCurrentWorld(world, false);
    // The old world is unloaded after the new one has become current. The comparison matters when
    // a travel leads back into the same world, which would otherwise be unloaded under the player.
    if (GameWorld* previous = previousWorld.Get(); previous && game && previous != world) game->UnloadLevel(previous, true, sameBase);
    if (CameraManager* cameras = Find<CameraManager>()) cameras->CancelLerpFromZero(1);
    // Hides the picture that SeamlessTravel showed; for the other kinds this changes nothing.
    if (engine::Object* picture = staticPortal.Get()) picture->SetActive(false);
    // Starts the world 0.1 s later, after this call has returned and the travel has ended.
    InvokeKey("WorldStartAfterDelay", [this] { WorldStartAfterDelay(); }, 0.1f);
}

}  // namespace morvex

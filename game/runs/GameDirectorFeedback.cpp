// The director's reactions during a run: hit feedback and the low-health
// pulse, a player's death, the kill-streak flashes, the pause page, and the
// video screen and level cameras around videos and opaque fades.

#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/actors/Body.h"
#include "game/actors/Entity.h"
#include "game/actors/HealthManager.h"
#include "game/base/Recyclable.h"
#include "game/core/GameManager.h"
#include "game/core/GameParameters.h"
#include "game/input/ControllerManager.h"
#include "game/player/ChainManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/LevelCamera.h"
#include "game/presentation/SpecialFX.h"
#include "game/runs/GameDirector.h"
#include "game/runs/GameWorld.h"
#include "game/runs/PortalsManager.h"
#include "game/runs/RunManager.h"
#include "game/runs/SpawnManager.h"
#include "game/story/CutsceneManager.h"
#include "game/story/DialogManager.h"
#include "game/story/VideoManager.h"
#include "game/ui/Menus.h"
#include "game/ui/SimpleMenu.h"

namespace morvex {

namespace {

using Screen = CutsceneManager::Screen;

// Turns events from the player, run, video, cutscene and game managers into screen, time and
// camera effects. ListenToFeedback connects the handlers, and they then act independently of one
// another. Hits and deaths share hurtRoutine: a hit is ignored while it runs, whereas a death
// stops it and takes its place. Time scale is shared too, between the hit-stop, the death sequence
// and the pause, so effects that slow or stop time wait in real seconds or frames. Videos and
// opaque layers decide which level cameras are switched on.
constexpr int kSortingRaise = 20;  // bodies in front of the world during the effect
const engine::Color kRed{1, 0, 0, 1};
const engine::Color kClear{0, 0, 0, 0};

// Asks HasInstance first, so a lookup does not call Instance() on a manager that does not exist.
// Callers treat null as a step to leave out.
template <class T>
T* Find() {
    return T::HasInstance() ? T::Instance() : nullptr;
}

Entity* EntityOf(const engine::Ref<Player>& player) {
    Player* p = player.Get();
    return p ? p->entity.Get() : nullptr;
}

Body* BodyOf(Entity* e) { return e ? e->body() : nullptr; }

void HollowGui(engine::Color color, float duration) {
    if (CutsceneManager* cutscenes = Find<CutsceneManager>()) cutscenes->FadeToHollowedColor("", Screen::GUI, false, color, duration);
}

void Fade(Screen screen, engine::Color color, float duration) {
    if (CutsceneManager* cutscenes = Find<CutsceneManager>()) cutscenes->FadeToColor("", screen, false, color, duration);
}

void LightAttack(bool on) {
    if (CutsceneManager* cutscenes = Find<CutsceneManager>())
        if (engine::Component* light = cutscenes->attackLight.Get()) light->SetEnabled(on);
}

void Shake(CameraShake* shake) {
    if (CameraManager* cameras = Find<CameraManager>(); cameras && shake) cameras->Shake(shake);
}

void Flash(engine::Color color) {
    if (CutsceneManager* cutscenes = Find<CutsceneManager>()) cutscenes->ScreenFX(color, 0.5f);
}

// Bodies drawn in front for a routine, each with the offset it had before.
// Only what is still ours is put back: a death in between (+10) or a body
// re-enabled from the pool keeps what it was given since.
struct RaisedBodies {
    // Remembers the offset and not just the body, because the earlier value need not be zero.
    struct Raise {
        engine::Ref<Body> body;
        int before = 0;
    };
    std::vector<Raise> raised;

    ~RaisedBodies() { PutBack(); }
    // With an offset of 3, the body goes to 20 and PutBack returns it to 3. If the same body is
    // raised twice, the second entry remembers 20, but the first entry has already restored 3 by
    // then, so the second no longer matches and is left out.
    void Raise(Body* body) {
        if (!body) return;
        raised.push_back({engine::Ref<Body>(body), body->sortingOrderOffset});
        body->OffsetSortingOrder(kSortingRaise);
    }
    // Clears the list, so the destructor finds nothing to do after an explicit call.
    void PutBack() {
        for (const auto& [ref, before] : raised)
            if (Body* body = ref.Get(); body && body->sortingOrderOffset == kSortingRaise) body->OffsetSortingOrder(before);
        raised.clear();
    }
};

// What a hurt routine raised and has not put back yet. It lives in the
// routine's frame, so a routine stopped half-way (a death during the
// hit-stop) puts it all back: never a game left at time scale 0.
struct HurtScope {
    // Each flag is true while its effect is outstanding. HurtRoutine sets it beside the change and
    // lowers it after undoing that change, so the destructor acts on what is left over and does
    // not disturb a time scale set by others later.
    bool lit = false, slowed = false;
    RaisedBodies bodies;

    ~HurtScope() {
        if (lit) LightAttack(false);
        if (slowed) GameManager::timeScale(1);
    }
};

// The menus' pause page, else the one the director names.
SimpleMenu* PausePage(const GameDirector& director) {
    Menus* menus = director.menus.Get();
    SimpleMenu* page = menus ? menus->pause.Get() : nullptr;
    return page ? page : director.pauseMenu.Get();
}

// Above 1 without an entity or a health gauge, so the pulse ends.
float HealthOf(const engine::Ref<Player>& player) {
    Entity* e = EntityOf(player);
    HealthManager* health = e ? e->health.Get() : nullptr;
    return health ? health->Amount() : 2.0f;
}

}  // namespace

void GameDirector::DescribeFeedback(engine::TypeBuilder<GameDirector>& t) {
    t.Field("hurtShake", &GameDirector::hurtShake);
    t.Field("playerDeathSpecialFX", &GameDirector::playerDeathSpecialFX);
    t.Field("gui", &GameDirector::gui);
    t.Field("pauseMenu", &GameDirector::pauseMenu);
    t.Method("DisplayPauseMenu", &GameDirector::DisplayPauseMenu);
    t.Method("GetBackFromPauseMenu", &GameDirector::GetBackFromPauseMenu);
    // Invoke and CancelInvoke below use this same name as a string, so they have to change
    // together.
    t.Method("HideVideoScreen", &GameDirector::HideVideoScreen);
}

// Every handler is removed before it may be added, so calling this twice with on set still leaves
// one subscription, and calling it with on cleared simply disconnects. Managers that do not exist
// are passed over.
void GameDirector::ListenToFeedback(bool on, bool create) {
    if (GameManager* game = Find<GameManager>()) {
        game->onPauseOrResume.Remove(this, &GameDirector::OnGamePauseOrResume);
        if (on) game->onPauseOrResume.Add(this, &GameDirector::OnGamePauseOrResume);
    }
    if (PlayerManager* roster = Find<PlayerManager>()) {
        roster->onPlayerGetsAttacked.Remove(this, &GameDirector::OnPlayerGetsAttacked);
        roster->onPlayerDies.Remove(this, &GameDirector::OnPlayerDies);
        if (on) {
            roster->onPlayerGetsAttacked.Add(this, &GameDirector::OnPlayerGetsAttacked);
            roster->onPlayerDies.Add(this, &GameDirector::OnPlayerDies);
        }
    }
    if (RunManager* runs = Find<RunManager>()) {
        runs->onMultiplicatorIncreased.Remove(this, &GameDirector::OnMultiplicatorUpdate);
        runs->onMultiplicatorBreak.Remove(this, &GameDirector::OnMultiplicatorBreak);
        if (on) {
            runs->onMultiplicatorIncreased.Add(this, &GameDirector::OnMultiplicatorUpdate);
            runs->onMultiplicatorBreak.Add(this, &GameDirector::OnMultiplicatorBreak);
        }
    }
    // Instance() is called directly only when both flags are set. Disconnecting goes through Find,
    // so shutting down does not ask for a manager just to unsubscribe from it.
    if (VideoManager* videos = create && on ? VideoManager::Instance() : Find<VideoManager>()) {
        videos->onVideoStart.Remove(this, &GameDirector::OnVideoStart);
        videos->onVideoEnd.Remove(this, &GameDirector::OnVideoEnd);
        videos->onVideoSkipped.Remove(this, &GameDirector::OnVideoSkipped);
        if (on) {
            videos->onVideoStart.Add(this, &GameDirector::OnVideoStart);
            videos->onVideoEnd.Add(this, &GameDirector::OnVideoEnd);
            videos->onVideoSkipped.Add(this, &GameDirector::OnVideoSkipped);
        }
    }
    if (CutsceneManager* cutscenes = create && on ? CutsceneManager::Instance() : Find<CutsceneManager>()) {
        cutscenes->onScreenGetsOpaque.Remove(this, &GameDirector::OnScreenGetsOpaque);
        cutscenes->onScreenGetsTransparent.Remove(this, &GameDirector::OnScreenGetsTransparent);
        if (on) {
            cutscenes->onScreenGetsOpaque.Add(this, &GameDirector::OnScreenGetsOpaque);
            cutscenes->onScreenGetsTransparent.Add(this, &GameDirector::OnScreenGetsTransparent);
        }
    }
}

// ---------------------------------------------------------------------------
// hits and deaths

void GameDirector::OnPlayerGetsAttacked(Player* player, Entity* attacker) {
    // The low-health pulse and the death sequence occupy this routine as well, so a hit during
    // either brings no new shake or hit-stop.
    if (hurtRoutine.IsRunning()) return;
    hurtRoutine = StartRoutine(HurtRoutine(engine::Ref<Player>(player), engine::Ref<Entity>(attacker)));
}

void GameDirector::OnPlayerDies(Player* player) {
    // Stopped before anything else, so that HurtScope has given back light, time scale and sorting
    // offsets before DeathRoutine sets its own.
    StopRoutine(hurtRoutine);
    if (Entity* e = player && playerDeathSpecialFX ? player->entity.Get() : nullptr)
        if (SpecialFX* fx = SpecialFX::Spawn(playerDeathSpecialFX.Get(), nullptr, 1, player->color)) {
            // Falls back to the entity's own object when it has no centre point.
            engine::Object* centre = e->CenterPoint() ? e->CenterPoint() : e->GetObject();
            fx->GetTransform().SetPosition(centre->GetTransform().Position());
        }
    hurtRoutine = StartRoutine(DeathRoutine(engine::Ref<Player>(player)));
}

// Shakes the camera, then plays a hit-stop if the entity is under attack, and finally pulses red
// for as long as health is low. A surviving hit freezes time for one frame and slows it for a
// moment; a fatal one holds the freeze for half a second and clears the world's entities.
engine::Routine GameDirector::HurtRoutine(engine::Ref<Player> player, engine::Ref<Entity> attacker) {
    HurtScope scope;
    Shake(hurtShake.Get());
    Entity* e = EntityOf(player);
    // Both answers are taken once, before any wait, so the routine keeps to one variant even if
    // the entity changes state half-way.
    const bool attacked = e && e->IsAttacked();
    const bool dead = e && e->IsDead();
    if (attacked) {
        LightAttack(true);
        scope.lit = true;
        GameManager::timeScale(0);
        scope.slowed = true;
        // One frame passes at time scale 0 with the attack light on before the tint and the raised
        // bodies appear.
        co_await engine::EndOfFrame{};

        HollowGui(dead ? kClear : kRed, 0);
        // Resolved again from the player, as the pointer taken before the wait may no longer be
        // valid.
        scope.bodies.Raise(BodyOf(EntityOf(player)));
        if (ControllerManager* controllers = Find<ControllerManager>()) controllers->SetRumble(player.Get(), 0, 0, 0, 0, HapticType::Warning);
        currentAttacker = attacker;
        // On a fatal hit the attacker is brought forward too, so both stand out during the freeze.
        if (dead) scope.bodies.Raise(BodyOf(attacker.Get()));
        GameManager::timeScale(dead ? 0.0f : 0.5f);
        // Has to be real time: at scale 0 a wait in game time would not end. A fatal hit holds for
        // 0.5 s, any other for 0.01 s.
        co_await engine::WaitRealSeconds{dead ? 0.5 : 0.01};

        HollowGui(kClear, 0.5f);
        if (dead) {
            if (SpawnManager* spawns = Find<SpawnManager>()) spawns->DespawnEntitiesInCurrentWorld(false);
            // A short crawl out of the freeze: 0.1 real seconds at 0.05 amount to 0.005 s of game
            // time.
            GameManager::timeScale(0.05f);
            co_await engine::WaitRealSeconds{0.1};
        }
        LightAttack(false);
        scope.lit = false;
        GameManager::timeScale(1);
        // Time runs normally again, but the bodies stay in front for another half second while the
        // tint fades over the same span.
        co_await engine::WaitRealSeconds{0.5};

        scope.bodies.PutBack();
        GameManager::timeScale(1);
        scope.slowed = false;
    }
    // The low-health pulse, in game time: a pause holds it.
    while (HealthOf(player) <= 1 && !GameManager::StateIs(GameState::GameOver)) {
        HollowGui({kRed.r, kRed.g, kRed.b, 0.1f}, 0.5f);
        co_await engine::WaitSeconds{0.5f};
        HollowGui({kRed.r, kRed.g, kRed.b, 0.5f}, 0.5f);
        co_await engine::WaitSeconds{0.5f};
    }
    // Also reached when the loop never ran, so a tint does not outlast the routine.
    HollowGui(kClear, 1);
    // Frees the slot: OnPlayerGetsAttacked refuses new hits while this routine counts as running.
    hurtRoutine = {};
}

engine::Routine GameDirector::DeathRoutine(engine::Ref<Player> player) {
    // Alone, the game-over sequence follows instead.
    PlayerManager* roster = Find<PlayerManager>();
    // Declared outside the branch and restored by its destructor, so a routine stopped between two
    // waits still gives the bodies their offsets back.
    RaisedBodies bodies;
    // Anything but exactly one active player takes the sequence; without a roster it runs with no
    // bodies raised.
    if (!roster || roster->activePlayers.size() != 1) {
        std::vector<engine::Ref<Player>> active = roster ? roster->activePlayers : std::vector<engine::Ref<Player>>{};
        for (const engine::Ref<Player>& p : active) bodies.Raise(BodyOf(EntityOf(p)));
        Fade(Screen::GUI, kRed, 0);
        engine::Time::SetTimeScale(0);
        // Lets one frozen frame show full red before the GUI layer clears and the world layer
        // turns black behind the raised bodies.
        co_await engine::EndOfFrame{};

        Fade(Screen::GUI, kClear, 0);
        Fade(Screen::World, engine::Color::Black(), 0);
        engine::Time::SetTimeScale(0.1f);
        co_await engine::EndOfFrame{};
        co_await engine::EndOfFrame{};

        // Time climbs in steps, 0.1, 0.25, 0.5 and then 1, with the last reached half a real
        // second after this line. The black over the world is still fading at that point, as its
        // fade was given 2 s.
        engine::Time::SetTimeScale(0.25f);
        Fade(Screen::World, kClear, 2);
        co_await engine::WaitRealSeconds{0.25};

        // The fallen player's entity stays for the first 0.25 s so that it is seen before it goes.
        if (Entity* e = EntityOf(player)) e->Despawn();
        engine::Time::SetTimeScale(0.5f);
        co_await engine::WaitRealSeconds{0.25};

        engine::Time::SetTimeScale(1);
        Shake(hurtShake.Get());
    }
    bodies.PutBack();
    hurtRoutine = {};
}

// ---------------------------------------------------------------------------
// kill-streak flashes

void GameDirector::OnMultiplicatorUpdate(Multiplicator::Level* level) {
    if (level) Flash(level->color);
}

void GameDirector::OnMultiplicatorBreak(Multiplicator::Level*) {
    // The colour comes from the chain manager, since a broken streak has one colour whatever level
    // was lost.
    if (ChainManager* chains = Find<ChainManager>()) Flash(chains->brokenStreakColor);
}

// ---------------------------------------------------------------------------
// pause

void GameDirector::OnGamePauseOrResume(bool isPaused) {
    // Runs for pause and resume alike, so whatever menu was open is gone before the pause page is
    // shown or closed.
    if (Menus* holder = menus.Get())
        holder->HideAll();
    else if (SimpleMenu* page = PausePage(*this))
        page->Hide();
    if (CameraManager* cameras = Find<CameraManager>()) cameras->SetBlur(false, true);
    // The portrait dialogue keeps the screen: the game only stops, and a
    // resume leaves the time running again (setting 0 then would freeze the
    // game for good once the dialogue closes).
    if (DialogManager* dialogs = Find<DialogManager>(); dialogs && dialogs->currentDialogPortrait) {
        if (isPaused) engine::Time::SetTimeScale(0);
        return;
    }
    // Accepts both states, so the result does not depend on whether the state has already changed
    // when the event arrives. In a cutscene or a menu the event stops here, with the pages hidden
    // and the time scale untouched.
    if (!GameManager::StateIs(GameState::Play) && !GameManager::StateIs(GameState::Pause)) return;
    if (isPaused) {
        if (SimpleMenu* page = PausePage(*this)) page->Display(nullptr, true, false);
        engine::Time::SetTimeScale(0);
    } else {
        GetBackFromPauseMenu();
    }
}

// Serves the resume event and can also be called directly, so it closes the page and restores time
// itself instead of relying on the handler.
void GameDirector::GetBackFromPauseMenu() {
    if (SimpleMenu* page = PausePage(*this)) page->Close();
    engine::Time::SetTimeScale(1);
    GameParameters* parameters = Find<GameParameters>();
    // With a pause page configured for the start, leaving it is what begins the game, so the first
    // way out differs from an ordinary resume, which just clears the GUI layer at once.
    if (parameters && parameters->displayPauseAtStart && !displayedPauseMenu) {
        // The start pause left: the run manager starts the game, the screen clears.
        OnStartPauseLeft();
    } else {
        Fade(Screen::GUI, kClear, 0);
    }
    if (engine::Object* interface = gui.Get()) interface->SetActive(true);
}

// Opens the page without going through the pause event. The routine's handle is not kept, so
// hurtRoutine is left alone.
void GameDirector::DisplayPauseMenu() { StartRoutine(DisplayPauseMenuRoutine()); }

engine::Routine GameDirector::DisplayPauseMenuRoutine() {
    // Hidden first, so a video screen does not remain over the page.
    if (VideoManager* videos = Find<VideoManager>()) videos->Hide(true);
    if (SimpleMenu* page = PausePage(*this)) page->Display(nullptr, true, false);
    engine::Time::SetTimeScale(0);
    co_await engine::EndOfFrame{};
}

// ---------------------------------------------------------------------------
// videos and opaque screens

void GameDirector::OnVideoStart(const Video*) {
    // The black is requested before the lock is raised, so the lock does not apply to it.
    Fade(Screen::GUI, engine::Color::Black(), 0);
    if (CutsceneManager* cutscenes = Find<CutsceneManager>()) cutscenes->colorFadingIsLocked = true;
    // A video that ended just before may still have a hide pending. If it ended 0.1 s ago, its
    // 0.25 s delay would otherwise run out 0.15 s into this video and hide it.
    CancelInvoke("HideVideoScreen");
}

void GameDirector::OnVideoEnd(const Video*) {
    if (CutsceneManager* cutscenes = Find<CutsceneManager>()) cutscenes->colorFadingIsLocked = false;
    GameManager* game = Find<GameManager>();
    // The world is shown while the video screen is still up, so it is there when the screen goes.
    if (GameWorld* world = game ? game->currentWorld.Get() : nullptr) world->Show();
    // Cancelling first leaves one pending hide, counted from the latest end, if two videos finish
    // close together.
    CancelInvoke("HideVideoScreen");
    Invoke("HideVideoScreen", 0.25f);
}

void GameDirector::HideVideoScreen() {
    if (VideoManager* videos = Find<VideoManager>()) videos->Hide(true);
}

void GameDirector::OnScreenGetsOpaque(CutsceneManager::Screen screen) {
    CameraManager* cameras = Find<CameraManager>();
    LevelCamera* camera = cameras ? cameras->gameCamera.Get() : nullptr;
    if (!camera) return;
    // During portal travel the cameras are left as they are, even if a layer turns opaque.
    if (PortalsManager* portals = Find<PortalsManager>(); portals && portals->IsTravellingThroughPortal()) return;
    // An opaque GUI layer hides the level, so its cameras are switched off. An opaque world layer
    // keeps them on, because raised bodies are still drawn in front of it.
    camera->SetCamerasActive(screen == Screen::World);
    // Comes after the call above so that it has the last word on the background camera, which has
    // nothing to show behind an opaque world layer.
    if (screen == Screen::World)
        if (engine::Camera* background = camera->backgroundCamera.Get()) background->GetObject()->SetActive(false);
}

void GameDirector::OnScreenGetsTransparent(CutsceneManager::Screen) {
    CameraManager* cameras = Find<CameraManager>();
    LevelCamera* camera = cameras ? cameras->gameCamera.Get() : nullptr;
    CutsceneManager* cutscenes = Find<CutsceneManager>();
    // Whichever layer cleared, the GUI layer decides. If the world layer clears while the GUI
    // alpha is still 1, as under a video, the cameras stay as they are; at 0.9 they come back on.
    if (!camera || !cutscenes || cutscenes->Layer(Screen::GUI).color.a >= 1) return;
    camera->SetCamerasActive(true);
}

}  // namespace morvex

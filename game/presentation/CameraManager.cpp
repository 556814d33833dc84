/*
 * Places the level camera in each late frame from several layers: the rig's local position, an
 * eased offset from aim and stick, an absolute offset and the summed shakes. Scripted moves,
 * teleports and the follow routine write the local position, SetOffset writes the offset's target,
 * and PlaceCamera adds the layers up before the rig does its own late work. Moves that span frames
 * are routines, whose handles let a new move or zero lerp stop the one before it. The system load
 * event lifts the black screen and hooks the game state.
 */
#include "game/presentation/CameraManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Statics.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/GameManager.h"
#include "game/core/GameParameters.h"
#include "game/core/SystemManager.h"
#include "game/presentation/CameraBoundaries.h"
#include "game/presentation/CameraScaleFactor.h"
#include "game/presentation/CameraShake.h"
#include "game/presentation/CameraSources.h"
#include "game/presentation/CameraWorld.h"
#include "game/presentation/LevelCamera.h"

namespace morvex {

using engine::Vector2;
using engine::Vector3;

namespace {
// The position is static and outlives any one manager, so it registers its own reset.
engine::StaticReset resetCameraPosition{"CameraManager.cameraPosition", [] { CameraManager::cameraPosition = {0, 0, 0}; }};

// The committed game state, without creating a game manager.
bool TryGetState(GameState& state) {
    // On false `state` keeps the caller's value, so the caller has to test the result or start
    // from a value of its own.
    if (!GameManager::HasInstance()) return false;
    GameManager* gm = GameManager::Instance();
    if (!gm) return false;
    state = gm->state();
    return true;
}

float Sign(float v) { return v < 0 ? -1.0f : 1.0f; }

const engine::AnimationCurve& UsableCurve(const engine::AnimationCurve* curve, const engine::AnimationCurve& fallback) {
    // Null, empty and one-key curves describe no course from start to end, so they all give way to
    // the fallback.
    return curve && curve->Length() > 1 ? *curve : fallback;
}
}  // namespace

void CameraManager::Describe(engine::TypeBuilder<CameraManager>& t) {
    t.Field("gameCamera", &CameraManager::gameCamera);
    t.Field("guiCamera", &CameraManager::guiCamera);
    t.Field("blackScreen", &CameraManager::blackScreen);
    t.Field("guiCameraScaler", &CameraManager::guiCameraScaler);
    t.Field("defaultTransitionCurve", &CameraManager::defaultTransitionCurve);
    t.Field("userOffsetCurve", &CameraManager::userOffsetCurve);
    t.Field("notchMargin", &CameraManager::notchMargin);
    t.Field("offsetMaxSpeed", &CameraManager::offsetMaxSpeed);
    t.Field("offsetAcceleration", &CameraManager::offsetAcceleration);
    t.Field("userOffsetFactor", &CameraManager::userOffsetFactor);
    t.Field("zeroLerp", &CameraManager::zeroLerp);
    t.Field("rumbleShakeThreshold", &CameraManager::rumbleShakeThreshold);
    t.Field("rumbleShakeIntensity", &CameraManager::rumbleShakeIntensity);
    t.Field("targetLerpSpeed", &CameraManager::targetLerpSpeed);
    t.Field("movementLerpSpeed", &CameraManager::movementLerpSpeed);
    t.Field("targetOffsetMagnitude", &CameraManager::targetOffsetMagnitude);
    t.Field("factor", &CameraManager::factor);
    t.Field("yfactor", &CameraManager::yfactor);
    t.Field("basePosition", &CameraManager::basePosition);
    t.Field("userOffset", &CameraManager::userOffset);
    t.Field("aimOffset", &CameraManager::aimOffset);
    t.Field("trackingPoints", &CameraManager::trackingPoints);
    // OnEnable passes this same string to Invoke, so the two spellings have to change together.
    t.Method("UpdateGUICameraSale", &CameraManager::UpdateGUICameraSale);
    t.Method("OnSystemIsLoaded", &CameraManager::OnSystemIsLoaded);
}

// ---------------------------------------------------------------------------
// life

void CameraManager::OnWake() {
    Singleton<CameraManager>::OnWake();
    targetOffset = {0, 0, 0};
    currentOffset = {0, 0, 0};
    ShowBlackScreen(true);
}

void CameraManager::OnEnable() {
    // OnDisable leaves the handler in place while isRoot is set, so without this removal a second
    // enabling would add it twice.
    SystemManager::onLoaded.Remove(this, &CameraManager::OnSystemIsLoaded);
    SystemManager::onLoaded.Add(this, &CameraManager::OnSystemIsLoaded);
    Invoke("UpdateGUICameraSale", 0.01f);
    FollowPlayer();
}

void CameraManager::OnDisable() {
    // With isRoot set the handler stays, so the load event can still reach a disabled manager and
    // lift the black screen.
    if (!SystemManager::isRoot) SystemManager::onLoaded.Remove(this, &CameraManager::OnSystemIsLoaded);
}

// Runs once per enabling, through Invoke. Without a scaler or parameters it leaves the factor as
// it is and does not try again.
void CameraManager::UpdateGUICameraSale() {
    CameraScaleFactor* scaler = guiCameraScaler.Get();
    if (!scaler) return;
    if (!GameParameters::HasInstance()) return;
    if (GameParameters* parameters = GameParameters::Instance()) scaler->globalFactor = parameters->guiCameraMinMaxScale.x;
}

void CameraManager::OnSystemIsLoaded() {
    ShowBlackScreen(false);
    if (!GameManager::HasInstance()) return;
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    // Remove first: a second system load must not double the handler.
    gm->onGameStateChange.Remove(this, &CameraManager::OnGameStateChange);
    gm->onGameStateChange.Add(this, &CameraManager::OnGameStateChange);
}

// Any change of state hands the camera back to automatic placement, whatever switched it off
// before.
void CameraManager::OnGameStateChange(GameState) { automaticMovement = true; }

void CameraManager::ShowBlackScreen(bool show) {
    if (engine::SpriteRenderer* black = blackScreen.Get()) black->SetEnabled(show);
}

// ---------------------------------------------------------------------------
// placement, after all other per-frame work

void CameraManager::OnLateFrame() {
    // Comes first because PlaceCamera adds this frame's shakeVector. It also runs while automatic
    // movement is off, so shakes keep ageing and do not resume from an old point.
    UpdateCameraShakes();
    if (automaticMovement) {
        if (GameManager::HasInstance()) {
            UpdateUserOffset();
            // While a game manager and a current world exist, this replaces any offset target set
            // earlier in the frame.
            SetOffset(aimOffset * multiplicatorIpad + userOffset);
            GameState state;
            // Outside Play and Spectator the target becomes zero, but the easing below goes on, so
            // the camera glides back instead of jumping. When no state can be read, the target
            // stays.
            if (TryGetState(state) && state != GameState::Play && state != GameState::Spectator) targetOffset = {0, 0, 0};
        }
        EaseOffset();
        PlaceCamera();
    }
    // The rig clamps right after it is placed, so the clamp sees this frame's position.
    if (LevelCamera* rig = gameCamera.Get()) rig->LateCameraWork();
}

void CameraManager::EaseOffset() {
    // Moving by a fraction of the remaining way would never quite arrive, so within 0.01 the
    // offset snaps to its target.
    if (glm::distance(currentOffset, targetOffset) > 0.01f) {
        const Vector3 step = engine::Lerp(currentOffset, targetOffset, offsetAcceleration * engine::Time::DeltaTime());
        const Vector3 toStep = step - currentOffset;
        const float length = glm::length(toStep);
        // The limit is a distance per call and is not multiplied by the frame time: with a limit
        // of 0.5, a step of length 2 is cut to 0.5 in the same direction.
        if (length > offsetMaxSpeed)
            currentOffset += toStep / length * offsetMaxSpeed;
        else
            currentOffset = step;
    } else {
        currentOffset = targetOffset;
    }
}

void CameraManager::PlaceCamera() {
    LevelCamera* rig = gameCamera.Get();
    if (!rig) return;
    // The weight says how much of the offset is taken away: at 0.25 an offset of 4 still adds 3,
    // at 1 it adds nothing. While a player flies the offset counts in full, whatever zeroLerp
    // holds.
    const float w = AreAnyPlayerFlying() ? 0.0f : zeroLerp;
    cameraPosition = engine::Lerp(currentOffset, Vector3{0, 0, 0}, w) + rig->localPosition + absoluteOffset;
    // The shake goes only into the position handed to the rig, so cameraPosition stays a steady
    // value for its readers.
    rig->SetPosition(cameraPosition + Vector3(shakeVector.x, shakeVector.y, 0));
    if (onCameraTransform.HasListeners()) {
        engine::Object* t = rig->cameraTransform.Get();
        // Listeners have to accept null, which they get when the rig has no camera transform.
        onCameraTransform.Invoke(t ? &t->GetTransform() : nullptr);
    }
}

void CameraManager::UpdateUserOffset() {
    if (!GameParameters::HasInstance()) return;
    GameParameters* parameters = GameParameters::Instance();
    // Without a controller userOffset is left untouched, so a value set through the field still
    // counts in OnLateFrame.
    if (!parameters || !parameters->useController) return;
    const float h = CameraSources::MainControllerAxis("CameraHorizontal");
    const float v = CameraSources::MainControllerAxis("CameraVertical");
    userOffset = {h, v, 0};
    // A stick deflection of up to 0.1 counts as rest, which keeps a slightly off-centre stick from
    // moving the camera.
    if (glm::length(userOffset) > 0.1f) {
        // The curve is read by size and the sign put back afterwards, so it need only cover
        // positive input. With a factor of 2, h = -0.5 reads the curve at 1 and negates the
        // result.
        userOffset.x = userOffsetCurve.Evaluate(std::fabs(h * userOffsetFactor)) * Sign(h);
        userOffset.y = userOffsetCurve.Evaluate(std::fabs(v * userOffsetFactor)) * Sign(v);
    } else {
        userOffset = {0, 0, 0};
    }
}

void CameraManager::SetOffset(Vector3 value) {
    // Without a current world the old target stays in force.
    if (!CameraWorld::HasCurrentWorld()) return;
    if (CameraWorld::EnvironmentManager()) {
        if (LevelCamera* level = CameraWorld::EnvironmentCamera()) {
            // Each axis takes the factor of the side it points to, so a level can allow more
            // travel one way than the other: a min factor of 0.5 turns -4 into -2, while +4 is
            // scaled by the max factor.
            for (int i = 0; i < 3; ++i) value[i] *= value[i] < 0 ? level->offsetMinFactor[i] : level->offsetMaxFactor[i];
        }
    }
    targetOffset = value;
}

// Judges by the first active player alone and is true only in Play. A true answer refuses new
// translations, ends a running one and makes PlaceCamera ignore zeroLerp.
bool CameraManager::AreAnyPlayerFlying() const {
    if (CameraSources::ActivePlayersCount() < 1) return false;
    std::shared_ptr<CameraPlayer> first = CameraSources::FirstActivePlayer();
    if (!first || !first->HasEntity() || !first->FreeMovement()) return false;
    return GameManager::StateIs(GameState::Play);
}

// ---------------------------------------------------------------------------
// shakes

void CameraManager::Shake(CameraShake* shake) {
    if (!shake) return;
    // Registered before it starts, so a full stop raised during StartShake already reaches
    // RemoveShake.
    AddShake(shake);
    shake->StartShake();
}

CameraShake* CameraManager::AddShake(CameraShake* shake) {
    if (!shake) return nullptr;
    // A later shake with the same id takes over the map entry, but the list keeps both, and both
    // go on adding to the shake vector.
    cameraShakes[shake->id] = shake;
    const bool listed = std::any_of(cameraShakeList.begin(), cameraShakeList.end(),
                                    [shake](const engine::Ref<CameraShake>& s) { return s.Get() == shake; });
    // The handler is tied to the first listing, so adding a shake again does not make one full
    // stop call RemoveShake twice.
    if (!listed) {
        cameraShakeList.emplace_back(shake);
        shake->onFullstop.Add(this, &CameraManager::RemoveShake);
    }
    return shake;
}

CameraShake* CameraManager::GetShake(int id) const {
    auto it = cameraShakes.find(id);
    return it == cameraShakes.end() ? nullptr : it->second.Get();
}

void CameraManager::RemoveShake(CameraShake* shake) {
    if (!shake) return;
    // An inactive manager drops the shake at once instead of leaving the work to a routine.
    if (!IsActiveAndEnabled()) {
        ForgetShake(shake);
        return;
    }
    // The routine holds a Ref and not the bare pointer, because the shake may be destroyed before
    // the frame ends.
    StartRoutine(RemoveShakeAtEndOfFrame(engine::Ref<CameraShake>(shake)));
}

engine::Routine CameraManager::RemoveShakeAtEndOfFrame(engine::Ref<CameraShake> shake) {
    co_await engine::EndOfFrame{};
    if (CameraShake* s = shake.Get()) ForgetShake(s);
}

void CameraManager::ForgetShake(CameraShake* shake) {
    shake->onFullstop.Remove(this, &CameraManager::RemoveShake);
    // Entries whose shake is gone are swept out too. The end-of-frame routine skips a destroyed
    // shake, so its entries wait for the next removal that gets here.
    std::erase_if(cameraShakeList, [shake](const engine::Ref<CameraShake>& s) { return !s || s.Get() == shake; });
    // By identity: every id that names this shake goes, and an id it shared
    // falls back to another listed shake that still carries it.
    for (auto it = cameraShakes.begin(); it != cameraShakes.end();) {
        if (it->second.Get() == shake || !it->second)
            it = cameraShakes.erase(it);
        else
            ++it;
    }
    for (auto& s : cameraShakeList)
        if (CameraShake* other = s.Get())
            if (!cameraShakes.count(other->id)) cameraShakes[other->id] = other;
}

void CameraManager::ClearShakes() {
    // Every listed shake, not only the one an id maps to: no endless shake stays behind.
    std::vector<engine::Ref<CameraShake>> copy = cameraShakeList;
    // The copy is needed because an inactive manager forgets each shake at once, which changes the
    // list and the map during the loop. A shake found in both is handled twice; the second time
    // there is nothing left to erase.
    for (auto& [id, s] : cameraShakes) copy.push_back(s);
    for (auto& s : copy)
        if (CameraShake* shake = s.Get()) RemoveShake(shake);
}

void CameraManager::UpdateCameraShakes() {
    // Starts from zero in each frame, so a shake that has been removed leaves nothing behind.
    shakeVector = {0, 0};
    const float dt = engine::Time::DeltaTime();
    // Removal is deferred to the end of the frame, so this list holds still;
    // walk a copy anyway in case a handler adds a shake (into a buffer kept
    // for its capacity, so a frame allocates nothing).
    walkedShakes_.assign(cameraShakeList.begin(), cameraShakeList.end());
    for (auto& ref : walkedShakes_) {
        CameraShake* shake = ref.Get();
        if (!shake) continue;
        // A shake with manualTimeUpdate gets no time here but still adds its vector.
        if (!shake->manualTimeUpdate) shake->AddDeltaTime(dt);
        shakeVector += shake->GetVector();
    }
    Rumble();
}

void CameraManager::Rumble() {
    const float m = glm::length(shakeVector);
    // The controller rumbles only with exactly one active player.
    if (!CameraSources::PlayerRosterExists() || CameraSources::ActivePlayersCount() != 1) return;
    // The first test rules out a zero or negative intensity. With magnitude 0.5, threshold 0.2 and
    // intensity 2, the first two arguments are both 1.
    if (m * rumbleShakeIntensity > 0 && m > rumbleShakeThreshold)
        CameraSources::SetRumble(m * rumbleShakeIntensity, m * rumbleShakeIntensity, 0, 1, 7);
}

// ---------------------------------------------------------------------------
// scripted moves

void CameraManager::TranslateTo(Vector3 position, float transitionDuration, const engine::AnimationCurve* transitionCurve) {
    // A refused move returns before the stop below, so a translation already running is not cut
    // off by it.
    if (preventFutureTranslation || AreAnyPlayerFlying()) return;
    StopAnyTranslation();
    LevelCamera* rig = gameCamera.Get();
    // Read after the old move has stopped, so a move that interrupts another starts from where the
    // rig is now and does not jump.
    startPosition = rig ? rig->localPosition : Vector3{0, 0, 0};
    targetPosition = position;
    // Copied by value because the routine outlives this call, and the caller's curve may be gone
    // before the move ends.
    const engine::AnimationCurve curve = UsableCurve(transitionCurve, defaultTransitionCurve);
    translationRoutine = StartRoutine(TranslationRoutine(startPosition, targetPosition, transitionDuration, curve));
}

void CameraManager::TranslateToBasePosition(float transitionDuration, const engine::AnimationCurve* transitionCurve) {
    if (AreAnyPlayerFlying()) return;
    TranslateTo(basePosition, transitionDuration, transitionCurve);
}

engine::Routine CameraManager::TranslationRoutine(Vector3 start, Vector3 target, float duration, engine::AnimationCurve curve) {
    float elapsed = 0;
    while (elapsed < duration) {
        elapsed += engine::Time::DeltaTime();
        const float t = curve.Evaluate(elapsed / duration);
        // With both end points doubled the spline starts at start, ends at target and runs faster
        // in the middle: at t = 0.25 about 0.2 of the way is done, at 0.5 exactly half.
        if (LevelCamera* rig = gameCamera.Get()) rig->localPosition = CatmullRom(start, start, target, target, t);
        co_await engine::EndOfFrame{};
        // Flight ends the move where it stands, without the final jump to the target. The handle
        // is cleared here because this path skips the last line.
        if (AreAnyPlayerFlying()) {
            translationRoutine = {};
            co_return;
        }
    }
    // Sets the target exactly, since the curve need not end at 1. With a duration of zero or less
    // this is the whole move.
    if (LevelCamera* rig = gameCamera.Get()) rig->localPosition = target;
    translationRoutine = {};
}

void CameraManager::TeleportTo(Vector3 position) {
    startPosition = position;
    // A translation left running would overwrite the new position at its next step.
    StopAnyTranslation();
    if (LevelCamera* rig = gameCamera.Get()) rig->localPosition = position;
}

void CameraManager::StopAnyTranslation() {
    translationRoutine.Stop();
    translationRoutine = {};
}

void CameraManager::SetLocalPosition(Vector3 position, LevelCamera* camera) {
    LevelCamera* rig = camera ? camera : gameCamera.Get();
    if (rig) rig->localPosition = position;
}

Vector3 CameraManager::GetLocalPosition() const {
    LevelCamera* rig = gameCamera.Get();
    return rig ? rig->localPosition : Vector3{0, 0, 0};
}

Vector3 CameraManager::ParentPosition() const {
    LevelCamera* rig = gameCamera.Get();
    engine::Object* t = rig ? rig->cameraTransform.Get() : nullptr;
    if (!t) return {0, 0, 0};
    // The difference is the parent's place in the world as long as the parent neither turns nor
    // scales: world (5, 2, 0) with local (1, 2, 0) gives (4, 0, 0). Without a rig the parent
    // counts as the origin.
    return t->GetTransform().Position() - t->GetTransform().LocalPosition();
}

Vector3 CameraManager::GetBasePosition(bool absolute) const { return absolute ? basePosition + ParentPosition() : basePosition; }

// Turns a world position into an offset from the parent, which PlaceCamera then adds to the local
// position and the eased offset.
void CameraManager::SetAbsolutePosition(Vector3 position) { absoluteOffset = position - ParentPosition(); }

// ---------------------------------------------------------------------------
// zero lerp

void CameraManager::LerpToZeroPosition(float duration) { StartZeroLerp(1, duration); }
// Brings zeroLerp back to 0, so the eased offset counts in full again; LerpToZeroPosition drives
// it to 1, where the offset drops out.
void CameraManager::CancelLerpFromZero(float duration) { StartZeroLerp(0, duration); }

void CameraManager::ClearZeroLerpRoutines() {
    zeroLerpCoroutine.Stop();
    zeroLerpCoroutine = {};
}

void CameraManager::StartZeroLerp(float target, float duration) {
    // Two routines must not write zeroLerp at the same time. The new one starts from whatever
    // value the old one had reached.
    ClearZeroLerpRoutines();
    zeroLerpCoroutine = StartRoutine(ZeroLerpRoutine(target, duration));
}

engine::Routine CameraManager::ZeroLerpRoutine(float target, float duration) {
    const float from = zeroLerp;
    float elapsed = 0;
    // The test is <= so that a zero duration still gets one step, the one that sets the target.
    while (elapsed <= duration) {
        elapsed += engine::Time::DeltaTime();
        // A zero duration is an immediate change, not 0 / 0.
        zeroLerp = engine::Lerp(from, target, duration > 0 ? elapsed / duration : 1.0f);
        co_await engine::EndOfFrame{};
    }
    zeroLerpCoroutine = {};
}

// ---------------------------------------------------------------------------
// rig

void CameraManager::Reset() {
    // While a player flies this move is refused, but the rig still resets and the zero lerp is
    // still released.
    TranslateToBasePosition(1, nullptr);
    if (LevelCamera* rig = gameCamera.Get()) rig->Reset();
    CancelLerpFromZero(0.1f);
}

void CameraManager::SetGameCamera(LevelCamera* camera) {
    gameCamera = camera;
    if (camera) {
        // The new camera starts at its parent's origin, so a local position from earlier use does
        // not carry over.
        if (engine::Object* t = camera->cameraTransform.Get()) t->GetTransform().SetLocalPosition({0, 0, 0});
        effects = camera->effects;
    } else {
        effects = nullptr;
    }
    // Rebuilt from nothing, so effects of the former rig do not linger. A null camera is allowed
    // and leaves the list empty.
    cameraEffects.clear();
    if (effects) cameraEffects.push_back(effects);
}

Vector3 CameraManager::GetPosition() const {
    LevelCamera* rig = gameCamera.Get();
    engine::Object* t = rig ? rig->cameraTransform.Get() : nullptr;
    return t ? t->GetTransform().Position() : Vector3{0, 0, 0};
}

// ---------------------------------------------------------------------------
// conversions

Vector3 CameraManager::ConvertWorldToGUIPosition(Vector3 position) const {
    LevelCamera* rig = gameCamera.Get();
    engine::Camera* gui = guiCamera.Get();
    if (!rig || !gui) return position;
    // Screen coordinates are the common ground of the two cameras: the point goes to the screen
    // through the rig and back into the world through the GUI camera. ConvertGUIToWorldPosition
    // takes the same path the other way.
    return gui->ScreenToWorldPoint(rig->WorldToScreenPoint(position));
}

Vector3 CameraManager::ConvertGUIToWorldPosition(Vector3 position) const {
    LevelCamera* rig = gameCamera.Get();
    engine::Camera* gui = guiCamera.Get();
    if (!rig || !gui) return position;
    return rig->ScreenToWorldPoint(gui->WorldToScreenPoint(position));
}

Vector3 CameraManager::ConvertBackgroundToWorldPosition(Vector3 position) const {
    LevelCamera* rig = gameCamera.Get();
    if (!rig) return position;
    // The background camera is taken from index 1, so the order of sceneCameras matters; with
    // fewer than two the point comes back unchanged.
    if (rig->sceneCameras.size() < 2) return position;
    engine::Camera* background = rig->sceneCameras[1].Get();
    engine::Camera* main = rig->mainCamera.Get();
    if (!background || !main) return position;
    return main->ScreenToWorldPoint(background->WorldToScreenPoint(position));
}

// ---------------------------------------------------------------------------
// helpers

Vector3 CameraManager::CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float i) {
    // Passes through p1 at i = 0 and p2 at i = 1. The outer points only shape the slopes, (p2 -
    // p0) / 2 at the start and (p3 - p1) / 2 at the end.
    return 0.5f * (2.0f * p1 + (p2 - p0) * i + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * (i * i) +
                   (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * (i * i * i));
}

double CameraManager::GetTime() {
    engine::World* world = engine::World::Current();
    // Without a running world the game clock gives way to real time. The two clocks need not
    // agree, so times taken on either side of that switch cannot be compared.
    return world && !world->IsQuitting() ? engine::Time::GameTime() : engine::Time::RealtimeSinceStartup();
}

float CameraManager::Clamp(float point, Vector2 boundaries) {
    // The upper bound is applied last and wins when the bounds are crossed: point 3 with
    // boundaries (5, 2) gives 2.
    point = std::fmax(point, boundaries.x);
    return std::fmin(point, boundaries.y);
}

// A larger area gives a more negative value: x 3, y 4 and ratio 1 give -5.
float CameraManager::ZoomMax(float x, float y, float screenRatio) { return -std::sqrt(x * x + y * y * screenRatio); }

// ---------------------------------------------------------------------------
// follow

void CameraManager::FollowPlayer() {
    // Enabling calls this each time, and two follow loops would both pull at the rig.
    if (followPlayerCoroutine.IsRunning()) return;
    followPlayerCoroutine = StartRoutine(FollowPlayerRoutine());
}

// Runs without end and picks one job per pass: in Play with several players alive it frames them
// all, otherwise it follows a single connected player who moves freely. The `following` flag marks
// an unbroken follow, so the short pause comes only when one begins.
engine::Routine CameraManager::FollowPlayerRoutine() {
    std::shared_ptr<CameraPlayer> player;
    bool following = false;
    Vector3 lookAhead{0, 0, 0};
    while (!CameraSources::PlayerRosterExists()) co_await engine::NextFrame{};
    // Taken once, after the roster exists, and kept for the life of the loop.
    player = CameraSources::MainPlayer();
    for (;;) {
        GameState state = GameState::Startup;
        const bool hasState = TryGetState(state);
        if (hasState && state == GameState::Play && CameraSources::AlivePlayerPositions().size() > 1) {
            FrameAlivePlayers();
            // Each pass has to wait somewhere, or the endless loop would hold the frame. This
            // branch skips the wait at the bottom and so needs its own.
            co_await engine::NextFrame{};
            continue;
        }
        if (CameraSources::ConnectedPlayersCount() == 1 && player && player->HasEntity() && player->FreeMovement()) {
            // In the Cutscene state the player is followed only when no cutscene, portal passage
            // or translation is in progress, since those may want the camera for themselves.
            const bool canFollow =
                state == GameState::Play || (state == GameState::Cutscene && !CameraSources::CutsceneIsPlaying() &&
                                             !CameraSources::GoingThroughPortal() && !IsTranslating());
            if (hasState && canFollow) {
                if (!following) co_await engine::WaitSeconds{0.1};
                following = true;
                // The entity may have gone during the wait above, so it is asked for again.
                if (player->HasEntity()) FollowStep(*player, lookAhead);
            } else if (hasState && state == GameState::GameOver) {
                // Game over does not clear `following`, so a direct return to Play goes on without
                // the 0.1 s pause.
                co_await engine::NextFrame{};
            } else {
                following = false;
            }
        } else {
            following = false;
        }
        co_await engine::EndOfFrame{};
    }
}

void CameraManager::FollowStep(const CameraPlayer& player, Vector3& lookAhead) {
    LevelCamera* rig = gameCamera.Get();
    if (!rig) return;
    const float dt = engine::Time::DeltaTime();
    // Look-ahead grows with stick and speed: stick fully right, speed 4 and magnitude 0.5 aim 2
    // units to the right.
    const Vector2 aim = CameraSources::MovementStick() * player.UnscaledSpeed() * targetOffsetMagnitude;
    // `lookAhead` lives in the calling routine and keeps its value between steps; easing it apart
    // from the position stops a sudden stick change from jerking the camera.
    lookAhead = engine::Lerp(lookAhead, Vector3(aim, 0), targetLerpSpeed * dt);
    // The rig's position is local, so the player's world centre is first brought into the parent's
    // space.
    Vector3 goal = player.CenterPoint() - ParentPosition() + lookAhead;
    // Following moves only in x and y; depth is drawn back to the base position.
    goal.z = basePosition.z;
    rig->localPosition = engine::Lerp(rig->localPosition, goal, movementLerpSpeed * dt);
}

void CameraManager::FrameAlivePlayers() {
    LevelCamera* rig = gameCamera.Get();
    CameraBoundaries* bounds = rig ? rig->Boundaries() : nullptr;
    engine::Camera* first = rig && !rig->sceneCameras.empty() ? rig->sceneCameras.front().Get() : nullptr;
    float zFront, zBack;
    engine::Bounds area;
    if (!bounds || !first || !bounds->FaceDepths(zFront, zBack) || !bounds->PlayerAreaBounds(area)) {
        // Framing is tried again in every frame while several players live, so the flag limits the
        // warning to one.
        if (!warnedFraming_) {
            engine::Log::Warning(Name() + ": the game camera has no boundaries or scene camera, players are not framed");
            warnedFraming_ = true;
        }
        return;
    }
    const std::vector<Vector3>& positions = CameraSources::AlivePlayerPositions();
    if (positions.empty()) return;
    // Starts on a player and not at the origin, which would otherwise be framed as well.
    engine::Bounds box(positions.front(), Vector3{0, 0, 0});
    for (const Vector3& p : positions) box.Encapsulate(p);
    const float ratio = first->Aspect();
    const Vector3 areaSize = area.Size();
    const float e = ZoomMax(areaSize.x, areaSize.y, ratio);
    // yfactor sets how much vertical spread counts against horizontal spread.
    const float f = ZoomMax(box.Size().x, yfactor * box.Size().y, ratio);
    // Blends from the back face toward the front one as the players spread out. With factor 5, e =
    // -20, zBack 0 and zFront -30, players on one spot (f = 0) give 5 / 30 and z = -5, while f =
    // -20 gives 20 / 30 and z = -20. The constant 5 keeps some distance even when f is 0.
    const float z = zBack + (zFront - zBack) * (5 - 0.75f * f) / (factor - e + 5);
    const Vector3 goal = Vector3(box.center.x, box.center.y, z) - ParentPosition();
    rig->localPosition = engine::Lerp(rig->localPosition, goal, movementLerpSpeed * engine::Time::DeltaTime());
}

}  // namespace morvex

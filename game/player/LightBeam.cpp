/*
 * Turns a heading into a posed light beam and dresses it with decorations, impact effects, a clash
 * effect, rumble and aim assistance. SetAngle and UpdateAutoAim write the shared angle;
 * UpdateMeshPosition, called through the mesh's onWillRender, puts it on the transform. The mesh
 * supplies what the beam reached, hit and crossed, and its current model supplies power, colour
 * and special effect. OnEnable subscribes to both and starts the decoration routine, OnDisable
 * undoes this, and OnFrame drives the rest in between.
 */
#include "game/player/LightBeam.h"

#include <cmath>
#include <limits>

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/actors/Entity.h"
#include "game/base/Recycler.h"
#include "game/core/GameManager.h"
#include "game/core/GameParameters.h"
#include "game/core/Preferences.h"
#include "game/input/ControllerManager.h"
#include "game/player/LightBeamMesh.h"
#include "game/player/LightBeamModel.h"
#include "game/player/PlayerManager.h"
#include "game/player/SpellsManager.h"
#include "game/presentation/CameraShake.h"
#include "game/presentation/SpecialFX.h"
#include "game/runs/SpawnGenerator.h"
#include "game/runs/SpawnManager.h"
#include "game/story/CutsceneManager.h"

namespace morvex {

namespace {

using engine::Vector2;
using engine::Vector3;

// Shortest signed difference from a to b, in (-180, 180].
float DeltaAngle(float a, float b) {
    // fmod keeps the sign of its first argument, so the result is lifted into 0..360 before
    // folding. From 350 to 10: -340, then 20, so the short way round is taken.
    float delta = std::fmod(b - a, 360.0f);
    if (delta < 0) delta += 360;
    if (delta > 180) delta -= 360;
    return delta;
}

// Measured from the x axis, whereas AngleFromUp measures from up: straight up is 90 here and 0
// there.
Vector2 AtDegrees(float degrees) {
    const float r = degrees * engine::kDeg2Rad;
    return {std::cos(r), std::sin(r)};
}

// Signed angle from the up vector to v, degrees (counter-clockwise positive).
float AngleFromUp(Vector2 v) { return std::atan2(-v.x, v.y) * engine::kRad2Deg; }

// A zero vector has no direction and yields 0. The clamp is needed because rounding can push the
// cosine just past 1, for which acos returns NaN.
float UnsignedAngle(Vector2 a, Vector2 b) {
    const float la = glm::length(a), lb = glm::length(b);
    if (la == 0 || lb == 0) return 0;
    return std::acos(engine::Clamp(glm::dot(a, b) / (la * lb), -1, 1)) * engine::kRad2Deg;
}

float Random(float a, float b) { return engine::Random::Global().Range(a, b); }

}  // namespace

// Null without a mesh or while the mesh has no model; callers must check.
LightBeamModel* LightBeam::Model() const { return mesh ? mesh->currentModel.Get() : nullptr; }

// ===========================================================================
// interface

void LightBeam::SetEntity(Entity* caster) {
    // Kept in both places: UpdateRumble looks up the player by entity, while the mesh gets the
    // caster as sender of its impacts. A mesh assigned later is not told by this call.
    entity = caster;
    if (mesh) mesh->SetImpactSender(caster);
}

// The requested angle turns the opposite way to the stored one, hence the minus: from 0, a request
// of 90 at full factor stores 270. The two factors multiply, and a product above 1 simply snaps to
// the target.
void LightBeam::SetAngle(float requested, float angleLerpFactor) {
    const LightBeamModel* model = Model();
    const float modelFactor = model ? model->angleLerpFactor : 1;
    angle = GetLerpAngle(angle, -requested, modelFactor * angleLerpFactor);
}

// The result may leave 0..360: from 350 halfway to 10 gives 360, not 0. UpdateAutoAim relies on
// this, since its second, plain Lerp would otherwise swing the long way round.
float LightBeam::LerpAngleUnwrapped(float from, float to, float lerpFactor) {
    return from + DeltaAngle(from, to) * engine::Clamp01(lerpFactor);
}

float LightBeam::GetLerpAngle(float previousAngle, float target, float lerpFactor) {
    float a = std::fmod(LerpAngleUnwrapped(previousAngle, target, lerpFactor), 360.0f);
    if (a < 0) a += 360;
    // A tiny negative value plus 360 can round to exactly 360 in float; returning 0 keeps the
    // result below 360.
    return a >= 360 ? 0 : a;
}

// ===========================================================================
// life

void LightBeam::OnEnable() {
    // Filled on the first enable only; filling again would list each side twice.
    if (fxParts.empty()) {
        fxParts.push_back(fxLeftParts);
        fxParts.push_back(fxRightParts);
    }
    currentFX = nullptr;
    GetTransform().SetLocalEulerAngles({0, 0, angle});
    if (LightBeamMesh* m = mesh.Get()) {
        m->onWillRender.Add(this, &LightBeam::UpdateMeshPosition);
        if (LightBeamModel* model = m->currentModel.Get()) {
            model->onUpdate.Add(this, &LightBeam::OnModelUpdate);
            // Remembered because the mesh may hold another model by the time of OnDisable, and the
            // handler has to be removed from the one it was added to.
            subscribedModel_ = model;
            if (fxContainer) {
                auto s = fxContainer->GetTransform().LocalScale();
                // Set only on enabling, so a later model update does not rescale the container. A
                // product of 2 gives a height of 1.5.
                s.y = model->powerFactor * model->beamSizeFactor - 0.5f;
                fxContainer->GetTransform().SetLocalScale(s);
            }
        }
    }
    visibleFxPartsCount = 0;
    autoAimElapsedTime = 0;
    autoAim = false;
    smallestDistance = std::numeric_limits<float>::infinity();
    // With a count of 0 this hides the decorations until UpdateFxPartsVisibility has read the
    // beam's length.
    ApplyFxPartsVisibility();
    fxPartsRoutine_ = StartRoutine(FxPartsAnimation());
    // Called by hand so that colours and special effect fit at once, without waiting for the
    // model's next update. It must follow the clearing of currentFX above, or the old effect would
    // count as already in place.
    if (LightBeamModel* model = Model()) OnModelUpdate(model);
}

void LightBeam::OnDisable() {
    if (LightBeamMesh* m = mesh.Get()) m->onWillRender.Remove(this, &LightBeam::UpdateMeshPosition);
    if (subscribedModel_) subscribedModel_->onUpdate.Remove(this, &LightBeam::OnModelUpdate);
    subscribedModel_ = nullptr;
    // Ends FxPartsAnimation; the next OnEnable starts a new one, and two would work on the same
    // parts.
    StopAllRoutines();
    EndIntersectionFX(false);
}

void LightBeam::OnFrame() {
    UpdateFxPartsVisibility();
    UpdateRumble();
    UpdateIntersectionFX();
    if (Preferences::autoAimOn()) UpdateAutoAim();
}

// ===========================================================================
// decorations

void LightBeam::UpdateFxPartsVisibility() {
    if (!mesh || partsMaxLength <= 0) return;
    // Only full lengths count: a reach of 7 with partsMaxLength 2 gives 3, showing the parts at
    // index 0 to 2 on each side.
    const int count = static_cast<int>(std::floor(mesh->reachedChunkLength / partsMaxLength));
    if (count == visibleFxPartsCount) return;
    visibleFxPartsCount = count;
    ApplyFxPartsVisibility();
}

// Switches the renderer, while FxPartsAnimation switches the whole object. The two are
// independent, and a part is seen only when both are on.
void LightBeam::ApplyFxPartsVisibility() {
    for (auto& side : fxParts)
        for (size_t j = 0; j < side.size(); ++j)
            if (engine::SpriteRenderer* part = side[j].Get()) part->SetEnabled(visibleFxPartsCount >= static_cast<int>(j) + 1);
}

void LightBeam::PlaceFxPart(engine::SpriteRenderer& part, size_t index) {
    engine::Transform& t = part.GetTransform();
    auto p = t.LocalPosition();
    // A part without a matching position keeps its present x.
    if (index < partsPositions.size() && partsPositions[index])
        p.x = partsPositions[index]->GetTransform().LocalPosition().x + Random(partPositionOffset.x, partPositionOffset.y);
    t.SetLocalPosition(p);
    // One draw scales both axes, y by half as much: 0.4 gives 1.4 by 1.2.
    t.SetLocalScale(Vector3(1) + Vector3(1, 0.5f, 0) * Random(partScaleOffset.x, partScaleOffset.y));
    part.GetObject()->SetActive(true);
    if (auto* animator = part.GetObject()->GetComponent<engine::Animator>()) {
        const float variants = static_cast<float>(std::max(partsAnimationVariants, 1));
        // Picks a multiple of 1 / variants: with 4 variants, a draw of 2.6 floors to 2 and gives
        // 0.5. The max above prevents a division by zero.
        animator->SetFloat("Blend", (1 / variants) * std::floor(Random(0, variants - 1)));
    }
}

// Gives each part its own endless cycle of waiting, showing and hiding. The model's power is read
// once, when the routine starts: power 1 doubles the longest random wait and power 2 cuts it to
// 0.8 of partsRandomTimeRange, so stronger beams flicker more densely.
engine::Routine LightBeam::FxPartsAnimation() {
    const LightBeamModel* model = Model();
    const float power = model ? model->powerFactor : 1;
    const float range = partsRandomTimeRange * engine::Lerp(2.0f, 0.8f, power - 1);
    while (true) {
        const double now = engine::Time::GameTime();
        for (auto& side : fxParts) {
            for (size_t j = 0; j < side.size(); ++j) {
                engine::SpriteRenderer* part = side[j].Get();
                if (!part) continue;
                auto start = startTimes.find(part);
                // The first start is random too, so that the parts do not appear all together.
                if (start == startTimes.end()) {
                    start = startTimes.emplace(part, now + Random(0, range)).first;
                    playTimes[part] = start->second + partsAnimationDuration;
                }
                engine::Object* o = part->GetObject();
                // With start 10 and duration 0.5, the part is placed after 10, hidden after 10.5,
                // and its next start falls within range seconds of that. If both times have
                // already passed, for example after a long disable, the part is placed and hidden
                // in the same pass and gets fresh times.
                if (now > start->second && !o->ActiveSelf()) PlaceFxPart(*part, j);
                if (now > playTimes[part] && o->ActiveSelf()) {
                    o->SetActive(false);
                    start->second = now + Random(0, range);
                    playTimes[part] = start->second + partsAnimationDuration;
                }
            }
        }
        // Yields once per pass; without it the loop would never return control.
        co_await engine::EndOfFrame{};
    }
}

// ===========================================================================
// pose, model

void LightBeam::UpdateMeshPosition(LightBeamMesh* rebuilt) {
    if (!rebuilt) return;
    if (disableFrustumCulling) {
        if (engine::Camera* camera = engine::Camera::Main()) {
            const engine::Transform& ct = camera->GetTransform();
            // Halfway between the clip planes: with 1 and 101 the depth is 51. Bounds centred
            // there, straight ahead of the camera, keep the mesh from being culled wherever the
            // beam lies. They are stored in local space, hence the inverse transform.
            const float depth = camera->nearClipPlane + (camera->farClipPlane - camera->nearClipPlane) * 0.5f;
            const Vector3 centre = ct.Position() + glm::normalize(ct.Forward()) * depth;
            if (const auto& m = rebuilt->GetMesh()) m->bounds = engine::Bounds(GetTransform().InverseTransformPoint(centre), Vector3(10));
        }
    }
    GetTransform().SetLocalEulerAngles({0, 0, angle});
    // The offset is added along world axes, so it does not turn with the beam.
    if (emiterPoint) GetTransform().SetPosition(emiterPoint->GetTransform().Position() + emitPointOffset);
    for (size_t i = 0; i < impactsFX.size(); ++i) {
        engine::Animator* fx = impactsFX[i].Get();
        if (!fx) continue;
        // Speeds of 0.7, 0.9, 1.1 and so on keep neighbouring impacts from animating in step.
        fx->speed = 0.7f + 0.2f * static_cast<float>(i);
        engine::Object* o = fx->GetObject();
        // Both limits apply, and effects beyond them are switched off. The normals are read with
        // the same index, so the mesh must keep them at least as long as the points.
        if (static_cast<int>(i) < rebuilt->impactsCount && i < rebuilt->impactPoints.size()) {
            o->SetActive(true);
            o->GetTransform().SetEulerAngles({0, 0, AngleFromUp(rebuilt->impactNormals[i])});
            o->GetTransform().SetPosition(rebuilt->impactPoints[i]);
        } else {
            o->SetActive(false);
        }
    }
}

void LightBeam::OnModelUpdate(LightBeamModel* model) {
    if (!model) return;
    for (auto& sprite : impactsSprites)
        if (sprite) sprite->color = model->emitterGlowColor;
    Recyclable* wanted = model->specialFX.Get();
    SpecialFX* fx = currentFX.Get();
    // Compared by object name, because the running effect is what Spawn returned and not the
    // model's own reference. An equal name leaves the effect running instead of restarting it on
    // each update.
    const bool change = (!fx && wanted) || (fx && !wanted) ||
                        (fx && wanted && fx->GetObject()->name != wanted->GetObject()->name);
    if (!change) return;
    if (fx) fx->End(true);
    currentFX = nullptr;
    if (wanted) currentFX = SpecialFX::Spawn(wanted, GetObject(), 1, engine::Color(0, 0, 0, 0));
}

// ===========================================================================
// rumble

void LightBeam::UpdateRumble() {
    if (!GameParameters::HasInstance() || !Preferences::vibrationOn()) return;
    const auto platform = GameParameters::Instance()->platform;
    if (platform != GameParameters::Platform::Console && platform != GameParameters::Platform::TVOS) return;
    const LightBeamModel* model = Model();
    // A model implies a mesh, since Model() reads it from there, so the mesh needs no check of its
    // own.
    const float a = model && mesh->impactsCount > 0 ? model->rumbleIntensity : 0;
    if (a <= 0) return;
    // The horizontal part of the heading, with 90 added to go from up to the x axis. Heading 0
    // gives 0 and half the intensity on each side; 270, pointing right, gives 1, so left is 0 and
    // right is full; 90 is the reverse.
    const float b = std::cos((angle + 90) * engine::kDeg2Rad);
    const float left = engine::Lerp(0.0f, a, std::abs(b - 1) * 0.5f);
    const float right = engine::Lerp(0.0f, a, std::abs(b + 1) * 0.5f);
    // Only the caster's own player: a monster's beam rumbles nobody.
    if (!ControllerManager::HasInstance()) return;
    Player* player = PlayerManager::FindPlayerWithEntity(entity.Get());
    if (!player) return;
    ControllerManager::Instance()->SetRumble(player, left, right, 0, 1, HapticType::None);
}

// ===========================================================================
// clash

void LightBeam::UpdateIntersectionFX() {
    // Runs one clash from first contact to explosion. Losing the other mesh ends it quietly, and
    // the next contact starts counting from zero.
    LightBeamMesh* m = mesh.Get();
    LightBeamMesh* other = m ? m->intersectingMesh.Get() : nullptr;
    if (!other || !intersectionPoint) {
        EndIntersectionFX(false);
        return;
    }
    engine::Transform& carrier = intersectionPoint->GetTransform();
    // Only x and y follow the crossing; the carrier keeps its own depth.
    carrier.SetPosition({m->intersectionPoint.x, m->intersectionPoint.y, carrier.Position().z});
    const Vector3 offset3 = GetTransform().Position() - m->GetTransform().Position();
    const Vector2 middle = (m->GetDirection() + Vector2(offset3)) * 0.5f;
    carrier.SetEulerAngles({0, 0, AngleFromUp(middle)});
    const LightBeamModel* model = Model();
    if (!currentIntersectionFX) {
        // First frame of a clash: reset, shake and spawn at the smallest scale. Growth begins on
        // the next frame.
        intersectionDuration = 0;
        if (SpellsManager::HasInstance())
            if (CameraShake* shake = SpellsManager::Instance()->perfectRepelShake.Get()) shake->StartShake();
        if (intersectionFX)
            currentIntersectionFX = SpecialFX::Spawn(intersectionFX.Get(), intersectionPoint.Get(), minMaxIntersectionScale.x,
                                                     model ? model->emitterGlowColor : engine::Color::White());
        return;
    }
    // Outside Play the effect stays but its countdown stands still.
    if (!GameManager::StateIs(GameState::Play)) return;
    const float d = glm::distance(Vector2(m->GetTransform().Position()), Vector2(other->GetTransform().Position()));
    // Close beams explode sooner: the weight is 3 at distance 0, 2 at half the trigger distance
    // and 1 from there outwards beyond it. At weight 2, a delay of 3 is over in about 1.5 seconds.
    const float weight = d < explosionTriggerDistance ? engine::Lerp(3.0f, 1.0f, d / explosionTriggerDistance) : 1.0f;
    intersectionDuration += weight * engine::Time::DeltaTime();
    currentIntersectionFX->SetScale(engine::Lerp(minMaxIntersectionScale.x, minMaxIntersectionScale.y,
                                                 intersectionDuration / delayBeforeIntersectionExplosion));
    if (intersectionDuration > delayBeforeIntersectionExplosion) {
        if (CutsceneManager::HasInstance()) {
            CutsceneManager* cutscenes = CutsceneManager::Instance();
            // The order matters: half-opaque white first, then the same white at zero alpha, so
            // that the flash ends clear.
            cutscenes->FadeToColor("", CutsceneManager::Screen::GUI, false, engine::Color(1, 1, 1, 0.5f), 0);
            cutscenes->FadeToColor("", CutsceneManager::Screen::GUI, false, engine::Color(1, 1, 1, 0), 0.5f);
        }
        // Ended before the event, so listeners find the clash already cleared, and one that
        // disables the beam does not end the effect twice.
        EndIntersectionFX(true);
        onIntersectionExplosion.Invoke();
    }
}

void LightBeam::EndIntersectionFX(bool explode) {
    SpecialFX* fx = currentIntersectionFX.Get();
    // Cleared before the effect is touched, which makes a repeated call do nothing.
    currentIntersectionFX = nullptr;
    if (!fx) return;
    if (explode) {
        fx->SetScale(1);
        fx->DespawnAnimation();
    } else {
        fx->End(true);
    }
    // Detached so that the fading effect no longer moves with the intersection point.
    fx->SetParent(nullptr, false);
}

// ===========================================================================
// aim assistance

void LightBeam::UpdateAutoAim() {
    if (!GameManager::StateIs(GameState::Play) || !SpawnManager::HasInstance()) return;
    SpawnGenerator* generator = SpawnManager::Instance()->currentGenerator.Get();
    if (!generator) return;
    const auto& entities = generator->spawnedEntities;
    const Vector2 here(GetTransform().Position());
    autoAimElapsedTime += engine::Time::DeltaTime();
    // Limits the target search, not the steering below, which goes on with the remembered target.
    // At 240 frames per second the search runs every third frame, at 60 every frame.
    if (autoAimElapsedTime > 0.01f) {
        autoAimElapsedTime = 0;
        bestAngle = 0;
        smallestDistance = std::numeric_limits<float>::infinity();
        autoAim = false;
        const Vector2 reference = AtDegrees(angle + angleOffset);
        for (const auto& ref : entities) {
            Entity* e = ref.Get();
            if (!e || e->IsDead() || !e->centerPoint) continue;
            const Vector2 target(e->centerPoint->GetTransform().Position());
            const Vector2 offset = target - here;
            const float distance = glm::length(offset);
            // A target exactly at the beam's origin has no direction and would divide by zero.
            if (distance <= 0) continue;
            const Vector2 dir = offset / distance;
            // Among targets inside the cone the nearest wins; at equal distance the later one
            // does.
            if (UnsignedAngle(reference, dir) < autoAimMaxDelta && smallestDistance >= distance) {
                bestAngle = AngleFromUp(dir);
                smallestDistance = distance;
                autoAim = true;
            }
        }
    }
    // Tested again because the angle may have moved since the last search. The negated comparison
    // also turns away a NaN.
    const float delta = std::abs(DeltaAngle(angle, bestAngle));
    if (!autoAim || entities.empty() || !(delta < autoAimMaxDelta)) return;
    // The curve is read at 1 for a perfect aim and towards 0 at the cone's edge: 5 degrees off
    // with a limit of 20 reads it at 0.75. Near targets pull less: distance 3 with aimDistance 12
    // gives 0.25.
    const float w = autoAimCurve.Evaluate(1 - delta / autoAimMaxDelta);
    const float k = engine::Clamp(smallestDistance / aimDistance, 0, 1);
    const float goal = LightBeam::LerpAngleUnwrapped(angle, bestAngle, w * k);
    // Covers only a share of the way per frame: from 350 with goal 360 and a share of 0.1, the
    // angle becomes 351. It may pass 360 here; DeltaAngle and the cosine accept that, and the next
    // SetAngle wraps it.
    angle = engine::Lerp(angle, goal, aimIntensity * engine::Time::DeltaTime());
}

// ===========================================================================
// content

void LightBeam::CheckContent(const engine::ContentErrorSink& error) const {
    // Each of these divides something: zero would make NaN headings, endless clashes or no decorations at all.
    if (!(partsMaxLength > 0)) error("partsMaxLength", "must be above 0");
    // Written as a negated comparison so that NaN is reported as well as zero and negatives.
    if (!(aimDistance > 0)) error("aimDistance", "must be above 0");
    if (!(autoAimMaxDelta > 0)) error("autoAimMaxDelta", "must be above 0");
    if (!(explosionTriggerDistance > 0)) error("explosionTriggerDistance", "must be above 0");
    if (!(delayBeforeIntersectionExplosion > 0)) error("delayBeforeIntersectionExplosion", "must be above 0");
    if (partsAnimationVariants <= 0) error("partsAnimationVariants", "must be above 0");
}

// The strings name the fields independently of the members, so the two have to be kept in line by
// hand. Working state such as bestAngle and currentFX is left out.
void LightBeam::Describe(engine::TypeBuilder<LightBeam>& t) {
    t.Field("angle", &LightBeam::angle);
    t.Field("emiterPoint", &LightBeam::emiterPoint);
    t.Field("mesh", &LightBeam::mesh);
    t.Field("entity", &LightBeam::entity);
    t.Field("impactsFX", &LightBeam::impactsFX);
    t.Field("impactsSprites", &LightBeam::impactsSprites);
    t.Field("fxLeftParts", &LightBeam::fxLeftParts);
    t.Field("fxRightParts", &LightBeam::fxRightParts);
    t.Field("partsPositions", &LightBeam::partsPositions);
    t.Field("emitPointOffset", &LightBeam::emitPointOffset);
    t.Field("partPositionOffset", &LightBeam::partPositionOffset);
    t.Field("partScaleOffset", &LightBeam::partScaleOffset);
    t.Field("partsRandomTimeRange", &LightBeam::partsRandomTimeRange);
    t.Field("partsAnimationDuration", &LightBeam::partsAnimationDuration);
    t.Field("partsAnimationVariants", &LightBeam::partsAnimationVariants);
    t.Field("partsMaxLength", &LightBeam::partsMaxLength);
    t.Field("intersectionFX", &LightBeam::intersectionFX);
    t.Field("intersectionPoint", &LightBeam::intersectionPoint);
    t.Field("minMaxIntersectionScale", &LightBeam::minMaxIntersectionScale);
    t.Field("delayBeforeIntersectionExplosion", &LightBeam::delayBeforeIntersectionExplosion);
    t.Field("explosionTriggerDistance", &LightBeam::explosionTriggerDistance);
    t.Field("autoAimMaxDelta", &LightBeam::autoAimMaxDelta);
    t.Field("aimIntensity", &LightBeam::aimIntensity);
    t.Field("angleOffset", &LightBeam::angleOffset);
    t.Field("aimDistance", &LightBeam::aimDistance);
    t.Field("autoAimCurve", &LightBeam::autoAimCurve);
    t.Field("disableFrustumCulling", &LightBeam::disableFrustumCulling);
    t.Field("fxContainer", &LightBeam::fxContainer);
    t.ContentCheck(&LightBeam::CheckContent);
}

}  // namespace morvex

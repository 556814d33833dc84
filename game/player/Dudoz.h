#pragma once
// Dudoz: the player character's body, on the character's entity object.
//
// - Looks: the outfit material on `parts`, the hair material on `hair`, and
//   the sprite replacements (an outfit's look, SpriteReplacement.h) shown
//   through the body's and the extra renderers' switchers.
// - Colour maps: after all other per-frame work the body sprite's texture
//   picks its colour map ("_ColorMap", null when none matches). It goes on the
//   renderer's own material, never a shared one, so each player's character
//   shows its own map when several are on screen.
// - Animation, only with `lowerBody` set: the physical lower body (the first
//   child of `lowerBody`, a Rigidbody2D hung on a HingeJoint2D) leaves the
//   character's hierarchy while enabled and swings on its own; in flight (the
//   mover moving freely) its swing leans the lower body, the body and the
//   belt, and the body bobs when the flight does not use physics. On the
//   ground the body stands upright. The animator takes `flyingController` in
//   flight and `groundedController` on the ground, the flight particles emit
//   only in flight, and the float "Combat" is 1 exactly in Play.
//
// Hooks: wake finds the flights and the joint and the colour maps' textures;
// enable/disable pair the listeners and move the physical lower body out and
// back; frame runs the animation; late frame the colour map.

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Type.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "game/base/GameState.h"

namespace engine {
class HingeJoint2D;
class ParticleSystem;
class SpriteRenderer;
class Object;
}  // namespace engine

namespace morvex {

class Entity;
class FlyingBlinkSkill;
class FlyingSkill;
class NavMover;
class SpriteReplacement;
class SpriteSwitcher;

class Dudoz : public engine::Component {
public:
    // The colour map of every sprite drawn from one texture: the texture is
    // that of the atlas's sprite named firstSpriteName, found at wake.
    struct TextureToColorMap {
        std::vector<std::shared_ptr<engine::Sprite>> spriteAtlas;
        std::string firstSpriteName;
        std::shared_ptr<engine::Texture> texture;  // live
        std::shared_ptr<engine::Texture> colorMap;

        static void Describe(engine::RecordBuilder<TextureToColorMap>& r);
    };

    static constexpr const char* kColorMap = "_ColorMap";
    static constexpr const char* kCombat = "Combat";

    // authored ------------------------------------------------------------------
    std::vector<TextureToColorMap> colormaps;
    std::vector<engine::Ref<engine::SpriteRenderer>> parts;  // take the outfit material
    std::vector<engine::Ref<SpriteSwitcher>> bodySwitcher;   // take the body replacement
    std::vector<engine::Ref<SpriteSwitcher>> extraSwitcher;  // take the extra replacement
    engine::Ref<Entity> entity;
    engine::Ref<engine::SpriteRenderer> hair;  // takes the hair material
    engine::Ref<engine::Object> belt;          // leans with the lower body
    engine::Ref<engine::Object> lowerBody;     // none: no body animation at all
    float angleLerp = 0.2f;                    // lean smoothing per frame
    engine::Vector2 lowerBodyMinMaxAngle{-30, 30};  // degrees
    engine::Asset<engine::AnimatorController> groundedController, flyingController;
    float floatingSpeed = 1;      // bob phase per second
    float floatingAmplitude = 0.5f;
    std::vector<engine::Ref<engine::ParticleSystem>> flyingParticles;

    // live --------------------------------------------------------------------------
    engine::Ref<engine::HingeJoint2D> lowerBodyJoint;
    float floatingValue = 0;
    float previousAngle = 0;  // degrees
    engine::Ref<FlyingSkill> flyingSkill;
    engine::Ref<SpriteReplacement> spriteReplacement;  // the body's
    engine::Ref<SpriteReplacement> extraReplacement;
    engine::Ref<engine::Object> lowerBodyPhysic;
    std::shared_ptr<engine::Texture> currentColormap;
    engine::Ref<FlyingBlinkSkill> blinkSkill;

    // looks ---------------------------------------------------------------------------
    void ApplyOutfitMaterial(const std::shared_ptr<engine::Material>& material);
    void ApplyHairMaterial(const std::shared_ptr<engine::Material>& material);
    // Store the replacement when it is not the current one; the colour is
    // not used.
    void SetExtraReplacement(SpriteReplacement* replacement, engine::Color color);
    void SetBodyReplacement(SpriteReplacement* replacement, engine::Color color);
    // Both, then ApplyReplacements.
    void SetReplacements(SpriteReplacement* body, SpriteReplacement* extra);
    // Shows both tables through their switchers, keeping each renderer's
    // colour. A switcher given none stops, and its renderer goes back from
    // the replacement it shows to its own sprite.
    void ApplyReplacements();
    // The colour map of the first entry whose texture is the sprite's; null
    // for none.
    std::shared_ptr<engine::Texture> GetColorMapFor(const engine::Sprite* sprite) const;

    // animation -----------------------------------------------------------------------
    // flyingController while the mover moves freely, else groundedController.
    const engine::AnimatorController* CurrentController() const;
    // The animator off, given CurrentController(), on again.
    void UpdateAnimatorController();
    // Flight particles emit exactly when forced or flying.
    void UpdateFlyingEffects(bool forceEnable);
    // Re-arms the joint (off, then on) where the bodies are now.
    void ActivateLowerBodyPhysics();
    bool IsFlying() const;

    static void Describe(engine::TypeBuilder<Dudoz>& t);

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;
    void OnLateFrame() override;

private:
    NavMover* Mover() const;
    void OnFreeMovement(NavMover* mover, bool free);
    void OnEntityReset(Entity* source);
    void OnGameStateChange(GameState state);
    // The lean and the bob of one flying frame.
    void AnimateFlight(float deltaTime);
    void UpdateColorMap();

    engine::Ref<NavMover> listenedMover_;
    engine::Ref<Entity> listenedEntity_;
    bool listensToGame_ = false;
};

}  // namespace morvex

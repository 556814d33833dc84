#pragma once
// SpriteFX: the game's 2D colour and lighting effect on a sprite (or a
// textured mesh): hue rotation, saturation, luminosity, fill, self light and
// self illumination, tints, the ambiance zone it stands in (AmbiantFX.h) and
// the main and additive lights around it (LightFX.h).
//
// It does not draw through the sprite renderer: it builds a quad mesh with the
// sprite's own vertices and triangles (SpriteFX::Quad, SpriteFXQuad.h), hides
// the source renderer and draws the quad with the shared material of the
// sprite's texture (FXManager.h). The effect values travel in the mesh: the
// light colour in the vertex colours, the image effects in UV channel 1, the
// additive light in channel 2, the tinted colour in channel 3 (the shader is
// SpriteLightingShader.h). The computation is in SpriteFXLighting.cpp.
//
// Changes are scheduled, not applied: every setter compares with the value
// last applied and, on a change, schedules the colour or additive-light
// recompute in n checks (the manager's high = 1 or low = 3 delays); an earlier
// pending recompute is never postponed. CheckChanges() is the periodic check
// that applies due recomputes.
//
// Baking: there is no editor to store quads in scene data, so the work an
// editor would do runs when the component first starts in a loaded scene
// (its first start phase, when every light and zone of the scene is enabled):
// Bake() builds the quad and computes it once. During play nothing else runs
// per frame; the quad is drawn as baked. The quad's renderer (QuadFX.h) tells
// the effect just before each draw: an animated sprite whose renderer now
// shows another sprite switches to that sprite's cached quad (built once per
// sprite) and recomputes it, so animated sprites stay current.
//
// Children: with `_overrideChildren` an effect drives the effects below it,
// which then read the root's hue, saturation, luminosity, fill, self light,
// self illumination, tint, preview and receive-lights (their own self tint
// and sensibilities).

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Type.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Rect.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace morvex {

class SpriteFX : public engine::Component {
public:
    class Quad;  // SpriteFXQuad.h

    static constexpr int uvCount = 4;

    // quads -------------------------------------------------------------------
    // Cached quads: texture name + sprite name (sprite source), or the main
    // texture's name (mesh source).
    std::map<std::string, std::shared_ptr<Quad>> quads;
    engine::Event<> onWillRender;
    engine::Event<> onRender;

    // authored sources ----------------------------------------------------------
    std::shared_ptr<engine::Material> material;  // source of the shared material; null: the renderer's
    std::shared_ptr<engine::Material> currentMaterial;
    std::shared_ptr<engine::Texture> normalMap;
    std::shared_ptr<engine::Texture> lightMaps;  // light map when no texture-map table exists
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::MeshRenderer> meshRenderer;
    std::shared_ptr<engine::Material> originalMaterial;
    std::shared_ptr<engine::Mesh> originalMesh;
    engine::Ref<engine::Object> quadObject;
    std::shared_ptr<Quad> currentQuad;

    // authored values -----------------------------------------------------------
    float _hue = 0;  // degrees
    float _saturation = 0;
    float _fill = 0;
    float _luminosity = 0;
    float _lightSensibility = 1;
    float _addLightSensibility = 1;
    engine::Color _selfIllumin{0, 0, 0, 0};
    engine::Color _light{0.5f, 0.5f, 0.5f, 0};
    engine::Color _tint = engine::Color::White();
    engine::Color _selfTint = engine::Color::White();
    bool _receiveLights = false;
    bool _simpleLighting = false;
    bool _overrideChildren = false;
    bool neverGetsOverrided = false;
    bool alwaysUpdate = false;
    bool autoLoadChildren = false;
    bool autoSetSpriteBounds = true;
    bool inheritParentBounds = false;
    bool _preview = false;
    bool showQuads = false;
    bool debug = false;
    engine::Rect spriteRect;  // relative to the object's position
    std::vector<engine::Ref<SpriteFX>> children;

    // state ---------------------------------------------------------------------
    engine::Ref<engine::MeshRenderer> quadRenderer;  // the engine's mesh renderer holds its mesh (no separate filter)
    engine::Ref<SpriteFX> parent;
    bool _showQuads = false;
    float hue = 0, saturation = 0, fill = 0, luminosity = 0;
    engine::Color selfIllumin{0.5f, 0.5f, 0.5f, 0};
    engine::Color light{0.5f, 0.5f, 0.5f, 0};
    engine::Color tint = engine::Color::White();
    engine::Color selfTint = engine::Color::White();
    float lightSensibility = 1, addLightSensibility = 1;
    bool overrideChildren = false, receiveLights = false, simpleLighting = false, preview = false;
    bool flipX = false, flipY = false;
    std::shared_ptr<engine::Sprite> currentSprite;
    engine::Vector3 previousPosition{0, 0, 0};
    bool listenToFXEvents = false;
    int updateEffectsRemainingFrame = 0;    // 1: due at this check; 0: nothing pending
    int updateAddLightsRemainingFrame = 0;

    // properties (read from the root unless said) ----------------------------------
    float Hue() const;
    void Hue(float value);
    float Saturation() const;
    void Saturation(float value);
    float Luminosity() const;
    void Luminosity(float value);
    float Fill() const;
    void Fill(float value);
    engine::Color SelfLight() const;
    void SelfLight(engine::Color value);
    engine::Color SelfIllumin() const;
    void SelfIllumin(engine::Color value);
    engine::Color Tint() const;
    void Tint(engine::Color value);
    engine::Color SelfTint() const { return _selfTint; }  // own
    void SelfTint(engine::Color value);
    float LightSensibility() const { return _lightSensibility; }  // own
    void LightSensibility(float value);
    float AddLightSensibility() const { return _addLightSensibility; }  // own
    void AddLightSensibility(float value);
    // False whenever the manager says lights are not calculated.
    bool ReceiveLights() const;
    void ReceiveLights(bool value);
    bool SimpleLighting() const;  // own, or forced by the manager
    void SimpleLighting(bool value);
    bool Preview() const;
    void Preview(bool value);
    bool OverrideChildren() const { return _overrideChildren; }  // own
    void OverrideChildren(bool value);

    // lifecycle -----------------------------------------------------------------
    // The entry point: authored values taken as applied, then the quad built
    // (or its renderer refreshed during play), subscriptions, both recomputes due.
    void Enable();
    void Init();
    void Disable(bool removeQuad);
    void OnActivate() { Enable(); }
    void OnDeactivate();
    // What an editor would store in the scene: Enable() and one check.
    void Bake();
    // Releases the shared material, destroys the quad object (at once
    // outside play), restores the source renderer when asked. The cache stays.
    void RemoveQuad(bool restore);
    void CheckSpriteChange();
    void CheckChanges();
    void UpdateLighting();
    void UpdateRenderer(bool update);
    void UpdateMaterial();

    // scheduling ------------------------------------------------------------------
    void UpdateAllAtFrame(int frames);
    void UpdateEffectsAtFrame(int frames);
    void UpdateAddLightsAtFrame(int frames);
    void ClearUpdate();

    // hierarchy -------------------------------------------------------------------
    SpriteFX* Root();
    const SpriteFX* Root() const;
    void SetParent(SpriteFX* newParent);
    void InitChildren();
    void UpdateChildren(int effects, int addLights);
    void UnloadChildren();

    // geometry --------------------------------------------------------------------
    engine::Rect GetSpriteRect() const;
    engine::Rect GetSpriteWorldRect() const;
    float FlipScale() const;
    void CopyFrom(const SpriteFX& other);

    // draw callbacks (from QuadFX) ---------------------------------------------------
    void OnWillRender() { onWillRender.Invoke(); }
    void OnRender() { onRender.Invoke(); }

    // announcement handlers ---------------------------------------------------------
    void OnMainLightsUpdate();
    void OnAddLightsUpdate();
    void OnAmbiantUpdate();

    // computation (SpriteFXLighting.cpp) ---------------------------------------------
    struct PointResult {
        engine::Vector4 light, effects, tinted;
    };
    void UpdateUvs();
    void UpdateEffectsAndLighting();
    void UpdateMainLightsAndImageEffects(engine::Color baseTint, engine::Color selfLight, engine::Color ambiantColor, float ambiantFill);
    PointResult CalculateMainLightsAndImageEffects(bool receiveLights, float x, float y, float lightSensibility, engine::Color baseTint,
                                                   engine::Color selfLight, engine::Color ambiantColor, float ambiantFill) const;
    engine::Color CalculateMainLightsAt(float x, float y) const;
    void UpdateAddLights();
    engine::Vector4 CalculateAddLights(float x, float y, float addLightSensibility) const;
    engine::Color CalculateAddLightsAt(float x, float y) const;
    static engine::Vector2 CalculateHueSat(float hue, float sat);
    static engine::Color GetMaxColor(engine::Color a, engine::Color b);

    static void Describe(engine::TypeBuilder<SpriteFX>& t);

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void Subscribe();
    void Unsubscribe();
    void CreateQuadObject();
    void UpdateValues();
    engine::Renderer* SourceRenderer() const;
    std::shared_ptr<engine::Material> SourceMaterial() const;
    static void Schedule(int& countdown, int frames);
    engine::Vector2 SpriteCenter() const;
};

}  // namespace morvex

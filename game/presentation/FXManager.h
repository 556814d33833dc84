#pragma once
// FXManager: the scene singleton of the sprite-lighting effects (SpriteFX.h).
// It owns
//  - the table of shared materials: one material per sprite texture, copied
//    from a source material, with "_Active" = 1 and the texture's light map as
//    "_LightTex"; every effect drawing that texture uses it, counted by use;
//  - the switches (active, light calculation, additive lights, simple
//    lighting) and the update delays, in checks, the sprite effects use;
//  - the change announcements of lights and ambiance zones (LightFX.h,
//    AmbiantFX.h): requests made during a frame are sent once per kind at the
//    manager's next per-frame step;
//  - a queue of deferred enabling steps, worked through under a per-frame
//    time budget (maxInitMs) measured on `stopwatch`.
// Most operations are static and also work while no manager exists: they
// fall back to the static material table, and outside play to everything on.
//
// Per-frame step (frame phase): send the requested announcements, apply a
// change of `active` (Activate/Deactivate), clear the requests, then request
// all three again when `calculateLights` or `simpleLighting` changed (sent
// next frame).
//
// "Playing": the game runs (the app, and tests by default). Tools and tests
// that exercise the authoring path, where effects build and refresh their
// quads themselves, call SetPlaying(false).

#include <deque>
#include <functional>
#include <memory>
#include <unordered_map>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Type.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "game/base/Singleton.h"
#include "game/presentation/SharedMaterial.h"
#include "game/presentation/TextureMaps.h"

namespace morvex {

class FXManager : public Singleton<FXManager> {
public:
    using MaterialTable = std::unordered_map<const engine::Texture*, SharedMaterial>;

    // A monotonic stopwatch in milliseconds. `now` is the clock it reads
    // (steady by default); tests put a fake one in.
    class Stopwatch {
    public:
        void Restart() { start_ = Now(); }
        double ElapsedMilliseconds() const { return Now() - start_; }
        static inline std::function<double()> now;  // milliseconds; null: the steady clock

    private:
        static double Now();
        double start_ = 0;
    };

    // authored ----------------------------------------------------------------
    engine::Ref<TextureMaps> textureMaps;
    bool active = true;
    bool simpleLighting = false;
    bool calculateLights = true;
    bool useAddLights = true;
    int maxInitMs = 10;
    int _highFXUpdateFrames = 1;
    int _lowFXUpdateFrames = 3;
    int _lightUpdateFrames = 2;
    int _ambiantUpdateFrames = 3;

    // state -------------------------------------------------------------------
    bool updateMainLightsAtNextFrame = false;
    bool updateAddLightsAtNextFrame = false;
    bool updateAmbiantsAtNextFrame = false;
    bool _active = true;
    bool _simpleLighting = false;
    bool _calculateLights = true;
    std::deque<std::function<void()>> spriteFxEnableList;
    bool enablingSpriteFX = false;
    MaterialTable _sharedMaterials;

    // statics -----------------------------------------------------------------
    static inline engine::Event<> onActivate;
    static inline engine::Event<> onDeactivate;
    static inline int highFXUpdateFrames = 1;
    static inline int lowFXUpdateFrames = 3;
    static inline int lightUpdateFrames = 2;
    static inline int ambiantUpdateFrames = 3;
    static constexpr engine::Color black{0, 0, 0, 1};
    static constexpr engine::Color clearedGrey{0.5f, 0.5f, 0.5f, 0};
    static inline std::unordered_map<const engine::Material*, std::shared_ptr<engine::Texture>> textures;
    static inline MaterialTable sharedMaterials;
    static Stopwatch stopwatch;

    static bool IsPlaying();
    static void SetPlaying(bool playing);

    // switches ----------------------------------------------------------------
    // While a manager exists or the game is playing: the manager's `active`
    // (asking during play creates the manager); else false.
    static bool IsActivated();
    // True when a manager exists with the switch set; otherwise true only outside play.
    static bool CalculateLights();
    static bool UseAddLights();
    // The argument, or true while playing with a manager whose simpleLighting is set.
    static bool SimpleLighting(bool simpleLighting);
    // Takes effect at the manager's next per-frame step; nothing without a manager.
    static void SetActive(bool active);

    // shared materials ------------------------------------------------------------
    // The instance's table while a manager exists and the game is playing, else the static one.
    static MaterialTable& SharedMaterials();
    // Empties the table and the reverse index; the materials themselves live on with their users.
    static void ResetSharedMaterials();
    // Creates the entry of `texture` (count 1) from a copy of `fromMaterial`;
    // nothing when either is missing or the texture already has one.
    static void AddMaterialForTexture(const std::shared_ptr<engine::Texture>& texture, const std::shared_ptr<engine::Texture>& lightMap,
                                      const std::shared_ptr<engine::Material>& fromMaterial);
    // The texture-map table's light map when a manager has one (null when the
    // texture is not listed), else `lightMap`.
    static std::shared_ptr<engine::Texture> GetLightMap(const engine::Texture* texture, const std::shared_ptr<engine::Texture>& lightMap);
    // Null when `texture` has no entry. Else the entry's material; when
    // `currentMaterial` is another one, it is released and the entry counts one more use.
    static std::shared_ptr<engine::Material> GetMaterial(const engine::Texture* texture, const engine::Material* currentMaterial);
    static void ReleaseMaterial(const engine::Material* material);
    static void ReleaseMaterial(const engine::Texture* texture);

    // instance operations -----------------------------------------------------
    void Activate();
    void Deactivate();
    // Queues an enabling step; the queue routine starts when it is not running.
    void AddToEnableList(std::function<void()> callback);
    void UpdateAllLights();
    void UpdateMainLights() { updateMainLightsAtNextFrame = true; }
    void UpdateAddLights() { updateAddLightsAtNextFrame = true; }
    void UpdateAmbiants() { updateAmbiantsAtNextFrame = true; }

    static void Describe(engine::TypeBuilder<FXManager>& t);

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    engine::Routine EnableSpriteFXRoutine();
};

}  // namespace morvex

/*
 * Shares one counted material per sprite texture, gathers light and ambiance update requests into
 * a single send per frame, and works through queued enabling steps in time slices. Two maps have
 * to agree: the material table leads from a texture to its entry, and `textures` leads back from a
 * material to its texture, so adding an entry or dropping its last use changes both. The switches
 * are plain fields that other code sets at will; OnFrame compares them with the values it last
 * applied and reacts to the difference.
 */
#include "game/presentation/FXManager.h"

#include <chrono>
#include <cstring>
#include <string>

#include "engine/core/Fields.h"
#include "engine/core/Random.h"
#include "engine/core/Statics.h"
#include "game/presentation/AmbiantFX.h"
#include "game/presentation/LightFX.h"

namespace morvex {

namespace {

bool playing = true;

engine::StaticReset resetFXManager{"FXManager", [] {
                                       // These values repeat the initialisers in the header and
                                       // above, so a changed default has to be changed in both
                                       // places.
                                       playing = true;
                                       FXManager::onActivate.Clear();
                                       FXManager::onDeactivate.Clear();
                                       FXManager::highFXUpdateFrames = 1;
                                       FXManager::lowFXUpdateFrames = 3;
                                       FXManager::lightUpdateFrames = 2;
                                       FXManager::ambiantUpdateFrames = 3;
                                       FXManager::textures.clear();
                                       FXManager::sharedMaterials.clear();
                                       FXManager::stopwatch = {};
                                       FXManager::Stopwatch::now = nullptr;
                                   }};

// The hash code of a fresh GUID: its four 32-bit words folded together.
int GuidHash() {
    const auto bytes = engine::Random::Global().NewGuid();
    uint32_t words[4];
    std::memcpy(words, bytes.data(), sizeof words);
    return static_cast<int>(words[0] ^ words[1] ^ words[2] ^ words[3]);
}

}  // namespace

FXManager::Stopwatch FXManager::stopwatch;

double FXManager::Stopwatch::Now() {
    if (now) return now();
    using namespace std::chrono;
    // The clock's starting point is arbitrary; only differences between two readings mean
    // anything.
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

bool FXManager::IsPlaying() { return playing; }
void FXManager::SetPlaying(bool value) { playing = value; }

// ---------------------------------------------------------------------------
// switches

bool FXManager::IsActivated() {
    // Tested before Instance(), so that asking outside play doesn't bring a manager into being.
    if (!HasInstance() && !IsPlaying()) return false;
    FXManager* manager = Instance();
    return manager && manager->active;
}

bool FXManager::CalculateLights() {
    FXManager* manager = HasInstance() ? Instance() : nullptr;
    if (manager && manager->calculateLights) return true;
    // Also reached when a manager exists with its switch off: outside play the answer is still
    // true.
    return !IsPlaying();
}

bool FXManager::UseAddLights() {
    FXManager* manager = HasInstance() ? Instance() : nullptr;
    if (manager && manager->useAddLights) return true;
    return !IsPlaying();
}

bool FXManager::SimpleLighting(bool simple) {
    if (simple) return true;
    if (!IsPlaying() || !HasInstance()) return false;
    FXManager* manager = Instance();
    return manager && manager->simpleLighting;
}

void FXManager::SetActive(bool value) {
    if (!HasInstance()) return;
    if (FXManager* manager = Instance()) manager->active = value;
}

// ---------------------------------------------------------------------------
// shared materials

FXManager::MaterialTable& FXManager::SharedMaterials() {
    // The choice is made anew on each call, and entries don't move between the two tables.
    // `textures` serves both.
    if (HasInstance() && IsPlaying())
        if (FXManager* manager = Instance()) return manager->_sharedMaterials;
    return sharedMaterials;
}

void FXManager::ResetSharedMaterials() {
    // Users may still hold materials from before the reset. Releasing one later finds no entry in
    // `textures` and does nothing.
    SharedMaterials().clear();
    textures.clear();
}

void FXManager::AddMaterialForTexture(const std::shared_ptr<engine::Texture>& texture, const std::shared_ptr<engine::Texture>& lightMap,
                                      const std::shared_ptr<engine::Material>& fromMaterial) {
    if (!fromMaterial || !texture) return;
    MaterialTable& table = SharedMaterials();
    // An existing entry keeps its material and its count; adding again is not a further use.
    if (table.contains(texture.get())) return;
    // Works on a copy, so the changes below leave the source material as it was.
    auto material = std::make_shared<engine::Material>(*fromMaterial);
    material->name = "(" + texture->name + ":" + std::to_string(GuidHash()) + ")";
    material->SetMainTexture(texture);
    material->SetFloat("_Active", 1);
    if (UseAddLights() && CalculateLights()) material->SetTexture("_LightTex", GetLightMap(texture.get(), lightMap));
    // The count starts at 1 before any GetMaterial call. A following GetMaterial from a user
    // holding another material makes it 2.
    table[texture.get()] = SharedMaterial{material, 1, texture};
    textures[material.get()] = texture;
}

std::shared_ptr<engine::Texture> FXManager::GetLightMap(const engine::Texture* texture, const std::shared_ptr<engine::Texture>& lightMap) {
    if (HasInstance())
        if (FXManager* manager = Instance())
            if (TextureMaps* maps = manager->textureMaps.Get()) return maps->GetLightMap(texture);
    return lightMap;
}

std::shared_ptr<engine::Material> FXManager::GetMaterial(const engine::Texture* texture, const engine::Material* currentMaterial) {
    MaterialTable& table = SharedMaterials();
    auto it = table.find(texture);
    if (it == table.end()) return nullptr;
    std::shared_ptr<engine::Material> material = it->second.material;
    // A user who already holds this material is not counted twice. Moving from texture A (count 1)
    // to B (count 2) erases A's entry and leaves B at 3.
    if (currentMaterial != material.get()) {
        ReleaseMaterial(currentMaterial);
        // Releasing may have erased another entry; look ours up again.
        auto again = table.find(texture);
        if (again != table.end()) ++again->second.count;
    }
    return material;
}

void FXManager::ReleaseMaterial(const engine::Material* material) {
    if (!material) return;
    auto it = textures.find(material);
    if (it == textures.end()) return;
    std::shared_ptr<engine::Texture> texture = it->second;  // the erase below must not free it under us
    ReleaseMaterial(texture.get());
}

void FXManager::ReleaseMaterial(const engine::Texture* texture) {
    MaterialTable& table = SharedMaterials();
    auto it = table.find(texture);
    if (it == table.end()) return;
    // A count of 2 drops to 1 and the entry stays; a count of 1 drops to 0 and both maps lose it.
    if (--it->second.count > 0) return;
    // Goes first, because its key is read from the table entry that the next line destroys.
    textures.erase(it->second.material.get());
    table.erase(it);
}

// ---------------------------------------------------------------------------
// instance

void FXManager::Activate() {
    // Maps are updated and old materials dropped before the listeners run, so a listener asking
    // for a material starts from an empty table.
    if (TextureMaps* maps = textureMaps.Get()) maps->UpdateTextureMaps();
    ResetSharedMaterials();
    onActivate.Invoke();
}

void FXManager::Deactivate() {
    ResetSharedMaterials();
    onDeactivate.Invoke();
}

void FXManager::UpdateAllLights() {
    UpdateMainLights();
    UpdateAddLights();
    UpdateAmbiants();
}

void FXManager::OnWake() {
    Singleton<FXManager>::OnWake();
    // Copied once on waking: a later change to the instance's fields doesn't reach the static
    // delays by itself.
    highFXUpdateFrames = _highFXUpdateFrames;
    lowFXUpdateFrames = _lowFXUpdateFrames;
    lightUpdateFrames = _lightUpdateFrames;
    ambiantUpdateFrames = _ambiantUpdateFrames;
}

void FXManager::OnEnable() {
    // `_active` starts true, so a manager enabled with `active` true isn't activated again by
    // OnFrame, while one with `active` false runs Deactivate in its first frame step.
    if (active) Activate();
}

void FXManager::OnDisable() {
    // The additive-light event keeps its listeners, as it always has.
    LightFX::onMainLightsUpdate.Clear();
    AmbiantFX::onUpdate.Clear();
    onActivate.Clear();
    onDeactivate.Clear();
    if (active) Deactivate();
}

void FXManager::OnFrame() {
    // A request with no listeners is not held back for later; it is cleared below like the others.
    if (updateMainLightsAtNextFrame && LightFX::onMainLightsUpdate.HasListeners()) LightFX::SendMainLightsUpdateEvent();
    if (updateAddLightsAtNextFrame && LightFX::onAddLightsUpdate.HasListeners()) LightFX::SendAddLightsUpdateEvent();
    if (updateAmbiantsAtNextFrame && AmbiantFX::onUpdate.HasListeners()) AmbiantFX::SendUpdateEvent();
    // Only the value at this step counts: switching off and on again between two steps runs
    // neither branch.
    if (active != _active) {
        if (active)
            Activate();
        else
            Deactivate();
        _active = active;
    }
    updateMainLightsAtNextFrame = false;
    updateAddLightsAtNextFrame = false;
    updateAmbiantsAtNextFrame = false;
    // Has to follow the clearing above, or the requests made by UpdateAllLights would be wiped
    // before the next step could send them.
    if (calculateLights != _calculateLights || simpleLighting != _simpleLighting) {
        _calculateLights = calculateLights;
        _simpleLighting = simpleLighting;
        UpdateAllLights();
    }
}

// ---------------------------------------------------------------------------
// enabling queue

void FXManager::AddToEnableList(std::function<void()> callback) {
    // Calling an empty std::function throws, so none may enter the queue.
    if (!callback) return;
    spriteFxEnableList.push_back(std::move(callback));
    if (!enablingSpriteFX) StartRoutine(EnableSpriteFXRoutine());
}

engine::Routine FXManager::EnableSpriteFXRoutine() {
    enablingSpriteFX = true;
    stopwatch.Restart();
    while (!spriteFxEnableList.empty()) {
        // Taken off the queue before it runs, so a step may queue further steps and the loop will
        // reach them.
        std::function<void()> callback = std::move(spriteFxEnableList.front());
        spriteFxEnableList.pop_front();
        callback();
        // Checked after each step, so at least one runs per slice however long it takes. With a
        // budget of 10 and steps of 4 ms, the totals are 4, 8 and 12, and the wait comes after the
        // third.
        if (stopwatch.ElapsedMilliseconds() > maxInitMs) {
            co_await engine::EndOfFrame{};
            // Restarted after the wait, so time spent elsewhere in the frame isn't charged to the
            // next slice. `enablingSpriteFX` stays true meanwhile, which keeps AddToEnableList
            // from starting a second routine.
            stopwatch.Restart();
        }
    }
    enablingSpriteFX = false;
}

void FXManager::Describe(engine::TypeBuilder<FXManager>& t) {
    // Lists the authored fields only; request flags, last applied values, the queue and the
    // material table are run-time state.
    t.Field("textureMaps", &FXManager::textureMaps);
    t.Field("active", &FXManager::active);
    t.Field("simpleLighting", &FXManager::simpleLighting);
    t.Field("calculateLights", &FXManager::calculateLights);
    t.Field("useAddLights", &FXManager::useAddLights);
    t.Field("maxInitMs", &FXManager::maxInitMs);
    t.Field("_highFXUpdateFrames", &FXManager::_highFXUpdateFrames);
    t.Field("_lowFXUpdateFrames", &FXManager::_lowFXUpdateFrames);
    t.Field("_lightUpdateFrames", &FXManager::_lightUpdateFrames);
    t.Field("_ambiantUpdateFrames", &FXManager::_ambiantUpdateFrames);
}

}  // namespace morvex

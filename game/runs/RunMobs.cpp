/*
 * Registers the saved fields of mob groups and their variant rows, and keeps their ids and derived
 * values consistent. Loading a RunMobs record goes through Loaded, and a group's own load step
 * brings variantsIds back in line with its rows. The save steps fill in ids that are still 0. At
 * run time the difficulty bounds are computed on each call from the authored numbers and the game
 * manager's factor, so nothing scaled is ever stored back into the group.
 */
#include "game/runs/RunMobs.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "game/actors/EntityVariantsList.h"
#include "game/core/GameManager.h"

namespace morvex {

void RunMobsVariantParameter::Describe(engine::RecordBuilder<RunMobsVariantParameter>& r) {
    // The quoted names are the keys of the stored record, so a member can be renamed freely as
    // long as its string stays the same.
    r.Field("id", &RunMobsVariantParameter::id);
    r.Field("variantId", &RunMobsVariantParameter::variantId);
    r.Field("enabled", &RunMobsVariantParameter::enabled);
    r.Field("chance", &RunMobsVariantParameter::chance);
    r.Field("chanceCurve", &RunMobsVariantParameter::chanceCurve);
    r.Field("useChanceCurve", &RunMobsVariantParameter::useChanceCurve);
    r.Field("maxPerWave", &RunMobsVariantParameter::maxPerWave);
    r.Field("maxPerWaveCurve", &RunMobsVariantParameter::maxPerWaveCurve);
    r.Field("useMaxPerWaveCurve", &RunMobsVariantParameter::useMaxPerWaveCurve);
    r.Field("minPerWave", &RunMobsVariantParameter::minPerWave);
    r.Field("filler", &RunMobsVariantParameter::filler);
    r.Field("spawnPointType", &RunMobsVariantParameter::spawnPointType);
    r.Field("difficultyOffset", &RunMobsVariantParameter::difficultyOffset);
    r.Field("rotationMinStartAngle", &RunMobsVariantParameter::rotationMinStartAngle);
    r.Field("rotationMaxStartAngle", &RunMobsVariantParameter::rotationMaxStartAngle);
    r.Field("rotationMinLoopAngle", &RunMobsVariantParameter::rotationMinLoopAngle);
    r.Field("rotationMaxLoopAngle", &RunMobsVariantParameter::rotationMaxLoopAngle);
    r.Field("rotationPingPong", &RunMobsVariantParameter::rotationPingPong);
}

void RunMobsVariantParameter::CheckId() {
    // An id that is already set is kept, so repeated calls leave existing rows alone.
    if (id == 0) id = engine::Random::Global().Range(10000, 9999999);
}

void RunMobsVariantParameter::GenerateId() {
    // Zero is what CheckId takes for "no id"; without this reset the old id would stay.
    id = 0;
    CheckId();
}

void RunMobsParameter::Describe(engine::RecordBuilder<RunMobsParameter>& r) {
    r.Field("id", &RunMobsParameter::id);
    r.Field("index", &RunMobsParameter::index);
    r.Field("name", &RunMobsParameter::name);
    r.Field("color", &RunMobsParameter::color);
    r.Field("enabled", &RunMobsParameter::enabled);
    r.Field("difficulty", &RunMobsParameter::difficulty);
    r.Field("minDifficulty", &RunMobsParameter::minDifficulty);
    r.Field("maxDifficulty", &RunMobsParameter::maxDifficulty);
    r.Field("randomization", &RunMobsParameter::randomization);
    r.Field("variants", &RunMobsParameter::variants);
    r.Field("variantsIds", &RunMobsParameter::variantsIds);
    r.Field("independant", &RunMobsParameter::independant);
    r.Field("infinite", &RunMobsParameter::infinite);
    r.Field("clamped", &RunMobsParameter::clamped);
}

namespace {

// The game manager's difficulty factor, 1 without one.
float GameDifficultyFactor() {
    const GameManager* game = GameManager::HasInstance() ? GameManager::Instance() : nullptr;
    return game ? game->gameDifficultyFactor : 1.f;
}

}  // namespace

int RunMobsParameter::MinDifficulty() const {
    // With minDifficulty 5 and a factor of 1.5 the product 7.5 becomes 8. Rounding up keeps a
    // small positive bound from dropping to 0: 1 at factor 0.2 still gives 1.
    return static_cast<int>(std::ceil(static_cast<float>(minDifficulty) * GameDifficultyFactor()));
}
int RunMobsParameter::MaxDifficulty() const {
    return static_cast<int>(std::ceil(static_cast<float>(maxDifficulty) * GameDifficultyFactor()));
}

bool RunMobsParameter::HasFiller() const {
    return std::any_of(variants.begin(), variants.end(), [](const RunMobsVariantParameter& v) { return v.filler; });
}

std::string RunMobsParameter::GetLabel() const {
    if (!name.empty()) return name;
    std::string label;
    for (const RunMobsVariantParameter& v : variants) {
        const auto* model = EntityVariantsList::GetVariantModel(v.variantId);
        if (!label.empty()) label += ", ";
        // A row whose model is not found shows its number instead, so variantId 12 reads "12-"
        // followed by the spawn point type.
        label += (model ? model->GetName() : std::to_string(v.variantId)) + "-";
        for (const auto& e : engine::EnumNames<SpawnPoint::Type>::values)
            if (e.value == v.spawnPointType) label += e.name;
    }
    return label;
}

void RunMobsParameter::OnAfterDeserialize() {
    // Equal lengths count as in step, so a load that brings a matching list changes neither the
    // list nor the row ids.
    if (variantsIds.size() == variants.size()) return;
    variantsIds.clear();
    for (RunMobsVariantParameter& v : variants) {
        // Variant ids 5, 7, 5 give the third row a new row id, while its variantId stays 5. The
        // list becomes 5, 7, 5, as long as the rows, so the next load returns early.
        if (std::find(variantsIds.begin(), variantsIds.end(), v.variantId) != variantsIds.end()) v.GenerateId();
        variantsIds.push_back(v.variantId);
    }
}

void RunMobsParameter::OnBeforeSerialize() {
    CheckId();
    for (RunMobsVariantParameter& v : variants) v.CheckId();
}

void RunMobs::Describe(engine::RecordBuilder<RunMobs>& r) {
    r.Field("parameters", &RunMobs::parameters);
    r.Convert(&RunMobs::Loaded, &RunMobs::Saving);
}

// The pointer goes into the parameters vector, so adding or removing groups can invalidate it.
RunMobs::Parameter* RunMobs::GetParameter(int id) {
    for (Parameter& p : parameters)
        if (p.id == id) return &p;
    return nullptr;
}

}  // namespace morvex

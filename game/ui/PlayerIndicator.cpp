/*
 * Draws a player's score or credits as a number and an arc. UpdateValueDisplay is the one place
 * that draws; a deferred call also starts CatchUp, which calls it again a frame later. State
 * changes only switch the visibility of `gui`.
 */
#include "game/ui/PlayerIndicator.h"

#include <cmath>
#include <string>

#include "engine/core/Fields.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "game/core/GameManager.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"

namespace morvex {

void PlayerIndicator::Describe(engine::TypeBuilder<PlayerIndicator>& t) {
    t.Field("pointsTextMesh", &PlayerIndicator::pointsTextMesh);
    t.Field("icon", &PlayerIndicator::icon);
    t.Field("feedbackPoint", &PlayerIndicator::feedbackPoint);
    t.Field("gui", &PlayerIndicator::gui);
    t.Field("type", &PlayerIndicator::type);
}

namespace {
GameManager* Game() { return GameManager::HasInstance() ? GameManager::Instance() : nullptr; }
}  // namespace

void PlayerIndicator::OnEnable() {
    if (GameManager* game = Game()) game->onGameStateChange.Add(this, &PlayerIndicator::OnGameStateChange);
    if (engine::Object* drawing = gui.Get()) drawing->SetActive(false);
}

void PlayerIndicator::OnDisable() {
    if (GameManager* game = Game()) game->onGameStateChange.Remove(this, &PlayerIndicator::OnGameStateChange);
}

void PlayerIndicator::OnGameStateChange(GameState state) {
    engine::Object* drawing = gui.Get();
    if (!drawing) return;
    const PlayerManager* roster = PlayerManager::HasInstance() ? PlayerManager::Instance() : nullptr;
    // Players are counted only when the state changes; one joining later does not hide the counter
    // by itself. Without a player manager it stays hidden.
    const bool alone = roster && roster->activePlayers.size() == 1;
    drawing->SetActive(state == GameState::Play && alone);
}

float PlayerIndicator::Value() const {
    Player* shown = player.Get();
    if (!shown) return 0.0f;
    return type == Type::Credits ? static_cast<float>(shown->credits()) : shown->score();
}

void PlayerIndicator::UpdateValueDisplay(bool defered) {
    const float value = Value();
    if (!defered) deferedValue = value;
    if (deferedValue != value && IsActiveAndEnabled()) {
        // Drops a catch-up still waiting, so several changes in one frame leave a single one
        // pending.
        StopAllRoutines();
        catchUp_ = StartRoutine(CatchUp());
    }
    if (engine::TextMesh* text = pointsTextMesh.Get()) {
        // The text takes the new value at once, even on a deferred call; only the arc below waits
        // for deferedValue. Going from 2.25 to 3.5, the text reads "4" immediately while the arc
        // stays at 90 degrees, then moves to 180 on the next frame.
        text->text = std::to_string(static_cast<long long>(std::ceil(value)));
        text->SetDirty();
    }
    if (engine::Renderer* arc = icon.Get())
        if (engine::Material* m = arc->GetMaterial()) m->SetFloat("_Angle", (deferedValue - std::floor(deferedValue)) * 360);
}

engine::Routine PlayerIndicator::CatchUp() {
    co_await engine::NextFrame{};
    // Passing false sets deferedValue to the value, so the call starts no further routine.
    UpdateValueDisplay(false);
}

}  // namespace morvex

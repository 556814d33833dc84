/*
 * Trades the main player's score against an entity's darkness gauge. Enabling caches the gauge and
 * hooks the events through Listen; from then on a loss of darkness takes score, a gain gives some
 * back, and the entity's death confers the bonus and despawns the pooled object. `paid` joins the
 * two directions: losses add to it, refunds draw from it. Handlers that move or follow the score
 * finish by refreshing the gauge lock and the price text, so both match the latest score.
 */
#include "game/actors/Bonus.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Fields.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/TextMesh.h"
#include "game/actors/DarknessManager.h"
#include "game/actors/Entity.h"
#include "game/core/GameManager.h"
#include "game/core/RecyclableEntity.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"
#include "game/runs/ScoreManager.h"
#include "game/ui/PlayerIndicator.h"

namespace morvex {

void Bonus::Describe(engine::TypeBuilder<Bonus>& t) {
    t.Field("entity", &Bonus::entity);
    t.Field("price", &Bonus::price);
    t.Field("orbTimeInterval", &Bonus::orbTimeInterval);
    t.Field("priceText", &Bonus::priceText);
}

// ---------------------------------------------------------------------------
// hooks

void Bonus::OnEnable() {
    Entity* e = entity.Get();
    if (!e) return;
    gauge = e->GetObject()->GetComponent<DarknessManager>();
    // Cleared before listening starts, so that score taken in an earlier life cannot be refunded
    // in this one.
    paid = 0;
    Listen(true);
    CheckBonusAvailability();
    UpdatePriceText();
}

void Bonus::OnDisable() { Listen(false); }

// Unsubscribes first whichever way it is called, so a second enable does not leave a handler
// registered twice and charge one loss two times.
void Bonus::Listen(bool on) {
    Entity* e = entity.Get();
    DarknessManager* g = gauge.Get();
    if (e) {
        e->onDeathEvent.Remove(this, &Bonus::OnBonusSelected);
        e->onReset.Remove(this, &Bonus::OnEntityReset);
    }
    if (g) {
        g->onDecreased.Remove(this, &Bonus::OnDarknessDecreased);
        g->onIncreased.Remove(this, &Bonus::OnDarknessIncreased);
    }
    // Removal goes to the player stored at subscription, as the manager's mainPlayer may be
    // another one by now.
    if (Player* heard = scorer.Get()) heard->onPlayerScores.Remove(this, &Bonus::OnPlayerScores);
    scorer = nullptr;
    if (!on) return;
    if (e) {
        e->onDeathEvent.Add(this, &Bonus::OnBonusSelected);
        e->onReset.Add(this, &Bonus::OnEntityReset);
    }
    if (g) {
        g->onDecreased.Add(this, &Bonus::OnDarknessDecreased);
        g->onIncreased.Add(this, &Bonus::OnDarknessIncreased);
    }
    if (PlayerManager::HasInstance() && PlayerManager::Instance()->mainPlayer) {
        scorer = PlayerManager::Instance()->mainPlayer;
        scorer->onPlayerScores.Add(this, &Bonus::OnPlayerScores);
    }
}

void Bonus::OnEntityReset(Entity*) {
    // The reset unlocked the gauge and may have refilled it.
    CheckBonusAvailability();
    UpdatePriceText();
}

void Bonus::OnPlayerScores(Player*) {
    CheckBonusAvailability();
    UpdatePriceText();
}

// ---------------------------------------------------------------------------
// availability and price

Player* Bonus::MainPlayer() { return PlayerManager::HasInstance() ? PlayerManager::Instance()->mainPlayer.Get() : nullptr; }

bool Bonus::IsBonusAvailable() const {
    if (!GameManager::HasInstance()) return false;
    const Player* main = MainPlayer();
    // Nobody to buy it: no character, or nothing to pay with.
    return main && main->entity && main->score() > 0;
}

void Bonus::CheckBonusAvailability() {
    if (DarknessManager* g = gauge.Get()) g->decreaseIsLocked = !IsBonusAvailable();
}

// Linear share: with a maximum of 50 and a price of 200, an amount of 10 costs 10 / 50 * 200 = 40.
// A missing gauge or a maximum of 0 gives 0 instead of a division by zero.
float Bonus::PriceOf(float amount) {
    DarknessManager* g = gauge.Get();
    const float max = g ? g->Max() : 0;
    return max > 0 ? amount / max * price : 0;
}

void Bonus::UpdatePriceText() {
    engine::TextMesh* text = priceText.Get();
    DarknessManager* g = gauge.Get();
    if (!text || !g) return;
    // Halves go to the even whole number, as the default rounding does.
    text->text = std::to_string(static_cast<long long>(std::nearbyint(PriceOf(g->Amount()))));
    text->color = IsBonusAvailable() ? engine::Color::White() : engine::Color::Red();
    text->SetDirty();
}

// ---------------------------------------------------------------------------
// buying and refunds

void Bonus::OnDarknessDecreased(GaugeManager*, float amount) {
    Player* main = MainPlayer();
    if (!main) return;
    // With a score of 30 and a share of 40, the score drops to 0 and `paid` grows by 30.
    const float before = main->score();
    main->SetScore(before - PriceOf(amount));
    // The score stops at 0: only what it lost is owed back.
    paid += before - main->score();
    ShowScoreChange(true);
}

void Bonus::OnDarknessIncreased(GaugeManager*, float amount) {
    Player* main = MainPlayer();
    // A death refills the gauge: a bonus bought is not given back.
    Entity* e = entity.Get();
    if (!main || !e || e->IsDead()) return;
    // With 30 in `paid`, a recovery worth 40 returns 30 and leaves nothing owed; one worth 10
    // returns 10 and leaves 20.
    const float refund = std::min(PriceOf(amount), paid);
    paid -= refund;
    main->SetScore(main->score() + refund);
    ShowScoreChange(false);
}

void Bonus::ShowScoreChange(bool toBonus) {
    ScoreManager* score = ScoreManager::HasInstance() ? ScoreManager::Instance() : nullptr;
    if (score) {
        if (PlayerIndicator* display = score->playerScore.Get()) display->UpdateValueDisplay(true);
        const float now = static_cast<float>(engine::Time::GameTime());
        // Throttles the orb alone: a change within the interval still moves score and refreshes
        // the display. lastOrbTime is not reset on enable, so the interval carries over into the
        // next life.
        if (now - lastOrbTime > orbTimeInterval) {
            lastOrbTime = now;
            const engine::Vector3 here = GetTransform().Position();
            if (toBonus) score->TransferOrbTo(here);
            else score->GetOrbFrom(here);
        }
    }
    // Needed after the score has moved: a score that has just reached 0 must lock the gauge
    // against further draining.
    CheckBonusAvailability();
    UpdatePriceText();
}

void Bonus::OnBonusSelected(Entity* dead) {
    ConferBonus(dead);
    if (auto* pooled = GetObject()->GetComponent<RecyclableEntity>()) pooled->ForceDespawn();
}

void Bonus::ConferBonus(Entity*) {}

}  // namespace morvex

#pragma once
// Bonus: an in-run bonus the player buys with score by draining the darkness
// gauge of its entity, bit by bit: each loss of darkness costs its share of
// `price`, each recovery gives its share back, never more than the bonus
// has taken. Emptied, the entity dies and the bonus is conferred and
// despawned; the refill that comes with the death gives nothing back.
//
// - Available only while a game manager exists and the main player has a
//   character and a score above 0; otherwise the gauge cannot decrease and
//   the price shows red (white while available). Checked again whenever the
//   entity is reset (a pooled life resets its gauges after the enable) and
//   whenever the main player's score changes.
// - The price shown is the darkness left, as a share of `price`, rounded to
//   the nearest whole number (halves to the even one).
// - A fast orb flies between the score icon and the bonus with each change,
//   at most one per orbTimeInterval of engine time, both ways on one timer.

#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Type.h"
#include "game/base/ExtendedBehaviour.h"

namespace engine {
class TextMesh;
}  // namespace engine

namespace morvex {

class DarknessManager;
class Entity;
class GaugeManager;
class Player;

class Bonus : public ExtendedBehaviour {
public:
    // authored -----------------------------------------------------------------
    engine::Ref<Entity> entity;
    float price = 0;             // score paid for the whole gauge
    float orbTimeInterval = 0.5f;
    engine::Ref<engine::TextMesh> priceText;

    // live ---------------------------------------------------------------------
    float lastOrbTime = 0;
    float paid = 0;  // score taken and not yet given back, this life
    engine::Ref<DarknessManager> gauge;  // the entity's, found on enable
    engine::Ref<Player> scorer;        // the main player heard, taken on enable

    // What the bonus gives the one who drained it; nothing here.
    virtual void ConferBonus(Entity* receiver);
    bool IsBonusAvailable() const;
    void CheckBonusAvailability();
    void UpdatePriceText();

    // handlers -------------------------------------------------------------------
    void OnDarknessDecreased(GaugeManager* from, float amount);
    void OnDarknessIncreased(GaugeManager* from, float amount);
    void OnBonusSelected(Entity* dead);
    void OnEntityReset(Entity* e);
    void OnPlayerScores(Player* scorer);

    static void Describe(engine::TypeBuilder<Bonus>& t);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Listen(bool on);
    // The share of the price that `amount` of the gauge stands for.
    float PriceOf(float amount);
    // Refreshes the score display, may send an orb (`toBonus` picks the way).
    void ShowScoreChange(bool toBonus);
    static Player* MainPlayer();
};

}  // namespace morvex

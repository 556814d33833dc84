/*
 * Moves a run between kill-streak levels as the main player's kill and hit events arrive.
 * StartListening hooks both events, the handlers then change `killStreak` and `current`, and each
 * change of level is announced through an event. StopListening must find the same player again,
 * which is why the hooked one is remembered.
 */
#include "game/runs/Multiplicator.h"

#include "engine/core/Statics.h"
#include "game/player/Player.h"
#include "game/player/PlayerManager.h"

namespace morvex {

namespace {
engine::StaticReset resetShared{"Multiplicator.one", [] {
                                    Multiplicator::one = MultiplicatorLevel{0, 1, engine::Color::Clear()};
                                    Multiplicator::multiplicatorOffset = 0;
                                }};
constexpr const char* kKey = "multiplicator";
}  // namespace

void MultiplicatorLevel::Describe(engine::RecordBuilder<MultiplicatorLevel>& r) {
    r.Field("id", &MultiplicatorLevel::id);
    r.Field("index", &MultiplicatorLevel::index);
    r.Field("minKillStreak", &MultiplicatorLevel::minKillStreak);
    r.Field("value", &MultiplicatorLevel::value);
    r.Field("color", &MultiplicatorLevel::color);
}

void Multiplicator::Describe(engine::RecordBuilder<Multiplicator>& r) {
    r.Field("parameters", &Multiplicator::parameters);
    r.Convert(&Multiplicator::Loaded, &Multiplicator::Saving);
}

// `current` may point into the list being replaced, so it goes back to `one`. Event subscribers
// are not copied.
Multiplicator& Multiplicator::operator=(const Multiplicator& other) {
    if (this == &other) return *this;
    StopListening();
    ParametersList<Level>::operator=(other);
    current = &one;
    killStreak = 0;
    return *this;
}

void Multiplicator::Reset() {
    one.value = 1;
    killStreak = 0;
    current = &one;
    multiplicatorOffset = 0;
}

// Unhooking first keeps a second call from counting each kill twice. Without a main player nothing
// is hooked.
void Multiplicator::StartListening() {
    StopListening();
    PlayerManager* roster = PlayerManager::HasInstance() ? PlayerManager::Instance() : nullptr;
    Player* main = roster ? roster->mainPlayer.Get() : nullptr;
    if (!main) return;
    main->onPlayerKills.Add(this, kKey, [this](Player*, Entity*) { OnPlayerKills(); });
    main->onPlayerGetsAttacked.Add(this, kKey, [this](Player*, Entity*) { OnPlayerGetsAttacked(); });
    listened_ = main;
}

void Multiplicator::StopListening() {
    if (Player* p = listened_.Get()) {
        p->onPlayerKills.Remove(this, kKey);
        p->onPlayerGetsAttacked.Remove(this, kKey);
    }
    listened_ = nullptr;
}

// With thresholds 3 and 10, kill 3 raises the first level, kills 4 to 9 keep it and kill 10 raises
// the second.
void Multiplicator::OnPlayerKills() {
    ++killStreak;
    for (Level& level : parameters)
        if (level.minKillStreak == killStreak) {
            current = &level;
            SendIncreaseEvent("");
            return;
        }
}

void Multiplicator::OnPlayerGetsAttacked() {
    killStreak = 0;
    one.value = 1;
    // A hit on the base level still clears the streak but raises no break event.
    if (current == &one) return;
    current = &one;
    SendBreakEvent("");
}

}  // namespace morvex

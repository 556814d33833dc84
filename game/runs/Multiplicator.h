#pragma once
// Multiplicator: a run's kill-streak multiplier. It counts the main player's
// kills since the last hit; the first level whose minKillStreak equals the
// new streak exactly becomes current (onIncreased). A hit puts the streak
// back to 0 and, off the base level, the base level back (onBreak). Both
// events carry the level current after the change.
//
// - CurrentValue adds the shared multiplicatorOffset (the score manager's
//   multiplier effect) to the current level's value.
// - `one` and `multiplicatorOffset` are shared by every run and reset with
//   the harness. `current` points into `parameters` or at `one`.
// - StopListening unhooks the player StartListening hooked, whoever is the
//   main player by then.

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/base/ParametersContainer.h"

namespace morvex {

class Entity;
class Player;

struct MultiplicatorLevel : ParametersContainer::Element {
    int minKillStreak = 1;
    int value = 1;
    engine::Color color = engine::Color::White();

    MultiplicatorLevel() = default;
    MultiplicatorLevel(int minKillStreak_, int value_, engine::Color color_) : minKillStreak(minKillStreak_), value(value_), color(color_) {}

    static void Describe(engine::RecordBuilder<MultiplicatorLevel>& r);
};

class Multiplicator : public ParametersList<MultiplicatorLevel> {
public:
    using Level = MultiplicatorLevel;

    engine::Event<Level*, const std::string&> onIncreased;
    engine::Event<Level*, const std::string&> onBreak;

    static inline Level one{0, 1, engine::Color::Clear()};
    static inline int multiplicatorOffset = 0;
    Level* current = &one;
    int killStreak = 0;

    int CurrentValue() const { return current->value + multiplicatorOffset; }
    // The level shown when none is current yet: `one`.
    bool IsOnBaseLevel() const { return current == &one; }

    void Reset();
    void StartListening();
    void StopListening();
    void SendIncreaseEvent(const std::string& label) { onIncreased.Invoke(current, label); }
    void SendBreakEvent(const std::string& label) { onBreak.Invoke(current, label); }

    void OnPlayerKills();
    void OnPlayerGetsAttacked();

    Multiplicator() = default;
    // A copy starts on the base level, unhooked.
    Multiplicator(const Multiplicator& other) : ParametersList<Level>(other) {}
    Multiplicator& operator=(const Multiplicator& other);
    ~Multiplicator() override { StopListening(); }

    void Loaded() { current = &one; }
    void Saving() const {}
    static void Describe(engine::RecordBuilder<Multiplicator>& r);

private:
    engine::Ref<Player> listened_;
};

}  // namespace morvex

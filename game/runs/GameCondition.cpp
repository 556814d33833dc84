/*
 * Tests one number from the game against an authored value and reports the result to listeners.
 * Create turns a stored record into the kind that fits its variable. StartListening loads the
 * saved progress and may check at once; each CheckState then compares the current value plus
 * savedValue and invokes the event; StopListening saves. conditionIsFilled only remembers the last
 * reported result, while IsFilled works it out anew.
 */
#include "game/runs/GameCondition.h"

#include "game/core/ProfileData.h"
#include "game/core/SaveSystem.h"
#include "game/runs/GameConditionKinds.h"

namespace morvex {

namespace {

// A value outside the enum's list gives "?" rather than a null pointer, which ToString could not
// turn into a string.
template <class E>
const char* NameOf(E e) {
    for (const auto& entry : engine::EnumNames<E>::values)
        if (entry.value == e) return entry.name;
    return "?";
}

}  // namespace

// Goes through the assignment so that the list of copied fields exists only once.
GameCondition::GameCondition(const GameCondition& other) : engine::Trackable(other) { *this = other; }

// A new authored field has to be added here by hand. Listeners, isListening_ and conditionIsFilled
// are left out on purpose of the list: a copy does not listen, and an assigned condition keeps its
// own.
GameCondition& GameCondition::operator=(const GameCondition& other) {
    if (this == &other) return *this;
    type = other.type;
    variable = other.variable;
    operation = other.operation;
    wave = other.wave;
    variantId = other.variantId;
    waveNumber = other.waveNumber;
    value = other.value;
    id = other.id;
    saveProgression = other.saveProgression;
    savedValue = other.savedValue;
    return *this;
}

GameCondition::~GameCondition() = default;

std::unique_ptr<GameCondition> GameCondition::Create(const GameCondition& stored) {
    std::unique_ptr<GameCondition> c;
    switch (stored.variable) {
        case Variable::Player_Score: c = std::make_unique<ScoreCondition>(); break;
        case Variable::Player_Health: c = std::make_unique<PlayerHealthCondition>(); break;
        case Variable::Waves_Reached: c = std::make_unique<ReachedWaveCondition>(); break;
        case Variable::Waves_Remaining: c = std::make_unique<RemainingWavesCondition>(); break;
        case Variable::Waves_ElapsedTime: c = std::make_unique<ElapsedWaveTimeCondition>(); break;
        case Variable::Waves_RemainingTime: c = std::make_unique<RemainingWaveTimeCondition>(); break;
        case Variable::Timer_RemainingTime: c = std::make_unique<RemainingTimerCondition>(); break;
        case Variable::Mobs_InSpawnQueue: c = std::make_unique<RemainingMonstersCondition>(); break;
        case Variable::Mobs_StillAlive: c = std::make_unique<MonstersAliveCondition>(); break;
        case Variable::Mobs_TotalKilled: c = std::make_unique<MonstersKilledCondition>(); break;
        case Variable::Boss_TotalKilled: c = std::make_unique<BossKilledCondition>(); break;
        case Variable::Boss_Health: c = std::make_unique<BossHealthCondition>(); break;
        case Variable::Boss_WeaknessesLeft: c = std::make_unique<BossWeaknessCondition>(); break;
        case Variable::Players_Remaining: c = std::make_unique<RemainingPlayersCondition>(); break;
        case Variable::Players_RemaingRoundsToWin: c = std::make_unique<RemainingRoundsToWinCondition>(); break;
        case Variable::Run_ElapsedTime:
        case Variable::Run_RemainingTime:
        // Variables without a kind of their own get the plain base. Its variable must be set
        // before Copy, which takes it from GetVariable() and not from the stored record.
        default: c = std::make_unique<GameCondition>(); c->variable = stored.variable; break;
    }
    c->Copy(stored);
    // The id keys the saved progress: a kind keeps the one authored.
    c->id = stored.id;
    c->saveProgression = stored.saveProgression;
    return c;
}

// Leaves out id, saveProgression and savedValue. Create adds the first two itself, and Load fills
// the third when progress is saved.
void GameCondition::Copy(const GameCondition& other) {
    operation = other.operation;
    wave = other.wave;
    variantId = other.variantId;
    waveNumber = other.waveNumber;
    value = other.value;
    type = other.type;
    // Asks the object itself, so copying from a condition on another variable does not relabel
    // this kind.
    variable = GetVariable();
}

std::string GameCondition::ToString() {
    return std::string(NameOf(variable)) + " " + NameOf(operation) + " " + FloatText(value) + " (" + FloatText(GetGameValue()) +
           ") : " + (IsFilled() ? "True" : "false");
}

// Waves count from 1. waveNumber has two meanings: the wave itself for WaveNo, the distance to the
// last one for WavesLeft. With lastWave 10 and waveNumber 3, WavesLeft holds in wave 7.
bool GameCondition::IsInCorrectWave(int waveCount, int lastWave) const {
    switch (wave) {
        case Wave::AnyWaves: return true;
        case Wave::FirstWave: return waveCount == 1;
        case Wave::SecondWave: return waveCount == 2;
        case Wave::ThirdWave: return waveCount == 3;
        case Wave::FourthWave: return waveCount == 4;
        case Wave::WaveNo: return waveCount == waveNumber;
        case Wave::WavesLeft: return lastWave - waveCount == waveNumber;
        case Wave::LastWave: return waveCount == lastWave;
    }
    return false;
}

void GameCondition::StartListening() {
    // Loading comes first because the check below already counts savedValue. isListening_ is set
    // before that check so that a handler may call StopListening from within it and have it last.
    Load();
    conditionIsFilled = false;
    isListening_ = true;
    if (ShouldCheckStateAtStart()) CheckState();
}

void GameCondition::StopListening() {
    // A second stop, or one without a start, must not write the save entry again.
    if (!isListening_) return;
    isListening_ = false;
    Save();
}

bool GameCondition::IsFilled() { return CompareValue(GetGameValue()); }

// Saved progress counts on top of the current value: 30 saved and 12 now compare as 42.
float GameCondition::GetGameValue() { return GetCurrentGameValue() + savedValue; }

void GameCondition::CheckState() {
    // Without listeners nothing is evaluated and conditionIsFilled keeps its old value, so it is
    // no substitute for IsFilled().
    if (!onConditionStateChanged.HasListeners()) return;
    const bool filled = IsFilled();
    conditionIsFilled = filled;
    // Sent on every check, even when the result is the same as before; a listener that wants only
    // changes has to compare for itself.
    onConditionStateChanged.Invoke(this, filled);
}

bool GameCondition::CompareValue(float v) const {
    switch (operation) {
        // Exact float comparison: it suits whole counts, but a running time can step over the
        // value between two checks, so times need one of the range operations.
        case Operation::Is: return v == value;
        case Operation::IsNot: return v != value;
        case Operation::IsMoreThan: return v > value;
        case Operation::IsAtLeast: return v >= value;
        case Operation::IsLessThan: return v < value;
        case Operation::IsAtMost: return v <= value;
    }
    return false;
}

// The id is the whole key, so two conditions with the same id share one saved value.
std::string GameCondition::SaveKey() const { return "GameCondition" + std::to_string(id); }

void GameCondition::Load() {
    if (saveProgression) savedValue = SaveSystem::file().Load(SaveKey(), 0.f);
}

void GameCondition::Save() {
    // Writes savedValue alone, not the sum from GetGameValue(); storing the sum would count the
    // current value again after the next Load.
    if (saveProgression) SaveSystem::file().Save(SaveKey(), savedValue);
}

void GameCondition::Describe(engine::RecordBuilder<GameCondition>& r) {
    r.Field("variable", &GameCondition::variable);
    r.Field("operation", &GameCondition::operation);
    r.Field("wave", &GameCondition::wave);
    r.Field("variantId", &GameCondition::variantId);
    r.Field("waveNumber", &GameCondition::waveNumber);
    r.Field("value", &GameCondition::value);
    r.Field("id", &GameCondition::id);
}

}  // namespace morvex

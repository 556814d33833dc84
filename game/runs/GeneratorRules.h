#pragma once
// GeneratorRules: the wave rules of one run phase: how many waves and how
// long, the game-speed and filling ramps over the waves, the cap of monsters
// at any time, the wave timer and the four run tables with their planning
// (SpawningPrediction), titles, and the switches the run reads.
//
// Its virtual operations are the run's hooks into a wave:
// 1. OnWavePreStart (the spawn manager's next-wave event): the modifier's
//    pre-wave video, then its pre-wave cutscene, then PrepareWave (plans the
//    wave, which raises the wave-prepare event).
// 2. OnWaveStart (the run, once prepared): camera to the wave-start position,
//    state Play, the generator resumes; the end conditions start listening.
// 3. The end conditions are met: at the end of that frame, if the state is
//    Play, the generator ends the wave. Met outside Play, the rules keep
//    listening and the wave ends at the end of the first frame back in Play
//    in which the conditions still hold.
// 4. OnWaveEnd (the run, on the wave-end event): unless the main player is
//    dead, the modifier's post-wave cutscene, then its post-wave video; then
//    the run's callback.
// A missing video, cutscene, cutscene player, video player, modifier or
// generator only skips its step. The wave-start and wave-end routines run on
// the run manager, so they outlive the rules' object.
//
// Content refuses rules that would break the planning: fewer than one wave or
// a wave shorter than one second (or longer than kMaxWaveDuration, since the
// planning holds one slot per second), a mob group without rows or with a
// maximum difficulty below 1; and rules without an authored id (statistics
// are keyed by it).

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Type.h"
#include "game/runs/GameConditions.h"
#include "game/runs/RunMobs.h"
#include "game/runs/RunModifiers.h"
#include "game/runs/RunSegments.h"
#include "game/runs/RunWaves.h"
#include "game/runs/SpawnGenerator.h"
#include "game/runs/SpawningPrediction.h"
#include "game/core/ProfileData.h"
#include "game/story/Video.h"
#include "game/ui/TranslatedText.h"

namespace morvex {

class GameWorld;
class Portal;

class GeneratorRules : public engine::Component {
public:
    using DynamicFilling = SpawnGenerator::DynamicFilling;
    static constexpr float kMaxWaveDuration = 3600;

    // authored ---------------------------------------------------------------
    int id = 0;
    std::string notes, group, levelName;  // levelName: plays the world on that level scene
    int totalWaves = 35;   // also the denominator of the ramps
    int waveDuration = 20;  // seconds; a modifier may replace it
    bool manualGeneration = false;        // carried
    bool infinite = false, loop = false;  // both: the phase's last wave replans endlessly
    bool autoPlayMusic = true;            // the run plays the world's music at the wave start
    TranslatedText title, subtitle, successTitle, successSubtitle;
    int titleNumber = 0;  // > 0: fills the title's {0}
    engine::Vector3 waveStartCameraPosition{0, 0, 0};
    float maxDifficulty = 10;  // carried
    DynamicFilling dynamicFilling = DynamicFilling::None;
    int maxMobsAtAnyTime = 15;
    int minMobsAtAnyTime = 2;
    float minTimescale = 1, maxTimescale = 1.25f;
    float minFiller = 0.5f, maxFiller = 1;
    float timer = 0;  // seconds of unscaled time; 0: none
    bool resetTimerAtWaveStart = false;
    std::string postPhaseZurazCutscene;  // played in the hub after the phase
    bool travelAtPhaseEnd = true;
    bool displayPhaseTitleAtStart = true;
    RunMobs mobs;
    RunWaves waves;
    RunModifiers modifiers;
    RunSegments segments;
    GameConditions wavesEndConditions;  // what ends a wave

    // live -------------------------------------------------------------------
    SpawningPrediction prediction;
    std::function<void()> postEndWaveCallback;  // the run's, once the wave's end sequence is over
    const RunModifiers::Modifier* currentModifier = nullptr;  // of the wave being prepared or ended

    GeneratorRules() {
        prediction.world = this;
        wavesEndConditions.type = GameConditions::Type::WaveEndCondition;
    }

    // The current world's generator takes these rules.
    virtual void InitGenerator();
    virtual float GetWaveProgression(int waveCount, float waveTime) const;
    // How far into these rules' waves a local wave is, 0..1: its number
    // within the current run's phase (when these are the phase's rules) over
    // totalWaves. Later Normal phases number their local waves on from the
    // phases before; the time scale and the filling ramp over their own.
    float RampFraction(int localWave) const;
    virtual float GetWaveDuration(int waveCount) const;
    virtual engine::Color GetWaveColor(int waveCount) const;
    // Once per second of wave time: the generator's dynamic filling at the
    // wave's filling factor.
    virtual void WaveUpdate(SpawnGenerator* generator, int waveCount, float time);
    virtual void OnWavePreStart(int localWave);
    virtual void OnWaveStart(int waveCount);
    virtual void OnWaveEnd(int localWave, std::function<void()> postEndWaveCallback);
    virtual void OnEntitySpawn(Entity*) {}
    virtual void OnEntityDespawn(Entity*) {}
    virtual void OnGameEnd(int /*waveCount*/, bool /*success*/) {}
    // A portal of the run: a selected one sends the main player through it
    // with its health held, and the hold ends once the player is through.
    virtual void OnPortalSpawn(Portal*, bool /*fromGenerator*/) {}
    virtual void OnPortalSelected(Portal* portal);
    virtual void OnGotThroughPortal(GameWorld* level);
    virtual void OnPortalDespawn(Portal*) {}

    // Asks the end conditions (the generator, once the wave time reached the duration).
    void CheckEndConditions();
    // Stops listening to the end conditions.
    void Interrupt();
    // The wave's listening, as the wave-end routine checks it.
    int ListenSerial() const { return listenSerial_; }
    // Plans the wave (no generator: nothing); with manualStart the state
    // becomes Play but the wave waits for the spawn manager to resume.
    void PrepareWave();

    // titles -------------------------------------------------------------------
    bool HasTitle() const { return !title.IsEmpty(); }
    bool HasSubtitle() const { return !subtitle.IsEmpty(); }
    bool HasSuccessTitle() const { return !successTitle.IsEmpty(); }
    bool HasSuccessSubtitle() const { return !successSubtitle.IsEmpty(); }
    // The title's text, its {0} filled with titleNumber when that is > 0.
    std::string GetTitle() const;
    std::string GetSubtitle() const { return subtitle.ToString(); }
    std::string GetSuccessTitle() const { return successTitle.ToString(); }
    std::string GetSuccessSubtitle() const { return successSubtitle.ToString(); }

    int GetSegmentsCount() const { return static_cast<int>(segments.parameters.size()); }
    // Clamped to the list; none when it is empty.
    RunSegments::Parameter* GetSegment(int index) { return segments.GetSegmentWithIndex(index); }
    bool IsSegmentLocked(const RunSegments::Parameter*) const { return false; }
    int GetMinMobsAtAnyTime(int) const { return minMobsAtAnyTime; }
    int GetMaxMobsAtAnyTime(int) const { return maxMobsAtAnyTime; }
    // The phase's record in the main player's profile; none without one.
    ProfileData::RunStats* GetStats() const;

    static void Describe(engine::TypeBuilder<GeneratorRules>& t);
    void CheckContent(const engine::ContentErrorSink& error) const;

protected:
    void OnEnable() override;

private:
    void StartListeningToEndConditions(int waveCount);
    void OnEndConditionsFilled(GameConditions* conditions);
    engine::RoutineHandle endingWave_;  // on the run manager
    int listenSerial_ = 0;              // grows with each wave's listening
    int endingSerial_ = -1;             // the listening endingWave_ serves
    using VideoEnd = void (GeneratorRules::*)(const Video*);
    void LaunchVideo(VideoEnd callback, const Video* video);
    void HideVideo();
    void OnPreWaveVideoEnd(const Video* video);
    void LaunchPreWaveCutscene();
    void LaunchPostWaveVideo();
    void OnPostWaveVideoEnd(const Video* video);
    // Plays the cutscene, then `next`; false when there is none to play.
    bool PlayCutscene(const std::string& name, void (GeneratorRules::*next)());
};

}  // namespace morvex

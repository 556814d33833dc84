#pragma once
// The four registries of authored run data: run modes (RunsList), wave rules
// (RulesList), worlds (WorldsList) and trials (TrialsList). Each is a scene
// component (the "Game" scene holds them) with its editor-set list, published
// in a static list with a listIsLoaded flag when the component is enabled (the
// rules, worlds and trials registries also when they wake). The static lists
// start empty; nothing withdraws a published list but the component's
// destruction (which leaves no dangling entry) and Refresh(), which only
// clears the flag.
//
// Ids are authored: content refuses a registry that lists an entry with id 0
// or an id twice, since statistics and progress are keyed by them.
//
// The rules registry also reads rules tables: each path of `tables`
// ("tables/rules/700101") is a file holding one object with its
// GeneratorRules, read under the registry's object when it wakes. A table
// that is missing or refused is logged and left out.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Type.h"
#include "game/runs/RunManager.h"

namespace engine {
class Object;
}

namespace morvex {

class GameWorld;
class GeneratorRules;
class RunTrial;

class RunsList : public engine::Component {
public:
    std::vector<GameRun> _runs;       // authored in the scene
    std::vector<std::string> tables;  // run tables ("tables/runs/Story") read when the registry wakes

    // The live runs, one per authored run and table, in that order: what a
    // game plays and changes. Made when the registry is enabled; a run that
    // is live already stays the same object.
    std::vector<std::shared_ptr<GameRun>> liveRuns;

    static inline std::vector<const GameRun*> runs;
    static inline bool listIsLoaded = false;

    static const std::vector<const GameRun*>& Runs() { return runs; }
    static const GameRun* GetRunWithId(int id);
    // The live run of that id, to be played; none when no registry lists it.
    static std::shared_ptr<GameRun> GetLiveRun(int id);
    // Every run with a phase in that world, once per such phase.
    static std::vector<const GameRun*> GetRunsWithWorld(const GameWorld* world);
    // The run after it; the last stays last; the first for a run not listed.
    static const GameRun* GetNextRun(const GameRun* run);
    static void RemoveRun(const GameRun* run);
    static void Refresh() { listIsLoaded = false; }
    static const std::vector<const GameRun*>& GetRunsFromResourcesFolder() { return runs; }
    const std::vector<GameRun>& GetRuns() const { return _runs; }

    // Reads a run table from its text: one object, {"type": kind, "fields":
    // {...}}, kind "GameRun", "StoryRun", "EndlessRun" or "MultiplayerRun". None (logged) when
    // the text is not such an object or the run is refused: no id, no
    // phases, a phase without world or rules. `file` names the table in log
    // lines. The record read is never played: live runs are copies of it.
    static std::shared_ptr<const GameRun> ReadRunTable(std::string_view text, const std::string& file);
    // The same from "tables/runs/<Name>" (or any content path of a table).
    static std::shared_ptr<const GameRun> LoadRunTable(const std::string& path);

    static void Describe(engine::TypeBuilder<RunsList>& t);
    void CheckContent(const engine::ContentErrorSink& error) const;

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    std::vector<std::shared_ptr<const GameRun>> records_;  // the tables read
    bool tablesRead_ = false;
};

class RulesList : public engine::Component {
public:
    std::vector<engine::Ref<GeneratorRules>> _rules;
    std::vector<std::string> tables;  // rules tables read when the registry wakes

    static inline std::vector<engine::Ref<GeneratorRules>> rules;
    static inline bool listIsLoaded = false;

    static const std::vector<engine::Ref<GeneratorRules>>& Rules() { return rules; }
    static GeneratorRules* GetRuleWithId(int id);
    static void Remove(const GeneratorRules* rules);
    static void Refresh() { listIsLoaded = false; }
    static const std::vector<engine::Ref<GeneratorRules>>& GetRulesFromResourcesFolder() { return rules; }
    const std::vector<engine::Ref<GeneratorRules>>& GetRules() const { return _rules; }

    // Reads a rules table from its text: one object with a GeneratorRules,
    // built under `parent` and activated. None (logged, nothing left behind)
    // when the text is not such an object or its content is refused. `file`
    // names the table in log lines.
    static GeneratorRules* ReadRulesTable(std::string_view text, const std::string& file, engine::Object* parent);
    // The same from "tables/rules/<id>" (or any content path of a table).
    static GeneratorRules* LoadRulesTable(const std::string& path, engine::Object* parent);

    static void Describe(engine::TypeBuilder<RulesList>& t);
    void CheckContent(const engine::ContentErrorSink& error) const;

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Publish();
    bool tablesRead = false;
};

class WorldsList : public engine::Component {
public:
    std::vector<engine::Ref<GameWorld>> _worlds;

    static inline std::vector<engine::Ref<GameWorld>> worlds;
    static inline bool listIsLoaded = false;

    static const std::vector<engine::Ref<GameWorld>>& Worlds() { return worlds; }
    static GameWorld* GetWorldWithId(int id);
    static void Refresh() { listIsLoaded = false; }
    static const std::vector<engine::Ref<GameWorld>>& GetWorldFromResourcesFolder() { return worlds; }
    const std::vector<engine::Ref<GameWorld>>& GetWorlds() const { return _worlds; }

    static void Describe(engine::TypeBuilder<WorldsList>& t);
    void CheckContent(const engine::ContentErrorSink& error) const;

protected:
    void OnWake() override { Publish(); }
    void OnEnable() override { Publish(); }
    void OnDestroy() override;

private:
    void Publish();
};

class TrialsList : public engine::Component {
public:
    std::vector<engine::Ref<RunTrial>> _trials;

    static inline std::vector<engine::Ref<RunTrial>> trials;
    static inline bool listIsLoaded = false;

    static const std::vector<engine::Ref<RunTrial>>& Trials() { return trials; }
    static RunTrial* GetTrial(int id);
    static void Remove(const RunTrial* trial);
    static void Refresh() { listIsLoaded = false; }
    static const std::vector<engine::Ref<RunTrial>>& GetTrialsFromResourcesFolder() { return trials; }
    const std::vector<engine::Ref<RunTrial>>& GetTrials() const { return _trials; }

    static void Describe(engine::TypeBuilder<TrialsList>& t);
    void CheckContent(const engine::ContentErrorSink& error) const;

protected:
    void OnWake() override { Publish(); }
    void OnEnable() override { Publish(); }
    void OnDestroy() override;

private:
    void Publish();
};

}  // namespace morvex

/*
 * Publishes the runs, rules, worlds and trials of the loaded content in static lists and looks
 * them up there by id. Each registry component holds its own entries and copies them, or for runs
 * pointers to live clones, into the static list, replacing what was there. RunsList and RulesList
 * also read JSON tables on their first wake, and a table joins the entries only if it reads
 * without errors and its id is new. A destroyed registry takes its entries out again. Removing an
 * entry touches the static list alone, so publishing again brings it back.
 */
#include "game/runs/RunRegistries.h"

#include <algorithm>
#include <set>

#include "engine/content/Content.h"
#include "engine/content/FieldJson.h"
#include "engine/content/ObjectReader.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Statics.h"
#include "engine/core/World.h"
#include "game/runs/GameWorld.h"
#include "game/runs/GeneratorRules.h"
#include "game/runs/MultiplayerRun.h"
#include "game/runs/RunTrial.h"

namespace morvex {

namespace {

// Each list is cleared together with its flag, so listIsLoaded does not stay true for an emptied
// list.
engine::StaticReset resetRegistries{"RunRegistries", [] {
                                        RunsList::runs.clear();
                                        RunsList::listIsLoaded = false;
                                        RulesList::rules.clear();
                                        RulesList::listIsLoaded = false;
                                        WorldsList::worlds.clear();
                                        WorldsList::listIsLoaded = false;
                                        TrialsList::trials.clear();
                                        TrialsList::listIsLoaded = false;
                                    }};

// Reports an entry without id and every id seen twice.
template <class List, class IdOf>
void CheckIds(const List& list, IdOf idOf, const char* field, const char* what, const engine::ContentErrorSink& error) {
    std::set<int> seen;
    for (const auto& entry : list) {
        const int id = idOf(entry);
        if (id < 0) continue;  // an empty reference: nothing to key
        if (id == 0)
            error(field, std::string(what) + " has no id");
        else if (!seen.insert(id).second)
            error(field, std::string(what) + " id " + std::to_string(id) + " is listed twice");
    }
}

template <class T>
int IdOfRef(const engine::Ref<T>& ref) {
    const T* target = ref.Get();
    // The -1 tells an empty reference apart from a target whose id is 0, which CheckIds reports as
    // missing.
    return target ? target->id : -1;
}

template <class T>
T* FindById(const std::vector<engine::Ref<T>>& list, int id) {
    // References whose target is gone are passed over, and the first match in list order wins.
    for (const engine::Ref<T>& ref : list)
        if (T* target = ref.Get(); target && target->id == id) return target;
    return nullptr;
}

template <class T>
void RemoveTarget(std::vector<engine::Ref<T>>& list, const T* target) {
    // Compares targets, so every reference to the same object goes. A null target would clear out
    // the empty references.
    std::erase_if(list, [target](const engine::Ref<T>& r) { return r.Get() == target; });
}

// A destroyed registry takes its own entries back out of the static list.
template <class T>
void Withdraw(std::vector<engine::Ref<T>>& published, const std::vector<engine::Ref<T>>& own) {
    std::erase_if(published, [&own](const engine::Ref<T>& r) {
        // Empty references are dropped as well, whichever registry published them; the others are
        // matched by target, so another registry's entries stay.
        return !r || std::any_of(own.begin(), own.end(), [&r](const engine::Ref<T>& o) { return o.Get() == r.Get(); });
    });
}

}  // namespace

// ---------------------------------------------------------------------------
// runs

void RunsList::Describe(engine::TypeBuilder<RunsList>& t) {
    t.Field("_runs", &RunsList::_runs);
    t.Field("tables", &RunsList::tables);
    t.ContentCheck(&RunsList::CheckContent);
}

void RunsList::CheckContent(const engine::ContentErrorSink& error) const {
    CheckIds(_runs, [](const GameRun& r) { return r.id; }, "_runs", "a run", error);
    // Only the runs authored in the component are checked here; runs from tables get the same
    // check in ReadRunTable.
    for (const GameRun& run : _runs) run.CheckContent([&](const std::string& why) { error("_runs", why); });
}

namespace {

template <class Run>
std::shared_ptr<GameRun> ReadRunAs(const engine::Json& fields, engine::ContentReport& report) {
    // Run must be the concrete type, because FieldTypeOf<Run> decides which fields are read; the
    // result is handed on as a GameRun.
    auto run = std::make_shared<Run>();
    engine::FieldReadHooks hooks;
    // References inside the run are resolved through this hook, and their faults go into the same
    // report as the other fields.
    hooks.reference = [&report](const engine::FieldType& type, void* ref, const engine::Json& value, const std::string& field) {
        engine::ResolveTemplateRef(type, ref, value, report, field);
    };
    engine::ReadFieldValue(engine::FieldTypeOf<Run>(), run.get(), fields, report, "", hooks);
    return run;
}

}  // namespace

std::shared_ptr<const GameRun> RunsList::ReadRunTable(std::string_view text, const std::string& file) {
    engine::ContentReport report;
    report.file = file;
    // With exceptions switched off, malformed text gives a discarded value, which the next test
    // catches.
    engine::Json json = engine::Json::parse(text, nullptr, false);
    std::shared_ptr<GameRun> run;
    if (json.is_discarded() || !json.is_object()) {
        report.Error("", "a run table is one JSON object");
    } else {
        // contains is asked first because operator[] on a non-const object would insert the
        // missing key.
        const engine::Json* type = json.contains("type") ? &json["type"] : nullptr;
        const engine::Json* fields = json.contains("fields") ? &json["fields"] : nullptr;
        for (const auto& [key, value] : json.items())
            if (key != "type" && key != "fields") report.Error(key.substr(0, 40), "unknown key (expected type and fields)");
        const std::string kind = type && type->is_string() ? type->get<std::string>() : std::string();
        // Checked before the kind, so in a table without usable fields the type is not judged at
        // all.
        if (!fields || !fields->is_object())
            report.Error("fields", "a run table holds its run's fields as an object");
        else if (kind == "GameRun")
            run = ReadRunAs<GameRun>(*fields, report);
        else if (kind == "StoryRun")
            run = ReadRunAs<StoryRun>(*fields, report);
        else if (kind == "EndlessRun")
            run = ReadRunAs<EndlessRun>(*fields, report);
        else if (kind == "MultiplayerRun")
            run = ReadRunAs<MultiplayerRun>(*fields, report);
        else
            report.Error("type", "a run is a GameRun, StoryRun, EndlessRun or MultiplayerRun");
        // A run whose fields had errors is still checked, so a single read gathers its faults
        // together; the run is withheld below if there are any.
        if (run) {
            if (run->id == 0) report.Error("id", "a run has no id");
            run->CheckContent([&report](const std::string& why) { report.Error("phases", why); });
        }
    }
    if (!report.Ok()) {
        report.LogRefusal("Run table");
        return nullptr;
    }
    return run;
}

std::shared_ptr<const GameRun> RunsList::LoadRunTable(const std::string& path) {
    std::string file = path;
    // "runs/a" becomes "runs/a.json", while "runs/a.json" stays as it is. The size test comes
    // first because size() - 5 would wrap around on a shorter name.
    if (file.size() < 5 || file.compare(file.size() - 5, 5, ".json") != 0) file += ".json";
    std::string error;
    auto text = engine::Content::ReadText(file, &error);
    if (!text) {
        engine::Log::Error("Cannot load run table \"" + path + "\": " + error);
        return nullptr;
    }
    return ReadRunTable(*text, file);
}

void RunsList::OnWake() {
    if (tablesRead_) return;
    // Set before reading, so a table that fails is not tried again on a later wake.
    tablesRead_ = true;
    for (const std::string& path : tables) {
        auto record = LoadRunTable(path);
        if (!record) continue;
        // Authored runs and tables accepted earlier both count, so with a repeated id the first
        // one in order stays.
        const bool listed = std::any_of(_runs.begin(), _runs.end(), [&](const GameRun& r) { return r.id == record->id; }) ||
                            std::any_of(records_.begin(), records_.end(), [&](const auto& r) { return r->id == record->id; });
        if (listed) {
            engine::Log::Error("Run table \"" + path + "\" refused: run id " + std::to_string(record->id) +
                               " is already listed");
            continue;
        }
        records_.push_back(std::move(record));
    }
}

// Turns authored runs and table records into live runs and publishes them. The clones keep changes
// made during play out of the authored data.
void RunsList::OnEnable() {
    std::vector<std::shared_ptr<GameRun>> live;
    auto take = [&](const GameRun& authored) {
        // A live run with the same id is reused, so enabling again keeps its state and the
        // pointers others hold to it.
        auto same = std::find_if(liveRuns.begin(), liveRuns.end(), [&](const auto& r) { return r->id == authored.id; });
        live.push_back(same != liveRuns.end() ? *same : authored.Clone());
    };
    for (const GameRun& run : _runs) take(run);
    for (const auto& record : records_) take(*record);
    liveRuns = std::move(live);
    runs.clear();
    // The static list holds bare pointers owned by liveRuns, so it is rebuilt directly after
    // liveRuns is replaced.
    for (const auto& run : liveRuns) runs.push_back(run.get());
    listIsLoaded = true;
}

void RunsList::OnDestroy() {
    // Only pointers to this component's own live runs are taken out; if another RunsList has
    // published since, its runs stay.
    std::erase_if(runs, [this](const GameRun* r) {
        return std::any_of(liveRuns.begin(), liveRuns.end(), [r](const auto& own) { return own.get() == r; });
    });
}

std::shared_ptr<GameRun> RunsList::GetLiveRun(int id) {
    // Asks the RunsList components rather than the static list, because they hold the shared
    // pointers; the caller's copy keeps the run alive even after its list is gone.
    engine::World* world = engine::World::Current();
    if (!world) return nullptr;
    for (RunsList* list : world->FindObjectsOfType<RunsList>())
        for (const auto& run : list->liveRuns)
            if (run->id == id) return run;
    return nullptr;
}

const GameRun* RunsList::GetRunWithId(int id) {
    for (const GameRun* run : runs)
        if (run->id == id) return run;
    return nullptr;
}

std::vector<const GameRun*> RunsList::GetRunsWithWorld(const GameWorld* world) {
    std::vector<const GameRun*> found;
    // A phase with an unpublished world id gives null from world(), so a null argument would match
    // all such phases.
    if (!world) return found;
    for (const GameRun* run : runs)
        for (const RunPhases::Phase& phase : run->phases.parameters)
            if (phase.world() == world) found.push_back(run);
    return found;
}

const GameRun* RunsList::GetNextRun(const GameRun* run) {
    if (runs.empty()) return nullptr;
    // With runs A, B, C, A gives B and the last run C gives itself; a run that is not in the list
    // gives A.
    auto it = std::find(runs.begin(), runs.end(), run);
    if (it == runs.end()) return runs.front();
    return std::next(it) == runs.end() ? *it : *std::next(it);
}

// liveRuns keeps the run, so the next OnEnable publishes it again.
void RunsList::RemoveRun(const GameRun* run) { std::erase(runs, run); }

// ---------------------------------------------------------------------------
// rules

void RulesList::Describe(engine::TypeBuilder<RulesList>& t) {
    t.Field("_rules", &RulesList::_rules);
    t.Field("tables", &RulesList::tables);
    t.ContentCheck(&RulesList::CheckContent);
}

void RulesList::CheckContent(const engine::ContentErrorSink& error) const {
    CheckIds(_rules, IdOfRef<GeneratorRules>, "_rules", "a rules table", error);
}

GeneratorRules* RulesList::ReadRulesTable(std::string_view text, const std::string& file, engine::Object* parent) {
    // The table's objects are created in the parent's world and scene, so without them there is
    // nowhere to read into.
    if (!parent || !parent->GetWorld()) return nullptr;
    engine::Json json = engine::Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        engine::Log::Error("Content error in " + file + ": a rules table is one JSON object");
        return nullptr;
    }
    engine::ObjectReader reader(*parent->GetWorld(), file);
    engine::Object* root = reader.Read(json, *parent->GetScene(), parent);
    GeneratorRules* rules = root ? root->GetComponent<GeneratorRules>() : nullptr;
    // Reported before Finish is asked, so the missing component is part of the logged refusal.
    if (root && !rules) reader.report.Error("components", "a rules table holds a GeneratorRules");
    if (!reader.Finish() || !rules) {
        reader.report.LogRefusal("Rules table");
        // Takes back the objects read so far, so a refused table leaves nothing under the parent.
        reader.Discard();
        return nullptr;
    }
    // Comes last, so objects of a refused table are never activated.
    reader.Activate();
    return rules;
}

GeneratorRules* RulesList::LoadRulesTable(const std::string& path, engine::Object* parent) {
    std::string file = path;
    if (file.size() < 5 || file.compare(file.size() - 5, 5, ".json") != 0) file += ".json";
    std::string error;
    auto text = engine::Content::ReadText(file, &error);
    if (!text) {
        engine::Log::Error("Cannot load rules table \"" + path + "\": " + error);
        return nullptr;
    }
    return ReadRulesTable(*text, file, parent);
}

void RulesList::OnWake() {
    if (!tablesRead) {
        tablesRead = true;
        for (const std::string& path : tables) {
            GeneratorRules* loaded = LoadRulesTable(path, GetObject());
            if (!loaded) continue;
            // _rules grows inside this loop, so a table is also compared with the tables accepted
            // before it.
            if (loaded->id == 0 || FindById(_rules, loaded->id)) {
                engine::Log::Error("Rules table \"" + path + "\" refused: rules id " + std::to_string(loaded->id) +
                                   " is already listed");
                // By now the table's object is active under this component's object, so refusing
                // the id means destroying it too.
                GetObject()->GetWorld()->Destroy(loaded->GetObject());
                continue;
            }
            _rules.emplace_back(loaded);
        }
    }
    // Runs on every wake, also when the tables were read earlier, and after the loop so that
    // loaded rules are included.
    Publish();
}

void RulesList::OnEnable() { Publish(); }

void RulesList::Publish() {
    // Replaces the whole static list: with several registries, the one that published last is the
    // one lookups see.
    rules = _rules;
    listIsLoaded = true;
}

void RulesList::OnDestroy() { Withdraw(rules, _rules); }

// Gives null for an unknown id, and for every id before a registry has published.
GeneratorRules* RulesList::GetRuleWithId(int id) { return FindById(rules, id); }

void RulesList::Remove(const GeneratorRules* r) { RemoveTarget(rules, r); }

// ---------------------------------------------------------------------------
// worlds

void WorldsList::Describe(engine::TypeBuilder<WorldsList>& t) {
    t.Field("_worlds", &WorldsList::_worlds);
    t.ContentCheck(&WorldsList::CheckContent);
}

void WorldsList::CheckContent(const engine::ContentErrorSink& error) const {
    CheckIds(_worlds, IdOfRef<GameWorld>, "_worlds", "a world", error);
}

void WorldsList::Publish() {
    // The static list gets its own copy of the references, so changes to it leave the authored
    // _worlds alone.
    worlds = _worlds;
    listIsLoaded = true;
}

void WorldsList::OnDestroy() { Withdraw(worlds, _worlds); }

GameWorld* WorldsList::GetWorldWithId(int id) { return FindById(worlds, id); }

// ---------------------------------------------------------------------------
// trials

void TrialsList::Describe(engine::TypeBuilder<TrialsList>& t) {
    t.Field("_trials", &TrialsList::_trials);
    t.ContentCheck(&TrialsList::CheckContent);
}

void TrialsList::CheckContent(const engine::ContentErrorSink& error) const {
    CheckIds(_trials, IdOfRef<RunTrial>, "_trials", "a trial", error);
}

void TrialsList::Publish() {
    trials = _trials;
    listIsLoaded = true;
}

// Entries are matched by target, so trials already taken out by Remove do no harm here.
void TrialsList::OnDestroy() { Withdraw(trials, _trials); }

RunTrial* TrialsList::GetTrial(int id) { return FindById(trials, id); }

// _trials keeps its reference, so this lasts until the next Publish.
void TrialsList::Remove(const RunTrial* trial) { RemoveTarget(trials, trial); }

}  // namespace morvex

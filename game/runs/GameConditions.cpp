/*
 * Combines conditions into groups and groups into a set: a group is filled when all its conditions
 * are, the set when at least one group is. A condition that sends its state makes its group work
 * out every condition again, and a full group reports to the set, which passes the news on through
 * its own onConditionsFilled. AreFilled and CheckConditions ask the same question without waiting
 * for an event. On loading, the plain authored conditions become live kinds first, and then the
 * set hands its type and saveProgression down to them.
 */
#include "game/runs/GameConditions.h"

#include <algorithm>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/content/FieldJson.h"

namespace morvex {

// ---------------------------------------------------------------------------
// one group

GameConditionsParameter::GameConditionsParameter(const GameConditionsParameter& other) : ParametersContainer::Element(other) {
    *this = other;
}

GameConditionsParameter& GameConditionsParameter::operator=(const GameConditionsParameter& other) {
    // Assigning a group to itself would otherwise clear the conditions before they were copied.
    if (this == &other) return *this;
    ParametersContainer::Element::operator=(other);
    conditions.clear();
    conditions.reserve(other.conditions.size());
    // Each condition is cloned, so the two groups never share one, and the clones do not listen
    // even if the originals do.
    for (const auto& c : other.conditions)
        if (c) conditions.push_back(c->Clone());
    type = other.type;
    saveProgression = other.saveProgression;
    rating = other.rating;
    storedConditions = other.storedConditions;
    return *this;
}

GameConditionsParameter::~GameConditionsParameter() = default;

// The new condition keeps the type and saveProgression it came with; the group's are not applied
// here. It sits behind its own pointer, so the returned reference survives later growth of the
// list.
GameCondition& GameConditionsParameter::Add(const GameCondition& condition) {
    conditions.push_back(GameCondition::Create(condition));
    return *conditions.back();
}

void GameConditionsParameter::StartListening(int newWaveCount, int newLastWave) {
    // The wave numbers are stored before any condition starts, because a state sent during the
    // loop leads straight to UpdateAllConditionsState, which reads them.
    waveCount = newWaveCount;
    lastWave = newLastWave;
    filledConditions.clear();
    for (auto& c : conditions) {
        if (!c->CanBeChecked(waveCount, lastWave)) continue;
        // Added before the condition starts, since some kinds send their state at once and the
        // group would miss it.
        c->onConditionStateChanged.Add(this, &GameConditionsParameter::OnConditionStateChanged);
        c->StartListening();
    }
}

void GameConditionsParameter::StopListening() {
    for (auto& c : conditions) {
        c->StopListening();
        c->onConditionStateChanged.Remove(this, &GameConditionsParameter::OnConditionStateChanged);
    }
}

// The arguments are ignored: one change is only a signal to read all the conditions again. With
// two of three filled nothing is sent. While the group stays full, each further change sends
// onConditionsFilled again, so receivers must accept repeats.
void GameConditionsParameter::OnConditionStateChanged(GameCondition*, bool) {
    UpdateAllConditionsState();
    if (filledConditions.size() == conditions.size()) onConditionsFilled.Invoke(this);
}

// A condition that cannot be checked in this wave is left out of filledConditions but still counts
// in conditions. With one such among three, at most two can be filled, and the group is not.
void GameConditionsParameter::UpdateAllConditionsState() {
    filledConditions.clear();
    for (auto& c : conditions)
        if (c->CanBeChecked(waveCount, lastWave)) UpdateConditionState(c.get(), c->IsFilled());
}

// Keeps a condition in the list at most once, which the comparison of the two sizes relies on.
void GameConditionsParameter::UpdateConditionState(GameCondition* condition, bool filled) {
    auto it = std::find(filledConditions.begin(), filledConditions.end(), condition);
    if (filled && it == filledConditions.end()) filledConditions.push_back(condition);
    if (!filled && it != filledConditions.end()) filledConditions.erase(it);
}

bool GameConditionsParameter::AreFilled() {
    UpdateAllConditionsState();
    // An empty group would compare 0 with 0 and count as filled; CheckContent reports such groups
    // as errors.
    return filledConditions.size() == conditions.size();
}

std::string GameConditionsParameter::ToString() {
    std::string text;
    for (size_t i = 0; i < conditions.size(); ++i) {
        if (i > 0) text += " AND ";
        text += conditions[i]->ToString();
    }
    return text;
}

void GameConditionsParameter::OnAfterDeserialize() {
    // The authored list, when there is one, is the group's (written back by
    // Saving, it mirrors the live one).
    if (!storedConditions.empty()) {
        conditions.clear();
        for (const GameCondition& stored : storedConditions) conditions.push_back(GameCondition::Create(stored));
        // Emptied so that a second pass keeps the live conditions instead of making them again.
        storedConditions.clear();
    }
    // A kind that does not answer its stored variable is made again for it
    // (conditions added to the live list by hand as plain ones).
    for (auto& c : conditions)
        if (c && c->GetVariable() != c->variable) c = GameCondition::Create(*c);
    // The other methods use the entries without testing them, so no null may stay in the list.
    std::erase(conditions, nullptr);
}

void GameConditionsParameter::Saving() const {
    storedConditions.clear();
    // Copies each kind into a plain GameCondition. Its variable goes along, which is enough for
    // Create to pick the kind again on loading.
    for (const auto& c : conditions) storedConditions.push_back(*c);
}

// The group's type and saveProgression are not part of the record, because the set supplies them
// after loading.
void GameConditionsParameter::Describe(engine::RecordBuilder<GameConditionsParameter>& r) {
    r.Field("id", &GameConditionsParameter::id);
    r.Field("rating", &GameConditionsParameter::rating);
    r.Field("conditions", &GameConditionsParameter::storedConditions);
    r.Convert(&GameConditionsParameter::Loaded, &GameConditionsParameter::Saving);
}

// ---------------------------------------------------------------------------
// the set

GameConditions::GameConditions(const GameConditions& other) : ParametersList<GameConditionsParameter>(other) {
    type = other.type;
    saveProgression = other.saveProgression;
}

GameConditions& GameConditions::operator=(const GameConditions& other) {
    if (this == &other) return *this;
    ParametersList<GameConditionsParameter>::operator=(other);
    type = other.type;
    saveProgression = other.saveProgression;
    return *this;
}

GameConditions::~GameConditions() = default;

void GameConditions::StartListening(int newWaveCount, int newLastWave) {
    waveCount = newWaveCount;
    lastWave = newLastWave;
    // A call while already listening only stores the numbers. The groups keep the wave they were
    // started with, so moving them to a new wave takes a stop and then a start.
    if (isListening) return;
    for (Parameter& group : parameters) {
        // Added first because a group can already be filled while it starts.
        group.onConditionsFilled.Add(this, &GameConditions::OnConditionsAreFilled);
        group.StartListening(waveCount, lastWave);
    }
    isListening = true;
}

void GameConditions::StopListening() {
    if (!isListening) return;
    for (Parameter& group : parameters) {
        group.StopListening();
        group.onConditionsFilled.Remove(this, &GameConditions::OnConditionsAreFilled);
    }
    isListening = false;
}

void GameConditions::OnConditionsAreFilled(Parameter*) { onConditionsFilled.Invoke(this); }

// Stops at the first filled group. A set with no groups is not filled, unlike a group with no
// conditions.
bool GameConditions::AreFilled() {
    for (Parameter& group : parameters)
        if (group.AreFilled()) return true;
    return false;
}

void GameConditions::CheckConditions() {
    if (AreFilled()) onConditionsFilled.Invoke(this);
}

std::string GameConditions::ToString() {
    std::string text;
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (i > 0) text += "\nOR ";
        text += parameters[i].ToString();
    }
    return text;
}

void GameConditions::OnAfterDeserialize() {
    for (Parameter& group : parameters) {
        // Must come first: it builds the live conditions from the stored ones, and the values
        // copied below would miss any made later.
        group.Loaded();
        group.type = type;
        group.saveProgression = saveProgression;
        for (auto& c : group.conditions) {
            c->type = group.type;
            c->saveProgression = group.saveProgression;
        }
    }
    // Group ids are authored like the conditions': none is drawn here.
    for (size_t i = 0; i < parameters.size(); ++i) parameters[i].index = static_cast<int>(i);
}

void GameConditions::Saving() const {}

// Works before and after loading, on whichever list holds the conditions. After Saving both lists
// hold the same ones, so only one is walked; walking both would report every id as used twice.
void GameConditions::CheckContent(const engine::ContentErrorSink& error, std::string_view field) const {
    // Shared by all groups, so ids must differ across the whole set: 5 and 7 in one group and 7 in
    // another give one error.
    std::set<int> seen;
    for (const Parameter& group : parameters) {
        if (group.conditions.empty() && group.storedConditions.empty())
            error(field, "condition group " + std::to_string(group.id) + " has no conditions");
        auto checkId = [&](int id) {
            if (id == 0)
                error(field, "a condition of group " + std::to_string(group.id) + " has no id");
            else if (!seen.insert(id).second)
                error(field, "condition id " + std::to_string(id) + " is used twice");
        };
        if (group.storedConditions.empty())
            for (const auto& c : group.conditions) checkId(c->id);
        else
            for (const GameCondition& c : group.storedConditions) checkId(c.id);
    }
}

// The content is checked after it has been read, so `into` may already be changed when the result
// is false.
bool GameConditions::Read(const nlohmann::json& json, GameConditions& into, engine::ContentReport& report) {
    if (!engine::ReadFieldValue(engine::FieldTypeOf<GameConditions>(), &into, json, report, "conditions", {})) return false;
    into.CheckContent([&report](std::string_view f, std::string_view message) { report.Error(f, message); }, "conditions");
    return report.Ok();
}

void GameConditions::Describe(engine::RecordBuilder<GameConditions>& r) {
    r.Field("type", &GameConditions::type);
    r.Field("saveProgression", &GameConditions::saveProgression);
    r.Field("parameters", &GameConditions::parameters);
    r.Convert(&GameConditions::Loaded, &GameConditions::Saving);
}

}  // namespace morvex

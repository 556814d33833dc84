#pragma once
// RunTrial: a trial record: a challenge with its texts, icon and the
// conditions that make it succeed or fail. Published by the trials registry;
// nothing in a run evaluates it yet. The id is authored: content refuses a
// trial without one.

#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Type.h"
#include "game/runs/GameConditions.h"
#include "game/ui/TranslatedText.h"

namespace morvex {

class RunTrial : public engine::Component {
public:
    int id = 0;
    TranslatedText title, description;
    std::string icon;  // sprite path
    GameConditions successConditions, failConditions;
    bool cumulative = false;

    // live
    std::map<GameCondition::Variable, float> variablesValues;
    bool loaded = false, failed = false, _succeeded = false;
    float _progress = 0;

    // The title's text, or the object's name when that text is a single space.
    std::string GetTitle() const;

    static void Describe(engine::TypeBuilder<RunTrial>& t);
    void CheckContent(const engine::ContentErrorSink& error) const;
};

}  // namespace morvex

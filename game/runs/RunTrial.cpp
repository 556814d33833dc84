/*
 * Describes a trial's authored fields to the engine, checks its id and both sets of conditions,
 * and resolves its title text.
 */
#include "game/runs/RunTrial.h"

#include "engine/core/Fields.h"
#include "engine/core/Object.h"

namespace morvex {

void RunTrial::Describe(engine::TypeBuilder<RunTrial>& t) {
    t.Field("id", &RunTrial::id);
    t.Field("title", &RunTrial::title);
    t.Field("description", &RunTrial::description);
    t.Field("icon", &RunTrial::icon);
    t.Field("successConditions", &RunTrial::successConditions);
    t.Field("failConditions", &RunTrial::failConditions);
    t.Field("cumulative", &RunTrial::cumulative);
    t.ContentCheck(&RunTrial::CheckContent);
}

void RunTrial::CheckContent(const engine::ContentErrorSink& error) const {
    if (id == 0) error("id", "a trial has an authored id");
    // Each set reports under its own field name, so an error tells which one it came from.
    successConditions.CheckContent(error, "successConditions");
    failConditions.CheckContent(error, "failConditions");
}

std::string RunTrial::GetTitle() const {
    std::string text = title.ToString();
    // An empty title is returned as it is.
    if (text == " ") return GetObject()->name;
    return text;
}

}  // namespace morvex

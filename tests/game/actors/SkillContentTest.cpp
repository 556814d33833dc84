// A skill that would pay in a gauge its entity lacks is refused when its
// template loads.

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "tests/support/TemplateRead.h"
#include "tests/support/TestWorld.h"

namespace morvex::test {
namespace {

using nlohmann::json;

TEST(SkillContent, AResourceMustNameAGaugeOfItsEntity) {
    struct Case {
        const char* name;
        const char* gaugeName;
        bool accepted;
    };
    // The entity has a single gauge, \"Mana\". The first row names it and loads; the second names
    // one that no component provides, so the check at load time must refuse it.
    const Case cases[] = {{"a gauge of the entity", "Mana", true}, {"a gauge it lacks", "Rage", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::test::TestWorld w;
        // Ids link the parts: the entity's centerPoint refers to id 1, the object itself. The cost
        // of 2 fits the gauge's maximum of 5, so the two cases differ in the gauge name alone.
        json j = {{"id", 1}, {"name", "Spitter"}, {"tag", "Enemy"},
                  {"components", json::array({
                                     {{"id", 2}, {"type", "NavMover"}},
                                     {{"id", 3}, {"type", "GaugeManager"}, {"fields", {{"gaugeName", "Mana"}, {"baseMax", 5}}}},
                                     {{"id", 4}, {"type", "Entity"}, {"fields", {{"centerPoint", {{"ref", 1}}}}}},
                                     {{"id", 5},
                                      {"type", "Skill"},
                                      {"fields", {{"skillName", "Spit"}, {"resources", json::array({{{"gaugeName", c.gaugeName}, {"cost", 2}}})}}}},
                                 })}};
        const auto [ok, errors] = engine::test::ReadTemplate(w.world, j, "templates/entities/monsters/Spitter.json");
        EXPECT_EQ(ok, c.accepted) << errors;
        // The expected message spells out \"Rage\", so a further refused row with another gauge
        // name would need its own text here.
        if (!c.accepted)
            EXPECT_NE(errors.find("the skill \"Spit\" pays in \"Rage\", a gauge its entity does not have"), std::string::npos) << errors;
    }
}

}  // namespace
}  // namespace morvex::test

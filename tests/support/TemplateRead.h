#pragma once
// Reads a template written in a test the way content reads one, then lets it
// go: whether the content checks accepted it, and their errors, one a line.
//
//   const auto [ok, errors] = engine::test::ReadTemplate(w.world, j, "templates/fx/Explosion.json");

#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/ObjectReader.h"
#include "engine/core/World.h"

namespace engine::test {

struct TemplateRead {
    bool ok;
    std::string errors;
};

inline TemplateRead ReadTemplate(World& world, const nlohmann::json& j, const char* path) {
    ObjectReader reader(world, path);
    reader.Read(j, world.ActiveScene());
    TemplateRead out{reader.Finish(), ""};
    for (const auto& e : reader.report.errors) out.errors += e + "\n";
    reader.Discard();
    return out;
}

}  // namespace engine::test

#pragma once
// Reads a template made in the test and checks the content checks' verdict:
// accepted when `error` is empty, else refused with a line containing it.

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "tests/support/TemplateRead.h"

namespace morvex::test {

inline void ExpectTemplateVerdict(engine::World& world, const nlohmann::json& j, const char* path, const char* error) {
    const auto [ok, errors] = engine::test::ReadTemplate(world, j, path);
    EXPECT_EQ(ok, std::string(error).empty()) << errors;
    if (*error) EXPECT_NE(errors.find(error), std::string::npos) << errors;
}

}  // namespace morvex::test

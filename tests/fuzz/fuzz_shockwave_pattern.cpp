// Fuzzes the reader of Rozoze's shockwave patterns: the bytes are one
// pattern's text, played through with a wave sender that finds no far point
// on the right. Whatever the text, nothing may crash, every step is played
// once, and each step that cannot be carried out (empty, no point, no
// number) logs the syntax-error line once, no other one does.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "game/actors/ShockwavePatternReader.h"
#include "tests/fuzz/FuzzScratch.h"

namespace {
int errorLines = 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetStderr(false);
    engine::Log::AddSink([](const engine::LogLine& line) {
        if (line.text == morvex::ShockwavePatternReader::ErrorLine(7)) ++errorLines;
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using morvex::ShockwavePatternReader;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto steps = ShockwavePatternReader::Steps(text);
    ShockwavePatternReader reader(text, 7);
    errorLines = 0;
    int failed = 0, played = 0;
    const auto send = [](ShockwavePatternReader::Side side) { return side == ShockwavePatternReader::Side::Left; };
    while (!reader.Done()) {
        const std::string& step = steps.at(static_cast<size_t>(played++));
        fuzz::Check(step.find_first_of(", \t\n\r\v\f") == std::string::npos);
        const int before = errorLines;
        const std::optional<float> wait = reader.Next(send);
        const auto side = ShockwavePatternReader::SideOf(step);
        const bool ok = side == ShockwavePatternReader::Side::Left && ShockwavePatternReader::SecondsOf(step).has_value();
        fuzz::Check(wait.has_value() == ok);
        if (ok) fuzz::Check(*wait == *ShockwavePatternReader::SecondsOf(step) || *wait != *wait);
        fuzz::Check(errorLines - before == (ok ? 0 : 1));
        if (!ok) ++failed;
    }
    fuzz::Check(played == static_cast<int>(steps.size()));
    fuzz::Check(errorLines == failed);
    fuzz::Check(!reader.Next(send).has_value() && errorLines == failed);
    return 0;
}
